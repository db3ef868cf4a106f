// A number field of the settings pages: an integer within a range, checked when its page is
// left and when the dialog is closed with OK.
#pragma once

#include <QLineEdit>

class CIntegerField : public QLineEdit {
    Q_OBJECT
public:
    CIntegerField(int value, int lowest, int highest, QWidget* parent = nullptr);

    // Why the text is not a value of the field ("Please enter an integer." or the range it
    // must lie in), or an empty text when it is one.
    QString Problem() const;
    // The value typed; meaningful only while Problem() is empty.
    int Value() const { return text().trimmed().toInt(); }

private:
    int m_lowest;
    int m_highest;
};
