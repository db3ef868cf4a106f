// The find and replace commands of the text panes: the Find and Replace dialogs, Find Next and
// Find Previous with the tool bar's find box or the selection, marking every match, and the
// messages when nothing is found. The searches of a big text run on a worker (CTextSearchRun).
#pragma once

#include "text/TextReplacer.h"
#include "text/TextSearcher.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <string>

class CSwiftTextEditView;
class CTextFindDlg;
class CTextReplaceDlg;
class CTextSearchRun;
class IPrompt;
class QLineEdit;
class QWidget;

// One per window. The dialogs open window-modal over the parent and return at once; they act
// on the pane they were opened for. A search of a big text may end after the command returns:
// its match is selected (or its not-found text told) then. UI thread only.
class CTextSearchCommands : public QObject {
    Q_OBJECT
public:
    // findBox gives the tool bar's find box, or null when there is none.
    CTextSearchCommands(IPrompt* prompt, std::function<QLineEdit*()> findBox, QWidget* parent);

    // "&Find..." (Ctrl+F).
    CTextFindDlg* Find(CSwiftTextEditView* pane);
    // Find Next (F3) and Find Previous (Shift+F3): the find box's text when it differs from
    // the last search, else the last search; the Find dialog when there is neither.
    void FindNext(CSwiftTextEditView* pane, bool upwards);
    // Ctrl+F3 and Ctrl+Shift+F3: the selected text, as it is.
    void FindSelected(CSwiftTextEditView* pane, bool upwards);
    // "&Replace..." (Ctrl+H); none when the pane cannot be edited.
    CTextReplaceDlg* Replace(CSwiftTextEditView* pane);
    // "&Highlight All Matches": marks every match of the search, or ends the marking.
    void HighlightAll(CSwiftTextEditView* pane);
    // Whether a search or a Replace All is still going on, and stopping it.
    bool IsSearching() const;
    void StopSearch();

private:
    // The two texts of "Cannot find string": Find Next's, and the Find dialog's without the
    // blank before the quote.
    enum class NotFoundText { FindNext, Dialog };

    // Selects the next match from the pane's caret (upwards: before the selection's start)
    // inside the span, and makes the searcher the pane's last search; tells the form of
    // "Cannot find string" when there is none.
    void SearchPane(CSwiftTextEditView* pane, const CTextSearcher& searcher, bool wrap,
                    const TEXT_SPAN& span, NotFoundText form);
    // False, after telling why, when the text does not make a search.
    bool MakeSearcher(const std::string& text, unsigned flags, CTextSearcher& searcher) const;
    // The text goes first in the recent find strings and into the find box.
    void Remember(const std::string& text) const;
    void TellNotFound(const std::string& text, NotFoundText form) const;
    void TellError(const std::string& text) const;
    // The selection when it lies within one line, else the word at the caret, else the last
    // search.
    static std::string PresetText(const CSwiftTextEditView* pane);
    std::string FindBoxText() const;

    void OnFindDialogDone(CTextFindDlg* dialog, CSwiftTextEditView* pane);
    void ReplaceFindNext(CTextReplaceDlg* dialog, CSwiftTextEditView* pane);
    void ReplaceCurrent(CTextReplaceDlg* dialog, CSwiftTextEditView* pane);
    void ReplaceAll(CTextReplaceDlg* dialog, CSwiftTextEditView* pane);
    // The searcher of the dialog's fields; false (told) when they make none.
    bool DialogSearcher(CTextReplaceDlg* dialog, CTextSearcher& searcher) const;
    // The part of the pane the Replace dialog works in.
    TEXT_SPAN ReplaceSpan(const CTextReplaceDlg* dialog, const CSwiftTextEditView* pane) const;

    IPrompt* m_prompt;
    std::function<QLineEdit*()> m_findBox;
    QWidget* m_parent;
    CTextSearchRun* m_run;
    // The selection the Replace dialog was opened on: its start, and its end kept as the
    // distance from the buffer's end so that it follows the replacements inside it.
    TEXTPOS m_selectionStart;
    CTextReplacer::END_DISTANCE m_selectionEnd;
};
