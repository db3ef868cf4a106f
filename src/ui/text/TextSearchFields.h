// The part the Find and Replace dialogs of a text pane share: the text to find with its
// recent entries and the three match options.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QFormLayout;

class CTextSearchFields : public QWidget {
    Q_OBJECT
public:
    // flags: the FIND_ bits of the last search; recent: newest first.
    CTextSearchFields(const QString& text, unsigned flags, const std::vector<std::string>& recent,
                      QWidget* parent = nullptr);

    // Adds a labelled row under "&Find What:".
    void AddRow(const QString& label, QWidget* field);
    QString Text() const;
    // FIND_MATCH_CASE, FIND_WHOLE_WORD and FIND_REGULAR_EXPRESSION as checked.
    unsigned Flags() const;

signals:
    void TextChanged(const QString& text);

private:
    QComboBox* m_text;
    QFormLayout* m_form;
    QCheckBox* m_wholeWord;
    QCheckBox* m_matchCase;
    QCheckBox* m_regularExpression;
};
