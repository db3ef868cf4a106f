// The document of a three-way merge window: LOCAL, BASE and REMOTE as read-only buffers, the
// MERGED buffer the user edits, and the chunks of the merge. The chunks' lines in MERGED follow
// every edit (undo and redo included), so that a chunk can always be replaced by one side's
// lines and a conflict counts as resolved once its lines hold no conflict marker. No Qt.
#pragma once

#include "merge/ThreeWayMerge.h"
#include "text/SwiftTextEditBufferEx.h"
#include "text/TextBufferObserver.h"

#include <memory>
#include <string>
#include <vector>

// The panes of the window, by index: the three inputs as MergeSide numbers them, and MERGED.
constexpr int kMergedPane = 3;

// What a chunk of MERGED is replaced by.
enum class MergeTake { Local, Remote, LocalThenRemote, RemoteThenLocal, Base };

// The MERGED buffer: the merged text, saved in LOCAL's encoding and line endings.
class CMergedBuffer : public CSwiftTextEditBufferEx {
public:
    // Puts `text` in place of the lines, as a load does: no undo, every view reset.
    void ReplaceAllLines(std::string_view text);
};

class CMergeDoc : private CTextBufferObserver {
public:
    CMergeDoc();
    ~CMergeDoc() override;
    CMergeDoc(const CMergeDoc&) = delete;
    CMergeDoc& operator=(const CMergeDoc&) = delete;

    // Reads LOCAL, BASE and REMOTE and merges them into MERGED, which is saved to `output`.
    // 0, or -1 with a message naming the file that could not be read.
    int Open(const std::string paths[3], const std::string& output, std::string& error);

    const std::string& Path(int pane) const
    {
        return pane == kMergedPane ? m_output : m_paths[pane];
    }
    CSwiftTextEditBufferEx& Buffer(int pane)
    {
        return pane == kMergedPane ? m_merged : m_inputs[pane];
    }
    const CSwiftTextEditBufferEx& Buffer(int pane) const
    {
        return pane == kMergedPane ? m_merged : m_inputs[pane];
    }
    CMergedBuffer& Merged() { return m_merged; }

    const std::vector<MERGE_CHUNK>& Chunks() const { return m_chunks; }
    int ChunkCount() const { return int(m_chunks.size()); }
    // The lines [begin, end) of a chunk in a pane.
    int ChunkBegin(int chunk, int pane) const;
    int ChunkEnd(int chunk, int pane) const;
    // The chunk that holds a line of a pane (for a line after every chunk, the last chunk).
    int ChunkAt(int pane, int line) const;
    // A line of one pane as the same place in another: the same offset into its chunk, or the
    // chunk's last line when that one is shorter.
    int MapLine(int fromPane, int line, int toPane) const;

    // Whether the chunk is a conflict whose lines in MERGED still hold a conflict marker (a line
    // that LOCAL, BASE or REMOTE hold in the chunk is their text, not a marker).
    bool IsUnresolved(int chunk) const;
    int UnresolvedCount() const;
    // The next or previous chunk after `chunk` (-1: before the first; ChunkCount(): after the
    // last) that is a change, or an unresolved conflict; -1 when there is none.
    int NextChunk(int chunk, bool forward, bool conflictsOnly) const;

    // Replaces the chunk's lines in MERGED by the lines a take names, as one undo group.
    void Take(int chunk, MergeTake take);

    // Writes MERGED to the output through the safe save. 0, or -1 with a message.
    int Save(std::string& error);
    bool IsModified() const { return m_merged.IsModified(); }
    // The output holds what this window last saved there, and that had no conflict left.
    bool SavedResolved() const { return m_savedResolved; }

private:
    // CTextBufferObserver: the chunks' lines in MERGED follow the edit.
    void OnBufferUpdate(CTextBufferObserver* source, const CUpdateContext* context, unsigned hint,
                        int line) override;
    // The text of the lines [begin, end) of an input, each with its own terminator.
    std::string LinesOf(int side, int begin, int end) const;
    // The lines of MERGED the text ends with: the empty line after a last terminator is none.
    int MergedTextLines() const;
    // Keeps the chunks' starts in order and within the text.
    void Settle();

    std::string m_paths[3];
    std::string m_output;
    CSwiftTextEditBufferEx m_inputs[3];
    CMergedBuffer m_merged;
    std::vector<MERGE_CHUNK> m_chunks;
    // The first line of each chunk in MERGED, and after them the end of the last.
    std::vector<int> m_mergedStarts;
    bool m_savedResolved = false;
    // Off while a take sets the chunks' lines itself.
    bool m_tracking = true;
};

// Whether a line of MERGED is a conflict marker: "<<<<<<<", "|||||||", "=======" or ">>>>>>>"
// at its start, followed by nothing, a blank or the line's end.
bool IsConflictMarker(std::string_view line);
