// Splitting raw bytes into the engine's lines.
#include "CompareText.h"

#include <algorithm>
#include <cstring>

CCompareText CCompareText::FromBytes(std::string_view bytes)
{
    CCompareText text;
    // One slot per LF plus one covers an unterminated last line; "a\nb" reserves two.
    text.m_lines.reserve(std::count(bytes.begin(), bytes.end(), '\n') + 1);
    const char* pos = bytes.data();
    const char* end = pos + bytes.size();
    while (pos < end) {
        const char* newline = static_cast<const char*>(std::memchr(pos, '\n', end - pos));
        // Only a text not ending in LF gets here, so "a\n" gives one line and no flag.
        if (!newline) {
            text.m_lines.emplace_back(pos, end - pos);
            text.m_noNewlineAtEnd = true;
            break;
        }
        text.m_lines.emplace_back(pos, newline - pos);
        pos = newline + 1;
    }
    return text;
}

CCompareText CCompareText::FromLineRecords(const CSwiftTextLineInfo* records, int count)
{
    CCompareText text;
    // A count of zero or less leaves no records, so Line and LineCount use the empty view list.
    text.m_records = count > 0 ? records : nullptr;
    text.m_recordCount = count > 0 ? count : 0;
    return text;
}

void CCompareText::SetLines(std::vector<std::string_view> lines)
{
    m_lines = std::move(lines);
    // The records are cleared because, while set, they take precedence over the views.
    m_records = nullptr;
    m_recordCount = 0;
}

std::string_view CCompareText::AddOwnedLine(std::string text)
{
    // A deque does not move its elements on append, so views returned earlier stay valid.
    return m_ownedLines.emplace_back(std::move(text));
}

std::vector<std::string_view> CCompareText::Lines() const
{
    if (!m_records)
        return m_lines;
    std::vector<std::string_view> lines;
    lines.reserve(size_t(m_recordCount));
    for (int i = 0; i < m_recordCount; ++i)
        lines.push_back(m_records[i].Text());
    return lines;
}
