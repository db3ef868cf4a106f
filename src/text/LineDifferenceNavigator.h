// Stepping through inline differences: the next and previous line difference commands, which
// go on across the lines marked different, and the select line difference command, which
// stays on the cursor line unless the full-text setting lets it go on.
#pragma once

#include "StringCompare.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CGhostTextEditBuffer;

// An inline difference found on an apparent line; the views select its range on each side.
struct LINE_DIFFERENCE {
    int line;
    STRINGDIFFERENCE difference;
};

// Keeps where the last step ended: a step from that same line in the same direction goes on
// from there, any other starts afresh on the cursor line. The buffers must outlive it.
class CLineDifferenceNavigator {
public:
    // The inline differences of an apparent line.
    using LineDifferences = std::function<std::vector<STRINGDIFFERENCE>(int line)>;

    static constexpr const char* kNoNextMessage = "No next line difference";
    static constexpr const char* kNoPreviousMessage = "No previous line difference";

    CLineDifferenceNavigator(const CGhostTextEditBuffer& left, const CGhostTextEditBuffer& right,
                             LineDifferences differences);

    // The differences as the comparison shows them: both lines with their terminators, the
    // rule word, and the "WordBreak", "CustomWordBreak" and "DetailLevel" settings.
    static LineDifferences ForBuffers(const CGhostTextEditBuffer& left,
                                      const CGhostTextEditBuffer& right, uint32_t rules,
                                      int wordBreak, std::string customBreaks, int detailLevel);

    // Next (forward) or previous line difference; nothing when none is left (the status bar
    // then shows kNoNextMessage or kNoPreviousMessage).
    std::optional<LINE_DIFFERENCE> Step(int cursorLine, bool forward);
    // Select line difference: the cursor line's next one, starting again at its first after
    // its last; with fullTextSearch it goes on to the following marked lines instead.
    // Nothing for a line without inline differences (unless fullTextSearch).
    std::optional<LINE_DIFFERENCE> Select(int cursorLine, bool forward, bool fullTextSearch);

    // A line marked different on either side.
    bool IsMarked(int line) const;

private:
    int LineCount() const;
    bool IsContinuing(int cursorLine, bool forward) const;
    std::optional<LINE_DIFFERENCE> Found(int line, const std::vector<STRINGDIFFERENCE>& found,
                                         int index, bool forward);
    std::optional<LINE_DIFFERENCE> SearchFrom(int line, bool forward);

    const CGhostTextEditBuffer& m_left;
    const CGhostTextEditBuffer& m_right;
    LineDifferences m_differences;
    int m_line = -1;
    int m_index = -1;
    bool m_forward = true;
};
