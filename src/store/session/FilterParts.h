// The parts that file and folder filters are built from: name patterns, a time range, a
// size range, excluded attributes and excluded file types, and the record of a named preset
// pattern list. What they match is decided by the folder comparison's filter matching.
#pragma once

#include <cstdint>
#include <string>

// Two ';'-separated pattern lists; equal when they differ at most in letter case.
bool IsSamePatternList(const std::string& a, const std::string& b);

struct CNameFilter {
    std::string include = "*";
    std::string exclude;
    // Kept, compared and stored with the filter; matching always ignores letter case.
    int32_t matchCase = 0;

    bool operator==(const CNameFilter& other) const;
};

// Bounds of the last write time in seconds of local time; 0 = no bound.
struct CTimeFilter {
    int64_t earliest = 0;
    int64_t latest = 0;

    bool operator==(const CTimeFilter&) const = default;
};

// Bounds of the size in bytes; 0 = no bound.
struct CSizeFilter {
    uint64_t smallest = 0;
    uint64_t largest = 0;

    bool operator==(const CSizeFilter&) const = default;
};

// Attribute bits that exclude an entry: read-only 0x1, hidden 0x2, system 0x4, archive 0x20.
struct CAttributeFilter {
    uint32_t excludedAttributes = 0;

    bool operator==(const CAttributeFilter&) const = default;
};

// File types that exclude a file: FTF_TEXT, FTF_BINARY; FTF_DIRECTORY exists in the stored
// forms only and, since no file has that type, excludes just the files of unknown type.
struct CTypeFilter {
    enum : uint32_t { FTF_TEXT = 0x1, FTF_BINARY = 0x2, FTF_DIRECTORY = 0x4 };
    uint32_t excludedTypes = 0;

    bool operator==(const CTypeFilter&) const = default;
};

// A named pattern list offered in the filter editors ("C++ Files", "*.cpp;*.h").
struct PRESET_FILE_FILTER {
    std::string name;
    std::string patterns;

    bool operator==(const PRESET_FILE_FILTER&) const = default;
};
