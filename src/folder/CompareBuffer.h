// The result holder of a comparison document: how far the comparison is (comparing or done)
// and its overall result code. Each kind of comparison (folder, text, hex) derives its own.
#pragma once

#include "CompareResult.h"

// Phase and result may be read from another thread while a run on a worker is in progress:
// both are plain ints written only by the run and read for status texts.
class CCompareBuffer {
public:
    virtual ~CCompareBuffer() = default;

    void SetPhase(int newPhase) { m_phase = newPhase; }
    int GetPhase() const { return m_phase; }
    void SetResult(int newResult) { m_result = newResult; }
    int GetResult() const { return m_result; }
    bool IsIdenticalOrSame() const
    {
        return m_result == RESULT_IDENTICAL || m_result == RESULT_SAME;
    }
    bool IsDifferent() const { return IsDifferentResult(m_result); }
    // "Comparing", "Identical", "Different", ...
    const char* GetStateText() const { return ::GetStateText(m_phase, m_result); }

protected:
    int m_phase = PHASE_NOT_COMPARED;
    int m_result = RESULT_UNKNOWN;
};
