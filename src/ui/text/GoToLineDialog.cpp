/*
 * Keeps the result as a 0-based absolute line, while the spin box shows a 1-based number that is
 * either absolute or relative to the caret's line. Toggling Relative runs UpdateRange, which
 * shifts the box's range and value so the same line stays chosen.
 */
#include "ui/text/GoToLineDialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Translated under the dialog's context, so this free function shares the dialog's translations.
QString RangeText(int first, int last)
{
    return QCoreApplication::translate("CGoToLineDialog", "(%1 - %2)").arg(first).arg(last);
}

} // namespace

// A count below 1 is treated as 1, and the current line is clamped into 0 to count - 1, so no
// range below is ever empty.
CGoToLineDialog::CGoToLineDialog(int lineCount, int currentLine, QWidget* parent)
    : QDialog(parent), m_lineCount(std::max(1, lineCount)),
      m_currentLine(std::clamp(currentLine, 0, std::max(1, lineCount) - 1)),
      m_number(new QSpinBox(this)), m_range(new QLabel(this)),
      m_relative(new QCheckBox(tr("&Relative"), this))
{
    setWindowTitle(tr("Go to Line"));
    auto* label = new QLabel(tr("&Go to Line:"), this);
    label->setBuddy(m_number);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_relative, &QCheckBox::toggled, this, &CGoToLineDialog::UpdateRange);

    auto* grid = new QGridLayout;
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_number, 0, 1);
    grid->addWidget(m_range, 0, 2);
    grid->addWidget(m_relative, 1, 1, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    m_number->setRange(1, m_lineCount);
    m_number->setValue(m_currentLine + 1);
    // Room for either range, so that switching does not clip it.
    const int relativeFirst = -m_currentLine;
    m_range->setMinimumWidth(
        std::max(m_range->fontMetrics().horizontalAdvance(RangeText(1, m_lineCount)),
                 m_range->fontMetrics().horizontalAdvance(
                     RangeText(relativeFirst, m_lineCount + relativeFirst - 1))));
    // UpdateRange must run after the value is set, because it reads Line() back. m_relativeShown
    // is still false here, so that value is taken as absolute.
    UpdateRange();
    m_number->selectAll();
}

int CGoToLineDialog::Offset() const
{
    // With an offset of current + 1, a relative 0 names the caret's line and 1 names the line
    // after it.
    return m_relativeShown ? m_currentLine + 1 : 0;
}

// The same line stays chosen when the kind of number changes.
void CGoToLineDialog::UpdateRange()
{
    // Line() is read before m_relativeShown changes, so it still reads the box's value under the
    // old mode.
    const int chosen = Line();
    m_relativeShown = m_relative->isChecked();
    const int offset = Offset();
    m_number->setRange(1 - offset, m_lineCount - offset);
    m_range->setText(RangeText(1 - offset, m_lineCount - offset));
    // For example, switching to relative with the caret on index 9 and index 19 chosen gives an
    // offset of 10 and a value of 19 + 1 - 10 = 10, which Line() reads back as 10 - 1 + 10 = 19.
    m_number->setValue(chosen + 1 - offset);
}

int CGoToLineDialog::Line() const
{
    // The clamp keeps the result inside the document, whatever the box holds.
    return std::clamp(m_number->value() - 1 + Offset(), 0, m_lineCount - 1);
}

void CGoToLineDialog::SetRelative(bool relative)
{
    // The toggled signal fires only on an actual change, and it then runs UpdateRange.
    m_relative->setChecked(relative);
}

void CGoToLineDialog::SetValue(int value)
{
    // The value is read in the current mode, absolute or relative, and the spin box clamps it into
    // its range.
    m_number->setValue(value);
}
