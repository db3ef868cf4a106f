// The tests of the folder comparison methods — time, attributes, type, size, version, CRC-32,
// binary and text content — applied to one pair of tree nodes, recording relations, evaluated
// and differing methods in the pair's state.
#pragma once

#include "FolderCompareContext.h"
#include "FolderCompareItemState.h"

#include <cstdint>

class CFolderItem;

// Each method clears its own differing bit, sets it when it finds a difference and sets its
// evaluated bit (the binary method leaves it clear when two stated sizes already differ; a
// size of 0 may be unstated, as in /proc, and such a file is read). A side
// that a content method cannot read marks the state unreadable with the reason instead of
// passing as equal. Special files (FIFOs, devices, sockets) are never opened: two of them
// have equal contents, a special file and a regular file differ.
class CFolderCompareMethods {
public:
    // Runs the session's methods in their fixed order: time and attributes for any pair,
    // the others for file pairs only. 0, or TASK_STOPPED when the stop flag was raised while
    // contents were read (the state is then half-done and must be dropped).
    static int Apply(CFolderCompareItemState& state, CFolderItem& left, CFolderItem& right,
                     const FOLDER_COMPARE_CONTEXT& context);
    // One content method (FCM_BINARY, FCM_TEXT or FCM_CRC32) whatever the session says;
    // -1 for any other method, else as Apply.
    static int ApplyContentMethod(uint32_t method, CFolderCompareItemState& state,
                                  CFolderItem& left, CFolderItem& right,
                                  const FOLDER_COMPARE_CONTEXT& context);

    static void CompareTime(CFolderCompareItemState& state, const CFolderItem& left,
                            const CFolderItem& right, int smallTimeToIgnore);
    static void CompareAttributes(CFolderCompareItemState& state, const CFolderItem& left,
                                  const CFolderItem& right);
    static void CompareType(CFolderCompareItemState& state, CFolderItem& left, CFolderItem& right);
    static void CompareSize(CFolderCompareItemState& state, const CFolderItem& left,
                            const CFolderItem& right);
    static void CompareVersion(CFolderCompareItemState& state, CFolderItem& left,
                               CFolderItem& right);
    static void CompareCrc(CFolderCompareItemState& state, CFolderItem& left, CFolderItem& right,
                           const FOLDER_COMPARE_CONTEXT& context);
    static int CompareBinary(CFolderCompareItemState& state, const CFolderItem& left,
                             const CFolderItem& right, const FOLDER_COMPARE_CONTEXT& context);
    static int CompareText(CFolderCompareItemState& state, CFolderItem& left, CFolderItem& right,
                           const FOLDER_COMPARE_CONTEXT& context);

    // The relation of two values: equal, left greater or right greater.
    template <typename T> static int Relation(T left, T right)
    {
        return left == right  ? RESULT_IDENTICAL
               : left > right ? RESULT_LEFT_GREATER
                              : RESULT_RIGHT_GREATER;
    }
};
