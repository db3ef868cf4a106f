// "Save Files": asked when a text comparison with unsaved changes closes. Each side's row
// offers to save or discard its changes; Save All and Discard All answer for both at once, and
// the check box turns on saving without asking next time.
#pragma once

#include "text/TextCompareDoc.h"

#include <QDialog>

class QAbstractButton;
class QCheckBox;
class QRadioButton;

class CSaveFilesDlg : public QDialog {
    Q_OBJECT
public:
    // `paths` name the sides; the row of a side that is not modified is disabled.
    CSaveFilesDlg(const QString paths[2], const bool modified[2], bool autoSave,
                  QWidget* parent = nullptr);

    // The button that closed the dialog with the choices made.
    TEXT_SAVE_FILES_ANSWER Answer() const;

    // The controls, for tests that answer the dialog.
    QRadioButton* SaveChoice(int side) const { return m_save[side]; }
    QRadioButton* DiscardChoice(int side) const { return m_discard[side]; }
    QCheckBox* AutoSaveBox() const { return m_autoSave; }
    QAbstractButton* Button(TEXT_SAVE_FILES_ANSWER::Button button) const;

private:
    void Close(TEXT_SAVE_FILES_ANSWER::Button button);

    QRadioButton* m_save[2];
    QRadioButton* m_discard[2];
    QCheckBox* m_autoSave;
    QAbstractButton* m_buttons[4] = {};
    TEXT_SAVE_FILES_ANSWER::Button m_answer = TEXT_SAVE_FILES_ANSWER::Button::Cancel;
};
