// Hashing of lines into equivalence classes: lines that are equal under the whitespace mode
// and case folding share a class number, so that the difference search compares integers.
#pragma once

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
// table only keeps views of the lines it was given, which must outlive it.
class CLineClassTable {
public:
    CLineClassTable(int whitespaceMode, bool ignoreCase, int tabSize, int expectedLines);

    // The class of a line (without its terminator). A last line without newline only equals
    // another such line unless whitespace amounts are ignored (modes 2 and 3).
    int ClassOf(std::string_view line, bool lastWithoutNewline);
    // The classes of consecutive lines, written to `classes`; the same as calling ClassOf for
    // each in order, but faster on large inputs. `lastLacksNewline` applies to the last one.
    void ClassesOf(const std::string_view* lines, int count, bool lastLacksNewline, int* classes);
    // One more than the highest class number given so far.
    int ClassLimit() const { return static_cast<int>(m_classes.size()); }

    // Exposed for tests: the comparison and the hash used for classes.
    bool LinesEqual(std::string_view a, std::string_view b) const;
    uint32_t Hash(std::string_view line) const;
    // The number of buckets for a table of the given size: the largest prime below the
    // smallest power of two (at least 2^9) that is not less than a third of the size.
    static int BucketCount(int tableSize);

private:
    struct EQUIV_CLASS {
        int next; // next class in the same bucket, 0 at the end
        uint32_t hash;
        const char* line;
        int length;
    };

    bool IsExact() const { return m_whitespaceMode == WhitespaceExact && !m_ignoreCase; }
    int& BucketOf(uint32_t hash, bool lastWithoutNewline);
    int FindOrAdd(std::string_view line, uint32_t hash, bool lastWithoutNewline);

    int m_whitespaceMode;
    bool m_ignoreCase;
    int m_tabSize;
    std::vector<EQUIV_CLASS> m_classes; // entry 0 unused
    std::vector<int> m_buckets;         // the last bucket holds last lines without newline
};
