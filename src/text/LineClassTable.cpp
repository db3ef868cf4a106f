// Equivalence classes of lines: the hash, the comparison under the rules, and the buckets.
#include "internal/LineClassTable.h"

#include "platform/Utf8.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

namespace {

bool IsWhitespace(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Where bytes that are no valid UTF-8 stand when case is folded: above every code point.
constexpr int kRawByteBase = 0x110000;

uint32_t HashStep(uint32_t hash, uint32_t c)
{
    return c + std::rotl(hash, 7);
}

// Reads a line as the characters that decide its equality under the rules: tabs expanded to
// spaces (mode 1), whitespace runs as one space and trailing whitespace dropped (mode 2), no
// whitespace at all (mode 3), letters lowered when case is ignored. Hash and comparison both
// read lines through it, so lines that compare equal always hash equal.
class CNormalizedReader {
public:
    CNormalizedReader(std::string_view line, int mode, bool fold, int tabSize)
        : m_pos(reinterpret_cast<const unsigned char*>(line.data())), m_end(m_pos + line.size()),
          m_mode(mode), m_fold(fold), m_tabSize(tabSize)
    {
    }

    // The next character, or -1 at the end of the line.
    int Next()
    {
        switch (m_mode) {
        case WhitespaceTabExpansion:
            return NextExpandingTabs();
        case WhitespaceAmount:
            return NextCollapsingRuns();
        case WhitespaceAll:
            while (m_pos < m_end && IsWhitespace(*m_pos))
                ++m_pos;
            break;
        }
        return m_pos < m_end ? Take() : -1;
    }

private:
    // The character at the position, folded when case is ignored, and moves past it: a
    // character outside ASCII folds as a whole (FoldCase), an invalid byte stands for itself.
    int Take()
    {
        if (!m_fold || *m_pos < 0x80) {
            unsigned char c = *m_pos++;
            return m_fold ? static_cast<int>(FoldCase(char32_t{c})) : c;
        }
        std::string_view rest(reinterpret_cast<const char*>(m_pos), size_t(m_end - m_pos));
        UTF8_CHAR decoded = DecodeUtf8(rest, 0);
        int value = decoded.codePoint == kInvalidCodePoint
                        ? kRawByteBase + *m_pos
                        : static_cast<int>(FoldCase(decoded.codePoint));
        m_pos += decoded.length;
        return value;
    }

    int NextCollapsingRuns()
    {
        if (m_pos == m_end)
            return -1;
        if (!IsWhitespace(*m_pos))
            return Take();
        while (m_pos < m_end && IsWhitespace(*m_pos))
            ++m_pos;
        return m_pos < m_end ? ' ' : -1;
    }

    int NextExpandingTabs()
    {
        if (m_pendingSpaces > 0) {
            --m_pendingSpaces;
            return ' ';
        }
        if (m_pos == m_end)
            return -1;
        unsigned char c = *m_pos;
        if (c == '\t') {
            ++m_pos;
            int width = m_tabSize - m_column % m_tabSize;
            m_column += width;
            m_pendingSpaces = width - 1;
            return ' ';
        }
        if (c == '\b')
            m_column = std::max(0, m_column - 1);
        else if (c == '\r')
            m_column = 0;
        else
            ++m_column;
        return Take();
    }

    const unsigned char* m_pos;
    const unsigned char* m_end;
    int m_mode;
    bool m_fold;
    int m_tabSize;
    int m_column = 0;
    int m_pendingSpaces = 0;
};

bool IsPrime(int value)
{
    for (int divisor = 2; divisor <= value / divisor; ++divisor)
        if (value % divisor == 0)
            return false;
    return value > 1;
}

} // namespace

CLineClassTable::CLineClassTable(int whitespaceMode, bool ignoreCase, int tabSize,
                                 int expectedLines)
    : m_whitespaceMode(whitespaceMode), m_ignoreCase(ignoreCase), m_tabSize(std::max(1, tabSize))
{
    assert(whitespaceMode >= WhitespaceExact && whitespaceMode <= WhitespaceAll &&
           "whitespace mode out of range");
    int tableSize = std::max(1, expectedLines) + 1;
    m_classes.reserve(tableSize);
    m_classes.push_back({}); // class 0 is never given out
    m_buckets.assign(BucketCount(tableSize) + 1, 0);
}

int CLineClassTable::BucketCount(int tableSize)
{
    int bits = 9;
    while (bits < 30 && 3 * (int64_t(1) << bits) < tableSize)
        ++bits;
    int candidate = (1 << bits) - 1;
    while (!IsPrime(candidate))
        --candidate;
    return candidate;
}

uint32_t CLineClassTable::Hash(std::string_view line) const
{
    uint32_t hash = 0;
    if (IsExact()) {
        for (unsigned char c : line)
            hash = HashStep(hash, c);
        return hash;
    }
    CNormalizedReader reader(line, m_whitespaceMode, m_ignoreCase, m_tabSize);
    for (int c = reader.Next(); c >= 0; c = reader.Next())
        hash = HashStep(hash, static_cast<uint32_t>(c));
    return hash;
}

bool CLineClassTable::LinesEqual(std::string_view a, std::string_view b) const
{
    if (a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0)
        return true;
    if (IsExact())
        return false;
    CNormalizedReader readerA(a, m_whitespaceMode, m_ignoreCase, m_tabSize);
    CNormalizedReader readerB(b, m_whitespaceMode, m_ignoreCase, m_tabSize);
    for (;;) {
        int c = readerA.Next();
        if (c != readerB.Next())
            return false;
        if (c < 0)
            return true;
    }
}

int& CLineClassTable::BucketOf(uint32_t hash, bool lastWithoutNewline)
{
    bool separate = lastWithoutNewline && m_whitespaceMode != WhitespaceAmount &&
                    m_whitespaceMode != WhitespaceAll;
    size_t bucketCount = m_buckets.size() - 1;
    return m_buckets[separate ? bucketCount : hash % bucketCount];
}

std::string_view CLineClassTable::LineAt(uint32_t number) const
{
    if (number & kSingleLine)
        return m_singleLines[number & ~kSingleLine];
    auto text = m_texts.end();
    do
        --text;
    while (text->number > number);
    return text->text->Line(text->first + int(number - text->number));
}

// `number` names `line` for LineAt.
int CLineClassTable::FindOrAdd(std::string_view line, uint32_t number, uint32_t hash,
                               bool lastWithoutNewline)
{
    int& bucket = BucketOf(hash, lastWithoutNewline);
    for (int index = bucket; index != 0; index = m_classes[index].next) {
        const EQUIV_CLASS& candidate = m_classes[index];
        if (candidate.hash == hash && LinesEqual(LineAt(candidate.line), line))
            return index;
    }
    m_classes.push_back({bucket, hash, number});
    bucket = static_cast<int>(m_classes.size()) - 1;
    return bucket;
}

int CLineClassTable::ClassOf(std::string_view line, bool lastWithoutNewline)
{
    const uint32_t number = kSingleLine | uint32_t(m_singleLines.size());
    int found = FindOrAdd(line, number, Hash(line), lastWithoutNewline);
    // Kept only when it founded a class.
    if (m_classes[found].line == number)
        m_singleLines.push_back(line);
    return found;
}

void CLineClassTable::ClassesOf(const CCompareText& text, int first, int count,
                                bool lastLacksNewline, int* classes)
{
    auto line = [&text, first](int i) { return text.Line(first + i); };
    assert(uint64_t(m_nextNumber) + count < kSingleLine && "too many lines for the class table");
    const uint32_t base = m_nextNumber;
    m_texts.push_back({&text, first, base});
    m_nextNumber += uint32_t(count);
    // Large tables do not fit in the caches: the hashes are computed ahead, so that the
    // bucket of a line and the head of its chain can be fetched while earlier lines are
    // looked up. Lookups still happen strictly in order.
    constexpr int BucketAhead = 16;
    constexpr int ChainAhead = 8;
    constexpr int Window = 32;
    uint32_t hashes[Window];
    for (int i = 0; i < count && i < BucketAhead; ++i)
        hashes[i % Window] = Hash(line(i));
    for (int i = 0; i < count; ++i) {
        if (i + BucketAhead < count) {
            uint32_t hash = Hash(line(i + BucketAhead));
            hashes[(i + BucketAhead) % Window] = hash;
            __builtin_prefetch(&BucketOf(hash, false));
        }
        if (i + ChainAhead < count) {
            int head = BucketOf(hashes[(i + ChainAhead) % Window], false);
            if (head != 0)
                __builtin_prefetch(&m_classes[head]);
        }
        bool last = lastLacksNewline && i == count - 1;
        classes[i] = FindOrAdd(line(i), base + uint32_t(i), hashes[i % Window], last);
    }
}
