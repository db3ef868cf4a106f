// Building the sections into the aligned buffers, the current section and navigation, and
// the display filters. Merging is in TextDiffSectionMerge.cpp.
#include "TextDiffSectionList.h"

#include "TextCompareObjectBuffer.h"
#include "store/session/SessionFlags.h"

#include <algorithm>
#include <cassert>

namespace {

// Any filler or difference mark.
constexpr uint32_t kAnyMark = LF_FILLER | LF_DIFFERENCE_MASK;
// The rules under which a missing final newline is no difference of its own: any whitespace
// rule or the blank-lines rule.
constexpr uint32_t kFinalNewlineRules = TCR_IGNORE_ALL_SPACE | TCR_IGNORE_SPACE_DIFFERENCES |
                                        TCR_IGNORE_TAB_EXPANSION | TCR_IGNORE_LEADING_SPACE |
                                        TCR_IGNORE_TRAILING_SPACE | TCR_IGNORE_BLANK_LINES;

void SetFlag(CGhostTextEditBuffer& buffer, int line, uint32_t flag)
{
    buffer.ChangeLineFlag(line, flag, true, false, false);
}

void ClearMarks(CGhostTextEditBuffer& buffer)
{
    for (int line = 0; line < buffer.GetLineCount(); ++line)
        if (buffer.GetLineFlags(line) & LF_DIFFERENCE_MASK)
            for (uint32_t flag : {LF_DIFFERENT, LF_MINOR_DIFFERENCE, LF_ONE_SIDED})
                buffer.ChangeLineFlag(line, flag, false, false, false);
}

} // namespace

CTextDiffSectionList::CTextDiffSectionList(CTextCompareObjectBuffer& left,
                                           CTextCompareObjectBuffer& right)
    : m_buffers{&left, &right}
{
}

void CTextDiffSectionList::RemoveAlignment()
{
    Clear();
    for (int side = 0; side < 2; ++side) {
        Buffer(side).RemoveAllFillerLines();
        ClearMarks(Buffer(side));
    }
}

void CTextDiffSectionList::Clear()
{
    m_sections.clear();
    m_current = -1;
    m_minorDifferences = 0;
}

// The hunk's ranges are kept in the engine's real-line numbering; an ignorable hunk becomes
// SectionIgnorable and any other kind a change. The hunks must come in ascending order, as
// AlignSections and FindSectionAtLine rely on it.
void CTextDiffSectionList::AddHunk(const TEXT_HUNK& hunk)
{
    CTextSection section;
    section.firstLeft = hunk.firstLeft;
    section.lastLeft = hunk.lastLeft;
    section.firstRight = hunk.firstRight;
    section.lastRight = hunk.lastRight;
    section.kind = hunk.kind == HunkIgnorable ? SectionIgnorable : SectionChange;
    m_sections.push_back(section);
}

void CTextDiffSectionList::BuildSections(uint32_t rules, const bool noNewline[2])
{
    m_rules = rules;
    m_noNewline[0] = noNewline[0];
    m_noNewline[1] = noNewline[1];
    AddFinalNewlineSection(rules);
    AlignSections();
    std::erase_if(m_sections, [](const CTextSection& section) {
        return section.kind == SectionIgnorable || section.kind == SectionMinor;
    });
    for (int side = 0; side < 2; ++side) {
        Buffer(side).RecomputeRealityBlocks();
        Buffer(side).InvalidateParserState(0);
    }
    if (!(rules & TCR_IGNORE_EOLS))
        MarkTerminatorDifferences();
}

// When exactly one text lacks its final newline, the other's buffer ends with an empty line
// the engine did not see; it belongs to the last section, which becomes a change.
void CTextDiffSectionList::AddFinalNewlineSection(uint32_t rules)
{
    // Nothing is added when both sides agree on the final newline or any whitespace or blank-lines
    // rule is set.
    if (m_noNewline[0] == m_noNewline[1] || (rules & kFinalNewlineRules))
        return;
    const bool rightLacks = m_noNewline[1];
    const int leftCount = Buffer(0).GetLineCount();
    const int rightCount = Buffer(1).GetLineCount();
    if (m_sections.empty()) {
        CTextSection section;
        if (rightLacks) {
            section = {leftCount - 1, rightCount, leftCount - 1, rightCount - 1};
            section.kind = SectionLeftOnly;
        } else {
            section = {leftCount, rightCount - 1, leftCount - 1, rightCount - 1};
            section.kind = SectionRightOnly;
        }
        m_sections.push_back(section);
        return;
    }
    // Otherwise the last section grows by the extra line; a section that held only the other
    // side's lines now has lines on both and becomes a change.
    CTextSection& last = m_sections.back();
    if (rightLacks)
        ++last.lastLeft;
    else
        ++last.lastRight;
    if (last.kind == (rightLacks ? SectionRightOnly : SectionLeftOnly))
        last.kind = SectionChange;
}

// Each section's shorter side is padded with filler lines at its end: the buffers grow by
// the filler lines they need, the lines move to their places, and the sections get their
// apparent ranges and marks.
void CTextDiffSectionList::AlignSections()
{
    // In ascending order, each insertion moves only the lines since the one before.
    for (int side = 0; side < 2; ++side) {
        // inserted counts the filler lines already put into this side, shifting each later
        // insertion point. Left 2..3 against right 2..5, then left 8 against right 10..12: the
        // left gets 2 filler lines at 4, then 2 at 8+1+2 = 11.
        int inserted = 0;
        for (const CTextSection& section : m_sections) {
            int missing = std::max(section.Count(0), section.Count(1)) - section.Count(side);
            if (missing > 0) {
                Buffer(side).InsertLine(std::string_view(), section.Last(side) + 1 + inserted,
                                        missing);
                inserted += missing;
            }
        }
    }
    // shift holds, per side, the filler lines that lie before the current section; PlaceSection
    // raises it.
    int shift[2] = {0, 0};
    for (CTextSection& section : m_sections) {
        PlaceSection(section, shift);
        MarkSection(section);
    }
}

// Records where the section stands now that the filler lines before it (shift) are in,
// and flags its filler lines.
void CTextDiffSectionList::PlaceSection(CTextSection& section, int shift[2])
{
    const int height = std::max(section.Count(0), section.Count(1));
    const int first = section.First(0) + shift[0];
    // The assert holds because the equal lines between sections pair up one to one. In the example
    // above, the second section starts at 8+2 = 10 on the left and 10+0 on the right.
    assert(first == section.First(1) + shift[1] && "both sides must align before a section");
    int firstFiller[2] = {-1, -1};
    for (int side = 0; side < 2; ++side) {
        int count = section.Count(side);
        if (count == height)
            continue;
        // A side's filler lines follow its real lines in the section; -1 when it needs none.
        firstFiller[side] = first + count;
        for (int line = first + count; line < first + height; ++line)
            SetFlag(Buffer(side), line, LF_FILLER);
        shift[side] += height - count;
    }
    section.firstApparentLeft = section.firstApparentRight = first;
    section.lastApparentLeft = section.lastApparentRight = first + height - 1;
    section.firstFillerLeft = firstFiller[0];
    section.firstFillerRight = firstFiller[1];
}

void CTextDiffSectionList::MarkSection(const CTextSection& section)
{
    // Both apparent ranges are the same rows. A one-sided section marks only the real lines of its
    // own side; a change marks real lines on both sides; a minor section marks every row, filler
    // included; an ignorable one gets no mark.
    for (int line = section.firstApparentLeft; line <= section.lastApparentLeft; ++line) {
        for (int side = 0; side < 2; ++side) {
            CTextCompareObjectBuffer& buffer = Buffer(side);
            bool filler = buffer.IsFillerLine(line);
            switch (section.kind) {
            case SectionLeftOnly:
            case SectionRightOnly:
                if (!filler && side == (section.kind == SectionLeftOnly ? 0 : 1))
                    SetFlag(buffer, line, LF_ONE_SIDED);
                break;
            case SectionChange:
                if (!filler)
                    SetFlag(buffer, line, LF_DIFFERENT);
                break;
            case SectionMinor:
                SetFlag(buffer, line, LF_MINOR_DIFFERENCE);
                break;
            }
        }
    }
    if (section.kind == SectionMinor)
        ++m_minorDifferences;
}

// Paired lines with equal text but different terminators differ in a minor way.
void CTextDiffSectionList::MarkTerminatorDifferences()
{
    // Rows are paired up to the shorter buffer's end; a row with a filler or difference mark on
    // either side is skipped, and each remaining row whose terminators differ is marked on both
    // sides and counted once.
    const int count = std::min(Buffer(0).GetLineCount(), Buffer(1).GetLineCount());
    for (int line = 0; line < count; ++line) {
        if ((Buffer(0).GetLineFlags(line) | Buffer(1).GetLineFlags(line)) & kAnyMark)
            continue;
        if (Buffer(0).GetLineTerminator(line) != Buffer(1).GetLineTerminator(line)) {
            SetFlag(Buffer(0), line, LF_MINOR_DIFFERENCE);
            SetFlag(Buffer(1), line, LF_MINOR_DIFFERENCE);
            ++m_minorDifferences;
        }
    }
}

int CTextDiffSectionList::FindSectionAtLine(int line) const
{
    auto found = std::lower_bound(
        m_sections.begin(), m_sections.end(), line,
        [](const CTextSection& section, int value) { return section.lastApparentLeft < value; });
    if (found == m_sections.end() || found->firstApparentLeft > line)
        return -1;
    return static_cast<int>(found - m_sections.begin());
}

// An index out of range leaves no current section.
void CTextDiffSectionList::SetCurrentSection(int index)
{
    m_current = index >= 0 && index < GetSectionCount() ? index : -1;
}

// A click inside the current section keeps it; anywhere else drops it.
void CTextDiffSectionList::OnLineClicked(int line)
{
    if (m_current >= 0 && FindSectionAtLine(line) != m_current)
        m_current = -1;
}

int CTextDiffSectionList::FirstDifference() const
{
    return CanGoFirst() ? 0 : -1;
}

int CTextDiffSectionList::LastDifference() const
{
    return CanGoLast() ? GetSectionCount() - 1 : -1;
}

// Moving is allowed only when all lines are shown. With a current section the next one follows it;
// otherwise it is the first starting at or below the cursor: cursor 7 with sections starting at 4
// and 10 gives 1.
int CTextDiffSectionList::NextDifference(int cursorLine) const
{
    if (!CanGoNext())
        return -1;
    if (m_current >= 0)
        return m_current + 1;
    for (int index = 0; index < GetSectionCount(); ++index)
        if (m_sections[size_t(index)].firstApparentLeft >= cursorLine)
            return index;
    return -1;
}

int CTextDiffSectionList::PreviousDifference(int cursorLine) const
{
    if (!CanGoPrevious())
        return -1;
    if (m_current >= 0)
        return m_current - 1;
    // Without a current section, the previous one is the last that ends at or above the cursor.
    for (int index = GetSectionCount() - 1; index >= 0; --index)
        if (m_sections[size_t(index)].lastApparentLeft <= cursorLine)
            return index;
    return -1;
}

bool CTextDiffSectionList::CanGoFirst() const
{
    return m_displayFilter == DisplayAll && !m_sections.empty() && m_current != 0;
}

bool CTextDiffSectionList::CanGoLast() const
{
    return m_displayFilter == DisplayAll && !m_sections.empty() &&
           m_current != GetSectionCount() - 1;
}

bool CTextDiffSectionList::CanGoNext() const
{
    return CanGoLast();
}

bool CTextDiffSectionList::CanGoPrevious() const
{
    return CanGoFirst();
}

// Answers the new top line. It stays when the section starts at least 5 rows below the top, ends
// at least 3 above the bottom and is shorter than the view; otherwise the section is put 5 rows
// from the top, never above 0. Top 0 with 30 rows keeps 0 for 20..24 and gives 35 for 40..42.
int CTextDiffSectionList::GoToSection(int index, int topLine, int visibleLines)
{
    SetCurrentSection(index);
    if (m_current < 0)
        return topLine;
    const CTextSection& section = m_sections[size_t(m_current)];
    const int height = section.lastApparentLeft - section.firstApparentLeft + 1;
    bool inView = section.firstApparentLeft - topLine >= 5 &&
                  topLine + visibleLines - 1 - section.lastApparentLeft >= 3 &&
                  height < visibleLines;
    return inView ? topLine : std::max(0, section.firstApparentLeft - 5);
}

namespace {

// Copies the lines that carry a mark (mode 2) or none (mode 1), with their flags; `kept`
// receives the source line of each copied line.
void FillFiltered(const CTextCompareObjectBuffer& source, int mode, CGhostTextEditBuffer& filtered,
                  std::vector<int>& kept)
{
    // The owner lock is lifted while the buffer is rewritten and set again at the end.
    filtered.SetOwnerLock(false);
    filtered.ResetToEmpty(source.GetEolMode());
    kept.clear();
    int copied = 0;
    for (int line = 0; line < source.GetLineCount(); ++line) {
        uint32_t flags = source.GetLineFlags(line);
        // A line is kept when whether it carries a mark matches whether the mode is
        // DisplayDifferent.
        if (((flags & kAnyMark) != 0) != (mode == DisplayDifferent))
            continue;
        int index = filtered.InsertLine(source.GetLineInfo(line).FullText(), copied + 1);
        // All 32 flag bits of the source line are copied one by one.
        for (uint32_t bit = 1; bit != 0; bit <<= 1)
            if (flags & bit)
                filtered.ChangeLineFlag(index, bit, true, false, false);
        kept.push_back(line);
        ++copied;
    }
    if (copied > 0)
        filtered.RemoveLines(0, 1);
    filtered.RecomputeRealityBlocks();
    filtered.SetOwnerLock(true);
}

} // namespace

void CTextDiffSectionList::ApplyDisplayFilter(int mode, CGhostTextEditBuffer& filteredLeft,
                                              CGhostTextEditBuffer& filteredRight)
{
    m_displayFilter = mode;
    // Showing all lines only unlocks the filtered buffers; any other mode drops the current
    // section and refills both.
    if (mode == DisplayAll) {
        filteredLeft.SetOwnerLock(false);
        filteredRight.SetOwnerLock(false);
        return;
    }
    m_current = -1;
    FillFiltered(Buffer(0), mode, filteredLeft, m_shownLines[0]);
    FillFiltered(Buffer(1), mode, filteredRight, m_shownLines[1]);
}

int CTextDiffSectionList::ShownToApparent(int side, int shownLine) const
{
    const std::vector<int>& shown = m_shownLines[side];
    if (m_displayFilter == DisplayAll || shownLine < 0 || shown.empty())
        return shownLine;
    // Past the last shown row the mapping goes on one row at a time: with shown lines {3, 7, 9},
    // row 4 maps to 9+2 = 11.
    if (shownLine >= int(shown.size()))
        return shown.back() + (shownLine - int(shown.size()) + 1);
    return shown[size_t(shownLine)];
}

// Whether aligned lines are hidden just above the shown row; a row equal to the count asks about
// lines below the last shown one. With shown lines {3, 7, 8}: row 0 yes, row 1 yes, row 2 no.
bool CTextDiffSectionList::LeavesOutLinesAbove(int side, int shownLine) const
{
    const std::vector<int>& shown = m_shownLines[side];
    if (m_displayFilter == DisplayAll || shown.empty() || shownLine < 0 ||
        shownLine > int(shown.size()))
        return false;
    if (shownLine == 0)
        return shown.front() > 0;
    if (shownLine == int(shown.size()))
        return shown.back() < Buffer(side).GetLineCount() - 1;
    return shown[size_t(shownLine)] != shown[size_t(shownLine) - 1] + 1;
}
