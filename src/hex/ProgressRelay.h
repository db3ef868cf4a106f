// A progress sink that a worker may call at any time and that passes the reports on to a
// target the window may take away: the worker keeps a sink that lives as long as it does,
// while the window's status bar can go first.
#pragma once

#include "platform/Progress.h"

#include <mutex>

class CProgressRelay : public CProcessCallback2 {
public:
    // Later reports go to `target`, or nowhere when it is none.
    void SetTarget(CProcessCallback2* target);

    void Begin() override;
    void End() override;
    void SetRange(uint64_t total) override;
    void SetPosition(uint64_t done) override;
    void SetText(const std::string& text) override;

private:
    template <class Call> void Relay(Call call);

    std::mutex m_mutex;
    CProcessCallback2* m_target = nullptr; // guarded by m_mutex
};
