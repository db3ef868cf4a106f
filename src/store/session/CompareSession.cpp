/*
 * Implements the base compare session: a title built from both sides' names, copying and swapping
 * the sides, and two equality tests. IsSamePair looks only at the type and paths. Compare also
 * needs equal side flags and rejects sessions that have no path on either side. Subclasses extend
 * Compare and CopyFrom with their own settings. ReadObjectInfo refreshes one side's attributes,
 * size and time from the file system.
 */
#include "CompareSession.h"

#include "platform/FileSystem.h"
#include "platform/PathCompare.h"

#include <utility>

namespace {

// An empty path gives "Untitled" even with fullPath; otherwise the result is the whole path, or
// its last component when fullPath is false.
std::string SideName(const std::string& path, bool fullPath)
{
    if (path.empty())
        return "Untitled";
    if (fullPath)
        return path;
    // The root folder has no last component and is named by its path.
    std::string name = GetPathName(path);
    return name.empty() ? path : name;
}

// Sides match only when both flags and path match; attributes, size and times are ignored.
bool IsSameObject(const SESSION_OBJECT& a, const SESSION_OBJECT& b)
{
    return a.flags == b.flags && IsSamePath(a.path, b.path);
}

} // namespace

int SESSION_OBJECT::ReadObjectInfo()
{
    // The fields are cleared first, so a failed lookup leaves all three at 0 rather than keeping
    // stale values.
    attributes = 0;
    size = 0;
    lastWriteTime = 0;
    FINDDATA data;
    if (path.empty() || !GetFindData(path, data))
        return -1;
    attributes = data.attributes;
    // A folder reports size 0 whatever the find data holds.
    size = data.attributes & FILE_ATTRIBUTE_DIRECTORY ? 0 : data.size;
    lastWriteTime = static_cast<int64_t>(FileTimeToTime(data.lastWriteTime));
    return 0;
}

std::string CCompareSession::GetTitle(bool fullPaths) const
{
    return SideName(objects[0].path, fullPaths) + " : " + SideName(objects[1].path, fullPaths);
}

void CCompareSession::CopyFrom(const CCompareSession& other)
{
    // Only the two sides are copied; type, lastCompareTime and opened stay as they were.
    objects[0] = other.objects[0];
    objects[1] = other.objects[1];
}

void CCompareSession::SwapSides()
{
    std::swap(objects[0], objects[1]);
}

// Example: left A, right B against left B, right A gives 1, or 0 with eitherOrder; differing types
// give 1 before any path is looked at.
int CCompareSession::IsSamePair(const CCompareSession& other, bool eitherOrder) const
{
    if (type != other.type)
        return 1;
    const std::string& left = objects[0].path;
    const std::string& right = objects[1].path;
    if (IsSamePath(left, other.objects[0].path) && IsSamePath(right, other.objects[1].path))
        return 0;
    if (eitherOrder && IsSamePath(left, other.objects[1].path) &&
        IsSamePath(right, other.objects[0].path))
        return 0;
    return 1;
}

int CCompareSession::Compare(const CCompareSession& other) const
{
    if (type != other.type)
        return 1;
    // This returns -1 as soon as either session has neither path, so two empty sessions never
    // compare equal.
    if ((!HasPath(0) && !HasPath(1)) || (!other.HasPath(0) && !other.HasPath(1)))
        return -1;
    return IsSameObject(objects[0], other.objects[0]) && IsSameObject(objects[1], other.objects[1])
               ? 0
               : 1;
}

std::string CCompareSession::GetCommandLine(bool, bool) const
{
    return std::string();
}
