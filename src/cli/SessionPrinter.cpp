/*
 * Turns a compare session into labelled text lines: its kind, both sides, the folder or text
 * settings it holds, then two shell command lines that would reopen it. Bit masks become
 * comma-separated names through flag tables, and zero times and sizes print as none. Every field
 * value is escaped so that control bytes cannot break a line. The command lines get a separate
 * escaping that tracks shell quoting, so each control byte is written outside any open quotes.
 */
#include "SessionPrinter.h"

#include "platform/LocalTime.h"
#include "store/session/FolderCompareSession.h"
#include "store/session/HexCompareSession.h"
#include "store/session/TextCompareSession.h"

#include <iomanip>
#include <utility>
#include <vector>

namespace {

using FlagNames = std::vector<std::pair<uint32_t, const char*>>;

// Names are printed in this table's order, not by bit value; a bit set in a mask but absent from
// the table is left out of the text.
const FlagNames kMethodNames = {
    {FCM_TIME, "time"},       {FCM_SIZE, "size"},   {FCM_ATTRIBUTES, "attributes"},
    {FCM_VERSION, "version"}, {FCM_CRC32, "crc32"}, {FCM_BINARY, "binary"},
    {FCM_TEXT, "text"},       {FCM_TYPE, "type"},
};

const FlagNames kRuleNames = {
    {TCR_IGNORE_ALL_SPACE, "ignore all whitespace"},
    {TCR_IGNORE_SPACE_DIFFERENCES, "ignore whitespace differences"},
    {TCR_IGNORE_TAB_EXPANSION, "ignore tab expansion"},
    {TCR_IGNORE_LEADING_SPACE, "ignore leading whitespace"},
    {TCR_IGNORE_TRAILING_SPACE, "ignore trailing whitespace"},
    {TCR_IGNORE_CASE, "ignore case"},
    {TCR_IGNORE_EOLS, "ignore line endings"},
    {TCR_IGNORE_BLANK_LINES, "ignore blank lines"},
    {TCR_IGNORE_COMMENTS, "ignore comments"},
    {TCR_IGNORE_LINES_MATCHING_FILTER, "ignore lines matching the line filter"},
};

const FlagNames kAttributeNames = {
    {0x1, "read-only"}, {0x2, "hidden"}, {0x4, "system"}, {0x20, "archive"}};
const FlagNames kTypeNames = {{0x1, "text"}, {0x2, "binary"}, {0x4, "directory"}};

// Joins the names of the set bits with commas, e.g. word 0x5 with kAttributeNames gives
// "read-only, system"; a word with no listed bit set gives "none".
std::string Names(uint32_t word, const FlagNames& names)
{
    std::string text;
    for (const auto& [flag, name] : names)
        if (word & flag)
            text += (text.empty() ? "" : ", ") + std::string(name);
    return text.empty() ? "none" : text;
}

std::string Date(int64_t time)
{
    // Zero prints as none instead of as a formatted time.
    return time == 0 ? "none" : FormatLocalTime(time, "%Y-%m-%d %H:%M:%S");
}

std::string Size(uint64_t size)
{
    // Zero prints as none; otherwise, e.g., 2048 prints as "2048 bytes".
    return size == 0 ? "none" : std::to_string(size) + " bytes";
}

const char* KindName(int32_t type)
{
    switch (type) {
    case ST_FOLDER_COMPARE:
        return "folder comparison";
    case ST_TEXT_COMPARE:
        return "text comparison";
    case ST_HEX_COMPARE:
        return "hex comparison";
    default:
        return "unknown";
    }
}

// A path or pattern may hold line breaks and other control bytes; they are shown escaped
// so that every field stays on its own line.
std::string Printable(const std::string& value)
{
    std::string text;
    for (unsigned char c : value) {
        // Newline, carriage return and tab get their C escapes; other bytes below 0x20 and DEL
        // become \xHH, e.g. 0x1b becomes \x1b. Bytes 0x80 and above pass unchanged, so UTF-8 text
        // stays readable.
        if (c == '\n')
            text += "\\n";
        else if (c == '\r')
            text += "\\r";
        else if (c == '\t')
            text += "\\t";
        else if (c < 0x20 || c == 0x7f) {
            const char* digits = "0123456789abcdef";
            // c >> 4 and c & 0xf pick the high and low hex digits of the byte.
            text += std::string("\\x") + digits[c >> 4] + digits[c & 0xf];
        } else
            text += static_cast<char>(c);
    }
    return text;
}

// A command line as the shell reads it, with each control byte written as a $'\xHH' word
// part, which bash, ksh and zsh read back as the byte: a path cannot break the line or send
// the terminal a control sequence. The quotes open at the byte are closed around it.
std::string ShellPrintable(const std::string& line)
{
    // quote tracks whether the text so far leaves the shell inside single or double quotes;
    // escaped marks a backslash whose next byte is taken literally.
    enum class Quote { None, Single, Double } quote = Quote::None;
    std::string text;
    bool escaped = false;
    for (unsigned char c : line) {
        if (c < 0x20 || c == 0x7f) {
            const char* digits = "0123456789abcdef";
            // A $'...' part is not read as one inside quotes, so the open quote is closed before
            // it and reopened after; e.g. a tab inside "a<TAB>b" is written as "a"$'\x09'"b".
            const char* close = quote == Quote::Single ? "'" : quote == Quote::Double ? "\"" : "";
            text += std::string(close) + "$'\\x" + digits[c >> 4] + digits[c & 0xf] + "'" + close;
            continue;
        }
        text += static_cast<char>(c);
        // A backslash is literal inside single quotes, and a single quote is literal inside double
        // quotes, so each changes state only outside the other kind of quote.
        if (escaped)
            escaped = false;
        else if (c == '\\' && quote != Quote::Single)
            escaped = true;
        else if (c == '\'' && quote != Quote::Double)
            quote = quote == Quote::Single ? Quote::None : Quote::Single;
        else if (c == '"' && quote != Quote::Single)
            quote = quote == Quote::Double ? Quote::None : Quote::Double;
    }
    return text;
}

void Field(std::ostream& out, const char* name, const std::string& value)
{
    // Names are padded to 28 columns so that the values line up; only the value is escaped.
    out << "  " << std::left << std::setw(28) << (std::string(name) + ":") << Printable(value)
        << '\n';
}

void PrintSide(std::ostream& out, const char* name, const SESSION_OBJECT& object)
{
    // An empty path prints as (none); the read-only mark is appended before Field escapes the
    // whole value.
    std::string value = object.path.empty() ? "(none)" : object.path;
    if (object.flags & OBJ_READ_ONLY)
        value += "  [read-only]";
    Field(out, name, value);
}

} // namespace

void PrintFolderDefaults(std::ostream& out, const CFolderCompareSession& session)
{
    Field(out, "methods", Names(session.methods, kMethodNames));
    Field(out, "options",
          session.options & FCO_AUTO_SCAN_SUBFOLDERS ? "scan all subfolders at once" : "none");
    const CFileFilters& files = session.filters.files;
    Field(out, "files included", files.name.include);
    Field(out, "files excluded", files.name.exclude.empty() ? "none" : files.name.exclude);
    Field(out, "files modified from", Date(files.time.earliest));
    Field(out, "files modified to", Date(files.time.latest));
    Field(out, "smallest file", Size(files.size.smallest));
    Field(out, "largest file", Size(files.size.largest));
    Field(out, "file attributes excluded",
          Names(files.attributes.excludedAttributes, kAttributeNames));
    Field(out, "file types excluded", Names(files.types.excludedTypes, kTypeNames));
    const CFolderFilters& folders = session.filters.folders;
    Field(out, "folders included", folders.name.include);
    Field(out, "folders excluded", folders.name.exclude.empty() ? "none" : folders.name.exclude);
    Field(out, "folder attributes excluded",
          Names(folders.attributes.excludedAttributes, kAttributeNames));
}

void PrintTextDefaults(std::ostream& out, const CTextCompareSession& session)
{
    Field(out, "rules", Names(session.rules, kRuleNames));
    Field(out, "line filter", session.lineFilter.empty() ? "none" : session.lineFilter);
}

// Kind and both sides print for every session; the two dynamic_casts add the settings lines of a
// folder or text session, and any other kind adds none.
void PrintSession(std::ostream& out, const CCompareSession& session)
{
    out << KindName(session.type) << '\n';
    PrintSide(out, "left", session.objects[0]);
    PrintSide(out, "right", session.objects[1]);
    if (auto* folder = dynamic_cast<const CFolderCompareSession*>(&session))
        PrintFolderDefaults(out, *folder);
    if (auto* text = dynamic_cast<const CTextCompareSession*>(&session))
        PrintTextDefaults(out, *text);
    // The two command lines differ only in GetCommandLine's second argument, true first and then
    // false.
    out << ShellPrintable(session.GetCommandLine(false, true)) << '\n';
    out << ShellPrintable(session.GetCommandLine(false, false)) << '\n';
}
