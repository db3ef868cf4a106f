// Whole numbers written the way the user's locale groups digits ("4,294,967,296" or
// "4.294.967.296"), for sizes in lists and reports.
#pragma once

#include <cstdint>
#include <locale.h>
#include <string>

// The decimal digits of `value` grouped by the numeric conventions of `locale`. A locale
// without a grouping groups in threes; one without a thousands separator uses ",".
std::string FormatGroupedNumber(uint64_t value, locale_t locale);
// The same in the user's numeric locale, taken from the environment (LC_ALL, LC_NUMERIC,
// LANG) once per process.
std::string FormatGroupedNumber(uint64_t value);
