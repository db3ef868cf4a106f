/*
 * Keeps two process-wide text file settings, the default code page (starting as the system one)
 * and a flag to keep mixed line endings, and turns line-ending, encoding and file-error values
 * into names, labels and list choices. The encoding choice list has the three Unicode entries at
 * indices 0 to 2, then one entry per code page in the given vector, so EncodingChoices,
 * EncodingChoiceIndex and EncodingFromChoice must all be given the same vector, usually the one
 * from BuildCodePageList. Other helpers create an empty temporary file and build message texts.
 */
#include "TextFileSupport.h"

#include "UniStdioFile.h"
#include "platform/CodePages.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

std::atomic<int>& DefaultCodePage()
{
    // A function-local static, so the system code page is read once, on the first call, and that
    // first initialization is thread-safe.
    static std::atomic<int> codePage{GetSystemCodePage()};
    return codePage;
}

std::atomic<bool> keepMixedEol{false};

std::string TemporaryFolder()
{
    const char* folder = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    return folder && *folder ? folder : "/tmp";
}

} // namespace

int GetDefaultCodePage()
{
    return DefaultCodePage().load();
}

void SetDefaultCodePage(int codePage)
{
    DefaultCodePage().store(codePage);
}

const char* EolString(EolMode eolMode)
{
    switch (eolMode) {
    case EolMode::Cr:
        return "\r";
    case EolMode::Lf:
        return "\n";
    default:
        return "\r\n";
    }
}

std::string EolName(std::string_view terminator)
{
    if (terminator == "\r\n") {
        return "CRLF";
    }
    if (terminator == "\n") {
        return "LF";
    }
    if (terminator == "\r") {
        return "CR";
    }
    // Any other non-empty terminator gives "?", an empty one gives an empty name.
    return terminator.empty() ? "" : "?";
}

EolMode GuessEolMode(const TextFileStatistics& statistics)
{
    // CR wins only by a strict majority over both other counts; otherwise ties go to CRLF. For
    // example cr=2, crlf=2, lf=1 gives CRLF, and all counts zero also gives CRLF.
    if (statistics.crCount > statistics.crlfCount && statistics.crCount > statistics.lfCount) {
        return EolMode::Cr;
    }
    return statistics.crlfCount < statistics.lfCount ? EolMode::Lf : EolMode::Crlf;
}

bool IsMixedEol(const TextFileStatistics& statistics)
{
    // Each kind of line ending that occurs at least once adds one to the count.
    int kinds = (statistics.crCount != 0) + (statistics.lfCount != 0) + (statistics.crlfCount != 0);
    return kinds > 1;
}

void SetKeepMixedEol()
{
    // Nothing here clears the flag, so once set it stays set for the process.
    keepMixedEol.store(true);
}

bool GetKeepMixedEol()
{
    return keepMixedEol.load();
}

std::pair<int, int> ProbeFileEncoding(const std::string& path)
{
    UniStdioFile file;
    // If the file cannot be opened, the kind stays EncodingCodePage; the returned code page is the
    // default in every case.
    int kind = EncodingCodePage;
    if (file.Open(path, "r")) {
        file.DetectBom();
        kind = file.GetEncodingKind();
    }
    return {kind, GetDefaultCodePage()};
}

std::vector<CODEPAGEINFO> BuildCodePageList()
{
    std::vector<CODEPAGEINFO> list;
    int systemCodePage = GetSystemCodePage();
    for (int codePage : GetKnownCodePages()) {
        if (!IsCodePageConvertible(codePage)) {
            continue;
        }
        // The system code page is marked with a leading "* "; a tab separates the number from its
        // description in parentheses.
        std::string name = codePage == systemCodePage ? "* " : "";
        name += std::to_string(codePage) + "\t(" + CodePageDescription(codePage) + ")";
        list.push_back(CODEPAGEINFO{codePage, name});
    }
    return list;
}

std::string EolModeLabel(EolMode eolMode)
{
    switch (eolMode) {
    case EolMode::Auto:
        return "Current Setting";
    case EolMode::Crlf:
        return "Windows (CRLF)";
    case EolMode::Cr:
        return "Macintosh (CR)";
    case EolMode::Lf:
        return "Unix (LF)";
    }
    return "";
}

std::vector<std::string> EncodingChoices(const std::vector<CODEPAGEINFO>& codePages)
{
    std::vector<std::string> choices{"UNI16_LE", "UNI16_BE", "UTF-8"};
    for (const CODEPAGEINFO& entry : codePages) {
        choices.push_back(entry.name);
    }
    return choices;
}

int EncodingChoiceIndex(int encodingKind, int codePage, const std::vector<CODEPAGEINFO>& codePages)
{
    // The three Unicode kinds map by their offset from EncodingUcs2Le to the first three choices.
    if (encodingKind >= EncodingUcs2Le && encodingKind <= EncodingUtf8) {
        return encodingKind - EncodingUcs2Le;
    }
    // A code page of -1 means the default. A code page at vector position 2 gives choice 5; -1 is
    // returned when the code page is not in the list.
    int wanted = codePage == -1 ? GetDefaultCodePage() : codePage;
    for (size_t position = 0; position < codePages.size(); ++position) {
        if (codePages[position].codePage == wanted) {
            return 3 + static_cast<int>(position);
        }
    }
    return -1;
}

bool EncodingFromChoice(int index, const std::vector<CODEPAGEINFO>& codePages, int& encodingKind,
                        int& codePage)
{
    // The Unicode choices set the code page to -1, matching what EncodingChoiceIndex reads as the
    // default.
    if (index >= 0 && index < 3) {
        encodingKind = EncodingUcs2Le + index;
        codePage = -1;
        return true;
    }
    // Here an index below 3 can only be negative. Index 5 selects codePages[2] with kind
    // EncodingUnknown.
    if (index < 3 || index - 3 >= static_cast<int>(codePages.size())) {
        return false;
    }
    encodingKind = EncodingUnknown;
    codePage = codePages[static_cast<size_t>(index - 3)].codePage;
    return true;
}

std::string MakeTemporaryPath(const std::string& extension)
{
    std::string suffix;
    if (!extension.empty()) {
        suffix = extension[0] == '.' ? extension : "." + extension;
    }
    std::string path = TemporaryFolder() + "/~QXXXXXX" + suffix;
    // mkstemps replaces the six X's before the suffix with unique characters and creates the file.
    // Closing it leaves an existing empty file at the returned path; an empty string means it
    // failed.
    int fd = mkstemps(path.data(), static_cast<int>(suffix.size()));
    if (fd < 0) {
        return std::string();
    }
    close(fd);
    return path;
}

std::string FileErrorText(const FileErrorRecord& error)
{
    // Without an operation the stored description is the text; otherwise it is the system message,
    // or "?" when no error number was kept.
    if (error.operation.empty()) {
        return error.description;
    }
    return error.systemError != 0 ? std::strerror(error.systemError) : "?";
}

std::string EncodingName(int encodingKind, int codePage)
{
    switch (encodingKind) {
    case EncodingUtf8:
        return "UTF-8";
    case EncodingUcs2Le:
        return "UTF-16 little-endian";
    case EncodingUcs2Be:
        return "UTF-16 big-endian";
    default: {
        std::string description = CodePageDescription(codePage);
        std::string name = "code page " + std::to_string(codePage);
        // The description is only added in parentheses when the code page has one.
        return description.empty() ? name : name + " (" + description + ")";
    }
    }
}

std::string EncodingShortName(int encodingKind, int codePage)
{
    // 0, 1 and 3 stand for the locale's code page.
    if (encodingKind == EncodingCodePage && SameCodePage(codePage, GetSystemCodePage()))
        codePage = GetSystemCodePage();
    if (encodingKind == EncodingUtf8 || (encodingKind == EncodingCodePage && codePage == CP_UTF8))
        return "UTF-8";
    if (encodingKind == EncodingUcs2Le ||
        (encodingKind == EncodingCodePage && codePage == CP_UTF16LE))
        return "UTF-16 LE";
    if (encodingKind == EncodingUcs2Be ||
        (encodingKind == EncodingCodePage && codePage == CP_UTF16BE))
        return "UTF-16 BE";
    // The code pages named after their maker everywhere else too.
    if (codePage >= 1250 && codePage <= 1258)
        return "Windows-" + std::to_string(codePage);
    // The iconv name is the fallback; without one only the number is shown.
    const std::string name = GetCodePageIconvName(codePage);
    return name.empty() ? "code page " + std::to_string(codePage) : name;
}

std::string NotEnoughMemoryText(const std::string& path)
{
    return "There is not enough memory to load \"" + path +
           "\" as text. Close other comparisons or programs and try again, or compare the "
           "file as bytes.";
}
