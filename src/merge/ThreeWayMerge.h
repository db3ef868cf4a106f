// The three-way merge of texts: LOCAL and REMOTE are each compared with their common BASE by
// the line engine, the two lists of changes are grouped into chunks, and the chunks that only
// one side changed merge by themselves. The merged text marks the rest as conflicts in the
// layout the classic three-way tools write.
#pragma once

#include "platform/Progress.h"
#include "text/CompareText.h"
#include "text/TextCompare.h"
#include "text/TextHunk.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The texts are the files' bytes. Their lines end at "\n" (a "\r" before it stays part of the
// line, so line endings count as the classic tool counts them), and bytes after the last
// "\n" are a last line lacking its newline.

// The three texts, by index.
enum MergeSide { MergeLocal = 0, MergeBase = 1, MergeRemote = 2 };

enum class MergeChunkKind {
    Unchanged,  // all three alike
    LocalOnly,  // LOCAL changed BASE, REMOTE kept it
    RemoteOnly, // REMOTE changed BASE, LOCAL kept it
    Alike,      // both changed BASE in the same way
    Conflict,   // both changed BASE, differently
};

// One chunk: a run of lines in each text, [begin, end) numbered from 0. Chunks follow each
// other without gaps and cover every line of the three texts.
struct MERGE_CHUNK {
    MergeChunkKind kind;
    int begin[3];
    int end[3];

    int Count(int side) const { return end[side] - begin[side]; }
    bool operator==(const MERGE_CHUNK&) const = default;
};

// Groups the line engine's hunks of LOCAL against BASE and of REMOTE against BASE (LOCAL and
// REMOTE as the hunks' left side, BASE as their right) into chunks. Changes of the two sides
// that overlap in BASE, or touch there, form one chunk, which is a conflict unless both sides
// hold the same lines in it. Ignorable hunks count as changes: a rule that hides a line from
// the comparison does not make one side's text the other's.
std::vector<MERGE_CHUNK> GroupMergeChunks(const std::vector<TEXT_HUNK>& localHunks,
                                          const std::vector<TEXT_HUNK>& remoteHunks,
                                          const std::string_view texts[3]);

// The line engine's hunks of one side's bytes (as their left side) against BASE's lines.
// 0, or TASK_STOPPED when the engine's stop flag was set.
int CompareWithBase(std::string_view side, const CCompareText& base, const CTextCompare& engine,
                    std::vector<TEXT_HUNK>& hunks);

// Compares LOCAL and REMOTE with BASE through `engine` (whose options are the comparison's
// rules; its stop flag is set to the progress's) and groups the result. 0, or TASK_STOPPED
// with `chunks` untouched.
int ComputeMergeChunks(const std::string_view texts[3], CTextCompare& engine,
                       const CProgress& progress, std::vector<MERGE_CHUNK>& chunks);

// How conflicts are written: with BASE's lines between "|||||||" and "=======" (diff3), or
// without them (merge). In the diff3 layout a chunk both sides changed alike is bracketed as
// BASE against the common lines, as the classic tool's merge output brackets it; the merge
// layout takes the common lines.
enum class MergeStyle { Diff3, Merge };

// Writes the merged text: LOCAL with every chunk merged, and the conflicts between markers
// that carry `labels` (LOCAL, BASE, REMOTE). Lines are written as the texts hold them, with
// their newline unless they lack one; a marker then follows on the same line, as in the
// classic tool. `write` receives the text in pieces; `chunkBegins`, when given, is told the
// index of each chunk once the text before it has been written. Answers how many chunks were
// bracketed.
int WriteMergedText(const std::string_view texts[3], const std::vector<MERGE_CHUNK>& chunks,
                    const std::string labels[3], MergeStyle style,
                    const std::function<void(std::string_view)>& write,
                    const std::function<void(size_t)>& chunkBegins = {});
