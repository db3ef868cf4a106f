/*
 * Runs the line difference engine once over a snapshot of two side buffers. The constructor
 * records each buffer with its change count and syntax. With RunLines::Copied, CopyLines fills
 * each side's own block of real-line text a share at a time. Run then prepares both sides under
 * the rules, collects the engine's hunks and, for a copy, parses the per-line syntax states.
 * BuffersChanged and IsFor compare the recorded change counts with the buffers' current ones, so a
 * result for edited text can be told apart.
 */
#include "TextComparisonRun.h"

#include "CompareText.h"
#include "TextCompare.h"
#include "TextCompareObjectBuffer.h"
#include "TextPreparation.h"

#include <cassert>
#include <cstring>

// Each side's change count is captured here, so any edit after construction makes BuffersChanged
// true; the tab size comes from the left buffer alone.
CTextComparisonRun::CTextComparisonRun(CTextCompareObjectBuffer& left,
                                       CTextCompareObjectBuffer& right, uint32_t rules,
                                       std::string lineFilter, RunLines lines)
    : m_sides{{&left, left.GetChangeCount(), left.GetSyntax()},
              {&right, right.GetChangeCount(), right.GetSyntax()}},
      m_source(lines), m_rules(rules), m_lineFilter(std::move(lineFilter)),
      m_tabSize(left.GetTabSize())
{
}

bool CTextComparisonRun::CopyLines(int lines)
{
    // An InPlace run reads the buffers themselves, so it counts as copied at once.
    if (IsCopied())
        return true;
    assert(!BuffersChanged() && "the copy is of the text the run was made for");
    // The budget runs through the sides in order: the left takes what it needs and the rest passes
    // to the right. With 1000 lines and 600 left to copy on the left, 400 go to the right in the
    // same call.
    for (SIDE& side : m_sides) {
        lines = CopySideLines(side, lines);
        if (lines == 0)
            return IsCopied();
    }
    // Budget left after both sides means each side reached its last line.
    return true;
}

bool CTextComparisonRun::IsCopied() const
{
    return m_source == RunLines::InPlace || (m_sides[0].copied && m_sides[1].copied);
}

// One block for the text and one view per line: the copy costs one pass over the buffer and
// little more than its text, and the line records (with their flags and terminators) are
// left behind, as the engine needs none of them. Answers how many of `lines` are left.
int CTextComparisonRun::CopySideLines(SIDE& side, int lines)
{
    const CTextCompareObjectBuffer& buffer = *side.buffer;
    const int count = buffer.GetLineCount();
    // On the first call the block is sized once, from the lengths of the side's real lines, and
    // the views are reserved for that many lines.
    if (!side.text) {
        size_t size = 0;
        int realCount = 0;
        for (int line = 0; line < count; ++line) {
            if (buffer.IsFillerLine(line))
                continue;
            size += size_t(buffer.GetLineLength(line));
            ++realCount;
        }
        side.text = std::make_unique_for_overwrite<char[]>(size);
        side.lines.reserve(size_t(realCount));
        side.next = side.text.get();
    }
    // Filler lines use up the budget and advance copiedTo but add no view, so the budget counts
    // buffer lines, not copied ones.
    for (; side.copiedTo < count && lines > 0; ++side.copiedTo, --lines) {
        if (buffer.IsFillerLine(side.copiedTo))
            continue;
        const std::string_view text = buffer.GetLineText(side.copiedTo);
        std::memcpy(side.next, text.data(), text.size());
        side.lines.emplace_back(side.next, text.size());
        side.next += text.size();
    }
    // A side is copied only once copiedTo has reached the buffer's line count.
    side.copied = side.copiedTo == count;
    return lines;
}

bool CTextComparisonRun::BuffersChanged() const
{
    return m_sides[0].buffer->GetChangeCount() != m_sides[0].changeCount ||
           m_sides[1].buffer->GetChangeCount() != m_sides[1].changeCount;
}

bool CTextComparisonRun::IsFor(const CTextCompareObjectBuffer& left,
                               const CTextCompareObjectBuffer& right) const
{
    return m_sides[0].buffer == &left && m_sides[1].buffer == &right && !BuffersChanged();
}

// InPlace prepares straight from the buffer; a copy prepares its views with the side's syntax.
CCompareText CTextComparisonRun::Prepare(const SIDE& side) const
{
    if (m_source == RunLines::InPlace)
        return PrepareTextForCompare(*side.buffer, m_rules);
    return PrepareRealLinesForCompare(side.lines, m_rules, side.syntax.get());
}

// Each view gets one state, the parser state carried from the line before it, starting at 0; a
// stop returns with only the states parsed so far.
void CTextComparisonRun::ParseStates(SIDE& side, const CProgress& progress)
{
    side.states.clear();
    if (!side.syntax)
        return;
    side.states.reserve(side.lines.size());
    unsigned state = 0;
    for (std::string_view line : side.lines) {
        if (progress.StopRequested())
            return;
        int blockCount = 0;
        state = side.syntax->ParseLine(state, line, nullptr, blockCount);
        side.states.push_back(state);
    }
}

int CTextComparisonRun::Run(const CProgress& progress)
{
    assert(IsCopied() && "a run reads its copy only once it is whole");
    m_hunks.clear();
    // The status is set to TASK_STOPPED first, so every early return leaves it so; only reaching
    // the end sets 0.
    m_status = TASK_STOPPED;
    CCompareText texts[2];
    for (int side = 0; side < 2; ++side) {
        if (progress.StopRequested())
            return TASK_STOPPED;
        texts[side] = Prepare(m_sides[side]);
        m_sides[side].lineCount = texts[side].LineCount();
        m_sides[side].noNewline = texts[side].m_noNewlineAtEnd;
    }
    if (progress.StopRequested())
        return TASK_STOPPED;
    CTextCompare compare;
    compare.SetOptionsFromRules(m_rules, m_lineFilter, m_tabSize);
    compare.m_stop = progress.StopFlag();
    const int compared = compare.CompareTexts(
        texts[0], texts[1], [this](const TEXT_HUNK& hunk) { m_hunks.push_back(hunk); });
    // The hunks are dropped whether the engine stopped or the flag was raised just after it
    // finished.
    if (compared == TASK_STOPPED || progress.StopRequested()) {
        m_hunks.clear();
        return TASK_STOPPED;
    }
    // Only a copied run parses syntax states.
    if (m_source == RunLines::Copied)
        for (SIDE& side : m_sides)
            ParseStates(side, progress);
    if (progress.StopRequested()) {
        m_hunks.clear();
        return TASK_STOPPED;
    }
    m_status = 0;
    return 0;
}
