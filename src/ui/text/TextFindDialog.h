// The "Find" dialog of the text panes: the text to find, whole words, case and direction,
// preset from the last search or the selection.
#pragma once

#include "SwiftTextEditView.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

class CTextFindDialog : public QDialog {
    Q_OBJECT
public:
    CTextFindDialog(const QString& text, FIND_OPTIONS options, QWidget* parent = nullptr);

    QString Text() const;
    FIND_OPTIONS Options() const;

private:
    QLineEdit* m_text;
    QCheckBox* m_wholeWord;
    QCheckBox* m_matchCase;
    QRadioButton* m_up;
};
