// Replacing matches in an edit buffer: the current match, or every match in one pass (Replace
// All). Each replacement is an undo group of its own. Replace All is made of two steps so that
// its search may run on a worker over a copy of the text while the edits stay with the owner.
#pragma once

#include "TextReplacement.h"
#include "TextSearcher.h"

#include <string>
#include <vector>

class CSwiftTextEditBuffer;
class CTextBufferObserver;

// One replacement of a Replace All: the matched range, in the text the search saw, and the
// expanded text to put in its place.
struct TEXT_EDIT {
    TEXTPOS start;
    TEXTPOS end;
    std::string text;
};

// The replacements of one Replace All in the order they are made: first the run from the start
// position to the end of the span, then (from `wrapIndex` on) the run from the span's start
// back to the start position. Within a run the matches follow each other and never overlap;
// every match of the second run ends before the first run's matches begin.
struct REPLACE_PLAN {
    std::vector<TEXT_EDIT> edits;
    size_t wrapIndex = 0;
};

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
    // wrap, from the span's start back to `from`, in one pass: PlanReplaceAll on this buffer,
    // then ApplyPlan. count receives the replacements made; -1 when an expansion failed
    // (error says why, nothing is replaced) or the buffer refused an edit.
    int ReplaceAll(const CTextSearcher& searcher, const CTextReplacement& replacement, TEXTPOS from,
                   const TEXT_SPAN& span, bool wrap, int& count, std::string& error);
    // The matches of one Replace All pass over `text` (the buffer or a copy of it), with their
    // expansions. The search goes on after each match (a character further after an empty
    // one) and never beyond where it began, so a replacement that holds a match ("a" by "aa")
    // is not replaced again, and every match is one of the text as it was. 0; -1 when an
    // expansion failed (error says why); TASK_STOPPED. May run on any thread.
    static int PlanReplaceAll(const CSwiftTextBuffer& text, const CTextSearcher& searcher,
                              const CTextReplacement& replacement, TEXTPOS from,
                              const TEXT_SPAN& span, bool wrap, REPLACE_PLAN& plan,
                              std::string& error, const CProgress& progress = {});
    // Makes the plan's replacements in this buffer, which must hold the text the plan was made
    // from; each is an undo group. 0, or -1 when the buffer refused an edit: count tells how
    // many were made before.
    int ApplyPlan(const REPLACE_PLAN& plan, int& count);

    // A position kept as its distance from the buffer's end, which edits before it leave
    // unchanged: how the end of a selection being worked on follows the replacements.
    struct END_DISTANCE {
        int lines = 0;
        int chars = 0;
    };
    END_DISTANCE DistanceFromEnd(TEXTPOS position) const;
    TEXTPOS PositionOf(END_DISTANCE distance) const;

private:
    // Puts text (a line feed becoming the terminator) in place of [start, end) as one group;
    // end receives the position after it.
    bool ReplaceRange(TEXTPOS start, TEXTPOS& end, const std::string& text);
    // Makes edits [first, last) of a plan, which follow each other in the text.
    bool ApplyRun(const REPLACE_PLAN& plan, size_t first, size_t last, int& count);

    CSwiftTextEditBuffer& m_buffer;
    CTextBufferObserver* m_source;
};
