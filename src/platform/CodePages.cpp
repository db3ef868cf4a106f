/*
 * Maps code-page numbers to iconv names and descriptions through one ascending table searched by
 * binary search, while a small alias table and a linear scan turn a locale's codeset name back
 * into a number. The system code page is read once from the locale's codeset, looking past the C
 * locale to the user's environment, and is then cached for the process. Comparisons map the
 * symbolic numbers 0, 1 and 3 to that cached value. Whether a code page really converts is learnt
 * by opening iconv descriptors in both directions, not from the table alone.
 */
#include "CodePages.h"

#include "Utf8.h"

#include <algorithm>
#include <array>
#include <clocale>
#include <iconv.h>
#include <langinfo.h>
#include <string_view>

namespace {

// One row per code-page number; kCodePages must stay sorted by codePage, because FindRow's binary
// search relies on that order and would miss a row placed out of it.
struct CodePageRow {
    int codePage;
    const char* iconvName; // nullptr: iconv has no converter for it
    // Never null in the table, so CodePageDescription can build a std::string from it without a
    // check.
    const char* description;
};

// The published code-page identifiers with their usual descriptions, ascending.
constexpr std::array kCodePages{
    CodePageRow{37, "IBM037", "IBM EBCDIC - U.S./Canada"},
    CodePageRow{437, "CP437", "OEM - United States"},
    CodePageRow{500, "IBM500", "IBM EBCDIC - International"},
    CodePageRow{708, "ASMO-708", "Arabic - ASMO 708"},
    CodePageRow{709, nullptr, "Arabic - ASMO 449+, BCON V4"},
    CodePageRow{710, nullptr, "Arabic - Transparent Arabic"},
    CodePageRow{720, nullptr, "Arabic - Transparent ASMO"},
    CodePageRow{737, "CP737", "OEM - Greek (formerly 437G)"},
    CodePageRow{775, "CP775", "OEM - Baltic"},
    CodePageRow{850, "CP850", "OEM - Multilingual Latin I"},
    CodePageRow{852, "CP852", "OEM - Latin II"},
    CodePageRow{855, "CP855", "OEM - Cyrillic (primarily Russian)"},
    CodePageRow{857, "CP857", "OEM - Turkish"},
    CodePageRow{858, "CP858", "OEM - Multilingual Latin I + Euro symbol"},
    CodePageRow{860, "CP860", "OEM - Portuguese"},
    CodePageRow{861, "CP861", "OEM - Icelandic"},
    CodePageRow{862, "CP862", "OEM - Hebrew"},
    CodePageRow{863, "CP863", "OEM - Canadian-French"},
    CodePageRow{864, "CP864", "OEM - Arabic"},
    CodePageRow{865, "CP865", "OEM - Nordic"},
    CodePageRow{866, "CP866", "OEM - Russian"},
    CodePageRow{869, "CP869", "OEM - Modern Greek"},
    CodePageRow{870, "IBM870", "IBM EBCDIC - Multilingual/ROECE (Latin-2)"},
    CodePageRow{874, "CP874", "ANSI/OEM - Thai (same as 28605, ISO 8859-15)"},
    CodePageRow{875, "IBM875", "IBM EBCDIC - Modern Greek"},
    CodePageRow{932, "CP932", "ANSI/OEM - Japanese, Shift-JIS"},
    CodePageRow{936, "CP936", "ANSI/OEM - Simplified Chinese (PRC, Singapore)"},
    CodePageRow{949, "CP949", "ANSI/OEM - Korean (Unified Hangeul Code)"},
    CodePageRow{950, "CP950", "ANSI/OEM - Traditional Chinese (Taiwan; Hong Kong SAR, PRC)"},
    CodePageRow{1026, "IBM1026", "IBM EBCDIC - Turkish (Latin-5)"},
    CodePageRow{1047, "IBM1047", "IBM EBCDIC - Latin 1/Open System"},
    CodePageRow{1140, "IBM1140", "IBM EBCDIC - U.S./Canada (037 + Euro symbol)"},
    CodePageRow{1141, "IBM1141", "IBM EBCDIC - Germany (20273 + Euro symbol)"},
    CodePageRow{1142, "IBM1142", "IBM EBCDIC - Denmark/Norway (20277 + Euro symbol)"},
    CodePageRow{1143, "IBM1143", "IBM EBCDIC - Finland/Sweden (20278 + Euro symbol)"},
    CodePageRow{1144, "IBM1144", "IBM EBCDIC - Italy (20280 + Euro symbol)"},
    CodePageRow{1145, "IBM1145", "IBM EBCDIC - Latin America/Spain (20284 + Euro symbol)"},
    CodePageRow{1146, "IBM1146", "IBM EBCDIC - United Kingdom (20285 + Euro symbol)"},
    CodePageRow{1147, "IBM1147", "IBM EBCDIC - France (20297 + Euro symbol)"},
    CodePageRow{1148, "IBM1148", "IBM EBCDIC - International (500 + Euro symbol)"},
    CodePageRow{1149, "IBM1149", "IBM EBCDIC - Icelandic (20871 + Euro symbol)"},
    CodePageRow{1200, "UTF-16LE", "Unicode UCS-2 Little-Endian (BMP of ISO 10646)"},
    CodePageRow{1201, "UTF-16BE", "Unicode UCS-2 Big-Endian"},
    CodePageRow{1250, "CP1250", "ANSI - Central European"},
    CodePageRow{1251, "CP1251", "ANSI - Cyrillic"},
    CodePageRow{1252, "CP1252", "ANSI - Latin I"},
    CodePageRow{1253, "CP1253", "ANSI - Greek"},
    CodePageRow{1254, "CP1254", "ANSI - Turkish"},
    CodePageRow{1255, "CP1255", "ANSI - Hebrew"},
    CodePageRow{1256, "CP1256", "ANSI - Arabic"},
    CodePageRow{1257, "CP1257", "ANSI - Baltic"},
    CodePageRow{1258, "CP1258", "ANSI/OEM - Vietnamese"},
    CodePageRow{1361, "JOHAB", "Korean (Johab)"},
    CodePageRow{10000, "MACINTOSH", "MAC - Roman"},
    CodePageRow{10001, nullptr, "MAC - Japanese"},
    CodePageRow{10002, nullptr, "MAC - Traditional Chinese (Big5)"},
    CodePageRow{10003, nullptr, "MAC - Korean"},
    CodePageRow{10004, nullptr, "MAC - Arabic"},
    CodePageRow{10005, nullptr, "MAC - Hebrew"},
    CodePageRow{10006, nullptr, "MAC - Greek I"},
    CodePageRow{10007, "MAC-CYRILLIC", "MAC - Cyrillic"},
    CodePageRow{10008, nullptr, "MAC - Simplified Chinese (GB 2312)"},
    CodePageRow{10010, nullptr, "MAC - Romania"},
    CodePageRow{10017, "MAC-UK", "MAC - Ukraine"},
    CodePageRow{10021, nullptr, "MAC - Thai"},
    CodePageRow{10029, "MAC-CENTRALEUROPE", "MAC - Latin II"},
    CodePageRow{10079, "MAC-IS", "MAC - Icelandic"},
    CodePageRow{10081, nullptr, "MAC - Turkish"},
    CodePageRow{10082, nullptr, "MAC - Croatia"},
    CodePageRow{12000, "UTF-32LE", "Unicode UCS-4 Little-Endian"},
    CodePageRow{12001, "UTF-32BE", "Unicode UCS-4 Big-Endian"},
    CodePageRow{20000, nullptr, "CNS - Taiwan"},
    CodePageRow{20001, nullptr, "TCA - Taiwan"},
    CodePageRow{20002, nullptr, "Eten - Taiwan"},
    CodePageRow{20003, nullptr, "IBM5550 - Taiwan"},
    CodePageRow{20004, nullptr, "TeleText - Taiwan"},
    CodePageRow{20005, nullptr, "Wang - Taiwan"},
    CodePageRow{20105, nullptr, "IA5 IRV International Alphabet No. 5 (7-bit)"},
    CodePageRow{20106, "ISO646-DE", "IA5 German (7-bit)"},
    CodePageRow{20107, "ISO646-SE", "IA5 Swedish (7-bit)"},
    CodePageRow{20108, "ISO646-NO", "IA5 Norwegian (7-bit)"},
    CodePageRow{20127, "ASCII", "US-ASCII (7-bit)"},
    CodePageRow{20261, "T.61", "T.61"},
    CodePageRow{20269, "ISO_6937", "ISO 6937 Non-Spacing Accent"},
    CodePageRow{20273, "IBM273", "IBM EBCDIC - Germany"},
    CodePageRow{20277, "IBM277", "IBM EBCDIC - Denmark/Norway"},
    CodePageRow{20278, "IBM278", "IBM EBCDIC - Finland/Sweden"},
    CodePageRow{20280, "IBM280", "IBM EBCDIC - Italy"},
    CodePageRow{20284, "IBM284", "IBM EBCDIC - Latin America/Spain"},
    CodePageRow{20285, "IBM285", "IBM EBCDIC - United Kingdom"},
    CodePageRow{20290, "IBM290", "IBM EBCDIC - Japanese Katakana Extended"},
    CodePageRow{20297, "IBM297", "IBM EBCDIC - France"},
    CodePageRow{20420, "IBM420", "IBM EBCDIC - Arabic"},
    CodePageRow{20423, "IBM423", "IBM EBCDIC - Greek"},
    CodePageRow{20424, "IBM424", "IBM EBCDIC - Hebrew"},
    CodePageRow{20833, nullptr, "IBM EBCDIC - Korean Extended"},
    CodePageRow{20838, nullptr, "IBM EBCDIC - Thai"},
    CodePageRow{20866, "KOI8-R", "Russian - KOI8-R"},
    CodePageRow{20871, "IBM871", "IBM EBCDIC - Icelandic"},
    CodePageRow{20880, "IBM880", "IBM EBCDIC - Cyrillic (Russian)"},
    CodePageRow{20905, "IBM905", "IBM EBCDIC - Turkish"},
    CodePageRow{20924, nullptr, "IBM EBCDIC - Latin-1/Open System (1047 + Euro symbol)"},
    CodePageRow{20932, "EUC-JP", "JIS X 0208-1990 & 0121-1990"},
    CodePageRow{20936, "GB2312", "Simplified Chinese (GB2312)"},
    CodePageRow{21025, "IBM1025", "IBM EBCDIC - Cyrillic (Serbian, Bulgarian)"},
    CodePageRow{21027, nullptr, "Ext Alpha Lowercase"},
    CodePageRow{21866, "KOI8-U", "Ukrainian (KOI8-U)"},
    CodePageRow{28591, "ISO-8859-1", "ISO 8859-1 Latin I"},
    CodePageRow{28592, "ISO-8859-2", "ISO 8859-2 Central Europe"},
    CodePageRow{28593, "ISO-8859-3", "ISO 8859-3 Latin 3"},
    CodePageRow{28594, "ISO-8859-4", "ISO 8859-4 Baltic"},
    CodePageRow{28595, "ISO-8859-5", "ISO 8859-5 Cyrillic"},
    CodePageRow{28596, "ISO-8859-6", "ISO 8859-6 Arabic"},
    CodePageRow{28597, "ISO-8859-7", "ISO 8859-7 Greek"},
    CodePageRow{28598, "ISO-8859-8", "ISO 8859-8 Hebrew"},
    CodePageRow{28599, "ISO-8859-9", "ISO 8859-9 Latin 5"},
    CodePageRow{28603, "ISO-8859-13", "ISO 8859-13 Estonian"},
    CodePageRow{28605, "ISO-8859-15", "ISO 8859-15 Latin 9"},
    CodePageRow{29001, nullptr, "Europa 3"},
    CodePageRow{38598, "ISO-8859-8", "ISO 8859-8 Hebrew"},
    CodePageRow{50220, "ISO-2022-JP", "ISO 2022 Japanese with no halfwidth Katakana"},
    CodePageRow{50221, nullptr, "ISO 2022 Japanese with halfwidth Katakana"},
    CodePageRow{50222, nullptr, "ISO 2022 Japanese JIS X 0201-1989"},
    CodePageRow{50225, "ISO-2022-KR", "ISO 2022 Korean"},
    CodePageRow{50227, "ISO-2022-CN", "ISO 2022 Simplified Chinese"},
    CodePageRow{50229, "ISO-2022-CN-EXT", "ISO 2022 Traditional Chinese"},
    CodePageRow{50930, "IBM930", "Japanese (Katakana) Extended"},
    CodePageRow{50931, nullptr, "US/Canada and Japanese"},
    CodePageRow{50933, "IBM933", "Korean Extended and Korean"},
    CodePageRow{50935, "IBM935", "Simplified Chinese Extended and Simplified Chinese"},
    CodePageRow{50936, nullptr, "Simplified Chinese"},
    CodePageRow{50937, "IBM937", "US/Canada and Traditional Chinese"},
    CodePageRow{50939, "IBM939", "Japanese (Latin) Extended and Japanese"},
    CodePageRow{51932, "EUC-JP", "EUC - Japanese"},
    CodePageRow{51936, "EUC-CN", "EUC - Simplified Chinese"},
    CodePageRow{51949, "EUC-KR", "EUC - Korean"},
    CodePageRow{51950, "EUC-TW", "EUC - Traditional Chinese"},
    CodePageRow{52936, nullptr, "HZ-GB2312 Simplified Chinese"},
    CodePageRow{54936, "GB18030", "Windows XP: GB18030 Simplified Chinese (4 Byte)"},
    CodePageRow{57002, nullptr, "ISCII Devanagari"},
    CodePageRow{57003, nullptr, "ISCII Bengali"},
    CodePageRow{57004, nullptr, "ISCII Tamil"},
    CodePageRow{57005, nullptr, "ISCII Telugu"},
    CodePageRow{57006, nullptr, "ISCII Assamese"},
    CodePageRow{57007, nullptr, "ISCII Oriya"},
    CodePageRow{57008, nullptr, "ISCII Kannada"},
    CodePageRow{57009, nullptr, "ISCII Malayalam"},
    CodePageRow{57010, nullptr, "ISCII Gujarati"},
    CodePageRow{57011, nullptr, "ISCII Punjabi"},
    CodePageRow{65000, "UTF-7", "Unicode UTF-7"},
    CodePageRow{65001, "UTF-8", "Unicode UTF-8"},
};

// A locale codeset name that maps to a code page other than the one whose iconv name it equals, or
// that the table does not list at all.
struct CodesetAlias {
    int codePage;
    const char* codeset;
};

// Further names a locale may report for its codeset, besides the iconv names of the table.
constexpr std::array kCodesetAliases{
    CodesetAlias{65001, "ANSI_X3.4-1968"}, CodesetAlias{65001, "ASCII"},
    CodesetAlias{65001, "US-ASCII"},       CodesetAlias{936, "GBK"},
    CodesetAlias{932, "SHIFT_JIS"},        CodesetAlias{950, "BIG5"},
    CodesetAlias{51949, "EUC-KR"},         CodesetAlias{20932, "EUC-JP"},
};

// Binary search over kCodePages. lower_bound yields the first row whose number is not below
// codePage, so the equality test is needed: for 1000 it lands on 1026 and returns nullptr.
const CodePageRow* FindRow(int codePage)
{
    auto row = std::lower_bound(
        kCodePages.begin(), kCodePages.end(), codePage,
        [](const CodePageRow& entry, int number) { return entry.codePage < number; });
    return row != kCodePages.end() && row->codePage == codePage ? &*row : nullptr;
}

// Aliases are searched before the table, so they win. "ASCII" gives 65001 through its alias,
// although row 20127 carries the same iconv name. Within the table the first match in ascending
// order wins, so "ISO-8859-8" gives 28598 and never 38598. A codeset that matches nothing falls
// back to CP_UTF8.
int CodePageOfCodeset(const std::string& codeset)
{
    for (const CodesetAlias& alias : kCodesetAliases) {
        if (EqualsFolded(alias.codeset, codeset)) {
            return alias.codePage;
        }
    }
    for (const CodePageRow& row : kCodePages) {
        if (row.iconvName && EqualsFolded(row.iconvName, codeset)) {
            return row.codePage;
        }
    }
    return CP_UTF8;
}

// Only probes whether iconv has a converter from `from` to `to`. The descriptor is closed at once,
// so each probe leaks nothing and keeps no state.
bool CanOpen(const char* to, const char* from)
{
    iconv_t cd = iconv_open(to, from);
    // iconv_open reports failure by returning (iconv_t)-1, not a null pointer.
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return false;
    }
    iconv_close(cd);
    return true;
}

// Called only through GetSystemCodePage's static initialiser, so it runs at most once per process.
int ReadSystemCodePage()
{
    // nl_langinfo answers for the C locale until the program adopts the user's.
    std::string codeset = nl_langinfo(CODESET);
    // ANSI_X3.4-1968 is the codeset the C locale reports. A program that never called setlocale
    // sees it even when the user's environment names, say, EUC-JP, so the environment's LC_CTYPE
    // is adopted briefly to read the real codeset.
    if (codeset == "ANSI_X3.4-1968") {
        const char* previous = std::setlocale(LC_CTYPE, nullptr);
        // The name is copied because the string setlocale returns may be overwritten by the next
        // setlocale call, which is needed to restore the old locale.
        std::string saved = previous ? previous : "C";
        // If the environment's locale cannot be set, the codeset stays ANSI_X3.4-1968, which the
        // alias table maps to 65001.
        if (std::setlocale(LC_CTYPE, "")) {
            codeset = nl_langinfo(CODESET);
            // Restores the caller's LC_CTYPE, so only the codeset read survives the detour.
            std::setlocale(LC_CTYPE, saved.c_str());
        }
    }
    return CodePageOfCodeset(codeset);
}

// 0, 1 and 3 are the symbolic numbers that SameCodePage documents. Every other value, known to the
// table or not, is returned as given.
int NormaliseCodePage(int codePage)
{
    return codePage == 0 || codePage == 1 || codePage == 3 ? GetSystemCodePage() : codePage;
}

} // namespace

// Counts bytes per code unit, not per character: multibyte pages such as 932 or 65001 fall to the
// default and give 1.
int GetCodePageUnitSize(int codePage)
{
    switch (codePage) {
    case CP_UTF16LE:
    case CP_UTF16BE:
        return 2;
    case CP_UTF32LE:
    case CP_UTF32BE:
        return 4;
    default:
        return 1;
    }
}

std::string GetCodePageIconvName(int codePage)
{
    const CodePageRow* row = FindRow(codePage);
    // The null check keeps a nullptr iconvName from reaching the std::string constructor, so rows
    // such as 709 give an empty string, the same as an unknown number does.
    return row && row->iconvName ? row->iconvName : std::string();
}

std::string CodePageDescription(int codePage)
{
    const CodePageRow* row = FindRow(codePage);
    // A row with no iconv name still has a description, so 709 gives "Arabic - ASCII 449+, BCON
    // V4" while GetCodePageIconvName(709) is empty.
    return row ? row->description : std::string();
}

// Filters only on the table: a row is listed when it has an iconv name, even if this system's
// iconv cannot open it. IsCodePageConvertible is the check that opens converters. The order is
// ascending because the table is. Numbers that share an iconv name, such as 20932 and 51932 for
// EUC-JP, each appear.
std::vector<int> GetKnownCodePages()
{
    std::vector<int> codePages;
    for (const CodePageRow& row : kCodePages) {
        if (row.iconvName) {
            codePages.push_back(row.codePage);
        }
    }
    return codePages;
}

// Nothing is cached: every call for a known code page may open and close up to two iconv
// descriptors. Rows without an iconv name are refused before iconv is asked.
bool IsCodePageConvertible(int codePage)
{
    const CodePageRow* row = FindRow(codePage);
    // The && chain stops at the first failure, so the reverse direction is probed only when UTF-8
    // to the code page opened.
    return row && row->iconvName && CanOpen(row->iconvName, "UTF-8") &&
           CanOpen("UTF-8", row->iconvName);
}

// The static is initialised on the first call only, and C++ makes that initialisation thread-safe.
// Later calls, and every SameCodePage that meets 0, 1 or 3, reuse the value.
int GetSystemCodePage()
{
    // The locale of a process does not change its codeset while it runs.
    static const int systemCodePage = ReadSystemCodePage();
    return systemCodePage;
}

// The plain comparison comes first, so equal numbers never trigger the locale read. For example,
// on a UTF-8 locale SameCodePage(0, 65001) maps 0 to 65001 and returns true. SameCodePage(1, 3) is
// true on any system, since both map to the system code page.
bool SameCodePage(int first, int second)
{
    return first == second || NormaliseCodePage(first) == NormaliseCodePage(second);
}
