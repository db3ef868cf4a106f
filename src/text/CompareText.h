// The line difference engine's view of one text: its lines without terminators and whether
// the last line lacked a newline. A buffer, a file read into memory or the text preparation
// fills it without copying the lines it does not have to change.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

// Lines are numbered from 0. A line view points into storage that the caller keeps alive
// while the object is used (a buffer's lines, a file's bytes); lines that had to be rewritten
// (comments stripped) are owned by the object itself, so moving it keeps every view valid.
// Copying is not allowed, as copied views would point into the original's storage.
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

    // Keeps a rewritten line alive for as long as this object and returns a view of it.
    std::string_view AddOwnedLine(std::string text);

    int LineCount() const { return static_cast<int>(m_lines.size()); }

    std::vector<std::string_view> m_lines;
    bool m_noNewlineAtEnd = false;

private:
    std::deque<std::string> m_ownedLines;
};
