// Windows code-page numbers, their descriptions and the iconv names that stand for them on
// Linux. Stored settings and comparison files speak in code-page numbers; conversions go
// through iconv, and the list offered to the user holds only what iconv can convert.
#pragma once

#include <string>
#include <vector>

constexpr int CP_UTF8 = 65001;
constexpr int CP_UTF16LE = 1200;
constexpr int CP_UTF16BE = 1201;
constexpr int CP_UTF32LE = 12000;
constexpr int CP_UTF32BE = 12001;

// The width in bytes of a code page's code unit: 2 for UTF-16 (1200, 1201), 4 for UTF-32
// (12000, 12001), 1 for every other code page.
int GetCodePageUnitSize(int codePage);

// The iconv name of a code page, or empty when the table does not know it.
std::string GetCodePageIconvName(int codePage);

// The usual description of a code-page identifier ("ANSI - Latin I" for 1252), or empty when
// the identifier is not in the table.
std::string CodePageDescription(int codePage);

// Every code page of the table that has an iconv name, ascending, each once.
std::vector<int> GetKnownCodePages();

// True when iconv can convert between the code page and UTF-8 in both directions.
bool IsCodePageConvertible(int codePage);

// The code page of the user's locale (nl_langinfo(CODESET)): 65001 for UTF-8, and also for a
// locale that names plain ASCII, such as the C locale, since ASCII is a subset of UTF-8.
int GetSystemCodePage();

// Two code-page numbers name the same code page when they are equal after the symbolic numbers
// are replaced: 0 (the system code page), 1 (the OEM code page, which Linux does not have: the
// system code page stands in) and 3 (the thread's code page, which is the locale's here too).
bool SameCodePage(int first, int second);
