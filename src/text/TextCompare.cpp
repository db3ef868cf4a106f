// The steps of a line comparison: identical ends, classes, discarding, the search, boundary
// shifting, and turning the changes into classified hunks.
#include "TextCompare.h"

#include "internal/DiffSide.h"
#include "internal/LineClassTable.h"
#include "internal/SequenceCompare.h"
#include "store/session/SessionFlags.h"

#include <algorithm>

namespace {

// Counts of whole lines at the start and at the end that are equal on both sides.
struct IDENTICAL_ENDS {
    int prefix;
    int suffix;
};

bool LacksNewline(const CCompareText& text, int line)
{
    return text.m_noNewlineAtEnd && line == text.LineCount() - 1;
}

// A last line without newline never equals a line that has one, so the prefix stops there,
// and the suffix is empty when exactly one of the texts lacks its final newline.
IDENTICAL_ENDS FindIdenticalEnds(const CCompareText& left, const CCompareText& right)
{
    const int leftCount = left.LineCount();
    const int rightCount = right.LineCount();
    int prefix = 0;
    while (prefix < leftCount && prefix < rightCount && left.Line(prefix) == right.Line(prefix) &&
           LacksNewline(left, prefix) == LacksNewline(right, prefix))
        ++prefix;
    int suffix = 0;
    if (left.m_noNewlineAtEnd == right.m_noNewlineAtEnd) {
        int limit = std::min(leftCount, rightCount) - prefix;
        while (suffix < limit &&
               left.Line(leftCount - 1 - suffix) == right.Line(rightCount - 1 - suffix))
            ++suffix;
    }
    return {prefix, suffix};
}

void AssignClasses(CLineClassTable& table, const CCompareText& text, int first, int count,
                   DIFF_SIDE& side)
{
    side.classes.resize(count);
    if (count > 0)
        table.ClassesOf(text, first, count, LacksNewline(text, first + count - 1),
                        side.classes.data());
}

// False when stopped.
bool SearchUndiscarded(DIFF_SIDE sides[2], bool minimal, bool heuristic,
                       const std::atomic<bool>* stop)
{
    std::vector<char> changed[2];
    CSequenceCompare search(sides[0].undiscarded.data(), int(sides[0].undiscarded.size()),
                            sides[1].undiscarded.data(), int(sides[1].undiscarded.size()),
                            heuristic);
    if (!search.Compare(minimal, changed[0], changed[1], stop))
        return false;
    for (int f = 0; f < 2; ++f) {
        // The searched lines are the ones not marked yet: the k-th of them is the k-th line
        // without a mark.
        char* marks = sides[f].Changed();
        size_t k = 0;
        for (int line = 0; line < sides[f].Count() && k < changed[f].size(); ++line)
            if (!marks[line] && changed[f][k++])
                marks[line] = 1;
        // The compressed sequence is not needed any more.
        std::vector<int>().swap(sides[f].undiscarded);
    }
    return true;
}

} // namespace

void CTextCompare::SetOptionsFromRules(uint32_t rules, std::string_view lineFilter, int tabSize)
{
    if (rules & TCR_IGNORE_ALL_SPACE)
        m_whitespaceMode = WhitespaceAll;
    else if (rules & TCR_IGNORE_SPACE_DIFFERENCES)
        m_whitespaceMode = WhitespaceAmount;
    else if (rules & TCR_IGNORE_TAB_EXPANSION)
        m_whitespaceMode = WhitespaceTabExpansion;
    else
        m_whitespaceMode = WhitespaceExact;
    m_ignoreCase = (rules & TCR_IGNORE_CASE) != 0;
    m_ignoreBlankLines = (rules & TCR_IGNORE_BLANK_LINES) != 0;
    m_tabSize = tabSize;
    m_lineFilter.reset();
    if ((rules & TCR_IGNORE_LINES_MATCHING_FILTER) && !lineFilter.empty())
        m_lineFilter = std::make_unique<CLineFilter>(lineFilter);
}

int CTextCompare::CompareTexts(const CCompareText& left, const CCompareText& right,
                               const HunkSink& sink) const
{
    IDENTICAL_ENDS ends = FindIdenticalEnds(left, right);
    if (left.LineCount() - ends.prefix - ends.suffix == 0 &&
        right.LineCount() - ends.prefix - ends.suffix == 0)
        return 0;
    ends.prefix -= std::min(ends.prefix, m_horizonLines);
    ends.suffix -= std::min(ends.suffix, m_horizonLines);
    const int leftMiddle = left.LineCount() - ends.prefix - ends.suffix;
    const int rightMiddle = right.LineCount() - ends.prefix - ends.suffix;

    DIFF_SIDE sides[2];
    int classLimit = 0;
    {
        // The table holds a record per distinct line: it goes before the next steps allocate.
        CLineClassTable table(m_whitespaceMode, m_ignoreCase, m_tabSize, leftMiddle + rightMiddle);
        AssignClasses(table, left, ends.prefix, leftMiddle, sides[0]);
        AssignClasses(table, right, ends.prefix, rightMiddle, sides[1]);
        classLimit = table.ClassLimit();
    }
    for (DIFF_SIDE& side : sides)
        side.changedMarks.assign(size_t(side.Count()) + 2, 0);
    if (m_minimal) {
        KeepAllLines(sides[0]);
        KeepAllLines(sides[1]);
    } else {
        DiscardConfusingLines(sides, classLimit);
    }
    if (!SearchUndiscarded(sides, m_minimal, m_heuristic, m_stop))
        return TASK_STOPPED;
    ShiftBoundaries(sides);

    for (const CHANGE_RECORD& change : CollectChanges(sides)) {
        TEXT_HUNK hunk{ends.prefix + change.left, ends.prefix + change.left + change.deleted - 1,
                       ends.prefix + change.right, ends.prefix + change.right + change.inserted - 1,
                       HunkChange};
        hunk.kind = ClassifyHunk(hunk, left, right);
        sink(hunk);
    }
    return 0;
}

std::vector<TEXT_HUNK> CTextCompare::CompareTexts(const CCompareText& left,
                                                  const CCompareText& right) const
{
    std::vector<TEXT_HUNK> hunks;
    CompareTexts(left, right, [&hunks](const TEXT_HUNK& hunk) { hunks.push_back(hunk); });
    return hunks;
}

bool CTextCompare::IsIgnorableLine(std::string_view line) const
{
    return (m_ignoreBlankLines && line.empty()) || (m_lineFilter && m_lineFilter->Matches(line));
}

int CTextCompare::ClassifyHunk(const TEXT_HUNK& hunk, const CCompareText& left,
                               const CCompareText& right) const
{
    if (!m_ignoreBlankLines && !m_lineFilter)
        return HunkChange;
    for (int i = hunk.firstLeft; i <= hunk.lastLeft; ++i)
        if (!IsIgnorableLine(left.Line(i)))
            return HunkChange;
    for (int i = hunk.firstRight; i <= hunk.lastRight; ++i)
        if (!IsIgnorableLine(right.Line(i)))
            return HunkChange;
    return HunkIgnorable;
}
