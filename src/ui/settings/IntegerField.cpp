/*
 * A line edit for an integer whose Problem() accepts only text that, trimmed, parses as an int
 * within lowest to highest inclusive.
 */
#include "ui/settings/IntegerField.h"

#include <algorithm>

CIntegerField::CIntegerField(int value, int lowest, int highest, QWidget* parent)
    : QLineEdit(QString::number(value), parent), m_lowest(lowest), m_highest(highest)
{
    // Room for twice the digits of `highest` plus four average characters.
    setFixedWidth(fontMetrics().horizontalAdvance(QString::number(highest)) * 2 +
                  fontMetrics().averageCharWidth() * 4);
}

QString CIntegerField::Problem() const
{
    bool isNumber = false;
    const int value = text().trimmed().toInt(&isNumber);
    if (!isNumber)
        return tr("Please enter an integer.");
    if (value < m_lowest || value > m_highest)
        return tr("Please enter an integer between %1 and %2.").arg(m_lowest).arg(m_highest);
    return {};
}
