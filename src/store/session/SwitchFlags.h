// The list items of the command-line switches that carry flag words, each flag with its
// abbreviated and its long spelling, in the order generated command lines write them. The
// command-line parser reads either spelling; the generator picks one.
#pragma once

#include "FilterParts.h"
#include "SessionFlags.h"
#include "platform/FileSystem.h"

#include <cstdint>
#include <span>
#include <string_view>

struct SWITCH_FLAG {
    uint32_t flag;
    std::string_view abbreviated;
    std::string_view full;
};

inline constexpr SWITCH_FLAG kMethodSwitchFlags[] = {
    {FCM_TIME, "time", "time"},
    {FCM_SIZE, "size", "size"},
    {FCM_ATTRIBUTES, "attr", "attributes"},
    {FCM_VERSION, "ver", "version"},
    {FCM_CRC32, "crc", "crc32"},
    {FCM_BINARY, "bin", "binary"},
    {FCM_TEXT, "txt", "text"},
    {FCM_TYPE, "type", "type"},
};

inline constexpr SWITCH_FLAG kRuleSwitchFlags[] = {
    {TCR_IGNORE_ALL_SPACE, "ias", "ignoreallspace"},
    {TCR_IGNORE_SPACE_DIFFERENCES, "isd", "ignorespacedifferences"},
    {TCR_IGNORE_TAB_EXPANSION, "ite", "ignoretabexpansion"},
    {TCR_IGNORE_LEADING_SPACE, "ils", "ignoreleadingspace"},
    {TCR_IGNORE_TRAILING_SPACE, "its", "ignoretrailingspace"},
    {TCR_IGNORE_CASE, "icc", "ignorecase"},
    {TCR_IGNORE_EOLS, "ieol", "ignorelineendings"},
    {TCR_IGNORE_BLANK_LINES, "ibl", "ignoreblanklines"},
    {TCR_IGNORE_COMMENTS, "ic", "ignorecomments"},
    {TCR_IGNORE_LINES_MATCHING_FILTER, "ilmf", "ignorelinesmatchingfilter"},
};

inline constexpr SWITCH_FLAG kOptionSwitchFlags[] = {
    {FCO_AUTO_SCAN_SUBFOLDERS, "asf", "autoscansubfolders"},
};

// Excluded file types as generated. The directory bit is written but not read back: no
// file has that type, so the parser knows only text and binary (with "hex"/"x" for binary).
inline constexpr SWITCH_FLAG kTypeExcludeSwitchFlags[] = {
    {CTypeFilter::FTF_TEXT, "t", "text"},
    {CTypeFilter::FTF_BINARY, "b", "binary"},
    {CTypeFilter::FTF_DIRECTORY, "d", "directory"},
};

// The sides of the read-only switch ("-ro:1|2"), as bits of one word.
inline constexpr uint32_t kLeftSideFlag = 0x1;
inline constexpr uint32_t kRightSideFlag = 0x2;
inline constexpr SWITCH_FLAG kReadOnlySideSwitchFlags[] = {
    {kLeftSideFlag, "1", "1"},
    {kRightSideFlag, "2", "2"},
};

// The letters of excluded attributes ("ae=rash"), in the order generated command lines write
// them; the parser takes them in any order and skips other letters.
struct ATTRIBUTE_LETTER {
    uint32_t attribute;
    char letter;
};
inline constexpr ATTRIBUTE_LETTER kAttributeSwitchLetters[] = {
    {FILE_ATTRIBUTE_READONLY, 'r'},
    {FILE_ATTRIBUTE_ARCHIVE, 'a'},
    {FILE_ATTRIBUTE_SYSTEM, 's'},
    {FILE_ATTRIBUTE_HIDDEN, 'h'},
};
