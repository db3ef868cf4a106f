/*
 * Lets the user either copy the other side's time or set a picked date and time, and choose the
 * one target side. Two radio groups hold these choices. Accepting stores the side, then either the
 * time or the copy choice, into the operation.
 */
#include "ui/folder/SetTimeDialog.h"

#include "fileops/SetTime.h"
#include "ui/folder/FileOperationDialog.h"

#include <QDateEdit>
#include <QDateTime>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

CSetTimeDialog::CSetTimeDialog(CSetTime& operation, QWidget* parent)
    : QDialog(parent), m_operation(operation)
{
    setWindowTitle(tr("Set Date/Time"));
    auto* layout = new QVBoxLayout(this);
    CFileOperationDialog::AddItemList(operation, layout, this);
    auto* copy = new QRadioButton(tr("&Copy from other side"), this);
    m_setTo = new QRadioButton(tr("&Set to:"), this);
    // Both pickers start at the current local date and time.
    const QDateTime now = QDateTime::currentDateTime();
    m_date = new QDateEdit(now.date(), this);
    m_date->setCalendarPopup(true);
    m_time = new QTimeEdit(now.time(), this);
    m_time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    auto* setRow = new QHBoxLayout;
    setRow->addWidget(m_setTo);
    setRow->addWidget(m_date);
    setRow->addWidget(m_time);
    layout->addWidget(copy);
    layout->addLayout(setRow);
    (operation.IsCopyFromOther() ? copy : m_setTo)->setChecked(true);
    // The pickers can be used only when "Set to" is chosen. The call below makes the starting
    // state match.
    const auto enablePickers = [this] {
        m_date->setEnabled(m_setTo->isChecked());
        m_time->setEnabled(m_setTo->isChecked());
    };
    // toggled fires on both check and uncheck, so choosing Copy disables the pickers too.
    connect(m_setTo, &QRadioButton::toggled, this, enablePickers);
    enablePickers();
    // The target side, a choice of its own.
    auto* sideGroup = new QWidget(this);
    // Under their own widget the side buttons form a second exclusive group, apart from Copy and
    // "Set to".
    auto* sideRow = new QHBoxLayout(sideGroup);
    sideRow->setContentsMargins(0, 0, 0, 0);
    auto* left = new QRadioButton(tr("&Left Side"), sideGroup);
    m_right = new QRadioButton(tr("&Right Side"), sideGroup);
    (operation.GetSide() == 1 ? m_right : left)->setChecked(true);
    sideRow->addWidget(left);
    sideRow->addWidget(m_right);
    layout->addWidget(sideGroup);
    CFileOperationDialog::AddButtons(layout, this);
}

void CSetTimeDialog::accept()
{
    // Here the side is an index, 0 or 1, not a side mask.
    m_operation.SetSide(m_right->isChecked() ? 1 : 0);
    if (m_setTo->isChecked())
        m_operation.SetTime(
            static_cast<time_t>(QDateTime(m_date->date(), m_time->time()).toSecsSinceEpoch()));
    else
        m_operation.SetCopyFromOther();
    QDialog::accept();
}
