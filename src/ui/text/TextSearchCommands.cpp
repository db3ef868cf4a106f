/*
 * Turns the find and replace commands into searches of a pane. Each command builds a CTextSearcher
 * from a text and flags with MakeSearcher, which tells any pattern error. It records the text in
 * the shared search history. It then hands the work to m_run as two closures: one that runs
 * against the buffer and writes into a shared result, and one that applies that result when the
 * run completes. The Find and Replace dialogs open without blocking and hold QPointer targets, so
 * a pane destroyed meanwhile makes their later clicks do nothing.
 */
#include "ui/text/TextSearchCommands.h"

#include "platform/Prompt.h"
#include "store/persist/SearchHistory.h"
#include "text/SwiftTextEditBuffer.h"
#include "text/TextFileTypes.h"
#include "ui/adapters/QtConvert.h"
#include "ui/text/SwiftTextEditView.h"
#include "ui/text/TextFindDlg.h"
#include "ui/text/TextReplaceDlg.h"
#include "ui/text/TextSearchRun.h"

#include <QLineEdit>

CTextSearchCommands::CTextSearchCommands(IPrompt* prompt, std::function<QLineEdit*()> findBox,
                                         QWidget* parent)
    : QObject(parent), m_prompt(prompt), m_findBox(std::move(findBox)), m_parent(parent),
      m_run(new CTextSearchRun(parent))
{
    // Reparenting makes this object the run's owner, so the run is deleted together with the
    // commands.
    m_run->setParent(this);
}

bool CTextSearchCommands::IsSearching() const
{
    return m_run->IsRunning();
}

void CTextSearchCommands::StopSearch()
{
    m_run->Stop();
}

// ---- helpers

namespace {

// The search of Find Next from `from`: an empty match right there (with no selection to step
// over) would be found again and again, so the search then goes on a character further.
int FindFrom(const CSwiftTextBuffer& text, const CTextSearcher& searcher, TEXTPOS from,
             const TEXT_SPAN& span, bool wrap, bool fromCaret, TEXT_MATCH& match,
             const CProgress& progress)
{
    const int found = searcher.Find(text, from, span, wrap, match, progress);
    // Every outcome is final except an empty match lying exactly at `from` while there is no
    // selection.
    if (found != FIND_FOUND || !fromCaret || !match.IsEmpty() || !(match.start == from))
        return found;
    // For example, with the caret at (4, 7) and a pattern that matches empty there, the search is
    // repeated from StepPast's position. Find Next then moves on instead of selecting the same
    // empty spot again.
    const TEXTPOS next = CTextSearcher::StepPast(text, from);
    TEXT_MATCH further;
    // Past the last line there is nowhere further to look, so the empty match at `from` stands.
    if (next.line >= text.GetLineCount())
        return found;
    const int foundFurther = searcher.Find(text, next, span, wrap, further, progress);
    if (foundFurther == FIND_FOUND)
        match = further;
    // When the further search finds nothing, the first empty match, still held in `match`, is
    // reported as found; only a stop replaces that result.
    return foundFurther == TASK_STOPPED ? TASK_STOPPED : FIND_FOUND;
}

CTextSearchRun::SearchCost CostOf(const CTextSearcher& searcher)
{
    // The searcher's kind decides the cost class passed to m_run with each search.
    return searcher.IsRegularExpression() ? CTextSearchRun::SearchCost::Pattern
                                          : CTextSearchRun::SearchCost::Text;
}

} // namespace

void CTextSearchCommands::SearchPane(CSwiftTextEditView* pane, const CTextSearcher& searcher,
                                     bool wrap, const TEXT_SPAN& span, NotFoundText form)
{
    const auto [selectionStart, selectionEnd] = pane->Selection();
    // Searching down starts at the selection's end and searching up starts at its start, so a
    // selected match is stepped over in either direction.
    const TEXTPOS from = searcher.IsUpwards() ? selectionStart : selectionEnd;
    // With no selection, FindFrom treats an empty match at the caret specially.
    const bool fromCaret = !pane->HasSelection();
    // The match is shared because the finding closure fills it and the completion closure, which
    // may run after SearchPane returns, reads it.
    auto match = std::make_shared<TEXT_MATCH>();
    m_run->Start(
        pane, CostOf(searcher),
        [searcher, from, span, wrap, fromCaret, match](const CSwiftTextBuffer& text,
                                                       const CProgress& progress) {
            return FindFrom(text, searcher, from, span, wrap, fromCaret, *match, progress);
        },
        [this, pane, searcher, match, form](int status) {
            // Any status but FIND_FOUND, a stopped run included, ends with the not-found message.
            if (status != FIND_FOUND) {
                TellNotFound(searcher.GetText(), form);
                return;
            }
            pane->SetSelection(match->start, match->end);
            pane->SetLastSearch(searcher);
            // The marking follows the search.
            if (pane->HighlightSearch())
                pane->SetHighlightSearch(std::make_shared<CTextSearcher>(searcher));
        });
}

bool CTextSearchCommands::MakeSearcher(const std::string& text, unsigned flags,
                                       CTextSearcher& searcher) const
{
    std::string error;
    // SetPattern returns 0 on success; otherwise its error text is shown and each caller returns
    // at once.
    if (searcher.SetPattern(text, flags, error) == 0)
        return true;
    TellError(error);
    return false;
}

void CTextSearchCommands::Remember(const std::string& text) const
{
    CSearchHistory::Instance().TextFinds().Add(text);
    // Putting the text in the find box as well means a later Find Next sees no difference between
    // the box and the last search, and keeps the last search's flags.
    if (QLineEdit* box = m_findBox ? m_findBox() : nullptr)
        box->setText(ToQString(text));
}

void CTextSearchCommands::TellNotFound(const std::string& text, NotFoundText form) const
{
    const QString format = form == NotFoundText::FindNext ? tr("Cannot find string \"%1\"")
                                                          : tr("Cannot find string\"%1\"");
    Ask(m_prompt, PromptMessage{ToUtf8(format.arg(ToQString(text))), PromptIcon::Information});
}

void CTextSearchCommands::TellError(const std::string& text) const
{
    ShowWarning(m_prompt, text);
}

std::string CTextSearchCommands::PresetText(const CSwiftTextEditView* pane)
{
    const CSwiftTextEditBuffer& buffer = *pane->Buffer();
    const auto [start, end] = pane->Selection();
    // The line at the selection's start is read even for a multi-line selection; in that case only
    // the word scan below uses it.
    const std::string_view line = buffer.GetLineText(start.line);
    if (pane->HasSelection() && start.line == end.line)
        return std::string(line.substr(size_t(start.ch), size_t(end.ch - start.ch)));
    // The scan widens both ways from the caret over bytes IsSearchWordByte accepts. When the bytes
    // on both sides are rejected, wordStart equals wordEnd and the last search is used.
    size_t wordStart = size_t(start.ch);
    size_t wordEnd = size_t(start.ch);
    while (wordStart > 0 && IsSearchWordByte(line[wordStart - 1]))
        --wordStart;
    while (wordEnd < line.size() && IsSearchWordByte(line[wordEnd]))
        ++wordEnd;
    if (wordEnd > wordStart)
        return std::string(line.substr(wordStart, wordEnd - wordStart));
    return pane->LastSearch().GetText();
}

std::string CTextSearchCommands::FindBoxText() const
{
    const QLineEdit* box = m_findBox ? m_findBox() : nullptr;
    // Both a missing box and an empty one give "", which callers treat as "use the last search".
    return box ? ToUtf8(box->text()) : std::string();
}

// ---- Find, Find Next, Find Previous

CTextFindDlg* CTextSearchCommands::Find(CSwiftTextEditView* pane)
{
    // A pane without a buffer has nothing to search, so no dialog opens and null is returned.
    if (!pane || !pane->Buffer())
        return nullptr;
    auto* dialog = new CTextFindDlg(ToQString(PresetText(pane)), pane->LastSearch().GetFlags(),
                                    CSearchHistory::Instance().TextFinds().GetEntries(), m_parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The pane is held through a QPointer, so a pane destroyed while the dialog is open is skipped
    // rather than used.
    connect(dialog, &QDialog::accepted, this,
            [this, dialog, target = QPointer<CSwiftTextEditView>(pane)] {
                if (target)
                    OnFindDialogDone(dialog, target);
            });
    dialog->open();
    return dialog;
}

void CTextSearchCommands::OnFindDialogDone(CTextFindDlg* dialog, CSwiftTextEditView* pane)
{
    const std::string text = ToUtf8(dialog->Text());
    CTextSearcher searcher;
    if (!MakeSearcher(text, dialog->Flags(), searcher))
        return;
    Remember(text);
    // A search from the Find dialog always wraps and covers the whole buffer.
    SearchPane(pane, searcher, true, CTextSearcher::WholeBuffer(*pane->Buffer()),
               NotFoundText::Dialog);
    // Marking is switched on here at once, while the search itself may still finish later.
    if (dialog->HighlightAllChosen())
        pane->SetHighlightSearch(std::make_shared<CTextSearcher>(searcher));
}

void CTextSearchCommands::FindNext(CSwiftTextEditView* pane, bool upwards)
{
    if (!pane || !pane->Buffer())
        return;
    CTextSearcher searcher = pane->LastSearch();
    const std::string boxText = FindBoxText();
    // The box's text replaces the last search only when it is non-empty and different, and it
    // keeps the last search's flags. It goes into the history directly rather than through
    // Remember, since the box already holds it.
    if (!boxText.empty() && boxText != searcher.GetText()) {
        if (!MakeSearcher(boxText, searcher.GetFlags(), searcher))
            return;
        CSearchHistory::Instance().TextFinds().Add(boxText);
    }
    if (searcher.GetText().empty()) {
        Find(pane);
        return;
    }
    // The direction is set anew on every call, so Find Next and Find Previous share one stored
    // search.
    searcher.SetUpwards(upwards);
    SearchPane(pane, searcher, true, CTextSearcher::WholeBuffer(*pane->Buffer()),
               NotFoundText::FindNext);
}

void CTextSearchCommands::FindSelected(CSwiftTextEditView* pane, bool upwards)
{
    if (!pane || !pane->Buffer())
        return;
    if (!pane->HasSelection())
        return FindNext(pane, upwards);
    const auto [start, end] = pane->Selection();
    std::string text;
    // The selection is copied with LF line ends, so a multi-line selection is sought with LF
    // between its lines.
    pane->Buffer()->CopyRange(start.line, start.ch, end.line, end.ch, text, EolMode::Lf);
    // The pattern bit is cleared so the selected text is matched literally, while the case and
    // whole-word options carry over from the last search.
    const unsigned flags = pane->LastSearch().GetFlags() & ~FIND_REGULAR_EXPRESSION;
    CTextSearcher searcher;
    if (!MakeSearcher(text, flags, searcher))
        return;
    Remember(text);
    searcher.SetUpwards(upwards);
    SearchPane(pane, searcher, true, CTextSearcher::WholeBuffer(*pane->Buffer()),
               NotFoundText::FindNext);
}

void CTextSearchCommands::HighlightAll(CSwiftTextEditView* pane)
{
    if (!pane || !pane->Buffer())
        return;
    // The command toggles: while marking is on, it only turns marking off and ignores the find
    // box.
    if (pane->HighlightSearch()) {
        pane->SetHighlightSearch(nullptr);
        return;
    }
    CTextSearcher searcher = pane->LastSearch();
    const std::string boxText = FindBoxText();
    if (!boxText.empty() && boxText != searcher.GetText() &&
        !MakeSearcher(boxText, searcher.GetFlags(), searcher))
        return;
    if (!searcher.GetText().empty())
        pane->SetHighlightSearch(std::make_shared<CTextSearcher>(searcher));
}

// ---- Replace

CTextReplaceDlg* CTextSearchCommands::Replace(CSwiftTextEditView* pane)
{
    // A pane that cannot be edited gets no dialog and null is returned.
    if (!pane || !pane->Buffer() || !pane->IsEditable())
        return nullptr;
    const auto [start, end] = pane->Selection();
    m_selectionStart = start;
    // The end is kept as a distance from the buffer's end, so ReplaceSpan can recover it after
    // replacements inside the selection change the text's length. Edits inside the selection lie
    // at or after the start, so the start is kept as it is.
    m_selectionEnd = CTextReplacer(*pane->Buffer(), nullptr).DistanceFromEnd(end);
    CSearchHistory& history = CSearchHistory::Instance();
    const std::vector<std::string>& replaced = history.TextReplaces().GetEntries();
    auto* dialog = new CTextReplaceDlg(
        ToQString(start.line == end.line ? PresetText(pane) : pane->LastSearch().GetText()),
        replaced.empty() ? QString() : ToQString(replaced.front()),
        pane->LastSearch().GetFlags() & ~FIND_DIRECTION_UP, pane->HasSelection(),
        start.line != end.line, history.TextFinds().GetEntries(), replaced, m_parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<CSwiftTextEditView> target(pane);
    // `on` wires one dialog signal to a member handler and passes the dialog and pane only while
    // the pane still exists.
    const auto on = [this, dialog, target](auto signal, auto handler) {
        connect(dialog, signal, this, [this, dialog, target, handler] {
            if (target)
                (this->*handler)(dialog, target);
        });
    };
    on(&CTextReplaceDlg::FindNextClicked, &CTextSearchCommands::ReplaceFindNext);
    on(&CTextReplaceDlg::ReplaceClicked, &CTextSearchCommands::ReplaceCurrent);
    on(&CTextReplaceDlg::ReplaceAllClicked, &CTextSearchCommands::ReplaceAll);
    dialog->open();
    return dialog;
}

TEXT_SPAN CTextSearchCommands::ReplaceSpan(const CTextReplaceDlg* dialog,
                                           const CSwiftTextEditView* pane) const
{
    if (!(dialog->Flags() & FIND_IN_SELECTION))
        return CTextSearcher::WholeBuffer(*pane->Buffer());
    // The saved end is turned back into a position in the text as it is now, so the span keeps
    // covering the same selection after earlier replacements.
    return TEXT_SPAN{m_selectionStart,
                     CTextReplacer(*pane->Buffer(), nullptr).PositionOf(m_selectionEnd)};
}

bool CTextSearchCommands::DialogSearcher(CTextReplaceDlg* dialog, CTextSearcher& searcher) const
{
    const std::string text = ToUtf8(dialog->Text());
    if (!MakeSearcher(text, dialog->Flags(), searcher))
        return false;
    Remember(text);
    // The find and replacement texts both go into the history on every button click, even when the
    // search that follows finds nothing.
    CSearchHistory::Instance().TextReplaces().Add(ToUtf8(dialog->ReplaceText()));
    return true;
}

void CTextSearchCommands::ReplaceFindNext(CTextReplaceDlg* dialog, CSwiftTextEditView* pane)
{
    CTextSearcher searcher;
    if (DialogSearcher(dialog, searcher))
        SearchPane(pane, searcher, dialog->MayWrap(), ReplaceSpan(dialog, pane),
                   NotFoundText::Dialog);
}

void CTextSearchCommands::ReplaceCurrent(CTextReplaceDlg* dialog, CSwiftTextEditView* pane)
{
    CTextSearcher searcher;
    if (!DialogSearcher(dialog, searcher))
        return;
    // The selection is replaced only when it is a match; either way the next match follows.
    const auto [start, end] = pane->Selection();
    const TEXT_SPAN span = ReplaceSpan(dialog, pane);
    TEXT_MATCH match;
    // The selection counts as the current match only when a forward search from its start, bounded
    // one character further, finds a match ending exactly at the selection's end.
    if (pane->HasSelection() &&
        searcher.FindForward(*pane->Buffer(), start, TEXTPOS{start.line, start.ch + 1}, span,
                             match) &&
        match.end == end) {
        // A pane that cannot be edited does nothing when its selection is a match, not even the
        // following search.
        if (!pane->IsEditable())
            return;
        TEXTPOS after;
        std::string error;
        // A non-zero result from Replace is a failure. It is told only when an error text came
        // with it.
        if (CTextReplacer(*pane->Buffer(), pane)
                .Replace(
                    CTextReplacement(ToUtf8(dialog->ReplaceText()), searcher.IsRegularExpression()),
                    match, after, error) != 0) {
            if (!error.empty())
                TellError(error);
            return;
        }
        // Placing the caret after the inserted text makes the next search start past it, so the
        // replacement itself is not matched again.
        pane->SetCursor(after);
    }
    // ReplaceSpan is worked out again because the edit may have changed the text's length, and
    // with it the span's end.
    SearchPane(pane, searcher, dialog->MayWrap(), ReplaceSpan(dialog, pane), NotFoundText::Dialog);
}

void CTextSearchCommands::ReplaceAll(CTextReplaceDlg* dialog, CSwiftTextEditView* pane)
{
    CTextSearcher searcher;
    if (!DialogSearcher(dialog, searcher) || !pane->IsEditable())
        return;
    const TEXT_SPAN span = ReplaceSpan(dialog, pane);
    // With Selection chosen the plan starts at the span's start; otherwise it starts at the
    // selection's start.
    const TEXTPOS from = dialog->Flags() & FIND_IN_SELECTION ? span.first : pane->Selection().first;
    const bool wrap = dialog->MayWrap();
    const CTextReplacement replacement(ToUtf8(dialog->ReplaceText()),
                                       searcher.IsRegularExpression());
    // The matches are sought (on a worker for a big text) in the text as it is; the edits are
    // made here once all are known, and only when the text has not changed meanwhile.
    auto plan = std::make_shared<REPLACE_PLAN>();
    auto error = std::make_shared<std::string>();
    m_run->Start(
        pane, CostOf(searcher),
        [searcher, replacement, from, span, wrap, plan, error](const CSwiftTextBuffer& text,
                                                               const CProgress& progress) {
            return CTextReplacer::PlanReplaceAll(text, searcher, replacement, from, span, wrap,
                                                 *plan, *error, progress);
        },
        [this, pane, searcher, from, plan, error](int status) {
            int count = 0;
            // Nothing is applied unless the plan completed with status 0. Editability is checked
            // again because it is read after the run, which may end later.
            if (status == 0 && pane->IsEditable())
                CTextReplacer(*pane->Buffer(), pane).ApplyPlan(*plan, count);
            pane->SetLastSearch(searcher);
            // The caret returns to `from` whether or not anything was replaced.
            pane->SetCursor(from);
            // An error takes precedence. Otherwise zero replacements, from a stopped run as well,
            // end with the not-found message.
            if (!error->empty())
                TellError(*error);
            else if (count == 0)
                TellNotFound(searcher.GetText(), NotFoundText::Dialog);
        });
}
