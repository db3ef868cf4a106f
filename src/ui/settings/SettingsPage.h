// A page of the settings dialog. It is made, and reads its values from the settings objects
// in memory, the first time it is shown; it writes them back only when the dialog is closed
// with OK, and only if it was made. Its number fields are checked before it is left.
#pragma once

#include <QWidget>

#include <vector>

class CIntegerField;
class QCheckBox;
class QLayout;

class CSettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit CSettingsPage(QWidget* parent = nullptr) : QWidget(parent) {}

    // Writes what the page shows into the settings objects.
    virtual void Save() = 0;
    // The first number field whose text is not a value it takes, or none.
    CIntegerField* FirstInvalidField() const;
    // A fault beyond the number fields that keeps the page shown, as a sentence; empty when
    // there is none.
    virtual QString Problem() const { return {}; }

protected:
    // A number field of the page, checked by FirstInvalidField.
    CIntegerField* AddIntegerField(int value, int lowest, int highest);
    QCheckBox* AddBox(const QString& text, bool checked);
    // A row of a number field followed by the words that say what it counts.
    QLayout* NumberRow(CIntegerField* field, const QString& words);

private:
    std::vector<CIntegerField*> m_integerFields;
};
