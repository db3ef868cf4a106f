// Windows code-page numbers and the iconv names that stand for them on Linux. Stored
// settings and comparison files speak in code-page numbers; conversions go through iconv.
#pragma once

#include <string>

constexpr int CP_UTF8 = 65001;

// The iconv name of a code page, or empty when the table does not know it.
std::string GetCodePageIconvName(int codePage);

// The code page of the user's locale (nl_langinfo(CODESET)): 65001 for UTF-8, and also for a
// locale that names plain ASCII, such as the C locale, since ASCII is a subset of UTF-8.
int GetSystemCodePage();
