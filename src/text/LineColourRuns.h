// The runs of lines of one colour down one side of a comparison, as the map bar draws them.
// The runs follow the buffer's announced changes: lines that come and go move the runs, and
// only the lines a change touched are read again, so an Enter in a long text does not walk
// all its lines.
#pragma once

#include <climits>
#include <cstdint>
#include <vector>

class CSwiftTextBuffer;
class CUpdateContext;

// Lines are 0-based. The runs cover the buffer's lines from line 0, each from its first line
// up to the next run's; neighbouring runs differ in their flags. Not thread-safe: the UI
// thread owns it, as it owns the buffer.
class CLineColourRuns {
public:
    struct RUN {
        int firstLine = 0;
        uint32_t flags = 0; // the line flags in the mask
        bool operator==(const RUN&) const = default;
    };

    // The flags that decide a line's colour.
    explicit CLineColourRuns(uint32_t mask) : m_mask(mask) {}

    // Takes note of a change the buffer announced (context, hint and line as observers hear
    // them), after which it holds `lineCount` lines. A change without a place (a reset, lines
    // added or removed without their range) has the runs taken afresh at the next Refresh.
    void Follow(const CUpdateContext* context, unsigned hint, int line, int lineCount);
    // Forgets the runs: the next Refresh takes them afresh from every line.
    void Invalidate() { m_built = false; }
    // Reads the lines changed since the last call again, or every line when the runs were
    // forgotten or the changes are spread too wide; true when the runs changed.
    bool Refresh(const CSwiftTextBuffer& buffer);
    const std::vector<RUN>& Runs() const { return m_runs; }

private:
    void Build(const CSwiftTextBuffer& buffer);
    // `count` lines came after `line`, which changed: the runs after it move down.
    void LinesInserted(int line, int count);
    // The lines after `line` up to `lastRemoved` went, and `line` changed: runs that started
    // among them start after `line`, and the later runs move up.
    void LinesRemoved(int line, int lastRemoved);
    void MarkChanged(int first, int last);
    // The runs of the changed lines taken from the buffer and set in place of the old ones.
    void ReadChanged(const CSwiftTextBuffer& buffer);

    uint32_t m_mask;
    std::vector<RUN> m_runs;
    bool m_built = false;
    int m_lineCount = 0;  // the buffer's lines as last heard of
    bool m_moved = false; // lines came or went since the last Refresh
    int m_changedFirst = INT_MAX;
    int m_changedLast = -1; // inclusive; none while below m_changedFirst
};
