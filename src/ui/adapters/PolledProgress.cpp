/*
 * Holds the worker's position and range in atomics and its text under a mutex, so the polling
 * thread reads them while the worker holds the lock only for a text copy.
 */
#include "ui/adapters/PolledProgress.h"

#include <algorithm>

void CPolledProgress::SetRange(uint64_t total)
{
    m_position = 0;
    m_range = total;
    m_rangeSet = true;
}

void CPolledProgress::SetText(const std::string& text)
{
    std::lock_guard lock(m_textMutex);
    m_text = text;
    m_textChanged = true;
}

void CPolledProgress::Reset()
{
    m_rangeSet = false;
    m_range = 0;
    m_position = 0;
    std::lock_guard lock(m_textMutex);
    m_text.clear();
    m_textChanged = false;
}

int CPolledProgress::Steps(int steps) const
{
    const uint64_t range = m_range;
    if (range == 0)
        return steps;
    // The position is capped at the range and multiplied before dividing. For example, position 30
    // of range 120 in 1000 steps gives 30 * 1000 / 120 = 250.
    return static_cast<int>(std::min<uint64_t>(m_position, range) * steps / range);
}

std::optional<std::string> CPolledProgress::TakeText()
{
    std::lock_guard lock(m_textMutex);
    // With no change since the last take nothing is returned, so the reader does not resend the
    // same text.
    if (!m_textChanged)
        return std::nullopt;
    m_textChanged = false;
    return m_text;
}
