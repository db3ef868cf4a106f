/*
 * Makes replacements in an edit buffer, either one at a time through Replace or all together
 * through ReplaceAll. ReplaceAll first plans: PlanRun searches forward repeatedly and expands each
 * match into a TEXT_EDIT whose positions belong to the unchanged text. ApplyPlan then makes the
 * edits in plan order, and ApplyRun moves each planned position by what the earlier edits of its
 * run added or removed. ReplaceRange makes every single edit inside its own undo group, turning
 * line feeds into the buffer's terminator.
 */
#include "TextReplacer.h"

#include "SwiftTextEditBuffer.h"

namespace {

bool Before(TEXTPOS a, TEXTPOS b)
{
    return a.line != b.line ? a.line < b.line : a.ch < b.ch;
}

// Every line feed not after a carriage return becomes the terminator.
std::string WithTerminator(const std::string& text, std::string_view terminator)
{
    if (terminator == "\n")
        return text;
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            result += terminator;
        else
            result += text[i];
    }
    return result;
}

// Adds to the plan the matches that start at or after `from` and end by `limit`, each search
// going on where the match before it ended.
int PlanRun(const CSwiftTextBuffer& text, const CTextSearcher& searcher,
            const CTextReplacement& replacement, TEXTPOS from, TEXTPOS limit, const TEXT_SPAN& span,
            REPLACE_PLAN& plan, std::string& error, CLineScanProgress& scan)
{
    TEXT_MATCH match;
    while (from.line < text.GetLineCount()) {
        const int found = searcher.FindForward(text, from, limit, span, match, scan);
        if (found == TASK_STOPPED)
            return TASK_STOPPED;
        // A match may start before limit yet end past it. Stopping there keeps every match of the
        // wrap run ending at or before the first run's start, so the two runs never overlap.
        if (found != FIND_FOUND || Before(limit, match.end))
            return 0;
        TEXT_EDIT edit{match.start, match.end, {}};
        if (replacement.Expand(match, edit.text, error) != 0)
            return -1;
        plan.edits.push_back(std::move(edit));
        // After an empty match the search steps one character on; otherwise it would find the same
        // empty match again and again.
        from = match.IsEmpty() ? CTextSearcher::StepPast(text, match.end) : match.end;
    }
    return 0;
}

} // namespace

bool CTextReplacer::ReplaceRange(TEXTPOS start, TEXTPOS& end, const std::string& text)
{
    const std::string inserted = WithTerminator(text, m_buffer.GetEolString());
    m_buffer.StartUndoGroup();
    // An empty range needs no delete. The undo group is closed even when the delete or the insert
    // fails, and end stays at start when the text is empty or the delete failed.
    bool done = start == end || m_buffer.DeleteRange(m_source, start.line, start.ch, end.line,
                                                     end.ch, kReplaceAction);
    end = start;
    if (done && !inserted.empty())
        done = m_buffer.InsertTextAt(m_source, start.line, start.ch, inserted, end.line, end.ch,
                                     kReplaceAction);
    m_buffer.CloseUndoGroup(m_source);
    return done;
}

int CTextReplacer::Replace(const CTextReplacement& replacement, const TEXT_MATCH& match,
                           TEXTPOS& end, std::string& error)
{
    std::string text;
    // Expanding before the buffer is touched means a failed expansion leaves the buffer unchanged.
    if (replacement.Expand(match, text, error) != 0)
        return -1;
    error.clear();
    if (!m_buffer.IsEditable())
        return -1;
    end = match.end;
    return ReplaceRange(match.start, end, text) ? 0 : -1;
}

CTextReplacer::END_DISTANCE CTextReplacer::DistanceFromEnd(TEXTPOS position) const
{
    // Example: in a 10-line buffer, position (7, 3) on a line of 12 characters gives 2 lines and 9
    // characters. PositionOf turns that back into (7, 3).
    const int lines = m_buffer.GetLineCount() - 1 - position.line;
    const int length =
        position.line < m_buffer.GetLineCount() ? m_buffer.GetLineLength(position.line) : 0;
    return END_DISTANCE{lines, length - position.ch};
}

TEXTPOS CTextReplacer::PositionOf(END_DISTANCE distance) const
{
    const int line = m_buffer.GetLineCount() - 1 - distance.lines;
    const int length =
        line >= 0 && line < m_buffer.GetLineCount() ? m_buffer.GetLineLength(line) : 0;
    return TEXTPOS{line, length - distance.chars};
}

int CTextReplacer::PlanReplaceAll(const CSwiftTextBuffer& text, const CTextSearcher& searcher,
                                  const CTextReplacement& replacement, TEXTPOS from,
                                  const TEXT_SPAN& span, bool wrap, REPLACE_PLAN& plan,
                                  std::string& error, const CProgress& progress)
{
    plan = REPLACE_PLAN();
    error.clear();
    // The range is the span's lines plus two, as in Find, because the wrap goes through the
    // starting line a second time.
    CLineScanProgress scan(progress, uint64_t(span.last.line - span.first.line + 2));
    const TEXTPOS afterSpan{span.last.line, span.last.ch + 1};
    int status = PlanRun(text, searcher, replacement, from, afterSpan, span, plan, error, scan);
    plan.wrapIndex = plan.edits.size();
    if (status == 0 && wrap)
        status = PlanRun(text, searcher, replacement, span.first, from, span, plan, error, scan);
    // Both a failure and a stop empty the edits, so a partial plan is never applied.
    if (status != 0)
        plan.edits.clear();
    return status;
}

bool CTextReplacer::ApplyRun(const REPLACE_PLAN& plan, size_t first, size_t last, int& count)
{
    // Every edit moves the text after it: by the lines it adds or removes, and along the line
    // it ends on by the characters it adds or removes there.
    int lineShift = 0;
    int shiftedLine = -1;
    int charShift = 0;
    // lineShift is the total change in line numbers so far, because each new end is measured from
    // a start that was already moved. charShift applies only on the original line where the
    // previous edit ended, the one line whose later text a following edit can share. Example:
    // replacing (2,4)-(2,7) with "xy\nz" ends at (3,1), giving lineShift 1 and charShift -6, so an
    // edit planned at (2,9) is made at (3,3).
    const auto moved = [&](TEXTPOS position) {
        return TEXTPOS{position.line + lineShift,
                       position.ch + (position.line == shiftedLine ? charShift : 0)};
    };
    for (size_t index = first; index < last; ++index) {
        const TEXT_EDIT& edit = plan.edits[index];
        TEXTPOS end = moved(edit.end);
        // A refused edit stops the run; the edits already made stay, and count tells how many
        // there were.
        if (!ReplaceRange(moved(edit.start), end, edit.text))
            return false;
        ++count;
        lineShift = end.line - edit.end.line;
        shiftedLine = edit.end.line;
        charShift = end.ch - edit.end.ch;
    }
    return true;
}

int CTextReplacer::ApplyPlan(const REPLACE_PLAN& plan, int& count)
{
    count = 0;
    // The second run lies wholly before the first, which therefore leaves its positions be.
    if (!ApplyRun(plan, 0, plan.wrapIndex, count) ||
        !ApplyRun(plan, plan.wrapIndex, plan.edits.size(), count))
        return -1;
    return 0;
}

int CTextReplacer::ReplaceAll(const CTextSearcher& searcher, const CTextReplacement& replacement,
                              TEXTPOS from, const TEXT_SPAN& span, bool wrap, int& count,
                              std::string& error)
{
    count = 0;
    error.clear();
    // An empty or read-only buffer fails with no error text. The plan is made on this buffer
    // itself, with no way to stop it.
    if (m_buffer.GetLineCount() == 0 || !m_buffer.IsEditable())
        return -1;
    REPLACE_PLAN plan;
    if (PlanReplaceAll(m_buffer, searcher, replacement, from, span, wrap, plan, error) != 0)
        return -1;
    return ApplyPlan(plan, count);
}
