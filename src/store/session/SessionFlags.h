// The flag words a compare session carries: the folder comparison methods and options, the
// text comparison rules, and the flags of a session's side. Their meaning belongs to the
// folder comparison run and the line difference engine.
#pragma once

#include <cstdint>

// Session types.
constexpr int32_t ST_FOLDER_COMPARE = 100;
constexpr int32_t ST_TEXT_COMPARE = 120;
constexpr int32_t ST_HEX_COMPARE = 130;

// Flags of one side.
constexpr uint32_t OBJ_READ_ONLY = 0x1;

// Folder comparison methods.
constexpr uint32_t FCM_TYPE = 0x1;
constexpr uint32_t FCM_ATTRIBUTES = 0x2;
constexpr uint32_t FCM_TIME = 0x10;
constexpr uint32_t FCM_SIZE = 0x20;
constexpr uint32_t FCM_VERSION = 0x100;
constexpr uint32_t FCM_BINARY = 0x1000;
constexpr uint32_t FCM_TEXT = 0x2000;
constexpr uint32_t FCM_CRC32 = 0x4000;

// Folder comparison options.
constexpr uint32_t FCO_AUTO_SCAN_SUBFOLDERS = 0x2;

// Text comparison rules.
constexpr uint32_t TCR_IGNORE_ALL_SPACE = 0x1;
constexpr uint32_t TCR_IGNORE_SPACE_DIFFERENCES = 0x2;
constexpr uint32_t TCR_IGNORE_TAB_EXPANSION = 0x4;
constexpr uint32_t TCR_IGNORE_LEADING_SPACE = 0x8;
constexpr uint32_t TCR_IGNORE_TRAILING_SPACE = 0x10;
constexpr uint32_t TCR_IGNORE_CASE = 0x10000;
constexpr uint32_t TCR_IGNORE_EOLS = 0x20000;
constexpr uint32_t TCR_IGNORE_BLANK_LINES = 0x40000;
constexpr uint32_t TCR_IGNORE_COMMENTS = 0x80000;
constexpr uint32_t TCR_IGNORE_LINES_MATCHING_FILTER = 0x100000;
