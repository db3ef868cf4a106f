#include "ProgressRelay.h"

void CProgressRelay::SetTarget(CProcessCallback2* target)
{
    std::lock_guard lock(m_mutex);
    m_target = target;
}

template <class Call> void CProgressRelay::Relay(Call call)
{
    // The target is called under the lock, so it cannot be taken away while it is in use.
    std::lock_guard lock(m_mutex);
    if (m_target)
        call(*m_target);
}

void CProgressRelay::Begin()
{
    Relay([](CProcessCallback2& target) { target.Begin(); });
}

void CProgressRelay::End()
{
    Relay([](CProcessCallback2& target) { target.End(); });
}

void CProgressRelay::SetRange(uint64_t total)
{
    Relay([total](CProcessCallback2& target) { target.SetRange(total); });
}

void CProgressRelay::SetPosition(uint64_t done)
{
    Relay([done](CProcessCallback2& target) { target.SetPosition(done); });
}

void CProgressRelay::SetText(const std::string& text)
{
    Relay([&text](CProcessCallback2& target) { target.SetText(text); });
}
