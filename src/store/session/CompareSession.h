// A compare session: the small value record that says what to compare and how. Every
// comparison starts from one; documents and the history keep their own copies.
#pragma once

#include "SessionFlags.h"

#include <cstdint>
#include <string>

// One side of a session. Attributes, size and time describe the file as ReadObjectInfo last
// saw it; all 0 until then.
struct SESSION_OBJECT {
    uint32_t flags = 0;
    std::string path; // empty: the side has not been chosen yet
    uint32_t attributes = 0;
    uint64_t size = 0;         // 0 for a folder
    int64_t lastWriteTime = 0; // seconds since 1970

    // Reads attributes, size and time of the path; 0, or -1 when the path is empty or
    // names nothing that exists (the three fields are then 0).
    int ReadObjectInfo();
};

// Base of the three session kinds; side 0 is the left, 1 the right. Sessions are copied
// with CopyFrom between objects of the same class and never shared.
class CCompareSession {
public:
    CCompareSession() = default;
    virtual ~CCompareSession() = default;

    bool HasPath(int side) const { return !objects[side].path.empty(); }
    // "%s : %s" with each side's name: "Untitled" for an empty path, else the whole path or
    // its last component.
    std::string GetTitle(bool fullPaths) const;
    // Copies both sides with all their fields; subclasses add their settings. The type
    // and the last compare time stay.
    virtual void CopyFrom(const CCompareSession& other);
    void SwapSides();
    // 0 when both sessions have the same type and name the same two paths, 1 otherwise.
    // With `eitherOrder` the pair also matches with its sides swapped: the history sets it
    // to keep one entry per pair of paths, whichever side each path was on.
    int IsSamePair(const CCompareSession& other, bool eitherOrder) const;
    // 0 when both sessions describe the same comparison; 1 when the types, sides or kind
    // settings differ; -1 when either session has both paths empty.
    virtual int Compare(const CCompareSession& other) const;
    // The command line that reproduces the session; empty for the bare base.
    virtual std::string GetCommandLine(bool fullPath, bool abbreviated) const;

    int32_t type = 0;
    SESSION_OBJECT objects[2];
    int64_t lastCompareTime = 0; // seconds since 1970 UTC; 0 = never
    bool opened = false;         // set by a document once its opening succeeded; not copied

protected:
    explicit CCompareSession(int32_t sessionType) : type(sessionType) {}
    CCompareSession(const CCompareSession&) = default;
    CCompareSession& operator=(const CCompareSession&) = default;

    // CopyFrom between two sessions of one class: every member through the defaulted copy, so
    // a member added later is copied too, then the last compare time and the opened mark put
    // back, which CopyFrom keeps.
    template <class Session> static void CopyKeepingRecord(Session& to, const Session& from)
    {
        const int64_t keptCompareTime = to.lastCompareTime;
        const bool keptOpened = to.opened;
        to = from;
        to.lastCompareTime = keptCompareTime;
        to.opened = keptOpened;
    }
};
