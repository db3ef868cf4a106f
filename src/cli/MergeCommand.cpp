// quorvane-cli merge: the three-way merge of LOCAL and REMOTE with their common BASE, written
// as the classic three-way tool writes its merge, with the program's rules for the two
// comparisons with BASE. Exit 0 when nothing conflicts, 1 with conflicts, 2 on trouble.
#include "CliCommand.h"
#include "merge/MergeInput.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "store/session/TextCompareSession.h"
#include "store/settings/SettingsStore.h"
#include "store/settings/SwiftTextEditSettings.h"
#include "store/settings/TextCompareSettings.h"

#include <malloc.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// How much of a file's start is searched for a NUL byte, the mark of binary data.
constexpr size_t kBinaryProbe = 64 * 1024;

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

int WriteToStandardOutput(const std::string_view texts[3], const std::vector<MERGE_CHUNK>& chunks,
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
int WriteToFile(const std::string& path, const std::string_view texts[3],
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
    // The merge frees a file's bytes and line tables between its steps: blocks that large go
    // back to the system when freed instead of staying in the heap for the next step.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    MERGE_REQUEST request;
    std::string error;
    if (!ParseRequest(arguments, request, error))
        return CliFail(error);
    CTextCompareSettings::Instance().Load(CSettingsStore::User());
    CSwiftTextEditSettings::Instance().Load(CSettingsStore::User());
    CTextCompareSession session;
    // The grammar takes the rules of a comparison of two files: LOCAL's and BASE's stand for
    // the two comparisons with BASE. A name that starts with '-' is made a path.
    CliArguments switchesAndPaths = request.switches;
    for (int side = 0; side < 2; ++side) {
        const std::string& given = request.given[side];
        switchesAndPaths.push_back(given == "-"               ? "/dev/stdin"
                                   : given.rfind('-', 0) == 0 ? "./" + given
                                                              : given);
    }
    if (!ApplyTextSwitches(switchesAndPaths, session, error))
        return CliFail(error);

    std::string labels[3];
    for (int side = 0; side < 3; ++side)
        labels[side] =
            side < int(request.labels.size()) ? request.labels[side] : request.given[side];

    CTextCompare engine;
    engine.SetOptionsFromRules(session.rules, session.lineFilter,
                               CSwiftTextEditSettings::Instance().m_tabSize);
    // The classic tool compares each side with BASE by the exact search, keeping 100 of the
    // identical lines at either end in it: the same here gives the same chunks.
    engine.m_heuristic = false;
    engine.m_horizonLines = 100;
    const std::string paths[3] = {request.given[0], request.given[1], request.given[2]};
    CMergeInput inputs[3];
    std::vector<MERGE_CHUNK> chunks;
    const int merged = ReadAndMerge(paths, inputs, engine, {}, chunks, error);
    if (merged == -1)
        return CliFail(error);
    if (merged != 0)
        return EXIT_TROUBLE;
    const std::string_view texts[3] = {inputs[0].Bytes(), inputs[1].Bytes(), inputs[2].Bytes()};
    // Binary data has no lines to merge: markers written into it would only damage it.
    for (int side = 0; side < 3; ++side)
        if (texts[side].substr(0, kBinaryProbe).find('\0') != std::string_view::npos)
            return CliFail("'" + request.given[side] +
                           "' is a binary file; merge takes text files.");

    int bracketed = 0;
    const int written =
        request.output.empty()
            ? WriteToStandardOutput(texts, chunks, labels, request.style, bracketed)
            : WriteToFile(request.output, texts, chunks, labels, request.style, bracketed);
    if (written != 0)
        return EXIT_TROUBLE;
    return bracketed > 0 ? EXIT_DIFFERENT : EXIT_SAME;
}
