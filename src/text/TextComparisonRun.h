// One pass of the line difference engine over the two sides of a text comparison: their real
// lines prepared under the rules, then the engine's hunks. It is made from the side buffers
// on the buffers' thread, may run on any thread, and CTextComparison applies what it found.
#pragma once

#include "TextHunk.h"
#include "TextSyntax.h"
#include "platform/Progress.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CCompareText;
class CTextCompareObjectBuffer;

// Where a run reads the lines: the buffers themselves, or a copy of them that it owns.
enum class RunLines {
    // Nothing is copied, so the run must go on the buffers' thread before they change.
    InPlace,
    // The texts of the real lines are copied, a share at a time, on the buffers' thread: the
    // run may then go on another thread while the buffers are edited, realigned, reloaded or
    // deleted.
    Copied,
};

// Copied (on the buffers' thread), then run once, by one thread at a time; Stop may be called
// from any thread. Lines in the hunks are the sides' real lines (filler lines left out). A run
// remembers which buffers it was made from and their change counts, so a result for text that
// has changed since is known as such.
class CTextComparisonRun {
public:
    CTextComparisonRun(CTextCompareObjectBuffer& left, CTextCompareObjectBuffer& right,
                       uint32_t rules, std::string lineFilter, RunLines lines);
    CTextComparisonRun(const CTextComparisonRun&) = delete;
    CTextComparisonRun& operator=(const CTextComparisonRun&) = delete;

    // Copies up to `lines` more lines of the buffers, which must be as they were when the run
    // was made (BuffersChanged false); true once the copy is whole. A copy of millions of
    // lines goes a share per turn of the event loop, so that the window stays live meanwhile.
    bool CopyLines(int lines);
    bool IsCopied() const;
    // The buffers it was made from have changed since; they must still exist, so only ask
    // while the run was not stopped by its owner.
    bool BuffersChanged() const;

    // Prepares both copied texts and compares them: 0, or TASK_STOPPED when the progress's stop
    // flag was raised (then there are no hunks). Reports the prepared lines of both sides as its
    // progress. A run on another thread is given StopFlag() in its progress, so that Stop
    // reaches it.
    int Run(const CProgress& progress);
    std::atomic<bool>& StopFlag() { return m_stop; }
    void Stop() { m_stop = true; }
    bool IsStopRequested() const { return m_stop; }
    // What Run answered; TASK_STOPPED before it has run.
    int GetStatus() const { return m_status; }

    // Whether the run was made from these buffers and neither has changed since.
    bool IsFor(const CTextCompareObjectBuffer& left, const CTextCompareObjectBuffer& right) const;
    const std::vector<TEXT_HUNK>& GetHunks() const { return m_hunks; }
    // Of the compared texts: their lines, and whether the last lacked its newline.
    int GetLineCount(int side) const { return m_sides[side].lineCount; }
    bool LacksNewline(int side) const { return m_sides[side].noNewline; }
    // A run with copied lines also parses each side by its syntax, so that the side's view
    // need not: the parser state after each real line, by this syntax; none without one.
    const std::vector<unsigned>& GetParserStates(int side) const { return m_sides[side].states; }
    CTextSyntax* GetSyntax(int side) const { return m_sides[side].syntax.get(); }

private:
    struct SIDE {
        CTextCompareObjectBuffer* buffer;
        uint64_t changeCount;
        std::shared_ptr<CTextSyntax> syntax;
        // The copy: the real lines' texts without terminators, the views pointing into `text`.
        std::unique_ptr<char[]> text{};
        std::vector<std::string_view> lines{};
        char* next = nullptr; // where the next line's text goes
        int copiedTo = 0;     // the buffer lines before this one are copied
        bool copied = false;
        int lineCount = 0;
        bool noNewline = false;
        std::vector<unsigned> states{};
    };
    static int CopySideLines(SIDE& side, int lines);
    CCompareText Prepare(const SIDE& side) const;
    static void ParseStates(SIDE& side, const CProgress& progress);

    SIDE m_sides[2];
    RunLines m_source;
    uint32_t m_rules;
    std::string m_lineFilter;
    int m_tabSize;
    std::atomic<bool> m_stop{false};
    int m_status = TASK_STOPPED;
    std::vector<TEXT_HUNK> m_hunks;
};
