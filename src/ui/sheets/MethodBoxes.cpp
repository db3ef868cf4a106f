/*
 * Lays out the method check boxes and content-method radio buttons from a METHODS_PAGE and reads
 * them back into one. The constructor sets every widget from `shown` and keeps the radios enabled
 * only while Compare contents is checked. Shown() reports the present state of all widgets.
 */
#include "ui/sheets/MethodBoxes.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Label for each content method, with its mnemonic; a value outside the three cases gets empty
// text.
QString ChoiceText(ContentMethod method)
{
    switch (method) {
    case ContentMethod::Crc:
        return QObject::tr("Compare C&RC");
    case ContentMethod::Binary:
        return QObject::tr("Compare in &hex (byte-by-byte)");
    case ContentMethod::Text:
        return QObject::tr("Compare in &text");
    }
    return {};
}

} // namespace

CMethodBoxes::CMethodBoxes(const METHODS_PAGE& shown, const LABELS& labels, QWidget* parent)
    : QWidget(parent), m_time(new QCheckBox(labels.time, this)),
      m_size(new QCheckBox(tr("Compare file &size"), this)),
      m_attributes(new QCheckBox(tr("Compare file &attributes"), this)),
      m_version(new QCheckBox(tr("Compare file &version"), this)),
      m_contents(new QCheckBox(tr("Compare file &contents"), this)),
      m_autoScan(new QCheckBox(labels.autoScan, this))
{
    auto* layout = new QVBoxLayout(this);
    // No margins, so the boxes line up with the host page's own layout.
    layout->setContentsMargins(0, 0, 0, 0);
    // Boxes paired with their starting state, added top to bottom in this order.
    const std::pair<QCheckBox*, bool> boxes[] = {{m_time, shown.time},
                                                 {m_size, shown.size},
                                                 {m_attributes, shown.attributes},
                                                 {m_version, shown.version},
                                                 {m_contents, shown.contents}};
    for (const auto& [box, checked] : boxes) {
        box->setChecked(checked);
        layout->addWidget(box);
    }
    auto* choice = new QVBoxLayout;
    // Indents the radios by twice a check indicator width so they sit under Compare contents.
    choice->setContentsMargins(style()->pixelMetric(QStyle::PM_IndicatorWidth) * 2, 0, 0, 0);
    // Only the methods listed in contentOrder get a button, in that order; if shown.content is not
    // among them, none starts checked. All radios share this parent, so Qt keeps at most one of
    // them checked.
    for (ContentMethod method : labels.contentOrder) {
        auto* button = new QRadioButton(ChoiceText(method), this);
        button->setChecked(method == shown.content);
        button->setEnabled(shown.contents);
        connect(m_contents, &QCheckBox::toggled, button, &QWidget::setEnabled);
        choice->addWidget(button);
        m_choice.emplace_back(method, button);
    }
    layout->addLayout(choice);
    // An extra gap of twice the layout spacing sets the scan box apart.
    layout->addSpacing(layout->spacing() * 2);
    m_autoScan->setChecked(shown.autoScan);
    layout->addWidget(m_autoScan);
}

METHODS_PAGE CMethodBoxes::Shown() const
{
    METHODS_PAGE shown{.time = m_time->isChecked(),
                       .size = m_size->isChecked(),
                       .attributes = m_attributes->isChecked(),
                       .version = m_version->isChecked(),
                       .contents = m_contents->isChecked(),
                       .autoScan = m_autoScan->isChecked()};
    // Takes the checked radio's method, if any; with none checked, content keeps METHODS_PAGE's
    // own default.
    for (const auto& [method, button] : m_choice)
        if (button->isChecked())
            shown.content = method;
    return shown;
}
