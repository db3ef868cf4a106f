// The "Replace" dialog of a text pane: the text to find and its replacement, the match
// options, whether the search may wrap, and whether only the selection is worked on. It stays
// open while its buttons find and replace in the pane.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class CTextSearchFields;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

class CTextReplaceDlg : public QDialog {
    Q_OBJECT
public:
    // hasSelection offers "&Selection"; inSelection chooses it. recentFind and recentReplace:
    // newest first.
    CTextReplaceDlg(const QString& text, const QString& replacement, unsigned flags,
                    bool hasSelection, bool inSelection, const std::vector<std::string>& recentFind,
                    const std::vector<std::string>& recentReplace, QWidget* parent = nullptr);

    QString Text() const;
    QString ReplaceText() const;
    // The match options, with FIND_IN_SELECTION when "&Selection" is chosen.
    unsigned Flags() const;
    bool MayWrap() const;
    QPushButton* Button(int index) const { return m_buttons[index]; }

    // The indices of Button.
    static constexpr int kFindNext = 0;
    static constexpr int kReplace = 1;
    static constexpr int kReplaceAll = 2;

signals:
    void FindNextClicked();
    void ReplaceClicked();
    void ReplaceAllClicked();

private:
    CTextSearchFields* m_fields;
    QComboBox* m_replaceText;
    QCheckBox* m_noWrap;
    QRadioButton* m_selection;
    QPushButton* m_buttons[3];
};
