// The filter tests; the records themselves live with the stored settings.
#include "FilterMatching.h"

#include "WildcardPattern.h"

namespace {

// The part of the file test that entries and records share.
struct FileFacts {
    std::string_view name;
    int64_t lastWrite; // seconds since 1970; the bounds are local midnights in the same count
    uint64_t size;
    uint32_t attributes;
};

// A bound of 0 means that side is unbounded. For example, low 0 and high 100 put 150 outside and
// -5 inside.
bool IsOutside(int64_t value, int64_t low, int64_t high)
{
    return (low != 0 && value < low) || (high != 0 && value > high);
}

// The tests run in order (name, time, size, attributes), and the first one that excludes ends the
// check.
bool IsFileExcluded(const CFileFilters& filters, const FileFacts& file)
{
    if (IsNameExcluded(filters.name, file.name))
        return true;
    if (IsOutside(file.lastWrite, filters.time.earliest, filters.time.latest))
        return true;
    const CSizeFilter& size = filters.size;
    // This is the same rule as IsOutside, written out for the unsigned size. A smallest of 0 sets
    // no lower bound and a largest of 0 sets no upper bound.
    if ((size.smallest != 0 && file.size < size.smallest) ||
        (size.largest != 0 && file.size > size.largest))
        return true;
    // The file is excluded if it has even one attribute bit that is also in the excluded mask.
    return (file.attributes & filters.attributes.excludedAttributes) != 0;
}

bool IsFolderExcluded(const CFolderFilters& filters, std::string_view name, uint32_t attributes)
{
    return IsNameExcluded(filters.name, name) ||
           (attributes & filters.attributes.excludedAttributes) != 0;
}

bool IsDirectory(uint32_t attributes)
{
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace

bool IsNameExcluded(const CNameFilter& filter, std::string_view name)
{
    // An empty or "*" include list passes every name without running the pattern matcher.
    const bool included =
        filter.include.empty() || filter.include == "*" || MatchPatternList(filter.include, name);
    // Exclude patterns only matter for a name that passed the include test; a name that failed it
    // is already excluded.
    return !included || MatchPatternList(filter.exclude, name);
}

bool IsExcluded(const CFileFilters& filters, const CFileInfoEx& file)
{
    if (file.IsFolder())
        return false;
    // The name is kept in a local string because FileFacts holds only a view of it, and the string
    // must outlive the IsFileExcluded call.
    const std::string name = file.GetName();
    if (IsFileExcluded(filters,
                       {name, file.GetLastWriteTime(), file.GetSize(), file.GetAttributes()}))
        return true;
    const uint32_t mask = filters.types.excludedTypes;
    const int type = file.GetFileType();
    // A mask of 0 means there is no type filter. With a mask set, an unknown type (-1) is always
    // excluded; otherwise a type is excluded only when it shares a bit with the mask.
    return mask != 0 && (type == -1 || (static_cast<uint32_t>(type) & mask) != 0);
}

bool IsEntryExcluded(const CFileFilters& filters, const FINDDATA& entry)
{
    // Folder entries pass the file filters. The listing's file time is converted into the same
    // seconds count that the time bounds use.
    return !IsDirectory(entry.attributes) &&
           IsFileExcluded(filters, {entry.name, FileTimeToTime(entry.lastWriteTime), entry.size,
                                    entry.attributes});
}

bool IsExcluded(const CFolderFilters& filters, const CFileInfoEx& folder)
{
    return folder.IsFolder() && IsFolderExcluded(filters, folder.GetName(), folder.GetAttributes());
}

bool IsEntryExcluded(const CFolderFilters& filters, const FINDDATA& entry)
{
    return IsDirectory(entry.attributes) && IsFolderExcluded(filters, entry.name, entry.attributes);
}

bool IsExcluded(const CComboFilters& filters, const CFileInfoEx& item)
{
    return item.IsFolder() ? IsExcluded(filters.folders, item) : IsExcluded(filters.files, item);
}

bool IsEntryExcluded(const CComboFilters& filters, const FINDDATA& entry)
{
    return IsDirectory(entry.attributes) ? IsEntryExcluded(filters.folders, entry)
                                         : IsEntryExcluded(filters.files, entry);
}
