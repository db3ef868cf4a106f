/*
 * Backs a text comparison window: it keeps two editable side buffers (plus filtered copies for
 * display filters), loads files into them, runs the line comparison and keeps the status, sections
 * and views in step. Opening runs OpenComparison, then LoadBothSides, LoadSide and RunComparison,
 * which calls BeginComparison and FinishComparison on this thread. Edits come back through
 * OnEditEnded and the buffer subclass's undo hook and lead to Recompare and CompareAgain, which
 * either hands a copied run to the frame and applies it in OnComparisonDone, or runs it here and
 * applies it at once. m_editOrder records the side of each undo group, so one Undo and Redo serve
 * both buffers; m_run and the phase in m_state are shared by every path that starts, drops or
 * finishes a run.
 */
#include "TextCompareDoc.h"

#include "EditAction.h"
#include "SourceHeaderPartner.h"
#include "TextFileSupport.h"
#include "folder/CompareResult.h"
#include "folder/FileWatchService.h"
#include "platform/FileSystem.h"
#include "store/session/FolderCompareSession.h"
#include "store/session/HexCompareSession.h"
#include "store/settings/SwiftTextEditSettings.h"
#include "store/settings/TextCompareSettings.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <strings.h>

namespace {

// Rule bits of the whitespace rules (the low word) and the bits whose presence stops the
// final-newline step.
constexpr uint32_t kWhitespaceRules = 0xFFFF;

// Rule commands are consecutive ids from kFirstRuleCommand to kIgnoreWhitespaceToolbarCommand;
// RuleOfCommand indexes kRules by the offset, so the table's order must follow the commands'
// order.
constexpr int kFirstRuleCommand = 45200;
constexpr int kIgnoreWhitespaceToolbarCommand = 45209;

// An empty path counts as missing without asking the file system; otherwise existence is whatever
// GetFindData reports.
bool PathExists(const std::string& path)
{
    FINDDATA data;
    return !path.empty() && GetFindData(path, data);
}

// The rule bit of a rule command, 0 for another command.
uint32_t RuleOfCommand(int commandId)
{
    // One entry per command offset 0 to 9: kFirstRuleCommand + 2 gives TCR_IGNORE_TAB_EXPANSION,
    // and the toolbar command at offset 9 gives TCR_IGNORE_ALL_SPACE like offset 0, so both
    // commands flip and show the same bit.
    static const uint32_t kRules[] = {
        TCR_IGNORE_ALL_SPACE,     TCR_IGNORE_SPACE_DIFFERENCES, TCR_IGNORE_TAB_EXPANSION,
        TCR_IGNORE_LEADING_SPACE, TCR_IGNORE_TRAILING_SPACE,    TCR_IGNORE_CASE,
        TCR_IGNORE_EOLS,          TCR_IGNORE_BLANK_LINES,       TCR_IGNORE_COMMENTS,
        TCR_IGNORE_ALL_SPACE,
    };
    // A command below the first gives a negative index and one past the toolbar command an index
    // above 9; both return 0, which ToggleRule and IsRuleChecked take as no rule.
    const int index = commandId - kFirstRuleCommand;
    return index >= 0 && index <= kIgnoreWhitespaceToolbarCommand - kFirstRuleCommand
               ? kRules[index]
               : 0;
}

// Lines without a terminator are skipped, so only two different non-empty terminators count:
// "\r\n", "\r\n", "\n" returns true at the third line, while a text with one kind or none returns
// false.
bool HasMixedTerminators(const CGhostTextEditBuffer& buffer)
{
    std::string_view first;
    for (int line = 0; line < buffer.GetLineCount(); ++line) {
        std::string_view terminator = buffer.GetLineTerminator(line);
        if (terminator.empty())
            continue;
        if (first.empty())
            first = terminator;
        else if (terminator != first)
            return true;
    }
    return false;
}

} // namespace

// Automatic indentation only ever ends a typed Enter or character, and the group reports its
// last record: recomparing it at once would make every indented Enter compare the whole text.
bool IsDelayedRecompareAction(int action)
{
    // Only these actions wait for the recompare timer in OnEditEnded; with automatic recomparison
    // on, any other action recompares as soon as its edit ends.
    return (action >= 1 && action <= 6) || action == 8 || action == 9 ||
           action == EditAction::AutoIndent;
}

// Each change of the flag, in either direction, reaches the document, which recomputes its
// combined flag and the title.
void CMyTextCompareObjectBuffer::SetModified(bool modified)
{
    CTextCompareObjectBuffer::SetModified(modified);
    m_doc.OnSideModifiedChanged();
}

void CMyTextCompareObjectBuffer::RecordComparisonUndo(bool insertion, TEXTPOS start, TEXTPOS end,
                                                      std::string_view text, int lineCount,
                                                      int action, std::vector<uint32_t> revisions,
                                                      std::vector<int> loneCrBreaks)
{
    CTextCompareObjectBuffer::RecordComparisonUndo(insertion, start, end, text, lineCount, action,
                                                   std::move(revisions), std::move(loneCrBreaks));
    // The base class has just stored the record; the newest one carrying UNDO_BEGINGROUP means a
    // group opened on this side, and the document appends the side to m_editOrder so the shared
    // Undo later finds this buffer.
    if (!m_undo.empty() && (m_undo.back().flags & UNDO_BEGINGROUP))
        m_doc.OnUndoGroupStarted(m_side);
}

// Both sides get change tracking as the editor settings say; m_clock stamps each finished
// comparison and is what RecompareIfDue measures against.
CTextCompareDoc::CTextCompareDoc(TextDocVariant variant)
    : m_variant(variant), m_sides{std::make_unique<CMyTextCompareObjectBuffer>(
                                      *this, 0, CSwiftTextEditSettings::Instance().m_trackChanges),
                                  std::make_unique<CMyTextCompareObjectBuffer>(
                                      *this, 1, CSwiftTextEditSettings::Instance().m_trackChanges)},
      m_clock([] { return std::chrono::system_clock::now(); })
{
    const CTextCompareSettings& settings = CTextCompareSettings::Instance();
    m_quickMergeMode = settings.m_quickMergeMode;
    m_highlightLineDifferences = settings.m_highlightLineDifferences;
    m_detailLevel = settings.m_detailLevel;
    m_autoRecompare = settings.m_autoRecompare;
    m_highlightTrivialDifferences = settings.m_highlightTrivialDifferences;
    m_showWhitespace = CSwiftTextEditSettings::Instance().m_showWhitespace;
    m_showLineEndings = CSwiftTextEditSettings::Instance().m_showLineEndings;
    m_session.rules = settings.m_defaultRules;
    // The sides and the filtered copies are emptied before MakeComparison, which builds the
    // comparison on the side buffers.
    for (auto& side : m_sides)
        side->ResetToEmpty();
    for (auto& filtered : m_filtered)
        filtered.ResetToEmpty();
    MakeComparison();
}

CTextCompareDoc::~CTextCompareDoc()
{
    // A run going on elsewhere reads its own copy: it is only told to stop.
    DropComparisonRun();
    StopWatch(0);
    StopWatch(1);
}

void CTextCompareDoc::MakeComparison()
{
    // The comparison keeps references to the two side buffers, so it is built again whenever
    // m_sides changes, as SwapSides does.
    m_comparison =
        std::make_unique<CTextComparison>(*m_sides[0], *m_sides[1], TextComparisonUse::Document);
    m_comparison->SetPrompt(GetPrompt());
    // Merges report to the document, which recompares and refreshes the status.
    m_comparison->Sections().SetObserver(this);
    // A side that is read-only or not editable gets its sections marked read-only, so merges do
    // not write into it.
    for (int side = 0; side < 2; ++side)
        m_comparison->Sections().m_readOnly[side] = IsSideLocked(side);
}

// With any filter but DisplayAll the views show the copies SetDisplayFilter fills, not the side
// buffers.
CGhostTextEditBuffer& CTextCompareDoc::GetShownBuffer(int side)
{
    if (GetSections().GetDisplayFilter() != DisplayAll)
        return m_filtered[side];
    return *m_sides[side];
}

// ---- Opening and comparing ----

int CTextCompareDoc::OpenComparison(const CCompareSession& session)
{
    // The session stays marked unopened while it loads and is marked opened only once each
    // object's info is read.
    m_session.opened = false;
    // Reload and OpenSideFile pass the document's own session, which is not copied onto itself.
    if (&session != &m_session)
        m_session.CopyFrom(session);
    m_comparison->SetPrompt(GetPrompt());
    LoadBothSides();
    for (int side = 0; side < 2; ++side) {
        SetSidePath(side, m_session.objects[side].path, true);
        SetSideReadOnly(side, m_session.IsReadOnly(side));
    }
    CCompareDoc::OpenComparison(m_session);
    for (SESSION_OBJECT& object : m_session.objects)
        object.ReadObjectInfo();
    m_session.opened = true;
    // The filter kept in the sections is applied again so the filtered copies match the newly
    // loaded text.
    if (m_variant == TextDocVariant::Standalone && GetSections().GetDisplayFilter() != DisplayAll)
        SetDisplayFilter(GetSections().GetDisplayFilter());
    UpdateAllViews(nullptr, HINT_TEXT_LOADED, nullptr);
    UpdateAllViews(nullptr, HINT_TITLE, nullptr);
    return 0;
}

void CTextCompareDoc::ClearComparison()
{
    // A run going on elsewhere is dropped first, so its result cannot be applied to the emptied
    // buffers.
    DropComparisonRun();
    m_session.opened = false;
    for (int side = 0; side < 2; ++side) {
        m_sides[side]->ResetToEmpty();
        // SetSideLoad with Loaded also lifts the side's read-only lock.
        SetSideLoad(side, SideLoad::Loaded);
    }
    GetSections().Clear();
    GetSections().SetCurrentSection(-1);
    m_state.SetPhaseAndResult(PHASE_NOT_COMPARED, RESULT_UNKNOWN);
    m_modified = false;
}

// 0 compared, 1 a side is binary (not compared), 2 a side failed.
int CTextCompareDoc::LoadBothSides()
{
    // The edit order indexes undo groups of the text about to be discarded, so it starts over.
    m_editOrder.clear();
    m_editPosition = 0;
    ClearComparison();
    const std::string paths[2] = {m_session.objects[0].path, m_session.objects[1].path};
    const bool exists[2] = {PathExists(paths[0]), PathExists(paths[1])};
    int results[2] = {LoadOk, LoadOk};
    bool loaded = false;
    // With both files present the comparison loads them together; that counts only if Load returns
    // 0, neither side is binary and nothing forces a byte comparison, otherwise each side is read
    // below on its own.
    if (exists[0] && exists[1]) {
        TEXT_COMPARISON_SIDE sides[2];
        for (int side = 0; side < 2; ++side)
            sides[side] = {paths[side], paths[side], GetDefaultCodePage()};
        m_comparison->SetRules(m_session.rules, m_session.lineFilter);
        // Its failures are told below, side by side, in the window's own words.
        m_comparison->SetPrompt(nullptr);
        loaded = m_comparison->Load(sides, TextSource::Files, CProgress()) == 0 &&
                 m_comparison->GetVerdict() != TextVerdict::Binary &&
                 m_comparison->GetByteComparisonReason() == ByteComparisonReason::None;
        // The prompt is given back at once so later runs can ask the user again.
        m_comparison->SetPrompt(GetPrompt());
    }
    if (!loaded) {
        // Each side as far as it can be shown as text; a left side that cannot be opened
        // keeps the right from being read.
        if (exists[0])
            results[0] = LoadSide(0, paths[0]);
        // If the left side fails, the right is marked NotRead (which locks it) when it exists, or
        // Loaded when it does not; a missing left leaves results[0] at LoadOk, so the right is
        // still read.
        if (results[0] == LoadFailed)
            SetSideLoad(1, exists[1] ? SideLoad::NotRead : SideLoad::Loaded);
        else if (exists[1])
            results[1] = LoadSide(1, paths[1]);
    }
    for (int side = 0; side < 2; ++side) {
        // Checked on whatever each side holds, which covers the joint load too, where LoadSide's
        // LoadMixedEol result is never seen.
        if (HasMixedTerminators(*m_sides[side]))
            SetKeepMixedEol();
        // Nothing is merged into a side that cannot be edited.
        GetSections().m_readOnly[side] = IsSideLocked(side);
    }
    // After a joint load both results stay LoadOk and m_load[1] stays Loaded from ClearComparison,
    // so the forced comparison runs here; a right side marked NotRead keeps it from running.
    if (results[0] == LoadOk && results[1] == LoadOk && m_load[1] == SideLoad::Loaded) {
        RunComparison(true);
        return 0;
    }
    // Either side binary gives 1; any other outcome that kept the comparison from running gives 2.
    return results[0] == LoadBinary || results[1] == LoadBinary ? 1 : 2;
}

// LoadOk, LoadBinary or LoadFailed (told); a file with NUL bytes is not told.
int CTextCompareDoc::LoadSide(int side, const std::string& path)
{
    std::string error;
    int result = m_sides[side]->LoadFile(path, EolMode::Auto, GetDefaultCodePage(), error);
    // LoadMixedEol is a successful load: after the document is told to keep mixed line ends it
    // counts as LoadOk.
    if (result == LoadMixedEol) {
        SetKeepMixedEol();
        result = LoadOk;
    }
    // An empty error text is reported as the file not being found; a failed side is locked through
    // SetSideLoad.
    if (result == LoadFailed) {
        SetSideLoad(side, SideLoad::Failed, error);
        ShowError(GetPrompt(), error.empty() ? "File not found: " + path
                                             : "Cannot open file\n" + path + "\n\n" + error);
    } else {
        SetSideLoad(side, result == LoadBinary ? SideLoad::Binary : SideLoad::Loaded);
    }
    return result;
}

// The lock follows the load state: a Binary, Failed or NotRead side cannot be edited.
void CTextCompareDoc::SetSideLoad(int side, SideLoad load, std::string error)
{
    m_load[side] = load;
    m_loadError[side] = std::move(error);
    m_sides[side]->SetReadOnlyLock(load != SideLoad::Loaded);
}

// Locked when the document marks the side read-only or its buffer refuses edits, which includes
// the lock SetSideLoad sets.
bool CTextCompareDoc::IsSideLocked(int side) const
{
    return IsSideReadOnly(side) || !m_sides[side]->IsEditable();
}

// Only a loaded side whose buffer has no lost-characters lock may have its read-only state
// toggled.
bool CTextCompareDoc::CanToggleReadOnly(int side) const
{
    return m_load[side] == SideLoad::Loaded && !m_sides[side]->GetLostCharactersLock();
}

// An unforced run is skipped while a merge is going on; the merge reports through OnMerged, which
// compares afterwards.
void CTextCompareDoc::RunComparison(bool forced)
{
    if (!forced && GetSections().IsMerging())
        return;
    // Unlike CompareAgain, this always compares on this thread and finishes before returning.
    BeginComparison();
    FinishComparison(m_comparison->Compare());
}

void CTextCompareDoc::BeginComparison()
{
    // The phase before the run is kept so DropComparisonRun can put it back; the old result stays
    // shown while comparing.
    DropComparisonRun();
    m_phaseBeforeRun = m_state.GetPhase();
    m_state.SetPhaseAndResult(PHASE_COMPARING, m_state.GetResult());
    UpdateStatus(true, 0);
    m_comparison->SetPrompt(GetPrompt());
    // The rules are set for every run, so a change to m_session.rules or its filter takes effect
    // on the next comparison.
    m_comparison->SetRules(m_session.rules, m_session.lineFilter);
}

void CTextCompareDoc::FinishComparison(int compared)
{
    const CTextDiffSectionList& sections = GetSections();
    m_state.m_noNewline[0] = sections.LacksNewline(0);
    m_state.m_noNewline[1] = sections.LacksNewline(1);
    m_state.m_identical = compared == 0 && sections.IsIdentical();
    m_state.m_binary = m_comparison->GetVerdict() == TextVerdict::Binary;
    m_state.m_leftEdited = m_state.m_rightEdited = false;
    m_state.m_lastRun = m_clock();
    // Stored as whole seconds since the clock's epoch.
    m_session.lastCompareTime =
        std::chrono::duration_cast<std::chrono::seconds>(m_state.m_lastRun.time_since_epoch())
            .count();
    // A comparison returning 0 with no sections gives RESULT_IDENTICAL, or RESULT_SIMILAR_ALT when
    // it counted minor differences; a nonzero return or any section gives RESULT_DIFFERENT.
    int result = RESULT_DIFFERENT;
    if (compared == 0 && sections.GetSectionCount() == 0)
        result = sections.GetMinorDifferenceCount() > 0 ? RESULT_SIMILAR_ALT : RESULT_IDENTICAL;
    m_state.SetPhaseAndResult(PHASE_COMPARED, result);
    m_upToDate = true;
    // Tab size and tab insertion are taken again from the editor settings after each comparison.
    for (auto& side : m_sides) {
        side->SetTabSize(CSwiftTextEditSettings::Instance().m_tabSize);
        side->SetInsertTabs(CSwiftTextEditSettings::Instance().m_insertTabs);
    }
    UpdateStatus(true, 0);
    UpdateAllViews(nullptr, HINT_TEXT_COMPARED, nullptr);
}

void CTextCompareDoc::Recompare(bool forced)
{
    if (!forced && GetSections().IsMerging())
        return;
    // With no current section, SelectSectionAfterComparison later picks one by line.
    GetSections().SetCurrentSection(-1);
    CompareAgain();
}

void CTextCompareDoc::OnMerged()
{
    CompareAgain();
}

void CTextCompareDoc::CompareAgain()
{
    BeginComparison();
    // A run goes elsewhere only with a frame and when both sides together have at least
    // m_backgroundLines lines; its lines are then copied so it does not read buffers that keep
    // being edited.
    const bool elsewhere =
        m_frame && m_sides[0]->GetLineCount() + m_sides[1]->GetLineCount() >= m_backgroundLines;
    std::shared_ptr<CTextComparisonRun> run;
    const int made = m_comparison->MakeRun(elsewhere ? RunLines::Copied : RunLines::InPlace, run);
    // Only a run the frame accepts is kept in m_run, to be applied by OnComparisonDone.
    if (run && elsewhere && m_frame->StartComparison(run)) {
        m_run = std::move(run);
        return;
    }
    // Otherwise the run copies all its lines (INT_MAX as no limit) and runs here with its own stop
    // flag; when MakeRun gave no run, its return value stands as the comparison's result.
    if (run) {
        run->CopyLines(INT_MAX);
        run->Run(CProgress(nullptr, &run->StopFlag()));
    }
    ApplyComparison(run.get(), made);
}

void CTextCompareDoc::ApplyComparison(const CTextComparisonRun* run, int made)
{
    // The views save their positions before the sections change and restore them against the new
    // ones.
    UpdateAllViews(nullptr, HINT_TEXT_SAVE_POSITIONS, nullptr);
    FinishComparison(run ? m_comparison->ApplyRun(*run) : made);
    UpdateAllViews(nullptr, HINT_TEXT_RESTORE_POSITIONS, nullptr);
    // The filtered copies are rebuilt from the new sections.
    if (GetSections().GetDisplayFilter() != DisplayAll)
        SetDisplayFilter(GetSections().GetDisplayFilter());
    SelectSectionAfterComparison();
}

void CTextCompareDoc::OnComparisonDone(const std::shared_ptr<CTextComparisonRun>& run)
{
    // A run dropped or replaced meanwhile is not wanted.
    if (!run || run != m_run)
        return;
    // Changed in a way no edit told of (line flags, say), while it was copied or compared:
    // the text as it is now is compared.
    if (!run->IsFor(*m_sides[0], *m_sides[1])) {
        // CompareAgain drops this run through BeginComparison and starts one on the current text.
        CompareAgain();
        return;
    }
    // Any nonzero status is handled as a stop: the run is dropped and no result is applied.
    if (run->GetStatus() != 0) {
        StopComparison();
        return;
    }
    // m_run is cleared before applying, so a later edit or drop no longer sees a run going on.
    m_run.reset();
    ApplyComparison(run.get(), 0);
}

// Returns whether a run was dropped, which OnEditEnded uses to recompare even with automatic
// recomparison off; the phase goes back to what it was and a pending section selection is
// cancelled.
bool CTextCompareDoc::DropComparisonRun()
{
    if (!m_run)
        return false;
    m_run->Stop();
    m_run.reset();
    m_state.SetPhaseAndResult(m_phaseBeforeRun, m_state.GetResult());
    m_lineToSelectAfterComparison = -1;
    return true;
}

void CTextCompareDoc::StopComparison()
{
    DropComparisonRun();
    UpdateStatus(true, 0);
}

void CTextCompareDoc::SelectSectionAfterComparison()
{
    // The saved line is taken once; -1 means nothing is waiting.
    const int line = std::exchange(m_lineToSelectAfterComparison, -1);
    if (line < 0)
        return;
    CTextDiffSectionList& sections = GetSections();
    // A section already current wins over the one at the saved line.
    const int section = sections.GetCurrentSection() >= 0 ? sections.GetCurrentSection()
                                                          : sections.FindSectionAtLine(line);
    if (section >= 0) {
        sections.SetCurrentSection(section);
        UpdateAllViews(nullptr, HINT_TEXT_SECTION, nullptr);
    }
}

int CTextCompareDoc::Reload()
{
    // The watches are started again only when reopening succeeds; on failure both stay stopped.
    StopWatch(0);
    StopWatch(1);
    UpdateAllViews(nullptr, HINT_TEXT_SAVE_POSITIONS, nullptr);
    ClearComparison();
    if (OpenComparison(m_session) != 0) {
        // The views let go of what they saved, on whatever text is left.
        UpdateAllViews(nullptr, HINT_TEXT_RESTORE_POSITIONS, nullptr);
        return -1;
    }
    Recompare(false);
    UpdateAllViews(nullptr, HINT_TEXT_RESTORE_POSITIONS, nullptr);
    StartWatch(0);
    StartWatch(1);
    return 0;
}

bool CTextCompareDoc::MayDiscardEdits()
{
    // One line per modified side, named by its path or by which side it is; with no modified side
    // there is nothing to lose and no question.
    std::string paths;
    for (int side = 0; side < 2; ++side) {
        if (!IsSideModified(side))
            continue;
        const std::string& path = m_session.objects[side].path;
        paths +=
            "\n" + (path.empty() ? std::string(side == 0 ? "(left side)" : "(right side)") : path);
    }
    if (paths.empty())
        return true;
    const std::string text = "Reloading reads the files again, and the changes not saved "
                             "to these files will be lost:\n" +
                             paths + "\n\nReload anyway?";
    return AskYesNo(GetPrompt(), text) == PromptAnswer::Yes;
}

void CTextCompareDoc::RecompareIfDue(int seconds)
{
    // Measured from the end of the last finished comparison, which FinishComparison stamps.
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::seconds>(m_clock() - m_state.m_lastRun);
    if (elapsed.count() >= seconds)
        Recompare(false);
}

void CTextCompareDoc::OnFileChanged(uint32_t watchId)
{
    for (int side = 0; side < 2; ++side) {
        // Id 0 never matches; only the first side watched under the id is handled, then the method
        // returns.
        if (watchId == 0 || GetWatchId(side) != watchId)
            continue;
        // The program's own save from another window: the text here is merely older, and
        // with no edits to lose it is read again without a word.
        if (CFileWatchService::Instance().IsOwnSave(watchId) && !IsSideModified(0) &&
            !IsSideModified(1)) {
            // A save made by the program itself with neither side modified reloads without asking.
            Reload();
            return;
        }
        const std::string text = m_session.objects[side].path + " is changed, reload it?";
        if (AskYesNo(GetPrompt(), text) == PromptAnswer::Yes && MayDiscardEdits())
            Reload();
        return;
    }
}

// ---- Automatic recomparison ----

bool CTextCompareDoc::OnEditEnded(int side, int action)
{
    // An edit to a side the session marks read-only changes no state and starts nothing.
    if (m_session.IsReadOnly(side))
        return false;
    (side == 0 ? m_state.m_leftEdited : m_state.m_rightEdited) = true;
    m_upToDate = false;
    // A run going on compares text that is no longer there. It was asked for, so the pause
    // after the edit brings another, whether or not each edit recompares.
    const bool dropped = DropComparisonRun();
    if (dropped)
        UpdateStatus(true, 0);
    // With automatic recomparison off and no run dropped, nothing more happens; with it off and a
    // run dropped, waits is true, so the timer is asked for, and without a frame or a started
    // timer the recompare runs now.
    if (!m_autoRecompare && !dropped)
        return false;
    const bool waits = IsDelayedRecompareAction(action) || !m_autoRecompare;
    if (waits && m_frame && m_frame->StartRecompareTimer(side))
        return true;
    Recompare(false);
    return false;
}

void CTextCompareDoc::OnRecompareTimer(int side)
{
    // The timer only marks the side and asks for idle time; the recompare itself happens in
    // OnIdle.
    m_pendingRecompare[side] = true;
    if (m_frame)
        m_frame->RequestIdle();
}

void CTextCompareDoc::OnIdle()
{
    // Each pending side is cleared and checked with RecompareIfDue(1), so a side checked less than
    // a second after the last finished comparison does nothing.
    for (bool& pending : m_pendingRecompare) {
        if (!pending)
            continue;
        pending = false;
        RecompareIfDue(1);
    }
}

void CTextCompareDoc::ToggleAutoRecompare()
{
    m_autoRecompare = !m_autoRecompare;
    CTextCompareSettings::Instance().m_autoRecompare = m_autoRecompare;
    if (m_autoRecompare)
        Recompare(true);
}

// ---- Edit order, undo and redo ----

void CTextCompareDoc::OnUndoGroupStarted(int side)
{
    // Entries past the position are cut, as in any undo stack: a new edit after an undo drops the
    // redo history of both sides.
    m_editOrder.resize(m_editPosition);
    m_editOrder.push_back(side);
    m_editPosition = m_editOrder.size();
    m_upToDate = false;
}

bool CTextCompareDoc::CanUndo() const
{
    // Only the side that made the latest group can be undone; if it is read-only, undo is
    // unavailable even when the other side has history.
    return m_editPosition > 0 && !m_session.IsReadOnly(m_editOrder[m_editPosition - 1]);
}

bool CTextCompareDoc::CanRedo() const
{
    return m_editPosition < m_editOrder.size() &&
           !m_session.IsReadOnly(m_editOrder[m_editPosition]);
}

int CTextCompareDoc::Undo()
{
    if (!CanUndo())
        return -1;
    const int side = m_editOrder[m_editPosition - 1];
    CMyTextCompareObjectBuffer& buffer = *m_sides[side];
    const int action = buffer.UndoGroupAction();
    TEXTPOS position;
    if (!buffer.Undo(nullptr, position))
        return -1;
    --m_editPosition;
    Recompare(false);
    // An undone merge leaves its section current, once the comparison is there.
    if (action == MergeAction) {
        m_lineToSelectAfterComparison = position.line;
        if (!IsComparing())
            SelectSectionAfterComparison();
    }
    return side;
}

int CTextCompareDoc::Redo()
{
    if (!CanRedo())
        return -1;
    const int side = m_editOrder[m_editPosition];
    TEXTPOS position;
    if (!m_sides[side]->Redo(nullptr, position))
        return -1;
    ++m_editPosition;
    Recompare(false);
    return side;
}

// ---- Sides ----

void CTextCompareDoc::SetSidePath(int side, const std::string& path, bool addToRecent)
{
    // Embedded documents only store the path; standalone ones replace it through ReplaceSidePath,
    // which may add it to the recent list.
    if (m_variant == TextDocVariant::Embedded) {
        m_session.objects[side].path = path;
        return;
    }
    ReplaceSidePath(side, path, addToRecent);
}

void CTextCompareDoc::SetSideReadOnly(int side, bool readOnly)
{
    CCompareDoc::SetSideReadOnly(side, readOnly);
    // Only a standalone document puts the owner lock on the buffer itself.
    if (m_variant == TextDocVariant::Standalone)
        m_sides[side]->SetOwnerLock(readOnly);
    GetSections().m_readOnly[side] = IsSideLocked(side);
}

bool CTextCompareDoc::IsSideModified(int side) const
{
    return m_sides[side]->IsModified();
}

void CTextCompareDoc::OnSideModifiedChanged()
{
    // The document counts as modified when either side is.
    const bool modified = IsSideModified(0) || IsSideModified(1);
    m_modified = modified;
    UpdateAllViews(nullptr, HINT_TITLE, nullptr);
}

// ---- Rules and display options ----

void CTextCompareDoc::ToggleRule(int commandId)
{
    const uint32_t bit = RuleOfCommand(commandId);
    if (bit == 0)
        return;
    uint32_t rules = m_session.rules;
    // Clearing a set bit clears only that bit; setting all-space or space-differences clears every
    // other rule of kWhitespaceRules, and setting another rule of that word clears those two, so
    // they never stay on together with the rest.
    if (rules & bit)
        rules &= ~bit;
    else if (bit == TCR_IGNORE_ALL_SPACE || bit == TCR_IGNORE_SPACE_DIFFERENCES)
        rules = (rules & ~kWhitespaceRules) | bit;
    else if (bit & kWhitespaceRules)
        rules = (rules & ~(TCR_IGNORE_ALL_SPACE | TCR_IGNORE_SPACE_DIFFERENCES)) | bit;
    else
        rules |= bit;
    // Each toggle compares at once, even during a merge.
    ApplyRuleWord(rules);
}

bool CTextCompareDoc::IsRuleChecked(int commandId) const
{
    const uint32_t bit = RuleOfCommand(commandId);
    return bit != 0 && (m_session.rules & bit) != 0;
}

void CTextCompareDoc::ApplyRuleWord(uint32_t rules)
{
    m_session.rules = rules;
    Recompare(true);
}

SettingsEffect CTextCompareDoc::ApplySettings(const CTextCompareSession& edited)
{
    // Read-only changes are applied side by side first; a changed path then reloads everything,
    // which outranks a change of rules or filter.
    bool pathsChanged = false;
    for (int side = 0; side < 2; ++side) {
        if (edited.objects[side].path != m_session.objects[side].path)
            pathsChanged = true;
        if (edited.objects[side].flags != m_session.objects[side].flags)
            SetSideReadOnly(side, (edited.objects[side].flags & OBJ_READ_ONLY) != 0);
    }
    const bool rulesChanged =
        edited.rules != m_session.rules || edited.lineFilter != m_session.lineFilter;
    // Copied before Reload or Recompare, which both read m_session.
    m_session.CopyFrom(edited);
    if (pathsChanged) {
        Reload();
        return SettingsEffect::Reload;
    }
    if (rulesChanged) {
        Recompare(false);
        return SettingsEffect::Recompare;
    }
    return SettingsEffect::Nothing;
}

void CTextCompareDoc::SetDisplayFilter(int mode)
{
    GetSections().ApplyDisplayFilter(mode, m_filtered[0], m_filtered[1]);
    UpdateAllViews(nullptr, HINT_TEXT_FILTER, nullptr);
}

void CTextCompareDoc::SetDetailLevel(int level)
{
    // The level is kept in the document and in the global settings; the views only redraw.
    m_detailLevel = level;
    CTextCompareSettings::Instance().m_detailLevel = level;
    UpdateAllViews(nullptr, HINT_TEXT_DISPLAY, nullptr);
}

// The document's option and the global setting both end with the toggled value.
void CTextCompareDoc::ToggleDisplayOption(bool& option, bool& setting)
{
    option = !option;
    setting = option;
    UpdateAllViews(nullptr, HINT_TEXT_DISPLAY, nullptr);
}

void CTextCompareDoc::ToggleHighlightLineDifferences()
{
    ToggleDisplayOption(m_highlightLineDifferences,
                        CTextCompareSettings::Instance().m_highlightLineDifferences);
}

void CTextCompareDoc::ToggleQuickMergeMode()
{
    // Saved in the settings without redrawing any view.
    m_quickMergeMode = !m_quickMergeMode;
    CTextCompareSettings::Instance().m_quickMergeMode = m_quickMergeMode;
}

void CTextCompareDoc::ToggleShowWhitespace()
{
    ToggleDisplayOption(m_showWhitespace, CSwiftTextEditSettings::Instance().m_showWhitespace);
}

void CTextCompareDoc::ToggleShowLineEndings()
{
    ToggleDisplayOption(m_showLineEndings, CSwiftTextEditSettings::Instance().m_showLineEndings);
}

// ---- Swapping and other comparisons ----

void CTextCompareDoc::SwapSides()
{
    // The filter is read before the comparison is rebuilt and applied again afterwards.
    const int filter = GetSections().GetDisplayFilter();
    DropComparisonRun();
    StopWatch(0);
    StopWatch(1);
    m_session.SwapSides();
    // Everything indexed by side swaps with the buffers: each buffer is told its new side for its
    // undo hook, and the edit order, pending recompares, load states, errors and edited flags
    // follow.
    std::swap(m_sides[0], m_sides[1]);
    m_sides[0]->SetSide(0);
    m_sides[1]->SetSide(1);
    for (int& side : m_editOrder)
        side = 1 - side;
    std::swap(m_pendingRecompare[0], m_pendingRecompare[1]);
    std::swap(m_load[0], m_load[1]);
    std::swap(m_loadError[0], m_loadError[1]);
    std::swap(m_state.m_leftEdited, m_state.m_rightEdited);
    MakeComparison();
    // Forced, and run on this thread, so the sections exist before the filter is applied again.
    RunComparison(true);
    if (filter != DisplayAll)
        GetSections().ApplyDisplayFilter(filter, m_filtered[0], m_filtered[1]);
    UpdateAllViews(nullptr, HINT_TEXT_SWAPPED, nullptr);
    for (int side = 0; side < 2; ++side)
        SetSidePath(side, m_session.objects[side].path, true);
}

bool CTextCompareDoc::OpenSideFile(int side, const std::string& path)
{
    // Only a standalone document takes a file, and only an existing path that is not a folder.
    if (m_variant != TextDocVariant::Standalone || !PathExists(path) || IsExistingFolder(path))
        return false;
    // Both files are read again: edits not saved yet would go without a word.
    if (!MayDiscardEdits())
        return false;
    StopWatch(0);
    StopWatch(1);
    ClearComparison();
    // Only the chosen side's path changes, but both sides are read again.
    m_session.objects[side].path = path;
    OpenComparison(m_session);
    m_session.objects[side].ReadObjectInfo();
    StartWatch(0);
    StartWatch(1);
    return true;
}

void CTextCompareDoc::GoToHexComparison()
{
    if (!m_frame || !m_session.HasPath(0) || !m_session.HasPath(1))
        return;
    CHexCompareSession hex;
    for (int side = 0; side < 2; ++side)
        hex.objects[side].path = m_session.objects[side].path;
    m_frame->OpenSession(hex);
}

void CTextCompareDoc::GoToContainingFolderComparison()
{
    if (!m_frame || !m_session.HasPath(0) || !m_session.HasPath(1))
        return;
    CFolderCompareSession folders;
    for (int side = 0; side < 2; ++side) {
        const std::string& path = m_session.objects[side].path;
        // The folder is the text before the last slash: "/a/b.txt" gives "/a", "/b.txt" gives "/"
        // and "b.txt" gives ".".
        const size_t slash = path.find_last_of('/');
        folders.objects[side].path = slash == std::string::npos ? std::string(".")
                                     : slash == 0               ? std::string("/")
                                                                : path.substr(0, slash);
    }
    m_frame->OpenSession(folders);
}

void CTextCompareDoc::GoToSourceHeader()
{
    std::string partners[2];
    for (int side = 0; side < 2; ++side) {
        const auto& syntax = m_sides[side]->GetSyntax();
        // A partner is looked up only for a side whose syntax is the source/header language; the
        // other keeps an empty path in the partner session.
        if (syntax && syntax->Definition().name == kSourceHeaderLanguage)
            partners[side] = FindSourceHeaderPartner(m_session.objects[side].path);
    }
    if (partners[0].empty() && partners[1].empty()) {
        PromptMessage message;
        message.text = "Can not find source/header file(s)!";
        Ask(GetPrompt(), message);
        return;
    }
    CTextCompareSession partner;
    partner.CopyFrom(m_session);
    for (int side = 0; side < 2; ++side)
        partner.objects[side].path = partners[side];
    if (m_frame)
        m_frame->OpenSession(partner);
}

std::string CTextCompareDoc::SourceHeaderMenuText(const std::string& activePath)
{
    // F12 opens the other kind of file, so the text names it; any other path gets no menu text.
    switch (SourceHeaderKindOf(activePath)) {
    case SourceHeaderKind::Source:
        return "Go to &Header File Comparison\tF12";
    case SourceHeaderKind::Header:
        return "Go to &Source File Comparison\tF12";
    case SourceHeaderKind::None:
        break;
    }
    return {};
}

void CTextCompareDoc::JumpToFirstDifference()
{
    // Jumps only when the setting asks for it and the comparison found at least one section.
    if (!CTextCompareSettings::Instance().m_jumpToFirstDifference ||
        GetSections().GetSectionCount() == 0)
        return;
    GetSections().SetCurrentSection(0);
    UpdateAllViews(nullptr, HINT_TEXT_SECTION, nullptr);
}
