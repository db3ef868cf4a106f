// Replacing matches in an edit buffer: the current match, or every match in one pass (Replace
// All). Each replacement is an undo group of its own.
#pragma once

#include "TextReplacement.h"
#include "TextSearcher.h"

#include <string>

class CSwiftTextEditBuffer;
class CTextBufferObserver;

class CTextReplacer {
public:
    // The action code passed with every replacement.
    static constexpr int kReplaceAction = 8;

    // Edits are made on behalf of source (the view that asked, may be null).
    CTextReplacer(CSwiftTextEditBuffer& buffer, CTextBufferObserver* source)
        : m_buffer(buffer), m_source(source)
    {
    }

    // Puts the expansion in place of the match; 0 with the position after the inserted text,
    // or -1 with nothing changed: error says why when the expansion failed, and is empty when
    // the buffer refused the edit. A line feed in the expansion becomes the buffer's line
    // terminator.
    int Replace(const CTextReplacement& replacement, const TEXT_MATCH& match, TEXTPOS& end,
                std::string& error);
    // Replaces every match of the searcher from `from` to the end of the span, then, with
    // wrap, from the span's start back to `from`, in one pass: the search goes on after each
    // inserted text (a character further after an empty match) and never beyond where it
    // began, so a replacement that holds a match ("a" by "aa") is not replaced again.
    // count receives the replacements made; -1 when one failed (error says why), and the
    // pass stops there with the earlier replacements kept.
    int ReplaceAll(const CTextSearcher& searcher, const CTextReplacement& replacement, TEXTPOS from,
                   const TEXT_SPAN& span, bool wrap, int& count, std::string& error);

    // A position kept as its distance from the buffer's end, which edits before it leave
    // unchanged: how the end of a selection being worked on follows the replacements.
    struct END_DISTANCE {
        int lines = 0;
        int chars = 0;
    };
    END_DISTANCE DistanceFromEnd(TEXTPOS position) const;
    TEXTPOS PositionOf(END_DISTANCE distance) const;
    // The position one character after position (the next line's start at a line's end), where
    // a search goes on after an empty match.
    TEXTPOS StepPast(TEXTPOS position) const;

private:
    // Replaces the matches that start in [from, before) and end by `before` when
    // endsBeforeLimit; the span's end follows the edits.
    int ReplaceRun(const CTextSearcher& searcher, const CTextReplacement& replacement, TEXTPOS from,
                   END_DISTANCE before, TEXT_SPAN span, END_DISTANCE spanEnd, int& count,
                   std::string& error);

    CSwiftTextEditBuffer& m_buffer;
    CTextBufferObserver* m_source;
};
