// quorvane-cli diff: compares two text files as the program's text comparison does (any
// encoding and line endings, the rules and line filter of its switches or of the settings)
// and prints the differences in the classic diff formats.
#include "CliCommand.h"
#include "StderrPrompt.h"
#include "app/CommandLine.h"
#include "platform/CodePages.h"
#include "platform/FileSystem.h"
#include "store/session/TextCompareSession.h"
#include "store/settings/SettingsStore.h"
#include "store/settings/SwiftTextEditSettings.h"
#include "store/settings/TextCompareSettings.h"
#include "text/DiffFormatter.h"
#include "text/TextCompareObjectBuffer.h"
#include "text/TextComparison.h"
#include "text/TextPreparation.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

enum class ListingFormat { Normal, Unified, Brief };

// No code page given on the command line: the settings' default is used.
constexpr int kCodePageNotGiven = -1;

struct DIFF_REQUEST {
    ListingFormat format = ListingFormat::Normal;
    int context = 3;
    int codePages[2] = {kCodePageNotGiven, kCodePageNotGiven};
    CliArguments switches;          // the program's switches, for its command-line grammar
    std::vector<std::string> given; // the two files as the user named them
    std::string names[2];           // the files as the output names them
};

// "--name=VALUE": the value when `argument` has that form.
bool ValueOf(const std::string& argument, const char* name, std::string& value)
{
    const std::string prefix = std::string(name) + "=";
    if (argument.rfind(prefix, 0) != 0)
        return false;
    value = argument.substr(prefix.size());
    return true;
}

bool ParseNumber(const std::string& text, int& number)
{
    if (text.empty() || text.size() > 6 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    number = std::stoi(text);
    return true;
}

// Takes out the options of this command (they start with "--", which the program's switches
// never do); switches start with "-", everything else names a file, and after "--" every
// argument names a file. Returns false with a message on error.
bool ParseRequest(const CliArguments& arguments, DIFF_REQUEST& request, std::string& error)
{
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        std::string value;
        if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
            request.given.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--brief") {
            request.format = ListingFormat::Brief;
        } else if (argument == "--unified") {
            request.format = ListingFormat::Unified;
        } else if (ValueOf(argument, "--unified", value)) {
            if (!ParseNumber(value, request.context)) {
                error = "'" + argument + "' needs a number of context lines.";
                return false;
            }
            request.format = ListingFormat::Unified;
        } else if (ValueOf(argument, "--encoding", value) ||
                   ValueOf(argument, "--left-encoding", value) ||
                   ValueOf(argument, "--right-encoding", value)) {
            int codePage = 0;
            if (!ParseNumber(value, codePage) || !IsCodePageConvertible(codePage)) {
                error = "'" + argument +
                        "' needs the number of a code page this system can "
                        "convert, such as 65001 for UTF-8 or 1252 for Western European.";
                return false;
            }
            const bool left = argument.rfind("--right-", 0) != 0;
            const bool right = argument.rfind("--left-", 0) != 0;
            if (left)
                request.codePages[0] = codePage;
            if (right)
                request.codePages[1] = codePage;
        } else if (argument.rfind("--", 0) == 0) {
            error = "unknown option '" + argument + "'; try 'quorvane-cli --help'.";
            return false;
        } else {
            request.switches.push_back(argument);
        }
    }
    return true;
}

// How a resolved path is shown: as the user typed it, with the file's name appended when
// the user named a folder (which compares the file of the same name in it).
std::string DisplayName(const std::string& given, const std::string& resolved)
{
    return IsExistingFolder(given) ? JoinPath(given, GetPathName(resolved)) : given;
}

// The program's grammar reads an argument that starts with '-' as a switch; "-" alone is
// standard input, as for diff.
std::string AsPathArgument(const std::string& given)
{
    if (given == "-")
        return "/dev/stdin";
    return given.rfind('-', 0) == 0 ? "./" + given : given;
}

// The two files to compare and the session the switches (or the settings) give; fails with
// a message when the arguments do not name two files or the line filter is not valid.
bool ResolveFiles(DIFF_REQUEST& request, std::string paths[2], CTextCompareSession& session,
                  std::string& error)
{
    if (request.given.size() != 2) {
        error = "diff compares two files; give LEFT and RIGHT.";
        return false;
    }
    CliArguments arguments = request.switches;
    for (const std::string& given : request.given)
        arguments.push_back(AsPathArgument(given));
    CCommandLine commandLine;
    // The subcommand is a text comparison, so -r: and -lf: apply without -t:t.
    commandLine.type = CT_TEXT;
    commandLine.ParseCommandLine(arguments);
    if (!commandLine.errors.empty()) {
        error = commandLine.errors.front();
        return false;
    }
    if (commandLine.pathCount != 2) {
        error = "diff compares two files; give LEFT and RIGHT.";
        return false;
    }
    const std::vector<std::string>& given = request.given;
    if (IsExistingFolder(given[0]) && IsExistingFolder(given[1])) {
        error = "'" + given[0] + "' and '" + given[1] + "' are folders; diff compares two files.";
        return false;
    }
    for (int side = 0; side < 2; ++side) {
        paths[side] = commandLine.paths[side];
        request.names[side] = DisplayName(given[side], paths[side]);
        struct stat info;
        if (stat(paths[side].c_str(), &info) != 0) {
            error = "cannot open '" + request.names[side] + "': " + std::strerror(errno) + ".";
            return false;
        }
    }
    std::unique_ptr<CCompareSession> built = commandLine.BuildSession();
    if (auto* text = dynamic_cast<CTextCompareSession*>(built.get())) {
        session.rules = text->rules;
        session.lineFilter = text->lineFilter;
    } else {
        session.rules = commandLine.rules;
        session.lineFilter = commandLine.lineFilter;
    }
    error = session.CheckLineFilter();
    return error.empty();
}

// Writes the output in pieces, so that a long listing is never held whole.
class COutput {
public:
    std::string& Buffer() { return m_buffer; }
    void Write(std::string_view bytes)
    {
        m_ok = m_ok && std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    }
    bool Flush()
    {
        Write(m_buffer);
        m_buffer.clear();
        return m_ok && std::fflush(stdout) == 0;
    }

private:
    std::string m_buffer;
    bool m_ok = true;
};

// Prints the one line that says how the files differ; status 1, or 2 when it cannot be written.
int PrintVerdict(const std::string& line)
{
    COutput output;
    output.Buffer() = line + '\n';
    if (!output.Flush())
        return CliFail("cannot write the differences.");
    return EXIT_DIFFERENT;
}

// "2024-01-31 12:00:00.000000000 +0100", the modification time as diff's headers show it.
std::string HeaderTime(const std::string& path)
{
    struct stat info;
    struct tm local;
    if (stat(path.c_str(), &info) != 0 || !localtime_r(&info.st_mtim.tv_sec, &local))
        return {};
    char date[64], zone[16];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &local);
    std::strftime(zone, sizeof zone, "%z", &local);
    char text[96];
    std::snprintf(text, sizeof text, "%s.%09ld %s", date, long(info.st_mtim.tv_nsec), zone);
    return text;
}

int PrintDifferences(const DIFF_REQUEST& request, const std::string paths[2],
                     CTextComparison& comparison)
{
    CCompareText printed[2] = {PrepareTextForCompare(comparison.Buffer(0), 0),
                               PrepareTextForCompare(comparison.Buffer(1), 0)};
    COutput output;
    CDiffFormatter formatter(printed[0], printed[1]);
    formatter.SetWriter([&output](std::string_view bytes) { output.Write(bytes); });
    formatter.SetLinesBefore(comparison.GetLinesBefore());
    for (int side = 0; side < 2; ++side) {
        // Only a file read as it is in UTF-8 keeps its undecodable bytes raw.
        const CTextCompareObjectBuffer& buffer = comparison.Buffer(side);
        formatter.SetHoldsEscapedBytes(side, buffer.GetEncodingKind() != EncodingCodePage ||
                                                 buffer.GetCodePage() != CP_UTF8);
    }
    if (request.format == ListingFormat::Unified) {
        for (int side = 0; side < 2; ++side)
            output.Buffer() += std::string(side == 0 ? "--- " : "+++ ") +
                               QuoteFileName(request.names[side]) + '\t' + HeaderTime(paths[side]) +
                               '\n';
        formatter.AppendUnified(comparison.GetHunks(), request.context, output.Buffer());
    } else {
        for (const TEXT_HUNK& hunk : comparison.GetHunks())
            formatter.AppendNormalHunk(hunk, output.Buffer());
    }
    if (!output.Flush())
        return CliFail("cannot write the differences.");
    return EXIT_DIFFERENT;
}

void WarnOfLostCharacters(const DIFF_REQUEST& request, CTextComparison& comparison, IPrompt& prompt)
{
    for (int side = 0; side < 2; ++side)
        if (comparison.Buffer(side).HadLostCharacters())
            ShowWarning(&prompt, "warning: some characters of '" + request.names[side] +
                                     "' could not be decoded in the encoding it was read "
                                     "in; give its encoding with --encoding=CP, "
                                     "--left-encoding=CP or --right-encoding=CP.");
}

int PrintByteVerdict(const DIFF_REQUEST& request, const CTextComparison& comparison,
                     IPrompt& prompt)
{
    const std::string files = request.names[0] + " and " + request.names[1];
    switch (comparison.GetByteComparisonReason()) {
    case ByteComparisonReason::TooLargeForText:
        for (int side = 0; side < 2; ++side)
            if (comparison.IsTooLargeForText(side))
                ShowWarning(&prompt, "note: '" + request.names[side] +
                                         "' is too large to compare as text (2 GiB at most); "
                                         "the files were compared byte by byte.");
        return PrintVerdict("Files " + files + " differ");
    case ByteComparisonReason::UndecodableText:
        return PrintVerdict("Files " + files + " differ");
    default:
        return PrintVerdict((request.format == ListingFormat::Brief ? "Files " : "Binary files ") +
                            files + " differ");
    }
}

} // namespace

int RunDiffCommand(const CliArguments& arguments)
{
    DIFF_REQUEST request;
    std::string error;
    if (!ParseRequest(arguments, request, error))
        return CliFail(error);
    CTextCompareSettings::Instance().Load(CSettingsStore::User());
    CSwiftTextEditSettings::Instance().Load(CSettingsStore::User());
    std::string paths[2];
    CTextCompareSession session;
    if (!ResolveFiles(request, paths, session, error))
        return CliFail(error);

    CStderrPrompt prompt;
    CTextCompareObjectBuffer buffers[2];
    CTextComparison comparison(buffers[0], buffers[1], TextComparisonUse::Listing);
    comparison.SetPrompt(&prompt);
    comparison.SetRules(session.rules, session.lineFilter);
    comparison.SetListingContext(request.format == ListingFormat::Unified ? request.context : 0);
    TEXT_COMPARISON_SIDE sides[2];
    for (int side = 0; side < 2; ++side) {
        const int given = request.codePages[side];
        sides[side] = {paths[side], request.names[side],
                       given != kCodePageNotGiven
                           ? given
                           : CSwiftTextEditSettings::Instance().m_defaultCodePage};
    }
    if (comparison.Load(sides, TextSource::CommandLine, {}) != 0 || comparison.Compare() != 0)
        return EXIT_TROUBLE;
    WarnOfLostCharacters(request, comparison, prompt);
    switch (comparison.GetVerdict()) {
    case TextVerdict::Identical:
        return EXIT_SAME;
    case TextVerdict::Binary:
        return PrintByteVerdict(request, comparison, prompt);
    case TextVerdict::LineEndingsOnly:
        return PrintVerdict("Files " + request.names[0] + " and " + request.names[1] +
                            " differ only in their line endings");
    case TextVerdict::Different:
        if (request.format == ListingFormat::Brief)
            return PrintVerdict("Files " + request.names[0] + " and " + request.names[1] +
                                " differ");
        return PrintDifferences(request, paths, comparison);
    }
    return EXIT_TROUBLE;
}
