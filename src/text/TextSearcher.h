// Searching a text buffer for a text or a pattern, line by line in either direction, with
// the wrap at the buffer's end, whole-word matching and patterns that span lines; the
// search behind Find, Find Next, Replace and the marking of every match.
#pragma once

#include "TextPosition.h"
#include "TextRegExp.h"
#include "platform/Progress.h"

#include <climits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CSwiftTextBuffer;

// Option bits of a search, as the last search keeps them.
constexpr unsigned FIND_MATCH_CASE = 0x1;
constexpr unsigned FIND_WHOLE_WORD = 0x2;
constexpr unsigned FIND_REGULAR_EXPRESSION = 0x4;
constexpr unsigned FIND_DIRECTION_UP = 0x10;
constexpr unsigned FIND_IN_SELECTION = 0x200; // replace only

// What a search that takes a CProgress answers, besides TASK_STOPPED.
constexpr int FIND_FOUND = 0;
constexpr int FIND_NOT_FOUND = 1;

// A match: where it lies in the buffer, and its groups as offsets into `text`, the line it
// starts on joined with the lines the pattern may reach into by line feeds.
struct TEXT_MATCH {
    TEXTPOS start;
    TEXTPOS end;
    std::string text;
    std::vector<REGEXP_GROUP> groups; // [0] is the whole match

    bool IsEmpty() const { return start == end; }
};

// The part of a buffer a search stays in: matches lie wholly between first and last (the
// position after the last character taken). Text after `last` on its line is not seen, so
// "$" matches there.
struct TEXT_SPAN {
    TEXTPOS first;
    TEXTPOS last;
};

// The lines a long search has gone through: each line is counted, the count reported now and
// then, and the stop flag looked at, so that a search over millions of lines stops at once.
// One object follows a whole run, across several searches (Replace All).
class CLineScanProgress {
public:
    // Reports nothing and never stops.
    CLineScanProgress() = default;
    // `lines` is the range the run reports against.
    CLineScanProgress(const CProgress& progress, uint64_t lines);

    // Counts one more line; false when the caller asked the run to stop.
    bool Next();

private:
    static constexpr uint64_t kReportEvery = 256; // lines between two reports

    CProgress m_progress;
    uint64_t m_done = 0;
};

// Filler lines of a comparison buffer (LF_FILLER) are no text: they are skipped and never
// joined. A pattern with n line feeds ("\n") is matched against its line joined by line feeds
// with the next n lines. Without FIND_REGULAR_EXPRESSION the text is found as it is. With
// FIND_WHOLE_WORD a match with a word character (IsSearchWordByte) just before or after it is
// passed over. Case is ignored without FIND_MATCH_CASE.
class CTextSearcher {
public:
    // 0; -1 with a sentence for the user when the text is empty or the pattern is not valid.
    int SetPattern(std::string_view text, unsigned flags, std::string& error);
    const std::string& GetText() const { return m_text; }
    unsigned GetFlags() const { return m_flags; }
    bool IsUpwards() const { return (m_flags & FIND_DIRECTION_UP) != 0; }
    bool IsRegularExpression() const { return (m_flags & FIND_REGULAR_EXPRESSION) != 0; }
    void SetUpwards(bool upwards);

    // The search of the commands: from `from` towards the end of the span (upwards: matches
    // that start before `from`), then, with wrap, once from the span's other end back to
    // `from`.
    // FIND_FOUND, FIND_NOT_FOUND, or TASK_STOPPED when progress's stop flag was raised. The
    // range reported is the lines of the span, the position the lines gone through.
    int Find(const CSwiftTextBuffer& buffer, TEXTPOS from, const TEXT_SPAN& span, bool wrap,
             TEXT_MATCH& match, const CProgress& progress) const;
    bool Find(const CSwiftTextBuffer& buffer, TEXTPOS from, const TEXT_SPAN& span, bool wrap,
              TEXT_MATCH& match) const
    {
        return Find(buffer, from, span, wrap, match, CProgress()) == FIND_FOUND;
    }
    // The first (last, backwards) match inside the span that starts at or after `from` and
    // before `before`: FIND_FOUND, FIND_NOT_FOUND or TASK_STOPPED.
    int FindBetween(const CSwiftTextBuffer& buffer, TEXTPOS from, TEXTPOS before,
                    const TEXT_SPAN& span, bool backwards, TEXT_MATCH& match,
                    CLineScanProgress& scan) const;
    int FindForward(const CSwiftTextBuffer& buffer, TEXTPOS from, TEXTPOS before,
                    const TEXT_SPAN& span, TEXT_MATCH& match, CLineScanProgress& scan) const
    {
        return FindBetween(buffer, from, before, span, false, match, scan);
    }
    bool FindForward(const CSwiftTextBuffer& buffer, TEXTPOS from, TEXTPOS before,
                     const TEXT_SPAN& span, TEXT_MATCH& match) const
    {
        CLineScanProgress scan;
        return FindForward(buffer, from, before, span, match, scan) == FIND_FOUND;
    }
    // Every match that starts on the line, as byte ranges [start, end) of the line, a match
    // that runs on into the next lines cut at the line's end. For marking the matches in view.
    // Only matches that start in bytes [from, to] are looked for: a match that begins before
    // `from` is missed, and one begun within a longer match is found from `from` on.
    std::vector<std::pair<int, int>> FindAllInLine(const CSwiftTextBuffer& buffer, int line,
                                                   int from = 0, int to = INT_MAX) const;

    static TEXT_SPAN WholeBuffer(const CSwiftTextBuffer& buffer);
    // The position one character after position (the next line's start at a line's end),
    // where a search goes on after an empty match.
    static TEXTPOS StepPast(const CSwiftTextBuffer& buffer, TEXTPOS position);

private:
    class CSubject;

    // The match starting in [low, high] on the subject's first line, the leftmost or the
    // rightmost; whole-word misses are passed over.
    bool SearchSubject(const CSubject& subject, int low, int high, bool backwards,
                       std::vector<REGEXP_GROUP>& groups) const;
    bool IsWholeWord(std::string_view text, const REGEXP_GROUP& match) const;
    bool SearchLine(const CSwiftTextBuffer& buffer, int line, int low, int high,
                    const TEXT_SPAN& span, bool backwards, TEXT_MATCH& match) const;

    std::string m_text;
    unsigned m_flags = 0;
    CTextRegExp m_pattern;
};
