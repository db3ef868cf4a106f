// The "Find" dialog of a hex pane: the search text with the recent searches to choose from,
// the direction, and "Highlight All", which also highlights every visible match. A line under
// the text says how it will be read (hex bytes or text), so a word typed without "=" is not
// searched for as the few bytes its letters a to f make without the user seeing it.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QRadioButton;

class CHexFindDlg : public QDialog {
    Q_OBJECT
public:
    // How the dialog was left: a search, or a search that also highlights every match.
    enum class Action { Cancel, FindNext, HighlightAll };

    // `upperCase`: the hex digits of the reading as the pane shows them.
    CHexFindDlg(const std::vector<std::string>& recent, const std::string& text,
                bool upperCase = true, QWidget* parent = nullptr);

    // Shows the dialog and tells how it was left.
    Action Run();
    std::string Text() const;
    bool IsForward() const;
    QComboBox* TextBox() const { return m_text; }
    // How the text typed now is read.
    QString Reading() const;

private:
    QComboBox* m_text;
    QLabel* m_reading;
    QRadioButton* m_up;
    QRadioButton* m_down;
    Action m_action = Action::Cancel;
};
