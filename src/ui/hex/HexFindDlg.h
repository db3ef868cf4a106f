// The "Find" dialog of a hex pane: the search text with the recent searches to choose from,
// the direction, and "Highlight All", which also highlights every visible match.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QRadioButton;

class CHexFindDlg : public QDialog {
    Q_OBJECT
public:
    // How the dialog was left: a search, or a search that also highlights every match.
    enum class Action { Cancel, FindNext, HighlightAll };

    CHexFindDlg(const std::vector<std::string>& recent, const std::string& text,
                QWidget* parent = nullptr);

    // Shows the dialog and tells how it was left.
    Action Run();
    std::string Text() const;
    bool IsForward() const;
    QComboBox* TextBox() const { return m_text; }

private:
    QComboBox* m_text;
    QRadioButton* m_up;
    QRadioButton* m_down;
    Action m_action = Action::Cancel;
};
