/*
 * Builds the path bar as one row: the recent-path box, which takes all the width the buttons
 * leave, then Go, the "..." chooser and the properties button. Their clicks are forwarded as the
 * bar's own signals. Every query and mark (the shown path, the typed text, the refusal mark, the
 * line edit) is passed straight to the box, so the bar keeps no state of its own beyond its two
 * widget pointers.
 */
#include "ui/text/TextPathBar.h"

#include "ui/widgets/RecentPathBox.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace {

QToolButton* MakeButton(const QString& text, const QString& tip, QWidget* parent)
{
    // Auto-raise draws the button flat until the pointer is over it, so the small buttons sit
    // quietly beside the box.
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

} // namespace

CTextPathBar::CTextPathBar(const CRecentFileList& recent, QWidget* parent)
    : QWidget(parent), m_box(new CRecentPathBox(recent, this)),
      m_properties(MakeButton(tr("i"), tr("File Properties"), this))
{
    m_box->lineEdit()->setPlaceholderText(tr("(no file chosen)"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(2);
    // Stretch factor 1 gives the box all spare width; the buttons keep their natural size.
    layout->addWidget(m_box, 1);
    QToolButton* go = MakeButton(tr("Go"), tr("Open the file typed here on this side"), this);
    QToolButton* change = MakeButton(QStringLiteral("..."), tr("Choose another file"), this);
    layout->addWidget(go);
    layout->addWidget(change);
    layout->addWidget(m_properties);
    // Both the box's own request and the Go button raise GoRequested, so a caller handles a single
    // signal for either way of opening the typed path.
    connect(m_box, &CRecentPathBox::GoRequested, this, &CTextPathBar::GoRequested);
    connect(go, &QToolButton::clicked, this, &CTextPathBar::GoRequested);
    connect(change, &QToolButton::clicked, this, &CTextPathBar::ChangeRequested);
    connect(m_properties, &QToolButton::clicked, this, &CTextPathBar::PropertiesRequested);
}

void CTextPathBar::SetPath(const QString& path)
{
    m_box->SetPath(path);
}

QString CTextPathBar::TypedPath() const
{
    return m_box->TypedPath();
}

void CTextPathBar::MarkRefused(const QString& reason)
{
    m_box->MarkRefused(reason);
}

bool CTextPathBar::IsMarkedRefused() const
{
    return m_box->IsMarkedRefused();
}

QLineEdit* CTextPathBar::Edit() const
{
    return m_box->lineEdit();
}

void CTextPathBar::SetPropertiesEnabled(bool enabled)
{
    m_properties->setEnabled(enabled);
}
