/*
 * Builds one radio choice for each rule, with its description below it, and enables only the rules
 * that the wizard's MayWrite allows. On Next it writes the checked rule back to the wizard.
 */
#include "ui/folder/SyncTypePage.h"

#include "ui/adapters/QtConvert.h"
#include "ui/folder/SyncWizard.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>

namespace {

constexpr int TYPE_COUNT = 5;

} // namespace

CSyncTypePage::CSyncTypePage(CSyncWizard& wizard) : m_wizard(wizard)
{
    setObjectName("syncTypePage");
    auto* layout = new QGridLayout(this);
    // The descriptions stand under their choices, in line with the choices' texts.
    const int indent = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                       style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
    layout->setColumnMinimumWidth(0, indent);
    layout->setColumnStretch(1, 1);
    m_choices = new QButtonGroup(this);
    for (int type = 0; type < TYPE_COUNT; ++type) {
        auto* choice = new QRadioButton(ToQString(GetSyncChoiceText(SyncType(type))), this);
        auto* description = new QLabel(ToQString(GetSyncDescription(SyncType(type))), this);
        description->setWordWrap(true);
        description->setTextFormat(Qt::PlainText);
        description->setBuddy(choice);
        m_choices->addButton(choice, type);
        // A choice and its description take two rows: the rule with id 2 fills rows 4 and 5, and
        // the row after the last rule takes the spare height.
        layout->addWidget(choice, 2 * type, 0, 1, 2);
        layout->addWidget(description, 2 * type + 1, 1);
        // Reserves two lines of height for each description.
        layout->setRowMinimumHeight(2 * type + 1, 2 * description->fontMetrics().lineSpacing());
    }
    layout->setRowStretch(2 * TYPE_COUNT, 1);
}

void CSyncTypePage::initializePage()
{
    for (QAbstractButton* choice : m_choices->buttons())
        choice->setEnabled(m_wizard.MayWrite(SyncType(m_choices->id(choice))));
    Choice(m_wizard.Type())->setChecked(true);
}

bool CSyncTypePage::validatePage()
{
    // The id is -1 when no choice is checked, which keeps the wizard on this page.
    if (m_choices->checkedId() < 0)
        return false;
    m_wizard.SetType(SyncType(m_choices->checkedId()));
    return true;
}

QRadioButton* CSyncTypePage::Choice(SyncType type) const
{
    // The group's ids are the rules' values from the constructor loop; an id that is not in the
    // group gives null.
    return qobject_cast<QRadioButton*>(m_choices->button(static_cast<int>(type)));
}
