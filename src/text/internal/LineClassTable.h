// Hashing of lines into equivalence classes: lines that are equal under the whitespace mode
// and case folding share a class number, so that the difference search compares integers.
#pragma once

#include "text/CompareText.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Whitespace modes of the comparison: 0 every character counts; 1 a tab equals the spaces
// that reach the same tab stop; 2 any run of whitespace equals any other non-empty run and
// whitespace at the end of a line is ignored; 3 all whitespace is ignored. Whitespace is
// space, tab, line feed, vertical tab, form feed and carriage return; case folding lowers
// ASCII letters only.
enum { WhitespaceExact = 0, WhitespaceTabExpansion = 1, WhitespaceAmount = 2, WhitespaceAll = 3 };

// Class numbers start at 1 and are given in the order in which new contents are met. The
// table only keeps references to the lines and texts it was given, which must outlive it.
class CLineClassTable {
public:
    CLineClassTable(int whitespaceMode, bool ignoreCase, int tabSize, int expectedLines);

    // The class of a line (without its terminator). A last line without newline only equals
    // another such line unless whitespace amounts are ignored (modes 2 and 3).
    int ClassOf(std::string_view line, bool lastWithoutNewline);
    // The classes of `count` lines of `text` from `first`, written to `classes`; the same as
    // calling ClassOf for each in order, but faster on large inputs. `lastLacksNewline`
    // applies to the last one.
    void ClassesOf(const CCompareText& text, int first, int count, bool lastLacksNewline,
                   int* classes);
    // One more than the highest class number given so far.
    int ClassLimit() const { return static_cast<int>(m_classes.size()); }

    // Exposed for tests: the comparison and the hash used for classes.
    bool LinesEqual(std::string_view a, std::string_view b) const;
    uint32_t Hash(std::string_view line) const;
    // The number of buckets for a table of the given size: the largest prime below the
    // smallest power of two (at least 2^9) that is not less than a third of the size.
    static int BucketCount(int tableSize);

private:
    // A large file has a class for nearly every line: a class names its first line by a
    // number rather than by a view, which keeps it at 12 bytes.
    struct EQUIV_CLASS {
        int next; // next class in the same bucket, 0 at the end
        uint32_t hash;
        uint32_t line; // see LineAt
    };
    // Lines `first`.. of a text, numbered from `number` in the table.
    struct TEXT_LINES {
        const CCompareText* text;
        int first;
        uint32_t number;
    };
    // Numbers with this bit set are lines given one by one, in m_singleLines.
    static constexpr uint32_t kSingleLine = 0x80000000u;

    bool IsExact() const { return m_whitespaceMode == WhitespaceExact && !m_ignoreCase; }
    int& BucketOf(uint32_t hash, bool lastWithoutNewline);
    int FindOrAdd(std::string_view line, uint32_t number, uint32_t hash, bool lastWithoutNewline);
    std::string_view LineAt(uint32_t number) const;

    int m_whitespaceMode;
    bool m_ignoreCase;
    int m_tabSize;
    std::vector<EQUIV_CLASS> m_classes; // entry 0 unused
    std::vector<TEXT_LINES> m_texts;    // in ascending order of their numbers
    uint32_t m_nextNumber = 0;
    std::vector<std::string_view> m_singleLines;
    std::vector<int> m_buckets; // the last bucket holds last lines without newline
};
