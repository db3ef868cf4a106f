// The line filter of a text comparison: a regular expression in the traditional GNU syntax
// of glibc's regex functions, which decides which lines a hunk may consist of to be ignorable.
#pragma once

#include <regex.h>

#include <string_view>

// Syntax: groups \( \), alternation \|, postfix * + ?, . not matching newline, no named
// character classes, no intervals (braces are ordinary), \1..\9 back-references, ^ and $
// anchors at the ends of the pattern or a group. Matching is case-sensitive and finds a
// match anywhere in the line. A pattern that does not compile matches no line.
// Not copyable; one object may be searched from one thread at a time.
class CLineFilter {
public:
    explicit CLineFilter(std::string_view pattern);
    ~CLineFilter();
    CLineFilter(const CLineFilter&) = delete;
    CLineFilter& operator=(const CLineFilter&) = delete;

    bool IsValid() const { return m_compiled; }
    // True when the expression matches anywhere in the line (given without its terminator).
    bool Matches(std::string_view line) const;

private:
    re_pattern_buffer m_pattern{};
    char m_fastMap[256]{};
    bool m_compiled = false;
};
