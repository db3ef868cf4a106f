#include "ui/merge/MergeDoc.h"

#include "platform/FileSystem.h"
#include "store/session/TextCompareSession.h"
#include "store/settings/SwiftTextEditSettings.h"
#include "text/EditAction.h"
#include "text/TextCompare.h"
#include "text/TextFileSupport.h"
#include "text/UpdateContext.h"

#include <algorithm>

namespace {

// The lines a text holds as the buffer counts them, less the empty line after a last
// terminator.
int CountLines(std::string_view text)
{
    const int breaks = int(std::count(text.begin(), text.end(), '\n'));
    return breaks + (text.empty() || text.back() == '\n' ? 0 : 1);
}

} // namespace

bool IsConflictMarker(std::string_view line)
{
    if (line.size() < 7)
        return false;
    const char mark = line[0];
    if (mark != '<' && mark != '|' && mark != '=' && mark != '>')
        return false;
    if (line.find_first_not_of(mark) < 7)
        return false;
    return line.size() == 7 || line[7] == ' ' || line[7] == '\r' || line[7] == '\n';
}

void CMergedBuffer::ReplaceAllLines(std::string_view text)
{
    ClearLines();
    size_t start = 0;
    // One line more than the text has terminators: the text after the last one.
    for (;;) {
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            AppendSharedLine(text.substr(start));
            break;
        }
        AppendSharedLine(text.substr(start, end + 1 - start));
        start = end + 1;
    }
    ShrinkLines();
    InvalidateParserState(-1);
    NotifyViews(nullptr, nullptr, UPDATE_RESET, -1);
}

CMergeDoc::CMergeDoc()
{
    m_merged.AttachView(this);
}

CMergeDoc::~CMergeDoc()
{
    m_merged.DetachView(this);
}

int CMergeDoc::Open(const std::string paths[3], const std::string& output, std::string& error)
{
    std::string texts[3];
    bool mixedEndings = false;
    for (int side = 0; side < 3; ++side) {
        m_paths[side] = paths[side];
        CSwiftTextEditBufferEx& buffer = m_inputs[side];
        std::string loadError;
        const int loaded =
            buffer.LoadFile(paths[side], EolMode::Auto, GetDefaultCodePage(), loadError);
        if (loaded == LoadFailed) {
            error = "\"" + paths[side] + "\" could not be read: " + loadError;
            return -1;
        }
        if (loaded == LoadBinary) {
            error = "\"" + paths[side] + "\" is a binary file; a merge takes text files.";
            return -1;
        }
        // Lines of several endings, within a file or between the files, keep each its own
        // when saved, as the program keeps them for any file of mixed endings it loaded.
        mixedEndings = mixedEndings || loaded == LoadMixedEol ||
                       buffer.GetEolMode() != m_inputs[0].GetEolMode();
        buffer.SetReadOnlyLock(true);
        const int last = buffer.GetLineCount() - 1;
        buffer.CopyRange(0, 0, last, buffer.GetLineLength(last), texts[side]);
    }
    m_output = output;
    const std::string_view views[3] = {texts[0], texts[1], texts[2]};
    // The rules of a new text comparison, as quorvane-cli merge applies them: the window and
    // the command line merge alike.
    CTextCompareSession session;
    CTextCompare engine;
    engine.SetOptionsFromRules(session.rules, session.lineFilter,
                               CSwiftTextEditSettings::Instance().m_tabSize);
    engine.m_heuristic = false;
    engine.m_horizonLines = 100;
    if (ComputeMergeChunks(views, engine, {}, m_chunks) != 0) {
        error = "The merge of \"" + paths[0] + "\" was stopped.";
        return -1;
    }

    // MERGED starts as LOCAL (its encoding, line endings and language) holding the merged text,
    // written chunk by chunk to know where each one starts.
    std::string loadError;
    if (m_merged.LoadFile(paths[0], EolMode::Auto, GetDefaultCodePage(), loadError) == LoadFailed) {
        error = "\"" + paths[0] + "\" could not be read: " + loadError;
        return -1;
    }
    // The markers name the files without their folders, which version control puts in a
    // temporary one.
    const std::string labels[3] = {GetPathName(paths[0]), GetPathName(paths[1]),
                                   GetPathName(paths[2])};
    std::string merged;
    m_mergedStarts.clear();
    int lines = 0;
    size_t counted = 0;
    WriteMergedText(
        views, m_chunks, labels, MergeStyle::Merge,
        [&merged](std::string_view piece) { merged.append(piece); },
        [&](size_t) {
            lines += int(std::count(merged.begin() + ptrdiff_t(counted), merged.end(), '\n'));
            counted = merged.size();
            m_mergedStarts.push_back(lines);
        });
    m_mergedStarts.push_back(CountLines(merged));
    m_merged.ReplaceAllLines(merged);
    if (mixedEndings)
        SetKeepMixedEol();
    // The output holds what the version control wrote there, not this merge, until saved.
    m_merged.SetModified(true);
    return 0;
}

int CMergeDoc::ChunkBegin(int chunk, int pane) const
{
    return pane == kMergedPane ? m_mergedStarts[size_t(chunk)]
                               : m_chunks[size_t(chunk)].begin[pane];
}

int CMergeDoc::ChunkEnd(int chunk, int pane) const
{
    return pane == kMergedPane ? m_mergedStarts[size_t(chunk) + 1]
                               : m_chunks[size_t(chunk)].end[pane];
}

int CMergeDoc::ChunkAt(int pane, int line) const
{
    int low = 0;
    int high = ChunkCount(); // the last chunk whose begin is at most `line`
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        if (ChunkBegin(middle, pane) <= line)
            low = middle;
        else
            high = middle;
    }
    return m_chunks.empty() ? -1 : low;
}

int CMergeDoc::MapLine(int fromPane, int line, int toPane) const
{
    const int chunk = ChunkAt(fromPane, line);
    if (chunk < 0)
        return 0;
    const int offset = line - ChunkBegin(chunk, fromPane);
    const int count = ChunkEnd(chunk, toPane) - ChunkBegin(chunk, toPane);
    return ChunkBegin(chunk, toPane) + std::clamp(offset, 0, std::max(count - 1, 0));
}

bool CMergeDoc::IsUnresolved(int chunk) const
{
    const MERGE_CHUNK& lines = m_chunks[size_t(chunk)];
    if (lines.kind != MergeChunkKind::Conflict)
        return false;
    // A line of the files themselves that looks like a marker (a heading underlined with
    // "=======", say) is text taken from them, not a marker.
    const auto inInputs = [&](std::string_view text) {
        for (int side = 0; side < 3; ++side)
            for (int line = lines.begin[side]; line < lines.end[side]; ++line)
                if (m_inputs[side].GetLineText(line) == text)
                    return true;
        return false;
    };
    const int end = std::min(ChunkEnd(chunk, kMergedPane), m_merged.GetLineCount());
    for (int line = ChunkBegin(chunk, kMergedPane); line < end; ++line) {
        const std::string_view text = m_merged.GetLineText(line);
        if (IsConflictMarker(text) && !inInputs(text))
            return true;
    }
    return false;
}

int CMergeDoc::UnresolvedCount() const
{
    int count = 0;
    for (int chunk = 0; chunk < ChunkCount(); ++chunk)
        count += IsUnresolved(chunk) ? 1 : 0;
    return count;
}

int CMergeDoc::NextChunk(int chunk, bool forward, bool conflictsOnly) const
{
    for (int at = chunk + (forward ? 1 : -1); at >= 0 && at < ChunkCount();
         at += forward ? 1 : -1) {
        const MergeChunkKind kind = m_chunks[size_t(at)].kind;
        if (conflictsOnly ? IsUnresolved(at) : kind != MergeChunkKind::Unchanged)
            return at;
    }
    return -1;
}

std::string CMergeDoc::LinesOf(int side, int begin, int end) const
{
    std::string text;
    if (begin < end) {
        const CSwiftTextEditBufferEx& buffer = m_inputs[side];
        // Through the start of the line after the range, or to the end of a last line.
        if (end < buffer.GetLineCount())
            buffer.CopyRange(begin, 0, end, 0, text);
        else
            buffer.CopyRange(begin, 0, end - 1, buffer.GetLineLength(end - 1), text);
    }
    return text;
}

int CMergeDoc::MergedTextLines() const
{
    const int count = m_merged.GetLineCount();
    return count > 0 && m_merged.GetLineLength(count - 1) == 0 &&
                   m_merged.GetLineTerminator(count - 1).empty()
               ? count - 1
               : count;
}

void CMergeDoc::Take(int chunk, MergeTake take)
{
    const MERGE_CHUNK& lines = m_chunks[size_t(chunk)];
    auto side = [&](int index) { return LinesOf(index, lines.begin[index], lines.end[index]); };
    std::string text;
    switch (take) {
    case MergeTake::Local:
        text = side(MergeLocal);
        break;
    case MergeTake::Remote:
        text = side(MergeRemote);
        break;
    case MergeTake::Base:
        text = side(MergeBase);
        break;
    case MergeTake::LocalThenRemote:
    case MergeTake::RemoteThenLocal: {
        const bool localFirst = take == MergeTake::LocalThenRemote;
        text = side(localFirst ? MergeLocal : MergeRemote);
        // A first part that ends its file without a newline gets one before the second.
        if (!text.empty() && text.back() != '\n')
            text += m_merged.GetEolString();
        text += side(localFirst ? MergeRemote : MergeLocal);
        break;
    }
    }

    const int begin = ChunkBegin(chunk, kMergedPane);
    const int end = ChunkEnd(chunk, kMergedPane);
    const int count = m_merged.GetLineCount();
    TEXTPOS from{begin, 0};
    TEXTPOS to{end, 0};
    if (end >= count) {
        // The chunk ends the text without a newline: its end is the end of the last line.
        to = TEXTPOS{count - 1, m_merged.GetLineLength(count - 1)};
        if (begin >= count) {
            // An empty chunk after that line: the text goes after it on lines of its own.
            from = to;
            if (!text.empty() && text.back() == '\n')
                text.pop_back();
            text.insert(0, m_merged.GetEolString());
        }
    }
    std::vector<int> starts = m_mergedStarts;
    m_tracking = false;
    m_merged.StartUndoGroup();
    int endLine = 0;
    int endChar = 0;
    if (from != to)
        m_merged.DeleteRange(nullptr, from.line, from.ch, to.line, to.ch, EditAction::Merge);
    if (!text.empty())
        m_merged.InsertTextAt(nullptr, from.line, from.ch, text, endLine, endChar,
                              EditAction::Merge);
    m_merged.CloseUndoGroup();
    m_tracking = true;

    const int delta = CountLines(text) - (end - begin);
    for (size_t at = size_t(chunk) + 1; at < starts.size(); ++at)
        starts[at] += delta;
    m_mergedStarts = std::move(starts);
    Settle();
}

void CMergeDoc::Settle()
{
    const int last = MergedTextLines();
    m_mergedStarts.back() = last;
    int previous = 0;
    for (int& start : m_mergedStarts) {
        start = std::clamp(start, previous, last);
        previous = start;
    }
}

void CMergeDoc::OnBufferUpdate(CTextBufferObserver* /*source*/, const CUpdateContext* context,
                               unsigned /*hint*/, int /*line*/)
{
    if (!m_tracking || m_mergedStarts.empty() || !context)
        return;
    if (const auto* insert = dynamic_cast<const CInsertContext*>(context)) {
        const int at = insert->m_start.line;
        const int added = insert->m_end.line - at;
        if (added == 0)
            return;
        // Lines inserted at the start of a line go to the first empty chunk there, which is
        // where an undone take puts its lines back, else to the chunk that starts there.
        int receiver = -1;
        if (insert->m_start.ch == 0) {
            for (int chunk = 0; chunk < ChunkCount(); ++chunk) {
                if (m_mergedStarts[size_t(chunk)] != at)
                    continue;
                receiver = chunk;
                if (m_mergedStarts[size_t(chunk) + 1] == at)
                    break;
            }
        }
        for (size_t index = 0; index < m_mergedStarts.size(); ++index) {
            int& start = m_mergedStarts[index];
            if (start > at || (start == at && insert->m_start.ch == 0 && int(index) > receiver))
                start += added;
        }
    } else if (const auto* erase = dynamic_cast<const CDeleteContext*>(context)) {
        const TEXTPOS from = erase->m_start;
        const int removed = erase->m_end.line - from.line;
        if (removed == 0)
            return;
        for (int& start : m_mergedStarts) {
            if (start <= from.line)
                continue;
            if (start <= erase->m_end.line)
                start = from.line + (from.ch > 0 ? 1 : 0);
            else
                start -= removed;
        }
    } else {
        return;
    }
    Settle();
}

int CMergeDoc::Save(std::string& error)
{
    std::string saveError;
    if (m_merged.SaveFile(m_output, false, saveError) != 0) {
        error = "The merged text could not be saved to \"" + m_output + "\": " + saveError;
        return -1;
    }
    m_savedResolved = UnresolvedCount() == 0;
    return 0;
}
