// A progress sink that a task on a worker reports to and a timer on the user-interface thread
// reads: the worker only leaves its values here, so it never waits for the window.
#pragma once

#include "platform/Progress.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

// The Set calls come from the task's thread, the rest from the reader's.
class CPolledProgress : public CProcessCallback2 {
public:
    void Begin() override {}
    void End() override {}
    void SetRange(uint64_t total) override;
    void SetPosition(uint64_t done) override { m_position = done; }
    void SetText(const std::string& text) override;

    // Forgets the last task's values.
    void Reset();
    bool HasRange() const { return m_rangeSet; }
    // The position as a part of the range counted in `steps`; all of them for an empty range.
    int Steps(int steps) const;
    // The text once after each change.
    std::optional<std::string> TakeText();

private:
    std::atomic<bool> m_rangeSet{false};
    std::atomic<uint64_t> m_range{0};
    std::atomic<uint64_t> m_position{0};
    std::mutex m_textMutex;
    std::string m_text;         // guarded by m_textMutex
    bool m_textChanged = false; // guarded by m_textMutex
};
