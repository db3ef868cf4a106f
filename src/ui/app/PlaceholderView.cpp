/*
 * Shows a comparison session without comparing it: a bold title made of the kind and the window's
 * title, the left and right paths as selectable, wrapped plain text, and a fixed notice.
 * OpenComparison fills the labels from the session and emits Changed; the view keeps no other
 * state of the session.
 */
#include "ui/app/PlaceholderView.h"

#include "store/session/CompareSession.h"
#include "ui/adapters/QtConvert.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Any session type other than the three comparison kinds gets the general name.
QString KindName(int type)
{
    switch (type) {
    case ST_FOLDER_COMPARE:
        return CPlaceholderView::tr("Folder comparison");
    case ST_TEXT_COMPARE:
        return CPlaceholderView::tr("Text comparison");
    case ST_HEX_COMPARE:
        return CPlaceholderView::tr("Hex comparison");
    default:
        return CPlaceholderView::tr("Comparison");
    }
}

// Plain text, so a path holding markup characters shows as written; selectable, so it can be
// copied.
QLabel* MakePathLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    return label;
}

} // namespace

CPlaceholderView::CPlaceholderView(QWidget* parent)
    : CComparisonView(parent),
      m_title(new QLabel(this)), m_paths{MakePathLabel(this), MakePathLabel(this)},
      m_notice(new QLabel(this))
{
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    // One and a half times the inherited size: a 10-point font becomes 15 points.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    m_title->setFont(titleFont);
    m_title->setTextFormat(Qt::PlainText);
    m_notice->setWordWrap(true);
    m_notice->setText(tr("Temporary view: this kind of comparison is not shown in the window "
                         "yet. The session is kept, recorded in the history when the tab "
                         "closes, and can be saved or turned into a command line."));

    auto* paths = new QFormLayout;
    paths->addRow(tr("Left:"), m_paths[0]);
    paths->addRow(tr("Right:"), m_paths[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addLayout(paths);
    layout->addWidget(m_notice);
    layout->addStretch(1);
}

// Always succeeds with 0; a side without a path shows "(not chosen)" instead of an empty label.
int CPlaceholderView::OpenComparison(const CCompareSession& session)
{
    m_title->setText(KindName(session.type) + ": " + ToQString(session.GetTitle(false)));
    for (int side = 0; side < 2; ++side)
        m_paths[side]->setText(session.HasPath(side) ? PathToQString(session.objects[side].path)
                                                     : tr("(not chosen)"));
    emit Changed();
    return 0;
}

QString CPlaceholderView::StateText() const
{
    return tr("Not compared (temporary view)");
}
