// The text forms that settings values use inside strings: fonts, dates, attribute sets and
// type sets. Parsers accept what the formatters write and take what they can from the rest.
#pragma once

#include "LogFont.h"

#include <cstdint>
#include <ctime>
#include <string>

// "face|height|weight|italic|charset".
std::string FormatFont(const CLogFont& font);
// Reads a font string over `font`, which holds the reader's defaults on entry: the face must
// be non-empty, and each numeric field replaces its default only when present and a decimal
// integer. Returns false, leaving `font` unchanged, when the face is missing.
bool ParseFont(const std::string& text, CLogFont& font);

// "%Y-%m-%d" of a local time, or empty for 0 (no date).
std::string FormatDate(time_t date);
// Local midnight of the day "year-month-day", or 0 (no date) when the text does not hold
// exactly three decimal parts naming a real day.
time_t ParseDate(const std::string& text);

// Letters "R", "A", "S", "H" in that order for the bits FILE_ATTRIBUTE_READONLY, _ARCHIVE,
// _SYSTEM and _HIDDEN that are set.
std::string FormatAttributeSet(uint32_t attributes);
// Each upper-case letter R, A, S or H anywhere in the text sets its bit; anything else is
// ignored.
uint32_t ParseAttributeSet(const std::string& text);

// "Text;Binary;Directory" with the words of the CTypeFilter bits FTF_TEXT, FTF_BINARY and
// FTF_DIRECTORY that are set, in that order.
std::string FormatTypeSet(uint32_t types);
// Tokens between ';' compared case-sensitively with the three words; unknown ones ignored.
uint32_t ParseTypeSet(const std::string& text);
