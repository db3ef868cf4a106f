// The files of a three-way merge, read so that no more of them is held than a step needs: a
// large merge then takes little more memory than one two-way comparison.
#pragma once

#include "ThreeWayMerge.h"

#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

// One input, read whole. A regular file may be set aside while a step does not need it and
// read again later; a stream (standard input, a FIFO) is kept.
class CMergeInput {
public:
    // Reads `path` ("-": standard input) to its end. 0, or -1 with a message naming it.
    int Read(const std::string& path, std::string& error);
    std::string_view Bytes() const { return m_bytes; }
    // Frees the bytes of a regular file until Restore().
    void SetAside();
    // Reads a set-aside file again. 0, or -1 with a message when it cannot be read or its
    // contents are not the ones first read (it changed during the merge).
    int Restore(std::string& error);

private:
    int ReadAll(int fd, std::string& error);

    std::string m_path;
    std::string m_bytes;
    bool m_setAside = false;
    bool m_regular = false;
    struct stat m_info {};
    size_t m_hash = 0;
};

// Reads LOCAL, BASE and REMOTE (in that order in `paths`) and computes their chunks as
// ComputeMergeChunks does, holding at most BASE and one side with their lines while the
// engine runs; afterwards all three inputs hold their bytes, for WriteMergedText. 0, -1 with
// a message, or TASK_STOPPED.
int ReadAndMerge(const std::string paths[3], CMergeInput inputs[3], CTextCompare& engine,
                 const CProgress& progress, std::vector<MERGE_CHUNK>& chunks, std::string& error);
