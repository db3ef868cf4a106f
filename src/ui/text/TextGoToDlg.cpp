/*
 * Builds the Go to dialog of a two-sided comparison: a Left/Right box, a Line or Difference
 * choice, and a number of at least one. The constructor presets all three from its arguments.
 * Side, ChosenTarget and Number read the widgets back after the dialog closes, while the header's
 * accessors hand out the widgets themselves.
 */
#include "ui/text/TextGoToDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>

CTextGoToDlg::CTextGoToDlg(int side, Target target, int number, QWidget* parent)
    : QDialog(parent), m_side(new QComboBox(this)), m_line(new QRadioButton(tr("&Line"), this)),
      m_difference(new QRadioButton(tr("&Difference"), this)), m_number(new QSpinBox(this))
{
    setWindowTitle(tr("Go to"));
    m_side->addItems({tr("Left"), tr("Right")});
    // Index 0 is Left and 1 is Right, and Side returns the same index.
    m_side->setCurrentIndex(side);
    (target == Target::Line ? m_line : m_difference)->setChecked(true);
    // The range starts at 1, and QSpinBox clamps setValue to its range, so a preset number of 0 or
    // less shows as 1.
    m_number->setRange(1, INT_MAX);
    m_number->setValue(number);
    auto* what = new QHBoxLayout;
    what->addWidget(m_line);
    what->addWidget(m_difference);
    what->addStretch();
    auto* form = new QFormLayout;
    form->addRow(tr("&Side:"), m_side);
    form->addRow(tr("Go to what:"), what);
    form->addRow(tr("&Number:"), m_number);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    buttons->addButton(tr("&Go to"), QDialogButtonBox::AcceptRole)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The number is selected and focused, so typing a new one replaces the preset.
    m_number->selectAll();
    m_number->setFocus();
}

int CTextGoToDlg::Side() const
{
    return m_side->currentIndex();
}

CTextGoToDlg::Target CTextGoToDlg::ChosenTarget() const
{
    return m_line->isChecked() ? Target::Line : Target::Difference;
}

int CTextGoToDlg::Number() const
{
    return m_number->value();
}
