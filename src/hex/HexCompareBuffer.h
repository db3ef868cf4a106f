// The result holder of a hex comparison: the phase and verdict of the last pass, the two side
// buffers, and the classification of each byte offset for display.
#pragma once

#include "HexCompare.h"

#include "folder/CompareResult.h"

#include <atomic>
#include <cstdint>

class CHexCompareSession;
class CSwiftHexEditBuffer;

// Byte status of one offset: both sides have an equal byte (RESULT_IDENTICAL), both have a
// byte and they differ (RESULT_DIFFERENT), only the left has one (RESULT_LEFT_ONLY), only the
// right has one, or neither (RESULT_RIGHT_ONLY).
//
// The phase and the result are written by the worker's pass and read by the user-interface
// thread; the result keeps the last finished pass's value while a new pass runs. The session
// and the side buffers belong to the document.
class CHexCompareBuffer {
public:
    // How the panes print: the left alone, the right alone, or both halves on each page.
    enum class PrintLayout { Left = 1, Right = 2, Both = 3 };
    // The gap between the two printed halves, in hundredths of a millimetre.
    static constexpr int PRINT_GAP = 50;

    CHexCompareBuffer() = default;
    virtual ~CHexCompareBuffer() = default;
    CHexCompareBuffer(const CHexCompareBuffer&) = delete;
    CHexCompareBuffer& operator=(const CHexCompareBuffer&) = delete;

    bool IsIdentical() const;
    bool IsDifferent() const;
    void SetState(int phase) { m_phase = phase; }
    int GetState() const { return m_phase; }
    int GetResult() const { return m_result; }
    // The side's OBJ_READ_ONLY flag in the session; false without a session.
    bool IsSideReadOnly(int side) const;
    CSwiftHexEditBuffer* GetSideBuffer(int side) const { return m_sides[side]; }
    void SetSideBuffers(CSwiftHexEditBuffer* left, CSwiftHexEditBuffer* right);
    void SetSession(CHexCompareSession* session) { m_session = session; }
    // One pass: comparing, then the result, then compared; 1. A pass stopped through
    // `progress` stores nothing and answers TASK_STOPPED: the phase stays comparing and the
    // result that of the last finished pass, for the pass that replaces it.
    int RunPass(const CProgress& progress);
    int ByteStatus(uint64_t offset) const;

    PrintLayout printLayout = PrintLayout::Both;

private:
    std::atomic<int> m_phase{PHASE_NOT_COMPARED};
    std::atomic<int> m_result{RESULT_UNKNOWN};
    CHexCompareSession* m_session = nullptr;
    CSwiftHexEditBuffer* m_sides[2] = {nullptr, nullptr};
    CHexCompare m_compare;
};
