// The line filter of a text comparison: a regular expression in the traditional GNU syntax
// of glibc's regex functions, which decides which lines a hunk may consist of to be ignorable.
// It lives beside the session, which refuses an expression that does not compile.
#pragma once

#include <regex.h>

#include <string>
#include <string_view>

// Syntax: groups \( \), alternation \|, postfix * + ?, . not matching newline, no named
// character classes, no intervals (braces are ordinary), \1..\9 back-references, ^ and $
// anchors at the ends of the pattern or a group. Matching is case-sensitive and finds a
// match anywhere in the line. Lines are UTF-8 whatever the user's locale: "." is one
// character, not one byte. A pattern that does not compile matches no line.
// Not copyable; one object may be searched from one thread at a time.
class CLineFilter {
public:
    explicit CLineFilter(std::string_view pattern);
    ~CLineFilter();
    CLineFilter(const CLineFilter&) = delete;
    CLineFilter& operator=(const CLineFilter&) = delete;

    bool IsValid() const { return m_compiled; }
    // Why the pattern did not compile, in the regex library's words; empty when it did.
    const std::string& GetCompileError() const { return m_compileError; }
    // True when the expression matches anywhere in the line (given without its terminator).
    bool Matches(std::string_view line) const;

private:
    re_pattern_buffer m_pattern{};
    char m_fastMap[256]{};
    bool m_compiled = false;
    std::string m_compileError;
};

// The message that refuses `pattern`, or an empty string when it compiles.
std::string CheckLineFilter(std::string_view pattern);
