// What the filters of a folder comparison exclude: the name, time, size, attribute and type
// tests of the file filters and the name and attribute tests of the folder filters, applied
// to a file record (a tree node or a comparison item side) or to a directory entry as a
// listing gives it.
#pragma once

#include "store/session/ComboFilters.h"
#include "FileInfoEx.h"
#include "platform/FileSystem.h"

#include <string_view>

// Whether the name test excludes `name` (the last path component): a name is included when
// the include list is empty, is "*", or has a matching pattern, and an included name is
// excluded by any matching exclude pattern.
bool IsNameExcluded(const CNameFilter& filter, std::string_view name);

// File filters pass every folder, folder filters every file. The file's type is taken as
// the record has it (-1, unknown, is excluded by any type mask): callers read the types first
// when a type filter is set. On a directory entry the type test is not made.
bool IsExcluded(const CFileFilters& filters, const CFileInfoEx& file);
bool IsEntryExcluded(const CFileFilters& filters, const FINDDATA& entry);
bool IsExcluded(const CFolderFilters& filters, const CFileInfoEx& folder);
bool IsEntryExcluded(const CFolderFilters& filters, const FINDDATA& entry);
// A folder goes to the folder filters, anything else to the file filters.
bool IsExcluded(const CComboFilters& filters, const CFileInfoEx& item);
bool IsEntryExcluded(const CComboFilters& filters, const FINDDATA& entry);
