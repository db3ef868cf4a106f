#include "LineColourRuns.h"

#include "text/SwiftTextBuffer.h"
#include "text/TextBufferObserver.h"
#include "text/UpdateContext.h"

#include <algorithm>

namespace {

// Changes spread over more lines than this are read by walking every line.
constexpr int kMostChangedLines = 1 << 16;

} // namespace

void CLineColourRuns::Follow(const CUpdateContext* context, unsigned hint, int line, int lineCount)
{
    // The lines that came or went: an insertion's range may end at the start of the line that
    // followed it, so its line count says more than the range does.
    const int added = lineCount - m_lineCount;
    m_lineCount = lineCount;
    if (!m_built || (hint == UPDATE_SAVED && added == 0))
        return;
    const auto* insertion = dynamic_cast<const CInsertContext*>(context);
    const auto* deletion = dynamic_cast<const CDeleteContext*>(context);
    if (line < 0 || hint == UPDATE_RESET) {
        m_built = false;
    } else if ((hint == UPDATE_SINGLELINE || hint == UPDATE_FLAGSONLY) && added == 0) {
        MarkChanged(line, line);
    } else if (insertion && added >= 0) {
        LinesInserted(insertion->m_start.line, added);
        MarkChanged(insertion->m_start.line, insertion->m_end.line);
    } else if (deletion && added <= 0) {
        LinesRemoved(deletion->m_start.line, deletion->m_start.line - added);
    } else {
        m_built = false;
    }
}

void CLineColourRuns::MarkChanged(int first, int last)
{
    m_changedFirst = std::min(m_changedFirst, first);
    m_changedLast = std::max(m_changedLast, last);
}

void CLineColourRuns::LinesInserted(int line, int count)
{
    for (RUN& run : m_runs)
        if (run.firstLine > line)
            run.firstLine += count;
    if (m_changedLast >= m_changedFirst) {
        m_changedFirst += m_changedFirst > line ? count : 0;
        m_changedLast += m_changedLast > line ? count : 0;
    }
    MarkChanged(line, line + count);
    m_moved = true;
}

void CLineColourRuns::LinesRemoved(int line, int lastRemoved)
{
    const int count = lastRemoved - line;
    const auto moved = [&](int each) {
        return each > lastRemoved ? each - count : std::min(each, line + 1);
    };
    // Runs that start on the same line then stay until the next Refresh reads that line.
    for (RUN& run : m_runs)
        run.firstLine = moved(run.firstLine);
    if (m_changedLast >= m_changedFirst) {
        m_changedFirst = moved(m_changedFirst);
        m_changedLast = moved(m_changedLast);
    }
    MarkChanged(line, line);
    m_moved = true;
}

void CLineColourRuns::Build(const CSwiftTextBuffer& buffer)
{
    m_runs.clear();
    for (int line = 0; line < buffer.GetLineCount(); ++line) {
        const uint32_t flags = buffer.GetLineFlags(line) & m_mask;
        if (m_runs.empty() || m_runs.back().flags != flags)
            m_runs.push_back(RUN{line, flags});
    }
    m_lineCount = buffer.GetLineCount();
    m_built = true;
}

bool CLineColourRuns::Refresh(const CSwiftTextBuffer& buffer)
{
    const bool changed = m_changedLast >= m_changedFirst;
    const bool rebuild =
        !m_built || (changed && m_changedLast - m_changedFirst > kMostChangedLines);
    bool differs = m_moved || rebuild;
    if (rebuild) {
        Build(buffer);
    } else if (changed) {
        const std::vector<RUN> before = m_runs;
        ReadChanged(buffer);
        differs = differs || m_runs != before;
    }
    m_moved = false;
    m_changedFirst = INT_MAX;
    m_changedLast = -1;
    return differs;
}

void CLineColourRuns::ReadChanged(const CSwiftTextBuffer& buffer)
{
    const int lines = buffer.GetLineCount();
    // Runs that start past the end went with their lines.
    while (!m_runs.empty() && m_runs.back().firstLine >= lines)
        m_runs.pop_back();
    if (m_runs.empty() || m_runs.front().firstLine != 0) {
        Build(buffer);
        return;
    }
    const int first = std::min(m_changedFirst, lines - 1);
    const int last = std::min(m_changedLast, lines - 1);
    std::vector<RUN> runs;
    runs.reserve(m_runs.size() + 2);
    const auto add = [&runs](RUN run) {
        if (runs.empty() || runs.back().flags != run.flags)
            runs.push_back(run);
    };
    // The runs before the changed lines, the changed lines read again, then the rest: the line
    // after them keeps the run it was in.
    const auto changedRuns =
        std::lower_bound(m_runs.begin(), m_runs.end(), first,
                         [](const RUN& run, int line) { return run.firstLine < line; });
    std::for_each(m_runs.begin(), changedRuns, add);
    for (int line = first; line <= last; ++line)
        add(RUN{line, buffer.GetLineFlags(line) & m_mask});
    if (last + 1 < lines) {
        const auto laterRuns =
            std::upper_bound(changedRuns, m_runs.end(), last + 1,
                             [](int line, const RUN& run) { return line < run.firstLine; });
        add(RUN{last + 1, std::prev(laterRuns)->flags});
        std::for_each(laterRuns, m_runs.end(), add);
    }
    m_runs = std::move(runs);
}
