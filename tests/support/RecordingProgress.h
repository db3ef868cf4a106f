// A progress sink for tests: records the texts it was given, raises its own stop flag once
// the position reaches a chosen count, and can run a hook on each text (to change the disk
// in the middle of an operation).
#pragma once

#include "platform/Progress.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

class CRecordingProgress : public CProcessCallback2 {
public:
    // `stopAt`: the position at which the stop flag is raised (0: never).
    explicit CRecordingProgress(uint64_t stopAt = 0) : m_stopAt(stopAt) {}

    void Begin() override { ++begun; }
    void End() override { ++ended; }
    void SetRange(uint64_t total) override { range = total; }
    void SetPosition(uint64_t done) override
    {
        position = done;
        if (m_stopAt && done >= m_stopAt)
            stop = true;
    }
    void SetText(const std::string& text) override
    {
        texts.push_back(text);
        if (onText)
            onText(text);
    }

    CProgress Progress() { return CProgress(this, &stop); }

    std::atomic<bool> stop{false};
    std::function<void(const std::string&)> onText;
    std::vector<std::string> texts;
    uint64_t range = 0;
    uint64_t position = 0;
    int begun = 0;
    int ended = 0;

private:
    uint64_t m_stopAt;
};
