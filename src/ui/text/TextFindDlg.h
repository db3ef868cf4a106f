// The "Find" dialog of a text pane: the text and match options, the direction, and whether
// every match is to be marked as well.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class CTextSearchFields;
class QRadioButton;

class CTextFindDlg : public QDialog {
    Q_OBJECT
public:
    // flags: the FIND_ bits to preset; recent: the recent find strings, newest first.
    CTextFindDlg(const QString& text, unsigned flags, const std::vector<std::string>& recent,
                 QWidget* parent = nullptr);

    QString Text() const;
    // The match options with FIND_DIRECTION_UP when "&Up" is chosen.
    unsigned Flags() const;
    // The dialog was left with "&Highlight All" rather than "Find Next".
    bool HighlightAllChosen() const { return m_highlightAll; }

private:
    CTextSearchFields* m_fields;
    QRadioButton* m_up;
    bool m_highlightAll = false;
};
