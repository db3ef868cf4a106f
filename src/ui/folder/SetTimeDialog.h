// "Set Date/Time": the selected items get the other side's modification time or one the user
// picks, on the side chosen; OK stores the side and the time into the operation.
#pragma once

#include <QDialog>

class CSetTime;
class QDateEdit;
class QRadioButton;
class QTimeEdit;

class CSetTimeDialog : public QDialog {
    Q_OBJECT
public:
    // `operation` must outlive the dialog.
    explicit CSetTimeDialog(CSetTime& operation, QWidget* parent = nullptr);

    void accept() override;

private:
    CSetTime& m_operation;
    QRadioButton* m_setTo = nullptr;
    QDateEdit* m_date = nullptr;
    QTimeEdit* m_time = nullptr;
    QRadioButton* m_right = nullptr;
};
