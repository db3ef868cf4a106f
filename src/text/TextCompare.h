// The line difference engine: finds which lines of two texts correspond under the comparison
// rules and reports the differing line ranges as hunks, in ascending order.
#pragma once

#include "CompareText.h"
#include "TextHunk.h"
#include "store/session/LineFilter.h"

#include "platform/Progress.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

// One object per comparison run; set the options, then call CompareTexts. The engine is a
// longest-common-subsequence comparison of lines (Myers 1986 with the usual heuristics for
// large inputs), preceded by setting aside the identical ends and hashing lines into
// classes, and followed by shifting change boundaries. Every constant in it decides which of
// several equally short scripts is reported. Not thread-safe; separate runs may use separate
// objects concurrently.
class CTextCompare {
public:
    using HunkSink = std::function<void(const TEXT_HUNK&)>;

    // Fills the options from a rule word (TCR_ flags) and a line filter, which is used only
    // with TCR_IGNORE_LINES_MATCHING_FILTER and when not empty.
    void SetOptionsFromRules(uint32_t rules, std::string_view lineFilter, int tabSize);

    // Passes each hunk to the sink in ascending line order. Identical texts give no hunks.
    // Returns 0, or TASK_STOPPED (and no hunk) when m_stop was set during the search; the
    // engine does not fail on any input.
    int CompareTexts(const CCompareText& left, const CCompareText& right,
                     const HunkSink& sink) const;
    // Convenience: the hunks as a list.
    std::vector<TEXT_HUNK> CompareTexts(const CCompareText& left, const CCompareText& right) const;

    // Options, in the order the comparison has them. `m_minimal` turns off the heuristics and
    // the discarding of confusing lines; `m_lineFilter` is owned.
    bool m_minimal = false;
    bool m_ignoreBlankLines = false;
    std::unique_ptr<CLineFilter> m_lineFilter;
    bool m_heuristic = true;
    int m_whitespaceMode = 0;
    bool m_ignoreCase = false;
    int m_tabSize = 4;
    // Identical lines at each end kept in the search (at most this many), so that boundary
    // shifting and the confusing-line counts see them; the three-way merge's two comparisons
    // keep 100, as its peers do.
    int m_horizonLines = 0;
    // Set by another thread to stop the search; may be null.
    const std::atomic<bool>* m_stop = nullptr;

private:
    bool IsIgnorableLine(std::string_view line) const;
    int ClassifyHunk(const TEXT_HUNK& hunk, const CCompareText& left,
                     const CCompareText& right) const;
};
