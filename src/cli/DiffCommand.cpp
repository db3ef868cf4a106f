// quorvane-cli diff: compares two text files as the program's text comparison does (any
// encoding and line endings, the rules and line filter of its switches or of the settings)
// and prints the differences in the classic diff formats.
#include "CliCommand.h"
#include "app/CommandLine.h"
#include "platform/FileSystem.h"
#include "store/session/TextCompareSession.h"
#include "store/settings/SettingsStore.h"
#include "store/settings/SwiftTextEditSettings.h"
#include "store/settings/TextCompareSettings.h"
#include "text/DiffFormatter.h"
#include "text/TextCompare.h"
#include "text/TextCompareObjectBuffer.h"
#include "text/TextPreparation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

enum { FormatNormal, FormatUnified, FormatBrief };

struct DIFF_REQUEST {
    int format = FormatNormal;
    int context = 3;
    CliArguments switchesAndPaths; // what the program's command-line grammar reads
    std::string names[2];          // the files as the user named them, for the output
};

// Takes out the options of this command (they start with "--", which the program's switches
// never do); the rest goes to the program's grammar. Returns false with a message on error.
bool ParseRequest(const CliArguments& arguments, DIFF_REQUEST& request, std::string& error)
{
    for (const std::string& argument : arguments) {
        if (argument == "--brief") {
            request.format = FormatBrief;
        } else if (argument == "--unified") {
            request.format = FormatUnified;
        } else if (argument.rfind("--unified=", 0) == 0) {
            std::string number = argument.substr(10);
            if (number.empty() || number.size() > 6 ||
                number.find_first_not_of("0123456789") != std::string::npos) {
                error = "'" + argument + "' needs a number of context lines.";
                return false;
            }
            request.format = FormatUnified;
            request.context = std::stoi(number);
        } else if (argument.rfind("--", 0) == 0) {
            error = "unknown option '" + argument + "'; try 'quorvane-cli --help'.";
            return false;
        } else {
            request.switchesAndPaths.push_back(argument);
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

// The two files to compare, with the rules and line filter the switches (or the settings)
// give; fails with a message when the arguments do not name two readable files.
bool ResolveFiles(DIFF_REQUEST& request, std::string paths[2], uint32_t& rules,
                  std::string& lineFilter, std::string& error)
{
    CCommandLine commandLine;
    // The subcommand is a text comparison, so -r: and -lf: apply without -t:t.
    commandLine.type = CT_TEXT;
    commandLine.ParseCommandLine(request.switchesAndPaths);
    if (!commandLine.errors.empty()) {
        error = commandLine.errors.front();
        return false;
    }
    const std::vector<std::string> given = PathArguments(request.switchesAndPaths);
    if (commandLine.pathCount != 2 || given.size() != 2) {
        error = "diff compares two files; give LEFT and RIGHT.";
        return false;
    }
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
    std::unique_ptr<CCompareSession> session = commandLine.BuildSession();
    auto* text = dynamic_cast<CTextCompareSession*>(session.get());
    rules = text ? text->rules : commandLine.rules;
    lineFilter = text ? text->lineFilter : commandLine.lineFilter;
    return true;
}

// Writes the output in pieces, so that a long listing is never held whole.
class COutput {
public:
    std::string& Buffer() { return m_buffer; }
    void FlushIfLarge()
    {
        if (m_buffer.size() >= 1 << 16)
            Flush();
    }
    bool Flush()
    {
        m_ok = m_ok && std::fwrite(m_buffer.data(), 1, m_buffer.size(), stdout) == m_buffer.size();
        m_buffer.clear();
        return m_ok && std::fflush(stdout) == 0;
    }

private:
    std::string m_buffer;
    bool m_ok = true;
};

// 0 when the files hold the same bytes, 1 when not, -1 when one cannot be read.
int CompareBytes(const std::string paths[2], std::string& error)
{
    int fds[2] = {open(paths[0].c_str(), O_RDONLY | O_CLOEXEC),
                  open(paths[1].c_str(), O_RDONLY | O_CLOEXEC)};
    int result = 0;
    std::vector<char> chunks[2] = {std::vector<char>(1 << 16), std::vector<char>(1 << 16)};
    for (int side = 0; side < 2; ++side)
        if (fds[side] < 0) {
            error = "cannot open '" + paths[side] + "': " + std::strerror(errno) + ".";
            result = -1;
        }
    while (result == 0) {
        ssize_t got[2];
        for (int side = 0; side < 2; ++side) {
            size_t filled = 0;
            while (filled < chunks[side].size()) {
                ssize_t n =
                    read(fds[side], chunks[side].data() + filled, chunks[side].size() - filled);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n < 0) {
                    error = "cannot read '" + paths[side] + "': " + std::strerror(errno) + ".";
                    result = -1;
                }
                if (n <= 0)
                    break;
                filled += size_t(n);
            }
            got[side] = ssize_t(filled);
        }
        if (result != 0)
            break;
        if (got[0] != got[1] || std::memcmp(chunks[0].data(), chunks[1].data(), got[0]) != 0)
            result = 1;
        else if (got[0] == 0)
            break;
    }
    for (int fd : fds)
        if (fd >= 0)
            close(fd);
    return result;
}

// Prints the one line that says how the files differ; status 1, or 2 when it cannot be written.
int PrintVerdict(const std::string& line)
{
    COutput output;
    output.Buffer() = line + '\n';
    if (!output.Flush())
        return CliFail("cannot write the differences.");
    return EXIT_DIFFERENT;
}

int RunBinaryComparison(const DIFF_REQUEST& request, const std::string paths[2])
{
    std::string error;
    int result = CompareBytes(paths, error);
    if (result < 0)
        return CliFail(error);
    if (result == 0)
        return EXIT_SAME;
    return PrintVerdict((request.format == FormatBrief ? "Files " : "Binary files ") +
                        request.names[0] + " and " + request.names[1] + " differ");
}

// True when two lines the comparison paired have different terminators.
bool TerminatorsDiffer(const CTextCompareObjectBuffer buffers[2],
                       const std::vector<TEXT_HUNK>& hunks, int leftCount, int rightCount)
{
    int left = 0;
    int right = 0;
    auto pairedDiffer = [&](int leftEnd) {
        for (; left < leftEnd && right < rightCount; ++left, ++right)
            if (buffers[0].GetLineTerminator(left) != buffers[1].GetLineTerminator(right))
                return true;
        return false;
    };
    for (const TEXT_HUNK& hunk : hunks) {
        if (pairedDiffer(hunk.firstLeft))
            return true;
        left = hunk.lastLeft + 1;
        right = hunk.lastRight + 1;
    }
    return pairedDiffer(leftCount);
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
                     const CCompareText printed[2], const std::vector<TEXT_HUNK>& hunks)
{
    COutput output;
    CDiffFormatter formatter(printed[0], printed[1]);
    if (request.format == FormatBrief) {
        output.Buffer() += "Files " + request.names[0] + " and " + request.names[1] + " differ\n";
    } else if (request.format == FormatUnified) {
        output.Buffer() += "--- " + request.names[0] + '\t' + HeaderTime(paths[0]) + '\n';
        output.Buffer() += "+++ " + request.names[1] + '\t' + HeaderTime(paths[1]) + '\n';
        formatter.AppendUnified(hunks, request.context, output.Buffer());
    } else {
        for (const TEXT_HUNK& hunk : hunks) {
            formatter.AppendNormalHunk(hunk, output.Buffer());
            output.FlushIfLarge();
        }
    }
    if (!output.Flush())
        return CliFail("cannot write the differences.");
    return EXIT_DIFFERENT;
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
    uint32_t rules = 0;
    std::string lineFilter;
    if (!ResolveFiles(request, paths, rules, lineFilter, error))
        return CliFail(error);

    CTextCompareObjectBuffer buffers[2];
    for (int side = 0; side < 2; ++side) {
        int loaded = buffers[side].LoadFile(
            paths[side], EolAuto, CSwiftTextEditSettings::Instance().m_defaultCodePage, error);
        if (loaded == LoadBinary)
            return RunBinaryComparison(request, paths);
        if (loaded == LoadFailed)
            return CliFail("cannot read '" + request.names[side] + "': " + error);
    }

    CCompareText compared[2] = {PrepareTextForCompare(buffers[0], rules),
                                PrepareTextForCompare(buffers[1], rules)};
    CTextCompare compare;
    compare.SetOptionsFromRules(rules, lineFilter, buffers[0].GetTabSize());
    std::vector<TEXT_HUNK> hunks = compare.CompareTexts(compared[0], compared[1]);
    bool changed = std::any_of(hunks.begin(), hunks.end(),
                               [](const TEXT_HUNK& hunk) { return hunk.kind == HunkChange; });
    if (changed) {
        CCompareText printed[2] = {PrepareTextForCompare(buffers[0], 0),
                                   PrepareTextForCompare(buffers[1], 0)};
        return PrintDifferences(request, paths, printed, hunks);
    }
    if (!(rules & TCR_IGNORE_EOLS) &&
        TerminatorsDiffer(buffers, hunks, compared[0].LineCount(), compared[1].LineCount())) {
        return PrintVerdict("Files " + request.names[0] + " and " + request.names[1] +
                            " differ only in their line endings");
    }
    return EXIT_SAME;
}
