// Splitting raw bytes into the engine's lines.
#include "CompareText.h"

#include <algorithm>
#include <cstring>

CCompareText CCompareText::FromBytes(std::string_view bytes)
{
    CCompareText text;
    text.m_lines.reserve(std::count(bytes.begin(), bytes.end(), '\n') + 1);
    const char* pos = bytes.data();
    const char* end = pos + bytes.size();
    while (pos < end) {
        const char* newline = static_cast<const char*>(std::memchr(pos, '\n', end - pos));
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

std::string_view CCompareText::AddOwnedLine(std::string text)
{
    return m_ownedLines.emplace_back(std::move(text));
}
