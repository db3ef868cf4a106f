// The difference sections of a text comparison and what is done with them: building them
// from the engine's hunks into the two aligned buffers, moving between them, copying them
// from one side to the other, and showing only identical or only differing lines.
#pragma once

#include "TextHunk.h"
#include "TextPosition.h"
#include "TextSection.h"
#include "platform/Prompt.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CGhostTextEditBuffer;
class CTextCompareObjectBuffer;

// Display filter modes.
enum { DisplayAll = 0, DisplayIdentical = 1, DisplayDifferent = 2 };

// The undo action of every edit a merge makes.
constexpr int MergeAction = 100;

// The message shown when a merge meets lines edited since the last comparison.
constexpr const char* kCannotMergeMessage =
    "Cannot merge differences.\n\nPlease recompare the files before continuing.";

// Told when a merge has changed a buffer: the comparison recompares the sides, a window
// saves and restores its views around that.
class ITextMergeObserver {
public:
    virtual ~ITextMergeObserver() = default;
    virtual void OnMerged() = 0;
    // True while the text is being compared again elsewhere: the sections are then those of
    // the text before the last edit or merge, and no section may be copied or deleted.
    virtual bool IsComparing() const { return false; }
};

// Owned by the comparison (the text comparison document); works on the two buffers it is
// given, which must outlive it. Sections are in ascending line order and never overlap;
// indexes are 0-based, -1 means none. Lines are apparent (buffer) line numbers unless a name
// says real. UI thread only.
class CTextDiffSectionList {
public:
    CTextDiffSectionList(CTextCompareObjectBuffer& left, CTextCompareObjectBuffer& right);
    CTextDiffSectionList(const CTextDiffSectionList&) = delete;
    CTextDiffSectionList& operator=(const CTextDiffSectionList&) = delete;

    // The seam the comparison fills: a merge ends by telling the observer (which recompares),
    // and a merge that cannot be done is told through the prompt; m_readOnly are the sides'
    // read-only flags of the session.
    void SetObserver(ITextMergeObserver* observer) { m_observer = observer; }
    ITextMergeObserver* GetObserver() const { return m_observer; }
    void SetPrompt(IPrompt* prompt) { m_prompt = prompt; }
    bool m_readOnly[2] = {false, false};

    // Removes every filler line and difference mark from the buffers, before a comparison.
    void RemoveAlignment();
    // The steps after the engine (CTextComparison runs them): Clear, AddHunk for each hunk in
    // order, then BuildSections with the texts' no-newline flags.
    void Clear();
    void AddHunk(const TEXT_HUNK& hunk);
    void BuildSections(uint32_t rules, const bool noNewline[2]);

    int GetSectionCount() const { return static_cast<int>(m_sections.size()); }
    const CTextSection& GetSection(int index) const { return m_sections[size_t(index)]; }
    const std::vector<CTextSection>& Sections() const { return m_sections; }
    // The section whose apparent lines hold the line, or -1.
    int FindSectionAtLine(int line) const;
    int GetMinorDifferenceCount() const { return m_minorDifferences; }
    bool LacksNewline(int side) const { return m_noNewline[side]; }
    // No differing section and no line that differs only in its terminator.
    bool IsIdentical() const { return m_sections.empty() && m_minorDifferences == 0; }

    int GetCurrentSection() const { return m_current; }
    void SetCurrentSection(int index);
    // A click outside the current section leaves no section current.
    void OnLineClicked(int line);
    // The section each navigation command goes to, or -1. Without a current section, next
    // and previous start from `cursorLine` (the first visible line when the cursor is not).
    int FirstDifference() const;
    int LastDifference() const;
    int NextDifference(int cursorLine) const;
    int PreviousDifference(int cursorLine) const;
    bool CanGoFirst() const;
    bool CanGoLast() const;
    bool CanGoNext() const;
    bool CanGoPrevious() const;
    // Makes the section current and answers the view's new top line: unchanged when the
    // section is in view with 5 lines above and 3 below it, else 5 lines above the section.
    int GoToSection(int index, int topLine, int visibleLines);

    // Copies a section from one side to the other as one undo group (joined to the group
    // before it with mergeUndoGroup), then recompares. Returns 0, or -1 when nothing could be
    // done: the target is read-only, there is no such section, the comparison is running
    // again, or its lines were edited since the comparison (then the error is shown).
    int CopySection(int index, int fromSide, bool mergeUndoGroup = false);
    // Every section, from the last to the first, as one undo group, then one recomparison:
    // the sections still to copy keep their lines while the later ones are copied.
    int CopyAll(int fromSide);
    // Replaces the target range with the text of the source range (filler lines left out),
    // as one undo group, then recompares: copying with a selection.
    int CopyRange(int fromSide, TEXTPOS sourceStart, TEXTPOS sourceEnd, TEXTPOS targetStart,
                  TEXTPOS targetEnd);
    // Inserts the current section's source lines after the section on the other side.
    int InsertBlock(int fromSide);
    // Deletes the current section's lines on one side; -1 when there is none, the comparison
    // is running again, or the side refused the edit.
    int DeleteBlock(int side);
    // The range that selects the current section's lines on one side; false without one.
    bool GetBlockRange(int side, TEXTPOS& start, TEXTPOS& end) const;
    // The text of the current section's lines on one side, each with its terminator.
    std::string CopyBlockText(int side) const;
    bool IsMerging() const { return m_merging; }
    // The sections are being compared again: they may no longer fit the text.
    bool IsComparing() const { return m_observer && m_observer->IsComparing(); }

    int GetDisplayFilter() const { return m_displayFilter; }
    // Mode 1 or 2 fills the two filtered buffers with the lines that carry no mark (1) or a
    // filler or difference mark (2), flags included, and locks them; no section is current
    // while a filter is active. Mode 0 unlocks them.
    void ApplyDisplayFilter(int mode, CGhostTextEditBuffer& filteredLeft,
                            CGhostTextEditBuffer& filteredRight);
    // The apparent line of the full comparison that a line of the shown buffer stands for:
    // the line itself without a display filter.
    int ShownToApparent(int side, int shownLine) const;
    // Whether the filter left out lines of the full comparison just above the shown line
    // (shownLine == the shown count asks about the lines after the last); false without one.
    bool LeavesOutLinesAbove(int side, int shownLine) const;

private:
    CTextCompareObjectBuffer& Buffer(int side) const { return *m_buffers[side]; }
    void AddFinalNewlineSection(uint32_t rules);
    void AlignSections();
    void PlaceSection(CTextSection& section, int shift[2]);
    void MarkSection(const CTextSection& section);
    void MarkTerminatorDifferences();
    bool IsUnedited(const CTextSection& section) const;
    bool DeleteSurplusLines(CTextCompareObjectBuffer& target, int firstFiller, int lastLine);
    // One merge's edits; false when the target refused one.
    using MergeEdit =
        std::function<bool(CTextCompareObjectBuffer& source, CTextCompareObjectBuffer& target)>;
    int Merge(int fromSide, const CTextSection* section, bool mergeUndoGroup,
              const MergeEdit& edit);
    void Recompare();

    CTextCompareObjectBuffer* m_buffers[2];
    ITextMergeObserver* m_observer = nullptr;
    IPrompt* m_prompt = nullptr;
    std::vector<CTextSection> m_sections;
    int m_current = -1;
    bool m_merging = false;
    bool m_copyingAll = false; // one recomparison after the last section

    int m_displayFilter = DisplayAll;
    // Under a display filter, the apparent line each shown line was copied from, per side.
    std::vector<int> m_shownLines[2];
    int m_minorDifferences = 0;
    bool m_noNewline[2] = {false, false};
    uint32_t m_rules = 0;
};
