// What the text comparison window shows and edits: the two side buffers, the comparison of
// them with its difference sections, loading both sides of a session and saving one side.
#pragma once

#include "platform/Prompt.h"
#include "text/TextCompareObjectBuffer.h"
#include "text/TextComparison.h"

#include <functional>
#include <string>

class CTextCompareSession;

// UI thread only. Merges and recomparisons are bracketed by the hooks, so that the window
// can keep its panes' positions across the realignment.
class CTextCompareOwner : private ITextMergeObserver {
public:
    explicit CTextCompareOwner(IPrompt* prompt);
    CTextCompareOwner(const CTextCompareOwner&) = delete;
    CTextCompareOwner& operator=(const CTextCompareOwner&) = delete;

    // Loads the sides that have a path (a side without one is an empty text) and compares
    // them. 0, or -1 when a side could not be read (told through the prompt).
    int Open(const CTextCompareSession& session);
    // Compares the buffers again after edits.
    void Recompare();
    // Writes a side to its path, or to `path`, which then becomes the side's path; false when
    // it could not be written (told).
    bool SaveSide(int side);
    bool SaveSideAs(int side, const std::string& path);

    CTextCompareObjectBuffer& Buffer(int side) { return m_buffers[side]; }
    const CTextCompareObjectBuffer& Buffer(int side) const { return m_buffers[side]; }
    CTextDiffSectionList& Sections() { return m_comparison.Sections(); }
    const std::string& Path(int side) const { return m_paths[side]; }
    bool IsReadOnly(int side) const { return m_readOnly[side]; }
    bool IsCompared() const { return m_compared; }
    TextVerdict GetVerdict() const { return m_comparison.GetVerdict(); }
    uint32_t Rules() const { return m_rules; }

    // Called before and after every realignment of the buffers.
    std::function<void()> beforeRealign;
    std::function<void()> afterRealign;

private:
    void OnMerged() override { Recompare(); }

    IPrompt* m_prompt;
    CTextCompareObjectBuffer m_buffers[2];
    CTextComparison m_comparison{m_buffers[0], m_buffers[1], TextComparisonUse::Document};
    std::string m_paths[2];
    bool m_readOnly[2] = {false, false};
    bool m_compared = false;
    uint32_t m_rules = 0;
};
