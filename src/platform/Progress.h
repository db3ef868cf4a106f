// The one shape of long work: the caller hands in a progress sink and a stop flag and keeps
// the choice of thread. A status bar or a progress dialog implements the sink; the operation
// reports its counts and current item through CProgress and checks the flag between items.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// Receives the reports of one long task, in the order Begin, any number of SetRange,
// SetPosition and SetText, End. Called on the task's thread.
class CProcessCallback2 {
public:
    virtual ~CProcessCallback2() = default;
    virtual void Begin() = 0;
    virtual void End() = 0;
    // The task's size in its own units (items, bytes); the position goes back to 0.
    virtual void SetRange(uint64_t total) = 0;
    virtual void SetPosition(uint64_t done) = 0;
    // The current item or step, as the user should read it.
    virtual void SetText(const std::string& text) = 0;
};

// What a stopped operation returns in place of 0 (done) or -1 (failed).
constexpr int TASK_STOPPED = -2;

// The sink and the stop flag of one run, both optional; cheap to copy and pass down.
class CProgress {
public:
    CProgress() = default;
    CProgress(CProcessCallback2* sink, const std::atomic<bool>* stop) : m_sink(sink), m_stop(stop) {}

    bool StopRequested() const { return m_stop && m_stop->load(std::memory_order_relaxed); }
    void Begin() const { if (m_sink) m_sink->Begin(); }
    void End() const { if (m_sink) m_sink->End(); }
    void SetRange(uint64_t total) const { if (m_sink) m_sink->SetRange(total); }
    void SetPosition(uint64_t done) const { if (m_sink) m_sink->SetPosition(done); }
    void SetText(const std::string& text) const { if (m_sink) m_sink->SetText(text); }

    const std::atomic<bool>* StopFlag() const { return m_stop; }

private:
    CProcessCallback2* m_sink = nullptr;
    const std::atomic<bool>* m_stop = nullptr;
};
