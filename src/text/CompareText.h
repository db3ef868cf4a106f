// The line difference engine's view of one text: its lines without terminators and whether
// the last line lacked a newline. A buffer, a file read into memory or the text preparation
// fills it without copying the lines it does not have to change.
#pragma once

#include "SwiftTextLineInfo.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

// Lines are numbered from 0. A line points into storage that the caller keeps alive while
// the object is used (a buffer's lines, a file's bytes); lines that had to be rewritten
// (comments stripped) are owned by the object itself, so moving it keeps every line valid.
// The lines are either a list of views or, when a buffer's lines go to the engine as they
// are, the buffer's own line records, read in place so that a large file costs no second
// per-line array. Copying is not allowed, as copied views would point into the original's
// storage.
class CCompareText {
public:
    CCompareText() = default;
    CCompareText(CCompareText&&) = default;
    CCompareText& operator=(CCompareText&&) = default;
    CCompareText(const CCompareText&) = delete;
    CCompareText& operator=(const CCompareText&) = delete;

    // Splits bytes into LF-terminated lines. An empty text has no lines, a text ending in LF
    // has no empty line after it, and any other text's last line is flagged as lacking its
    // newline. Other terminator bytes (CR) stay part of the line.
    static CCompareText FromBytes(std::string_view bytes);
    // The texts of `count` consecutive line records, which must stay unchanged while the
    // result is used.
    static CCompareText FromLineRecords(const CSwiftTextLineInfo* records, int count);

    // Replaces the lines by these views.
    void SetLines(std::vector<std::string_view> lines);
    // Keeps a rewritten line alive for as long as this object and returns a view of it.
    std::string_view AddOwnedLine(std::string text);

    int LineCount() const { return m_records ? m_recordCount : static_cast<int>(m_lines.size()); }
    std::string_view Line(int index) const
    {
        return m_records ? m_records[index].Text() : m_lines[static_cast<size_t>(index)];
    }
    // A copy of every line's view.
    std::vector<std::string_view> Lines() const;

    bool m_noNewlineAtEnd = false;

private:
    std::vector<std::string_view> m_lines;
    const CSwiftTextLineInfo* m_records = nullptr; // when set, the lines are these records'
    int m_recordCount = 0;
    std::deque<std::string> m_ownedLines;
};
