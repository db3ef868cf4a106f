/*
 * Keeps one permanent plain-text label on the status bar's right side, and CountText reads back
 * whatever SetCounts last wrote into it.
 */
#include "ui/start/StartPageStatusBar.h"

#include <QLabel>

CStartPageStatusBar::CStartPageStatusBar(QWidget* parent)
    : CAppletStatusBar(parent), m_counts(new QLabel(this))
{
    m_counts->setTextFormat(Qt::PlainText);
    addPermanentWidget(m_counts);
    // The label starts with a zero count, reading "0 records".
    SetCounts(0, 0);
}

void CStartPageStatusBar::SetCounts(int records, int selected)
{
    // For example, 3 selected out of 10 reads "3 of 10 records selected", while none selected
    // reads "10 records".
    m_counts->setText(selected > 0 ? tr("%1 of %2 records selected").arg(selected).arg(records)
                                   : tr("%1 records").arg(records));
}

QString CStartPageStatusBar::CountText() const
{
    return m_counts->text();
}
