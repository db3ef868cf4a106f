/*
 * Helpers shared by the settings pages. Number fields made through AddIntegerField are remembered,
 * so that FirstInvalidField can check them in the order they were added. AddBox and NumberRow
 * build the check boxes and labelled number rows that each page lays out itself.
 */
#include "ui/settings/SettingsPage.h"

#include "ui/settings/IntegerField.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

CIntegerField* CSettingsPage::FirstInvalidField() const
{
    // The first field in the order added whose Problem is not empty; an empty Problem means the
    // field holds a value it takes.
    for (CIntegerField* field : m_integerFields)
        if (!field->Problem().isEmpty())
            return field;
    return nullptr;
}

CIntegerField* CSettingsPage::AddIntegerField(int value, int lowest, int highest)
{
    auto* field = new CIntegerField(value, lowest, highest, this);
    m_integerFields.push_back(field);
    return field;
}

QCheckBox* CSettingsPage::AddBox(const QString& text, bool checked)
{
    auto* box = new QCheckBox(text, this);
    box->setChecked(checked);
    return box;
}

QLayout* CSettingsPage::NumberRow(CIntegerField* field, const QString& words)
{
    // The row is not attached to any layout; the caller adds it. The label's buddy lets its
    // mnemonic focus the field.
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(words, this);
    label->setBuddy(field);
    row->addWidget(field);
    row->addWidget(label);
    row->addStretch();
    return row;
}
