#include "CodePages.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <clocale>
#include <langinfo.h>
#include <string_view>

namespace {

struct CodePageName {
    int codePage;
    const char* iconvName;
};

// The first row of a code page gives its iconv name; later rows with the same number are
// further names a locale may report for it.
constexpr std::array kCodePageNames{
    CodePageName{65001, "UTF-8"},        CodePageName{65001, "ANSI_X3.4-1968"},
    CodePageName{65001, "ASCII"},        CodePageName{65001, "US-ASCII"},
    CodePageName{1200, "UTF-16LE"},      CodePageName{1201, "UTF-16BE"},
    CodePageName{437, "CP437"},          CodePageName{850, "CP850"},
    CodePageName{852, "CP852"},          CodePageName{866, "CP866"},
    CodePageName{874, "CP874"},          CodePageName{932, "CP932"},
    CodePageName{936, "CP936"},          CodePageName{949, "CP949"},
    CodePageName{950, "CP950"},          CodePageName{1250, "CP1250"},
    CodePageName{1251, "CP1251"},        CodePageName{1252, "CP1252"},
    CodePageName{1253, "CP1253"},        CodePageName{1254, "CP1254"},
    CodePageName{1255, "CP1255"},        CodePageName{1256, "CP1256"},
    CodePageName{1257, "CP1257"},        CodePageName{1258, "CP1258"},
    CodePageName{20866, "KOI8-R"},       CodePageName{21866, "KOI8-U"},
    CodePageName{28591, "ISO-8859-1"},   CodePageName{28592, "ISO-8859-2"},
    CodePageName{28593, "ISO-8859-3"},   CodePageName{28594, "ISO-8859-4"},
    CodePageName{28595, "ISO-8859-5"},   CodePageName{28596, "ISO-8859-6"},
    CodePageName{28597, "ISO-8859-7"},   CodePageName{28598, "ISO-8859-8"},
    CodePageName{28599, "ISO-8859-9"},   CodePageName{28603, "ISO-8859-13"},
    CodePageName{28605, "ISO-8859-15"},  CodePageName{20932, "EUC-JP"},
    CodePageName{51949, "EUC-KR"},       CodePageName{54936, "GB18030"},
    CodePageName{936, "GBK"},            CodePageName{932, "SHIFT_JIS"},
    CodePageName{950, "BIG5"},
};

bool SameName(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

} // namespace

std::string GetCodePageIconvName(int codePage)
{
    auto row = std::find_if(kCodePageNames.begin(), kCodePageNames.end(),
                            [codePage](const CodePageName& entry) { return entry.codePage == codePage; });
    return row == kCodePageNames.end() ? std::string() : row->iconvName;
}

int GetSystemCodePage()
{
    // nl_langinfo answers for the C locale until the program adopts the user's.
    std::string codeset = nl_langinfo(CODESET);
    if (codeset == "ANSI_X3.4-1968") {
        const char* previous = std::setlocale(LC_CTYPE, nullptr);
        std::string saved = previous ? previous : "C";
        if (std::setlocale(LC_CTYPE, "")) {
            codeset = nl_langinfo(CODESET);
            std::setlocale(LC_CTYPE, saved.c_str());
        }
    }
    auto row = std::find_if(kCodePageNames.begin(), kCodePageNames.end(),
                            [&codeset](const CodePageName& entry) { return SameName(entry.iconvName, codeset); });
    return row == kCodePageNames.end() ? CP_UTF8 : row->codePage;
}
