/*
 * Parses the program's arguments into a CCommandLine: each argument is a switch (leading '-') or a
 * path, and after the last one Finish settles the command and the kind of comparison from the
 * paths on disk, then applies the kind switches it stored. Kind switches are only recorded while
 * parsing, because whether one fits depends on the type decided at the end. ApplyDefaults then
 * fills what no switch gave from the session defaults, and BuildSession makes a session only for a
 * comparison without errors. GetTerminalAnswer separately answers --help, --version and -h.
 */
#include "CommandLine.h"

#include "folder/FileType.h"
#include "platform/FileSystem.h"
#include "platform/LocalTime.h"
#include "store/persist/ComparisonFileIO.h"
#include "store/session/FolderCompareSession.h"
#include "store/session/HexCompareSession.h"
#include "store/session/SessionDefaults.h"
#include "store/session/SwitchFlags.h"
#include "store/session/TextCompareSession.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The parser also takes "hex" and "x" for binary files, and no item for the directory bit.
constexpr SWITCH_FLAG kTypeExcludeItems[] = {
    {CTypeFilter::FTF_TEXT, "t", "text"},
    {CTypeFilter::FTF_BINARY, "b", "binary"},
    {CTypeFilter::FTF_BINARY, "x", "hex"},
};

bool StartsWith(std::string_view text, std::string_view prefix)
{
    // substr clamps to the text's length, so a prefix longer than the text just compares unequal.
    return text.substr(0, prefix.size()) == prefix;
}

// Calls `item` for each non-empty piece of `list` cut at `separator`.
template <class Function> void ForEachItem(std::string_view list, char separator, Function item)
{
    // "a||b|" calls `item` for "a" and "b" only: empty pieces between, before or after separators
    // are dropped.
    while (!list.empty()) {
        size_t end = list.find(separator);
        std::string_view piece = list.substr(0, end);
        if (!piece.empty())
            item(piece);
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
    }
}

// The flags of the items of `list` that one of `items` spells, in either spelling; items
// compare exactly, and unknown ones are skipped.
uint32_t ListFlags(std::string_view list, char separator, std::span<const SWITCH_FLAG> items)
{
    uint32_t flags = 0;
    // Flags are ORed, so a repeated item changes nothing; "time|bogus" gives the flag of "time"
    // alone.
    ForEachItem(list, separator, [&](std::string_view item) {
        for (const SWITCH_FLAG& known : items)
            if (item == known.abbreviated || item == known.full)
                flags |= known.flag;
    });
    return flags;
}

// The number `text` spells in decimal digits only, up to `maxDigits` of them; nothing for an
// empty text, a sign, any other character or too many digits (so it cannot overflow).
std::optional<uint64_t> DecimalNumber(std::string_view text, size_t maxDigits)
{
    // The digit limit keeps the value below 10^maxDigits; 19 digits stay under 2^64, so the loop
    // cannot overflow.
    if (text.empty() || text.size() > maxDigits)
        return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // "4096" builds 4, 40, 409, 4096.
        value = value * 10 + uint64_t(c - '0');
    }
    return value;
}

// The switches that set what one kind of comparison uses; `what` completes "The switch ...".
enum class KindSwitch { Methods, FileFilters, FolderFilters, Options, Rules, LineFilter };
struct KIND_SWITCH {
    KindSwitch id;
    std::string_view longName;
    std::string_view shortName;
    CommandType kind;
    const char* what;
};
// FindKindSwitch takes the first entry whose long or short name starts the text, in this order.
constexpr KIND_SWITCH kKindSwitches[] = {
    {KindSwitch::Methods, "method:", "m:", CT_FOLDER, "sets the methods of a folder comparison"},
    {KindSwitch::Rules, "rule:", "r:", CT_TEXT, "sets the rules of a text comparison"},
    {KindSwitch::FileFilters, "filefilter:", "ff:", CT_FOLDER,
     "sets the file filters of a folder comparison"},
    {KindSwitch::FolderFilters, "folderfilter:", "df:", CT_FOLDER,
     "sets the folder filters of a folder comparison"},
    {KindSwitch::LineFilter, "linefilter:", "lf:", CT_TEXT,
     "sets the line filter of a text comparison"},
    {KindSwitch::Options, "option:", "o:", CT_FOLDER, "sets the options of a folder comparison"},
};

// The kind switch that `text` (without its '-') starts with; null when none.
const KIND_SWITCH* FindKindSwitch(std::string_view text)
{
    // Only the name up to its colon is matched; the value after it is read when the switch is
    // applied.
    for (const KIND_SWITCH& known : kKindSwitches)
        if (StartsWith(text, known.longName) || StartsWith(text, known.shortName))
            return &known;
    return nullptr;
}

const char* TypeName(CommandType type)
{
    switch (type) {
    case CT_TEXT:
        return "text";
    case CT_BINARY:
        return "binary";
    default:
        // Every type but text and binary, CT_FOLDER included, reads as "folder".
        return "folder";
    }
}

// The largest size the command line takes: what a comparison file can store.
constexpr uint64_t kMaxSizeBound = uint64_t(INT64_MAX);
// INT64_MAX has 19 digits, so every storable size fits; larger 19-digit numbers are refused by
// TakeSize's bound check.
constexpr size_t kMaxSizeDigits = 19;
constexpr size_t kMaxYearDigits = 4; // the calendar of the filters ends with year 9999

// What a date item of the command line reads as.
struct DATE_ITEM {
    enum class Kind { Date, NoDate, Invalid } kind = Kind::NoDate;
    int64_t time = 0; // local midnight of the day, when a date
};

// "month-day-year" as local midnight of that day. A missing part, or one that reads as 0,
// leaves the bound off; parts that are no numbers or make no day of the calendar (13-45-2010,
// a year beyond 9999) are invalid rather than rolled over into another day. Years before
// 1970 are days like any other.
DATE_ITEM ParseDate(std::string_view text)
{
    // The text is cut at its first two '-'; anything after a third '-' stays in `text`.
    // "12-31-2010" gives 12, 31 and 2010 with nothing left over.
    std::string_view parts[3];
    for (std::string_view& part : parts) {
        size_t end = text.find('-');
        part = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    const auto month = DecimalNumber(parts[0], 2);
    const auto day = DecimalNumber(parts[1], 2);
    const auto year = DecimalNumber(parts[2], kMaxYearDigits);
    // Comparing an optional with 0 is true only when it holds 0, so "0-5-2010" or "12-31" (an
    // empty year) leave the bound off, while "ab-1-2010" goes on to be invalid.
    if (parts[0].empty() || parts[1].empty() || parts[2].empty() || month == uint64_t(0) ||
        day == uint64_t(0) || year == uint64_t(0))
        return {};
    // "13-45-2010" fails IsCalendarDay and "1-2-3-4" leaves "4" over; both are invalid.
    if (!month || !day || !year || !text.empty() ||
        !IsCalendarDay(int(*year), int(*month), int(*day)))
        return {DATE_ITEM::Kind::Invalid, 0};
    return {DATE_ITEM::Kind::Date, LocalMidnight(int(*year), int(*month), int(*day))};
}

std::string StripQuotes(std::string_view value)
{
    // Only quotes at either end go, balanced or not: "\"*.c\"" gives *.c, inner quotes stay, and a
    // value of only quotes gives an empty string.
    size_t first = value.find_first_not_of('"');
    if (first == std::string_view::npos)
        return std::string();
    size_t last = value.find_last_not_of('"');
    return std::string(value.substr(first, last - first + 1));
}

uint32_t AttributeLetters(std::string_view value)
{
    uint32_t attributes = 0;
    // Each letter ORs in the attribute of every table entry spelled by it; letters in no entry are
    // skipped.
    for (char letter : value)
        for (const ATTRIBUTE_LETTER& entry : kAttributeSwitchLetters)
            if (letter == entry.letter)
                attributes |= entry.attribute;
    return attributes;
}

bool IsTextFile(const std::string& path)
{
    // A file counts as text only when GetFileType answers 1.
    return GetFileType(path) == 1;
}

// The path made absolute against the current folder, without "." components, doubled
// slashes or a trailing slash. ".." is kept: removing it could change what a link names.
// Nothing for a relative path when the current folder is gone: it names no file then.
std::optional<std::string> AbsolutePath(const std::string& path)
{
    // An empty path is handed back as it is, not made absolute.
    if (path.empty())
        return path;
    std::string full = path;
    if (path[0] != '/') {
        // getcwd with a null buffer allocates one of the needed size, which is freed with free
        // below.
        char* cwd = getcwd(nullptr, 0);
        if (!cwd)
            return std::nullopt;
        full = std::string(cwd) + "/" + path;
        std::free(cwd);
    }
    std::string clean;
    // Rebuilding from the non-empty pieces removes doubled and trailing slashes: "/a//./b/"
    // becomes "/a/b".
    ForEachItem(full, '/', [&](std::string_view part) {
        if (part != ".")
            clean.append("/").append(part);
    });
    // "/" and "///" have no pieces, so the root comes back as "/".
    return clean.empty() ? std::string("/") : clean;
}

} // namespace

void CCommandLine::ParseCommandLine(const std::vector<std::string>& arguments)
{
    // With no arguments nothing is settled and ApplyDefaults is not run either.
    if (arguments.empty())
        return;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Only the last argument makes Finish settle the command; an empty argument counts as a
        // path.
        ParseParam(argument, !argument.empty() && argument[0] == '-', i + 1 == arguments.size());
    }
    ApplyDefaults();
}

void CCommandLine::ParseParam(const std::string& argument, bool isSwitch, bool isLast)
{
    if (isSwitch)
        ParseSwitch(argument.substr(1));
    else
        AddPath(argument);
    Finish(isLast);
}

void CCommandLine::ParseSwitch(const std::string& text)
{
    // Help sets the command and testing goes on with the other names, which it cannot match.
    if (text == "?" || text == "help" || text == "h")
        command = CMD_HELP;
    // Command switches overwrite one another, so the last one wins: "-c -e" edits.
    if (text == "compare" || text == "c")
        command = CMD_COMPARE;
    else if (text == "edit" || text == "e")
        command = CMD_EDIT;
    else if (text == "merge")
        command = CMD_MERGE;
    else if (text == "readonly" || text == "ro")
        readOnly[0] = readOnly[1] = true;
    else
        ParseValuedSwitch(text);
}

void CCommandLine::ParseValuedSwitch(const std::string& text)
{
    auto matches = [&text](std::string_view longName, std::string_view shortName) {
        return StartsWith(text, longName) || StartsWith(text, shortName);
    };
    // The value is everything after the first colon, and empty when there is none.
    size_t colon = text.find(':');
    std::string_view value =
        colon == std::string::npos ? std::string_view() : std::string_view(text).substr(colon + 1);

    if (matches("output:", "out:")) {
        // The merge's output; a relative path is made absolute with the other paths.
        m_output = std::string(value);
    } else if (matches("readonly:", "ro:")) {
        // When the value holds another colon, only what follows it is read as the side list.
        size_t inner = value.find(':');
        uint32_t sides =
            ListFlags(inner == std::string_view::npos ? value : value.substr(inner + 1), '|',
                      kReadOnlySideSwitchFlags);
        // Sides are ORed into what earlier switches set, so a side once read-only stays so.
        readOnly[0] = readOnly[0] || (sides & kLeftSideFlag);
        readOnly[1] = readOnly[1] || (sides & kRightSideFlag);
    } else if (matches("type:", "t:")) {
        // An unknown kind leaves the type as an earlier switch or the default left it.
        if (value == "text" || value == "t")
            type = CT_TEXT;
        else if (value == "binary" || value == "b" || value == "hex" || value == "x")
            type = CT_BINARY;
        else if (value == "folder" || value == "f")
            type = CT_FOLDER;
    } else if (const KIND_SWITCH* known = FindKindSwitch(text)) {
        // Applied once the last argument has settled the kind of comparison.
        m_kindSwitches.push_back(text);
        // These flags keep ApplyDefaults from replacing what a switch gave, whether or not the
        // switch later fits the comparison.
        switch (known->id) {
        case KindSwitch::Methods:
            methodsNotGiven = false;
            break;
        case KindSwitch::FileFilters:
        case KindSwitch::FolderFilters:
            filtersNotGiven = false;
            break;
        case KindSwitch::Options:
            optionsNotGiven = false;
            break;
        case KindSwitch::Rules:
            rulesNotGiven = false;
            break;
        case KindSwitch::LineFilter:
            lineFilterNotGiven = false;
            break;
        }
    }
}

void CCommandLine::ApplyKindSwitches(CommandType requestedType)
{
    // A switch fits only a compare command whose type is known, and only the kind it was made for,
    // except that text switches also fit files that proved binary when binary was not asked for.
    const bool comparison = command == CMD_COMPARE && type != CT_NONE;
    for (const std::string& text : m_kindSwitches) {
        // Every stored text was pushed only after FindKindSwitch matched it, so the lookup finds
        // it again.
        const KIND_SWITCH& known = *FindKindSwitch(text);
        // Files asked for as text, or of a kind left to their content, that prove binary
        // keep their rules unused rather than fail.
        const bool fits =
            comparison && (type == known.kind || (known.kind == CT_TEXT && type == CT_BINARY &&
                                                  requestedType != CT_BINARY));
        if (!fits) {
            std::string but = "the command line opens no comparison";
            // Two paths give, for example, "\"a.txt\" and \"b.bin\" make a binary comparison".
            if (comparison && pathCount == 2)
                but = "\"" + paths[0] + "\" and \"" + paths[1] + "\" make a " + TypeName(type) +
                      " comparison";
            else if (comparison)
                but = "\"" + paths[0] + "\" makes a " + TypeName(type) + " comparison";
            errors.push_back("The switch \"-" + text + "\" " + known.what + ", but " + but + ".");
            continue;
        }
        // Every kind switch name ends in ':', so the colon is found and the value is what follows
        // it.
        std::string_view value = std::string_view(text).substr(text.find(':') + 1);
        switch (known.id) {
        case KindSwitch::Methods:
            methods |= ListFlags(value, '|', kMethodSwitchFlags);
            break;
        case KindSwitch::FileFilters:
        case KindSwitch::FolderFilters:
            ParseFilterItems(std::string(value), known.id == KindSwitch::FileFilters);
            break;
        case KindSwitch::Options:
            options |= ListFlags(value, '|', kOptionSwitchFlags);
            break;
        case KindSwitch::Rules:
            rules |= ListFlags(value, '|', kRuleSwitchFlags);
            break;
        case KindSwitch::LineFilter: {
            // Only "regexp=" or "re=" with a non-empty expression sets the filter; any other form
            // is ignored without an error.
            const bool regularExpression = StartsWith(value, "regexp=") || StartsWith(value, "re=");
            std::string_view expression = value.substr(value.find('=') + 1);
            if (regularExpression && !expression.empty())
                lineFilter = std::string(expression);
            break;
        }
        }
    }
    // Cleared so that each stored switch is applied once.
    m_kindSwitches.clear();
}

void CCommandLine::ParseFilterItems(const std::string& value, bool fileFilters)
{
    // The references pick the file or the folder side of the filters once, so the items below
    // write to one of them.
    CNameFilter& name = fileFilters ? filters.files.name : filters.folders.name;
    CAttributeFilter& attributes =
        fileFilters ? filters.files.attributes : filters.folders.attributes;
    ForEachItem(value, '|', [&](std::string_view item) {
        auto key = [&item](std::string_view longKey, std::string_view shortKey) {
            return StartsWith(item, longKey) || StartsWith(item, shortKey);
        };
        // Without '=', find gives npos and npos + 1 wraps to 0; the item is skipped on the next
        // line anyway.
        std::string_view itemValue = item.substr(item.find('=') + 1);
        if (item.find('=') == std::string_view::npos)
            return;
        // A later ni= or ne= replaces an earlier one, while ae= letters accumulate.
        if (key("nameinclude=", "ni="))
            name.include = StripQuotes(itemValue);
        else if (key("nameexclude=", "ne="))
            name.exclude = StripQuotes(itemValue);
        else if (key("attributesexclude=", "ae="))
            attributes.excludedAttributes |= AttributeLetters(itemValue);
        else if (!fileFilters)
            return;
        else if (key("timefrom=", "tf="))
            TakeDate(item, itemValue, filters.files.time.earliest);
        else if (key("timeto=", "tt="))
            TakeDate(item, itemValue, filters.files.time.latest);
        else if (key("sizemin=", "si="))
            TakeSize(item, itemValue, filters.files.size.smallest);
        else if (key("sizemax=", "sa="))
            TakeSize(item, itemValue, filters.files.size.largest);
        else if (key("typeexclude=", "te=")) {
            // Type items are cut at ';' because '|' already separates the filter items: "te=t;b"
            // excludes text and binary files.
            filters.files.types.excludedTypes |= ListFlags(itemValue, ';', kTypeExcludeItems);
        }
    });
}

// A date that reads as none, such as "tf=" or "tf=0-0-0", leaves the bound as it was and reports
// nothing.
void CCommandLine::TakeDate(std::string_view item, std::string_view value, int64_t& bound)
{
    const DATE_ITEM date = ParseDate(value);
    if (date.kind == DATE_ITEM::Kind::Date)
        bound = date.time;
    else if (date.kind == DATE_ITEM::Kind::Invalid)
        errors.push_back("The file filter \"" + std::string(item) +
                         "\" names no day of the calendar. Give the date as month-day-year, " +
                         "such as 12-31-2010.");
}

void CCommandLine::TakeSize(std::string_view item, std::string_view value, uint64_t& bound)
{
    // "si=" leaves the bound as it was without an error.
    if (value.empty())
        return;
    const auto size = DecimalNumber(value, kMaxSizeDigits);
    // A 19-digit value above INT64_MAX is refused here; 20 digits or a sign are refused by
    // DecimalNumber.
    if (size && *size <= kMaxSizeBound)
        bound = *size;
    else
        errors.push_back("The file filter \"" + std::string(item) +
                         "\" names no size. Give the size in bytes as a whole number from 0 " +
                         "up, such as 4096.");
}

std::optional<std::string> CCommandLine::TakeAbsolutePath(const std::string& path)
{
    std::optional<std::string> absolute = AbsolutePath(path);
    if (!absolute)
        errors.push_back("The current folder no longer exists, so the relative path \"" + path +
                         "\" names no file. Give the full path.");
    return absolute;
}

void CCommandLine::AddPath(const std::string& path)
{
    // Paths past the third are dropped without a message; a failed path does not take a place.
    if (m_allPaths.size() >= 3)
        return;
    std::optional<std::string> absolute = TakeAbsolutePath(path);
    if (!absolute)
        return;
    m_allPaths.push_back(*absolute);
    // `paths` holds the first two for a comparison, while m_allPaths keeps up to three for a
    // merge.
    if (pathCount < 2)
        paths[pathCount++] = std::move(*absolute);
}

void CCommandLine::SettleMerge()
{
    // A merge uses no kind switches, so they are dropped without an error.
    m_kindSwitches.clear();
    // Exactly three paths and an output are needed; two or fewer, or no -output, give one error.
    if (m_allPaths.size() != 3 || m_output.empty()) {
        errors.push_back("A merge takes three files and the file to save it to: \"-merge LOCAL "
                         "BASE REMOTE -output:MERGED\".");
        return;
    }
    std::optional<std::string> output = TakeAbsolutePath(m_output);
    if (!output)
        return;
    for (const std::string& path : m_allPaths) {
        // The first folder among the three stops the merge with an error and leaves mergePaths
        // unset.
        if (IsExistingFolder(path)) {
            errors.push_back("\"" + path + "\" is a folder; a merge takes three files.");
            return;
        }
    }
    mergePaths = m_allPaths;
    mergeOutput = std::move(*output);
}

void CCommandLine::Finish(bool isLast)
{
    if (!isLast)
        return;
    // Without a command switch, two or more paths compare, one path that is no comparison file
    // opens for editing, and a comparison file or no path opens.
    if (command == CMD_NONE) {
        if (pathCount == 2)
            command = CMD_COMPARE;
        else if (pathCount == 1 && !CComparisonFileIO::IsComparisonFile(paths[0]))
            command = CMD_EDIT;
        else
            command = CMD_OPEN;
    }
    if (command == CMD_MERGE) {
        SettleMerge();
        return;
    }
    // The type before settling lets ApplyKindSwitches tell a binary the user asked for from one
    // found from the files' content.
    const CommandType requestedType = type;
    // A compare with no path settles nothing, so its type stays as given.
    if (command == CMD_COMPARE && pathCount == 2)
        SettleTwoPaths();
    else if (command == CMD_COMPARE && pathCount == 1)
        SettleOnePath();
    // Help shows how to write the command line; it has nothing to apply switches to.
    if (command != CMD_HELP)
        ApplyKindSwitches(requestedType);
    else
        m_kindSwitches.clear();
}

void CCommandLine::SettleTwoPaths()
{
    bool folder[2] = {IsExistingFolder(paths[0]), IsExistingFolder(paths[1])};
    // A forced folder comparison given a file compares the file's folder instead.
    if (type == CT_FOLDER) {
        for (int side = 0; side < 2; ++side)
            if (!folder[side])
                paths[side] = GetPathFolder(paths[side]);
        return;
    }
    if (type == CT_NONE && folder[0] && folder[1]) {
        type = CT_FOLDER;
        return;
    }
    // A folder on one side compares the file of the same name in it.
    if (folder[0])
        paths[0] = JoinPath(paths[0], GetPathName(paths[1]));
    if (folder[1])
        paths[1] = JoinPath(paths[1], GetPathName(paths[0]));
    // An asked-for binary stays binary; otherwise the comparison is text only when both files read
    // as text, even if text was asked for.
    if (type != CT_BINARY)
        type = IsTextFile(paths[0]) && IsTextFile(paths[1]) ? CT_TEXT : CT_BINARY;
}

void CCommandLine::SettleOnePath()
{
    bool folder = IsExistingFolder(paths[0]);
    // A forced folder uses a file's folder, a binary request on a folder becomes a folder
    // comparison, and any other type is found from the disk.
    switch (type) {
    case CT_FOLDER:
        if (!folder)
            paths[0] = GetPathFolder(paths[0]);
        break;
    case CT_BINARY:
        if (folder)
            type = CT_FOLDER;
        break;
    default:
        type = folder ? CT_FOLDER : IsTextFile(paths[0]) ? CT_TEXT : CT_BINARY;
        break;
    }
}

void CCommandLine::ApplyDefaults()
{
    if (methodsNotGiven)
        methods = GetDefaultFolderMethods();
    // The default auto-scan option is ORed in only when no option switch was given.
    if (optionsNotGiven && GetDefaultAutoScanFolders())
        options |= FCO_AUTO_SCAN_SUBFOLDERS;
    if (rulesNotGiven)
        rules = GetDefaultTextRules();
    if (filtersNotGiven)
        filters.CopyFrom(GetDefaultFolderFilters());
    if (lineFilterNotGiven)
        lineFilter = GetDefaultLineFilter();
}

std::unique_ptr<CCompareSession> CCommandLine::BuildSession() const
{
    // Any error, even one from an unused switch, gives no session.
    if (command != CMD_COMPARE || !errors.empty())
        return nullptr;
    std::unique_ptr<CCompareSession> session;
    if (type == CT_TEXT) {
        auto text = std::make_unique<CTextCompareSession>();
        // Zero rules or methods leave the value the new session starts with.
        if (rules != 0)
            text->rules = rules;
        text->lineFilter = lineFilter;
        session = std::move(text);
    } else if (type == CT_BINARY) {
        session = std::make_unique<CHexCompareSession>();
    } else if (type == CT_FOLDER) {
        auto folder = std::make_unique<CFolderCompareSession>();
        if (methods != 0)
            folder->methods = methods;
        folder->options = options;
        folder->filters.CopyFrom(filters);
        session = std::move(folder);
    } else {
        return nullptr;
    }
    // Only sides that were given get a path; on each, the read-only flag is set or cleared from
    // readOnly.
    for (int side = 0; side < pathCount; ++side) {
        SESSION_OBJECT& object = session->objects[side];
        object.path = paths[side];
        object.flags = readOnly[side] ? OBJ_READ_ONLY : object.flags & ~OBJ_READ_ONLY;
    }
    return session;
}

std::string CCommandLine::GetComparisonFilePath() const
{
    // Only a lone comparison file opened without errors counts.
    bool single = command == CMD_OPEN && pathCount == 1 && errors.empty() &&
                  CComparisonFileIO::IsComparisonFile(paths[0]);
    return single ? paths[0] : std::string();
}

namespace {

const char kUsage[] =
    "Usage: quorvane [SWITCHES] LEFT RIGHT    compare two folders or two files\n"
    "       quorvane [SWITCHES] -c PATH       compare a folder, or a file, with nothing yet\n"
    "       quorvane FILE                     open a file for editing\n"
    "       quorvane FILE.cmp                 open the comparisons of a comparison file\n"
    "       quorvane -merge LOCAL BASE REMOTE -output:MERGED\n"
    "                                         merge two edits of BASE in the merge window;\n"
    "                                         exit 0 once saved with no conflict left, else 1\n"
    "\n"
    "Switches start with '-'; a folder beside a file compares the file of the same name in it.\n"
    "  -c, -compare                compare the paths\n"
    "  -e, -edit                   open the path for editing\n"
    "  -t:KIND, -type:KIND         text (t), binary (b, hex, x) or folder (f); found from the\n"
    "                              paths when not given\n"
    "  -ro, -readonly              both sides read-only; -ro:1 or -ro:2 one side\n"
    "  -m:LIST, -method:LIST       folder methods: time|size|attr|ver|crc|txt|bin|type\n"
    "  -ff:LIST, -filefilter:LIST  file filters: ni=PATTERNS|ne=PATTERNS|tf=M-D-Y|tt=M-D-Y|\n"
    "                              si=BYTES|sa=BYTES|ae=rhsa|te=t;b\n"
    "  -df:LIST, -folderfilter:LIST  folder filters: ni=PATTERNS|ne=PATTERNS|ae=rhsa\n"
    "  -o:asf, -option:asf         folder comparison: scan all subfolders at once\n"
    "  -r:LIST, -rule:LIST         text rules: ias|isd|ils|its|ite|icc|ieol|ibl|ic|ilmf\n"
    "  -lf:re=EXPR                 text lines matching EXPR are ignored with the rule ilmf\n"
    "  -?, -help                   show the help pages\n"
    "  -h, --help                  print this text and exit\n"
    "  --version                   print the version and exit\n"
    "Switches of one kind of comparison may stand anywhere; one the comparison cannot use is\n"
    "refused.\n";

bool IsCommandSwitch(const std::string& argument)
{
    // "-h" is listed beside the others so only the last command switch decides: "-c -h" prints the
    // usage, "-h -c" does not.
    static const char* const kNames[] = {"-?", "-help", "-h", "-compare", "-c", "-edit", "-e"};
    return std::any_of(std::begin(kNames), std::end(kNames),
                       [&](const char* name) { return argument == name; });
}

} // namespace

std::optional<std::string> GetTerminalAnswer(const std::vector<std::string>& arguments,
                                             const std::string& version)
{
    std::string lastCommand;
    for (const std::string& argument : arguments) {
        // The first --help or --version answers at once, whatever follows it.
        if (argument == "--help")
            return std::string(kUsage);
        if (argument == "--version")
            return "quorvane " + version + "\n";
        if (IsCommandSwitch(argument))
            lastCommand = argument;
    }
    // "-?" and "-help" give no answer here, so they go on to show the help pages.
    if (lastCommand == "-h")
        return std::string(kUsage);
    return std::nullopt;
}
