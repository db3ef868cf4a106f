// quorvane-cli merge: the three-way merge of LOCAL and REMOTE with their common BASE, written
// as the classic three-way tool writes its merge, with the program's rules for the two
// comparisons with BASE. Exit 0 when nothing conflicts, 1 with conflicts, 2 on trouble.
#include "CliCommand.h"
#include "merge/ThreeWayMerge.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "store/session/TextCompareSession.h"
#include "store/settings/SettingsStore.h"
#include "store/settings/SwiftTextEditSettings.h"
#include "store/settings/TextCompareSettings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

struct MERGE_REQUEST {
    std::string output; // empty: standard output
    std::vector<std::string> labels;
    MergeStyle style = MergeStyle::Diff3;
    CliArguments switches;          // the program's switches, for its command-line grammar
    std::vector<std::string> given; // LOCAL, BASE, REMOTE as the user named them
};

// Takes out the options of this command; other arguments starting with "-" are the program's
// switches, the rest (and all after "--") name the files. False with a message on error.
bool ParseRequest(const CliArguments& arguments, MERGE_REQUEST& request, std::string& error)
{
    bool optionsEnded = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
            request.given.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "-o" || argument == "-L") {
            if (i + 1 == arguments.size()) {
                error = "'" + argument + "' needs a value.";
                return false;
            }
            (argument == "-o" ? request.output : request.labels.emplace_back()) = arguments[++i];
            if (request.labels.size() > 3) {
                error = "'-L' may be given three times at most.";
                return false;
            }
        } else if (argument == "--style=diff3" || argument == "--style=merge") {
            request.style = argument == "--style=merge" ? MergeStyle::Merge : MergeStyle::Diff3;
        } else if (argument.rfind("--", 0) == 0) {
            error = "unknown option '" + argument + "'; try 'quorvane-cli --help'.";
            return false;
        } else {
            request.switches.push_back(argument);
        }
    }
    if (request.given.size() != 3) {
        error = "merge takes three files; give LOCAL, BASE and REMOTE.";
        return false;
    }
    return true;
}

// Reads a whole file, or standard input for "-", to its end (FIFOs and pseudo-files too).
bool ReadBytes(const std::string& given, std::string& bytes, std::string& error)
{
    const bool standardInput = given == "-";
    const int fd = standardInput ? STDIN_FILENO : open(given.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open '" + given + "': " + std::strerror(errno) + ".";
        return false;
    }
    if (IsExistingFolder(given)) {
        close(fd);
        error = "'" + given + "' is a folder; merge takes three files.";
        return false;
    }
    char piece[1 << 16];
    for (;;) {
        const ssize_t got = read(fd, piece, sizeof piece);
        if (got == 0)
            break;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = "cannot read '" + given + "': " + std::strerror(errno) + ".";
            if (!standardInput)
                close(fd);
            return false;
        }
        bytes.append(piece, size_t(got));
    }
    if (!standardInput)
        close(fd);
    return true;
}

int WriteToStandardOutput(const CCompareText texts[3], const std::vector<MERGE_CHUNK>& chunks,
                          const std::string labels[3], MergeStyle style, int& bracketed)
{
    bool ok = true;
    bracketed = WriteMergedText(texts, chunks, labels, style, [&ok](std::string_view bytes) {
        ok = ok && std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    });
    if (!ok || std::fflush(stdout) != 0)
        return CliFail("cannot write the merged text.");
    return 0;
}

// Writes OUT through a temporary file renamed over it: a failed write leaves OUT as it was.
int WriteToFile(const std::string& path, const CCompareText texts[3],
                const std::vector<MERGE_CHUNK>& chunks, const std::string labels[3],
                MergeStyle style, int& bracketed)
{
    CAtomicFileWriter file;
    if (file.Open(path, NewFileAccess::Umask) != 0)
        return CliFail(WriteFailureText("The merged text", path, errno));
    int error = 0;
    bracketed = WriteMergedText(texts, chunks, labels, style, [&](std::string_view bytes) {
        if (error == 0 && file.Write(bytes) != 0)
            error = errno;
    });
    if (error == 0 && file.Commit() != 0)
        error = errno;
    if (error != 0)
        return CliFail(WriteFailureText("The merged text", path, error));
    return 0;
}

} // namespace

int RunMergeCommand(const CliArguments& arguments)
{
    MERGE_REQUEST request;
    std::string error;
    if (!ParseRequest(arguments, request, error))
        return CliFail(error);
    CTextCompareSettings::Instance().Load(CSettingsStore::User());
    CSwiftTextEditSettings::Instance().Load(CSettingsStore::User());
    CTextCompareSession session;
    if (!ApplyTextSwitches(request.switches, session, error))
        return CliFail(error);

    std::string bytes[3];
    CCompareText texts[3];
    std::string labels[3];
    for (int side = 0; side < 3; ++side) {
        if (!ReadBytes(request.given[side], bytes[side], error))
            return CliFail(error);
        texts[side] = CCompareText::FromBytes(bytes[side]);
        labels[side] =
            side < int(request.labels.size()) ? request.labels[side] : request.given[side];
    }

    CTextCompare engine;
    engine.SetOptionsFromRules(session.rules, session.lineFilter,
                               CSwiftTextEditSettings::Instance().m_tabSize);
    // The classic tool compares each side with BASE by the exact search, keeping 100 of the
    // identical lines at either end in it: the same here gives the same chunks.
    engine.m_heuristic = false;
    engine.m_horizonLines = 100;
    std::vector<MERGE_CHUNK> chunks;
    if (ComputeMergeChunks(texts, engine, {}, chunks) != 0)
        return EXIT_TROUBLE;

    int bracketed = 0;
    const int written =
        request.output.empty()
            ? WriteToStandardOutput(texts, chunks, labels, request.style, bracketed)
            : WriteToFile(request.output, texts, chunks, labels, request.style, bracketed);
    if (written != 0)
        return EXIT_TROUBLE;
    return bracketed > 0 ? EXIT_DIFFERENT : EXIT_SAME;
}
