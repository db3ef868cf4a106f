// What a folder comparison knows of one pair: how far it got, the overall result, which
// methods ran and which found a difference, how times, sizes and versions relate, and why a
// side could not be read.
#pragma once

#include "CompareResult.h"

#include <cstdint>
#include <string>

// Bit of the evaluated methods: the children have been compared. Bit of the differing
// methods: a direct file child differs (or could not be read).
constexpr uint32_t FCM_CHILDREN = 0x10000;

// A plain value: copied whole, so a comparison builds the new state aside and commits it in
// one assignment (a stopped run never leaves a pair half-updated).
class CFolderCompareItemState {
public:
    virtual ~CFolderCompareItemState() = default;
    CFolderCompareItemState() = default;
    CFolderCompareItemState(const CFolderCompareItemState&) = default;
    CFolderCompareItemState& operator=(const CFolderCompareItemState&) = default;
    bool operator==(const CFolderCompareItemState&) const = default;

    virtual bool IsUnknown() const { return result == RESULT_UNKNOWN; }
    virtual bool IsSame() const { return result == RESULT_SAME; }
    virtual bool IsIdentical() const { return result == RESULT_IDENTICAL; }
    virtual bool IsDifferent() const { return IsDifferentResult(result); }
    // A content method could not read a side, or a folder could not be listed: never
    // identical, reported with the reason.
    bool IsUnreadable() const { return !unreadableReason.empty(); }
    bool IsCompared() const { return phase == PHASE_COMPARED; }
    // Whether everything at and below this pair has been compared: a folder pair whose
    // subfolders have not all been listed and compared yet rests on its direct files alone.
    bool IsFullyCompared() const { return uncomparedFolders == 0; }
    // The state name of the result ("Identical", "Different", ...).
    const char* GetStateText() const { return ::GetStateText(phase, result); }

    int phase = PHASE_NOT_COMPARED;
    int result = RESULT_UNKNOWN;
    uint32_t evaluatedMethods = 0; // FCM_* bits, FCM_CHILDREN
    uint32_t differingMethods = 0; // FCM_* bits, FCM_CHILDREN
    int timeRelation = RESULT_UNKNOWN;
    int sizeRelation = RESULT_UNKNOWN;
    int versionRelation = RESULT_UNKNOWN;
    // Direct file children that differ or could not be read; -1 until counted.
    int differentFiles = -1;
    // Why a side could not be read: a content method's failure for a file pair, the failed
    // listing of its own folder for a folder pair.
    std::string unreadableReason;
    // Folders at or below a folder pair whose listing failed (not excluded ones).
    int unlistedFolders = 0;
    // Folder pairs at or below a folder pair whose children have not been compared yet (not
    // excluded ones): a folder not expanded, or one a stopped run never reached.
    int uncomparedFolders = 0;
};
