// "Go to" of the text comparison window: a side, a line or a difference, and its number.
#pragma once

#include <QDialog>

class QComboBox;
class QRadioButton;
class QSpinBox;

class CTextGoToDlg : public QDialog {
    Q_OBJECT
public:
    enum class Target { Line, Difference };

    CTextGoToDlg(int side, Target target, int number, QWidget* parent = nullptr);

    int Side() const;
    Target ChosenTarget() const;
    int Number() const;

    QComboBox* SideBox() const { return m_side; }
    QRadioButton* DifferenceChoice() const { return m_difference; }
    QSpinBox* NumberBox() const { return m_number; }

private:
    QComboBox* m_side;
    QRadioButton* m_line;
    QRadioButton* m_difference;
    QSpinBox* m_number;
};
