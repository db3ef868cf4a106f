// Grouping the two comparisons with BASE into chunks, and writing the merged text.
#include "ThreeWayMerge.h"

#include <algorithm>
#include <cstring>

namespace {

// One change of a side against BASE, as runs [begin, end) of BASE's and the side's lines.
struct SIDE_CHANGE {
    int baseBegin, baseEnd;
    int sideBegin, sideEnd;
};

std::vector<SIDE_CHANGE> SideChanges(const std::vector<TEXT_HUNK>& hunks)
{
    std::vector<SIDE_CHANGE> changes;
    changes.reserve(hunks.size());
    for (const TEXT_HUNK& hunk : hunks)
        changes.push_back({hunk.firstRight, hunk.lastRight + 1, hunk.firstLeft, hunk.lastLeft + 1});
    return changes;
}

// Reads runs of lines of a text front to back, without a table of its lines.
class CLineCursor {
public:
    explicit CLineCursor(std::string_view bytes) : m_bytes(bytes) {}

    // The bytes of lines [begin, end), newlines included; `begin` is not before the end of
    // the last run asked for.
    std::string_view Span(int begin, int end)
    {
        MoveTo(begin);
        const size_t start = m_offset;
        MoveTo(end);
        return m_bytes.substr(start, m_offset - start);
    }

private:
    void MoveTo(int line)
    {
        for (; m_line < line; ++m_line) {
            const void* newline =
                std::memchr(m_bytes.data() + m_offset, '\n', m_bytes.size() - m_offset);
            m_offset = newline ? size_t(static_cast<const char*>(newline) - m_bytes.data()) + 1
                               : m_bytes.size();
        }
    }

    std::string_view m_bytes;
    size_t m_offset = 0;
    int m_line = 0;
};

// Where a side's run of a chunk lies, from the side's changes in it [first, last) (none: the
// side kept BASE's lines there), and how far its lines stand from BASE's after it.
void PlaceSide(MERGE_CHUNK& chunk, int side, const SIDE_CHANGE* first, const SIDE_CHANGE* last,
               int& shift)
{
    const int baseBegin = chunk.begin[MergeBase];
    const int baseEnd = chunk.end[MergeBase];
    if (first == last) {
        chunk.begin[side] = baseBegin + shift;
        chunk.end[side] = baseEnd + shift;
        return;
    }
    // Lines of the chunk before its first change and after its last are BASE's.
    const SIDE_CHANGE& tail = last[-1];
    chunk.begin[side] = first->sideBegin - (first->baseBegin - baseBegin);
    chunk.end[side] = tail.sideEnd + (baseEnd - tail.baseEnd);
    shift = chunk.end[side] - baseEnd;
}

int LineCount(std::string_view bytes)
{
    const auto newlines = std::count(bytes.begin(), bytes.end(), '\n');
    return int(newlines) + (!bytes.empty() && bytes.back() != '\n' ? 1 : 0);
}

// Gathers the merged text into pieces of a useful size for the writer.
class CMergedWriter {
public:
    explicit CMergedWriter(const std::function<void(std::string_view)>& write) : m_write(write) {}
    ~CMergedWriter() { Flush(); }

    void Append(std::string_view bytes)
    {
        if (bytes.size() >= kPiece) {
            Flush();
            m_write(bytes);
            return;
        }
        m_buffer.append(bytes);
        if (m_buffer.size() >= kPiece)
            Flush();
    }
    void AppendMarker(const char* marker, const std::string& label)
    {
        Append(marker);
        if (!label.empty()) {
            Append(" ");
            Append(label);
        }
        Append("\n");
    }
    void Flush()
    {
        if (!m_buffer.empty())
            m_write(m_buffer);
        m_buffer.clear();
    }

private:
    static constexpr size_t kPiece = 1 << 16;
    const std::function<void(std::string_view)>& m_write;
    std::string m_buffer;
};

// Whether a bracket holds BASE's lines in a section of their own.
enum class BaseSection { Omitted, Shown };

// A bracketed chunk: the lines of `opening` (LOCAL, or BASE for changes made alike), BASE's
// when shown, then REMOTE's.
void AppendBracket(CMergedWriter& out, CLineCursor cursors[3], const MERGE_CHUNK& chunk,
                   const std::string labels[3], int opening, BaseSection base)
{
    out.AppendMarker("<<<<<<<", labels[opening]);
    out.Append(cursors[opening].Span(chunk.begin[opening], chunk.end[opening]));
    if (base == BaseSection::Shown) {
        out.AppendMarker("|||||||", labels[MergeBase]);
        out.Append(cursors[MergeBase].Span(chunk.begin[MergeBase], chunk.end[MergeBase]));
    }
    out.AppendMarker("=======", {});
    out.Append(cursors[MergeRemote].Span(chunk.begin[MergeRemote], chunk.end[MergeRemote]));
    out.AppendMarker(">>>>>>>", labels[MergeRemote]);
}

} // namespace

std::vector<MERGE_CHUNK> GroupMergeChunks(const std::vector<TEXT_HUNK>& localHunks,
                                          const std::vector<TEXT_HUNK>& remoteHunks,
                                          const std::string_view texts[3])
{
    CLineCursor local(texts[MergeLocal]);
    CLineCursor remote(texts[MergeRemote]);
    const std::vector<SIDE_CHANGE> changes[2] = {SideChanges(localHunks), SideChanges(remoteHunks)};
    const int sideOf[2] = {MergeLocal, MergeRemote};
    size_t next[2] = {0, 0};
    // Outside the changes a side's line is BASE's line moved by this much.
    int shift[2] = {0, 0};
    int baseDone = 0;
    std::vector<MERGE_CHUNK> chunks;

    auto addUnchanged = [&](int baseEnd) {
        if (baseEnd > baseDone)
            chunks.push_back({MergeChunkKind::Unchanged,
                              {baseDone + shift[0], baseDone, baseDone + shift[1]},
                              {baseEnd + shift[0], baseEnd, baseEnd + shift[1]}});
        baseDone = baseEnd;
    };

    while (next[0] < changes[0].size() || next[1] < changes[1].size()) {
        // The group starts at the change that starts first in BASE and takes in every change
        // of either side that overlaps or touches what it holds so far.
        const bool localFirst = next[1] == changes[1].size() ||
                                (next[0] < changes[0].size() &&
                                 changes[0][next[0]].baseBegin <= changes[1][next[1]].baseBegin);
        const int baseBegin = changes[localFirst ? 0 : 1][next[localFirst ? 0 : 1]].baseBegin;
        int baseEnd = baseBegin;
        size_t first[2] = {next[0], next[1]};
        for (bool grew = true; grew;) {
            grew = false;
            for (int t = 0; t < 2; ++t) {
                while (next[t] < changes[t].size() && changes[t][next[t]].baseBegin <= baseEnd) {
                    baseEnd = std::max(baseEnd, changes[t][next[t]].baseEnd);
                    ++next[t];
                    grew = true;
                }
            }
        }
        addUnchanged(baseBegin);

        MERGE_CHUNK chunk{MergeChunkKind::Conflict, {0, baseBegin, 0}, {0, baseEnd, 0}};
        bool changed[2];
        for (int t = 0; t < 2; ++t) {
            changed[t] = next[t] > first[t];
            PlaceSide(chunk, sideOf[t], changes[t].data() + first[t], changes[t].data() + next[t],
                      shift[t]);
        }
        if (!changed[1])
            chunk.kind = MergeChunkKind::LocalOnly;
        else if (!changed[0])
            chunk.kind = MergeChunkKind::RemoteOnly;
        else if (local.Span(chunk.begin[MergeLocal], chunk.end[MergeLocal]) ==
                 remote.Span(chunk.begin[MergeRemote], chunk.end[MergeRemote]))
            chunk.kind = MergeChunkKind::Alike;
        chunks.push_back(chunk);
        baseDone = baseEnd;
    }
    addUnchanged(LineCount(texts[MergeBase]));
    return chunks;
}

int CompareWithBase(std::string_view side, const CCompareText& base, const CTextCompare& engine,
                    std::vector<TEXT_HUNK>& hunks)
{
    const CCompareText text = CCompareText::FromBytes(side);
    return engine.CompareTexts(text, base,
                               [&hunks](const TEXT_HUNK& hunk) { hunks.push_back(hunk); });
}

int ComputeMergeChunks(const std::string_view texts[3], CTextCompare& engine,
                       const CProgress& progress, std::vector<MERGE_CHUNK>& chunks)
{
    engine.m_stop = progress.StopFlag();
    progress.SetRange(2);
    std::vector<TEXT_HUNK> hunks[2];
    {
        // One side's lines at a time beside BASE's.
        const CCompareText base = CCompareText::FromBytes(texts[MergeBase]);
        if (CompareWithBase(texts[MergeLocal], base, engine, hunks[0]) != 0)
            return TASK_STOPPED;
        progress.SetPosition(1);
        if (CompareWithBase(texts[MergeRemote], base, engine, hunks[1]) != 0)
            return TASK_STOPPED;
        progress.SetPosition(2);
    }
    chunks = GroupMergeChunks(hunks[0], hunks[1], texts);
    return 0;
}

int WriteMergedText(const std::string_view texts[3], const std::vector<MERGE_CHUNK>& chunks,
                    const std::string labels[3], MergeStyle style,
                    const std::function<void(std::string_view)>& write,
                    const std::function<void(size_t)>& chunkBegins)
{
    CMergedWriter out(write);
    CLineCursor cursors[3] = {CLineCursor(texts[0]), CLineCursor(texts[1]), CLineCursor(texts[2])};
    int bracketed = 0;
    for (size_t index = 0; index < chunks.size(); ++index) {
        const MERGE_CHUNK& chunk = chunks[index];
        // Everything before the chunk has reached `write` when it is told.
        if (chunkBegins) {
            out.Flush();
            chunkBegins(index);
        }
        switch (chunk.kind) {
        case MergeChunkKind::Unchanged:
        case MergeChunkKind::LocalOnly:
            out.Append(cursors[MergeLocal].Span(chunk.begin[MergeLocal], chunk.end[MergeLocal]));
            break;
        case MergeChunkKind::RemoteOnly:
            out.Append(cursors[MergeRemote].Span(chunk.begin[MergeRemote], chunk.end[MergeRemote]));
            break;
        case MergeChunkKind::Alike:
            if (style == MergeStyle::Merge) {
                out.Append(
                    cursors[MergeLocal].Span(chunk.begin[MergeLocal], chunk.end[MergeLocal]));
                break;
            }
            ++bracketed;
            AppendBracket(out, cursors, chunk, labels, MergeBase, BaseSection::Omitted);
            break;
        case MergeChunkKind::Conflict:
            ++bracketed;
            AppendBracket(out, cursors, chunk, labels, MergeLocal,
                          style == MergeStyle::Diff3 ? BaseSection::Shown : BaseSection::Omitted);
            break;
        }
    }
    return bracketed;
}
