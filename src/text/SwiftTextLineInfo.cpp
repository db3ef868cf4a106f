/*
 * Stores a line's bytes in one of two ways: owned heap text in 16-byte blocks with a closing NUL,
 * or a view of bytes the buffer keeps, marked by zero capacity blocks. SetText and InsertText copy
 * into owned storage, while SetSharedText only points at shared bytes. Free deletes owned text
 * alone and falls back to the empty literal. The move operations hand the storage over and leave
 * the source empty and unowned.
 */
#include "SwiftTextLineInfo.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

CSwiftTextLineInfo::CSwiftTextLineInfo(CSwiftTextLineInfo&& other) noexcept
{
    *this = std::move(other);
}

CSwiftTextLineInfo& CSwiftTextLineInfo::operator=(CSwiftTextLineInfo&& other) noexcept
{
    if (this != &other) {
        Free();
        // The source gets the empty literal and zero capacity, so its later Free deletes nothing.
        m_text = std::exchange(other.m_text, const_cast<char*>(""));
        m_length = std::exchange(other.m_length, 0);
        m_capacityBlocks = other.m_capacityBlocks;
        m_eolLength = other.m_eolLength;
        other.m_capacityBlocks = 0;
        other.m_eolLength = 0;
        m_flags = other.m_flags;
        m_revision = other.m_revision;
    }
    return *this;
}

void CSwiftTextLineInfo::Free()
{
    if (m_capacityBlocks != 0) {
        delete[] m_text;
    }
    m_text = const_cast<char*>("");
    m_capacityBlocks = 0;
}

int CSwiftTextLineInfo::TerminatorLengthOf(std::string_view fullText)
{
    size_t size = fullText.size();
    // "ab\r\n" gives 2, "ab\r" or "ab\n" gives 1, "ab" gives 0.
    if (size >= 2 && fullText[size - 2] == '\r' && fullText[size - 1] == '\n') {
        return 2;
    }
    return size >= 1 && (fullText[size - 1] == '\r' || fullText[size - 1] == '\n') ? 1 : 0;
}

void CSwiftTextLineInfo::SetText(std::string_view fullText)
{
    int size = static_cast<int>(fullText.size());
    if (m_capacityBlocks == 0 || Capacity() < size + 1) {
        // Text buffers grow in 16-byte steps, keeping room for a closing NUL.
        uint32_t blocks = static_cast<uint32_t>(size) / kBlock + 1;
        char* text = new char[blocks * kBlock];
        std::copy(fullText.begin(), fullText.end(), text);
        // The copy comes before Free, so fullText may lie inside the old text.
        Free();
        m_text = text;
        m_capacityBlocks = blocks;
    } else {
        std::copy(fullText.begin(), fullText.end(), m_text);
    }
    m_text[size] = '\0';
    m_eolLength = static_cast<uint8_t>(TerminatorLengthOf(fullText));
    m_length = size - m_eolLength;
}

void CSwiftTextLineInfo::InsertText(int at, std::string_view text)
{
    const int added = static_cast<int>(text.size());
    const int size = m_length + m_eolLength;
    if (m_capacityBlocks == 0 || Capacity() < size + added + 1) {
        const int64_t wanted = int64_t(size) + added + 1;
        // Size 20 plus 4 added: wanted 25, 25+3=28, 28/16+1 = 2 blocks.
        const uint32_t blocks = static_cast<uint32_t>((wanted + wanted / 8) / kBlock + 1);
        char* grown = new char[size_t(blocks) * kBlock];
        std::copy(m_text, m_text + at, grown);
        // The tail, terminator included, moves past the gap.
        std::copy(m_text + at, m_text + size, grown + at + added);
        Free();
        m_text = grown;
        m_capacityBlocks = blocks;
    } else {
        std::memmove(m_text + at + added, m_text + at, size_t(size - at));
    }
    std::copy(text.begin(), text.end(), m_text + at);
    m_length += added;
    m_text[m_length + m_eolLength] = '\0';
}

void CSwiftTextLineInfo::SetSharedText(const char* fullText, int size)
{
    Free();
    // Free left capacity at 0, so this view is never deleted.
    m_text = const_cast<char*>(fullText);
    m_eolLength = static_cast<uint8_t>(TerminatorLengthOf(std::string_view(fullText, size)));
    m_length = size - m_eolLength;
}
