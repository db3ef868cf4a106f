// quorvane-cli folder: compares two folder trees as the program's folder comparison does (the
// methods, options and filters of its switches, or the settings' defaults), prints the pairs
// that differ or are one-sided with their states, and answers 0 same, 1 different, 2 trouble.
#include "CliCommand.h"
#include "app/CommandLine.h"
#include "folder/FolderCompareDoc.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "text/TextContentComparer.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>

namespace {

// --all and --json are taken here. Every other argument goes unchanged, in order, to the
// command-line grammar.
struct FOLDER_REQUEST {
    bool all = false;
    bool json = false;
    CliArguments switchesAndPaths; // what the program's command-line grammar reads
};

bool ParseRequest(const CliArguments& arguments, FOLDER_REQUEST& request, std::string& error)
{
    for (const std::string& argument : arguments) {
        if (argument == "--all") {
            request.all = true;
        } else if (argument == "--json") {
            request.json = true;
        } else if (argument.rfind("--", 0) == 0) {
            // Only "--" arguments are rejected. Single-dash switches such as -m: reach the grammar
            // in switchesAndPaths.
            error = "unknown option '" + argument + "'; try 'quorvane-cli folder --help'.";
            return false;
        } else {
            request.switchesAndPaths.push_back(argument);
        }
    }
    return true;
}

// A JSON string of text that is valid UTF-8 (escaped names are).
std::string JsonString(const std::string& text)
{
    // Only a quote or a backslash gets a backslash before it. Every other byte, including each
    // byte of a multibyte UTF-8 sequence, is copied as is.
    std::string json = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            json += '\\';
        json += c;
    }
    return json + '"';
}

// "2020-09-13T14:26:40+02:00": the last write time in local time with its offset.
std::string IsoTime(uint64_t fileTime)
{
    const time_t time = FileTimeToTime(fileTime);
    struct tm local = {};
    localtime_r(&time, &local);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
    std::string iso = text;
    // strftime's %z gives "+0200", so a colon is inserted two characters from the end:
    // "...14:26:40+0200" becomes "...14:26:40+02:00".
    if (iso.size() >= 5)
        iso.insert(iso.size() - 2, ":");
    return iso;
}

// What tells the reader why a pair is listed: one side only, newer, larger, unreadable (a
// file a content method could not read, a folder that could not be listed).
std::string Details(const CFolderCompareItem& item)
{
    // Unreadability is checked first, so an unreadable one-sided pair reads "cannot read", not
    // "left only".
    if (item.IsUnreadable())
        return "cannot read";
    if (item.result == RESULT_LEFT_ONLY)
        return "left only";
    if (item.result == RESULT_RIGHT_ONLY)
        return "right only";
    std::string details;
    // Only the two "greater" relations add words; any other value adds nothing. With the time left
    // greater and the size right greater, the result is "left newer, right larger". Equal pairs
    // get an empty string.
    const auto add = [&details](int relation, const char* left, const char* right) {
        if (relation == RESULT_LEFT_GREATER || relation == RESULT_RIGHT_GREATER)
            details += std::string(details.empty() ? "" : ", ") +
                       (relation == RESULT_LEFT_GREATER ? left : right);
    };
    add(item.timeRelation, "left newer", "right newer");
    add(item.sizeRelation, "left larger", "right larger");
    add(item.versionRelation, "left higher version", "right higher version");
    return details;
}

// Excluded and dot entries are never listed. A folder present on both sides is listed only when
// unreadable or with --all, whatever its contents. A file is listed as well when it differs.
bool IsReported(const CFolderCompareItem& item, bool all)
{
    if (item.IsExcluded() || item.IsDots())
        return false;
    const bool oneSided = !item.BothSidesExist();
    if (item.IsDirectory())
        return oneSided || all || item.IsUnreadable();
    return all || oneSided || item.IsDifferent() || item.IsUnreadable();
}

std::string JsonSide(const CFolderItem* node)
{
    // A missing side becomes JSON null, so a one-sided pair shows null on the side it lacks.
    if (!node || !node->Exists())
        return "null";
    return "{\"size\": " + std::to_string(node->GetSize()) +
           ", \"mtime\": " + JsonString(IsoTime(node->GetLastWriteFileTime())) +
           ", \"attributes\": " + std::to_string(node->GetAttributes()) + "}";
}

std::string JsonItem(const CFolderCompareItem& item)
{
    // The result and the three relations are written as raw numbers. Only the state is written as
    // text.
    std::string json = "{\"path\": " + JsonString(VisibleText(item.GetRelativePath())) +
                       ", \"kind\": \"" + (item.IsDirectory() ? "folder" : "file") +
                       "\", \"result\": " + std::to_string(item.result) +
                       ", \"state\": " + JsonString(item.GetStateText()) +
                       ", \"time\": " + std::to_string(item.timeRelation) +
                       ", \"size\": " + std::to_string(item.sizeRelation) +
                       ", \"version\": " + std::to_string(item.versionRelation) +
                       ", \"left\": " + JsonSide(item.GetNode(SIDE_LEFT)) +
                       ", \"right\": " + JsonSide(item.GetNode(SIDE_RIGHT));
    if (item.IsUnreadable())
        json += ", \"error\": " + JsonString(VisibleText(item.unreadableReason));
    return json + "}";
}

std::string TextItem(const CFolderCompareItem& item)
{
    // The state is padded to 10 columns and the details to 26. snprintf cuts the pair off at 63
    // characters, and the path is appended uncut.
    char columns[64];
    std::snprintf(columns, sizeof columns, "%-10s %-26s ", item.GetStateText(),
                  Details(item).c_str());
    return columns + VisibleText(item.GetRelativePath()) + (item.IsDirectory() ? "/" : "") + '\n';
}

// What the walk over the tree found.
struct TREE_OUTCOME {
    bool differs = false;
};

class CTreePrinter {
public:
    CTreePrinter(const FOLDER_REQUEST& request) : m_request(request) {}

    // Depth-first: each pair is printed before its children. An excluded or dot entry is skipped
    // along with its whole subtree. `differs` is set for files that differ, are unreadable or are
    // one-sided, and for one-sided folders, whether or not they are printed.
    void Walk(const CFolderCompareItem& item, TREE_OUTCOME& outcome)
    {
        for (const auto& child : item.GetChildren()) {
            if (child->IsExcluded() || child->IsDots())
                continue;
            if (child->IsFile() &&
                (child->IsDifferent() || child->IsUnreadable() || !child->BothSidesExist()))
                outcome.differs = true;
            if (child->IsDirectory() && !child->BothSidesExist())
                outcome.differs = true;
            if (IsReported(*child, m_request.all))
                Print(*child);
            Walk(*child, outcome);
        }
    }
    void Finish()
    {
        // Print opens the array with its first item. With no items, "[]" is written, so --json
        // output is an array even when nothing is listed.
        if (m_request.json)
            std::fputs(m_count ? "\n]\n" : "[]\n", stdout);
    }

private:
    void Print(const CFolderCompareItem& item)
    {
        if (!m_request.json) {
            std::fputs(TextItem(item).c_str(), stdout);
            return;
        }
        // The first item opens the array, and each later one is preceded by a comma. m_count
        // counts only JSON items.
        std::fputs(m_count ? ",\n  " : "[\n  ", stdout);
        std::fputs(JsonItem(item).c_str(), stdout);
        ++m_count;
    }

    // A reference: the request must outlive the printer.
    const FOLDER_REQUEST& m_request;
    size_t m_count = 0;
};

// Shows on a terminal how many pairs have been compared, once a run takes longer than a
// moment; silent when stderr is not a terminal.
class CTerminalProgress : public CProcessCallback2 {
public:
    explicit CTerminalProgress(const CFolderCompareDoc& doc) : m_doc(doc) {}
    void Begin() override { m_start = Clock::now(); }
    void End() override
    {
        // Erases the progress line, and only if one was written, so a quick run leaves stderr
        // untouched.
        if (m_shown)
            std::fputs("\r\033[K", stderr);
    }
    void SetRange(uint64_t) override {}
    void SetPosition(uint64_t) override
    {
        const Clock::time_point now = Clock::now();
        // Nothing is shown in the first second. After that, the line is redrawn at most every 200
        // ms. m_last starts at the clock's epoch, so the first check after that second passes.
        if (now - m_start < std::chrono::seconds(1) ||
            now - m_last < std::chrono::milliseconds(200))
            return;
        m_last = now;
        m_shown = true;
        // The leading \r redraws the same terminal line.
        std::fprintf(stderr, "\rComparing: %llu pairs compared...",
                     static_cast<unsigned long long>(m_doc.GetComparedCount()));
    }
    void SetText(const std::string&) override {}

private:
    using Clock = std::chrono::steady_clock;
    const CFolderCompareDoc& m_doc;
    Clock::time_point m_start{};
    Clock::time_point m_last{};
    bool m_shown = false;
};

} // namespace

// The session the switches describe, comparing the whole tree at once; null with a message
// when the arguments do not name two folders.
std::unique_ptr<CFolderCompareSession> BuildFolderSession(const CliArguments& switchesAndPaths,
                                                          const std::string& command,
                                                          std::string& error)
{
    CCommandLine commandLine;
    // The subcommand is a folder comparison, so -m:, -ff: and -df: apply without -t:f.
    commandLine.type = CT_FOLDER;
    // Only the first grammar error is reported.
    commandLine.ParseCommandLine(switchesAndPaths);
    if (!commandLine.errors.empty()) {
        error = commandLine.errors.front();
        return nullptr;
    }
    const std::vector<std::string> given = PathArguments(switchesAndPaths);
    // Both the grammar's own path count and the raw path arguments must be exactly two.
    if (commandLine.pathCount != 2 || given.size() != 2) {
        error = command + " compares two folders; give LEFT and RIGHT.";
        return nullptr;
    }
    for (const std::string& path : given) {
        if (!IsExistingFolder(path)) {
            error = "'" + path + "' is not a folder that can be read; give two folders.";
            return nullptr;
        }
    }
    // The session is released from the base pointer only after the cast succeeds, so exactly one
    // owner deletes it. If the cast fails, `session` still frees it on return.
    std::unique_ptr<CCompareSession> session = commandLine.BuildSession();
    auto* folder = dynamic_cast<CFolderCompareSession*>(session.get());
    if (!folder) {
        error = "the arguments describe no folder comparison.";
        return nullptr;
    }
    session.release();
    std::unique_ptr<CFolderCompareSession> result(folder);
    // Added after the switches are applied, so every folder session scans subfolders whatever the
    // switches say.
    result->options |= FCO_AUTO_SCAN_SUBFOLDERS;
    return result;
}

// Writes each unreadable item's reason to stderr, depth-first, skipping excluded and dot subtrees.
// Returns how many there were.
int ReportUnreadable(const CFolderCompareItem& root)
{
    int count = 0;
    if (root.IsUnreadable()) {
        std::cerr << "quorvane-cli: " << VisibleText(root.unreadableReason) << '\n';
        ++count;
    }
    for (const auto& child : root.GetChildren())
        if (!child->IsExcluded() && !child->IsDots())
            count += ReportUnreadable(*child);
    return count;
}

int RunFolderCommand(const CliArguments& arguments)
{
    FOLDER_REQUEST request;
    std::string error;
    if (!ParseRequest(arguments, request, error))
        return CliFail(error);
    // Loaded before the session is built, so the settings' defaults fill what the switches leave
    // out.
    LoadComparisonSettings();
    std::unique_ptr<CFolderCompareSession> session =
        BuildFolderSession(request.switchesAndPaths, "folder", error);
    if (!session)
        return CliFail(error);

    CFolderCompareDoc doc;
    CTextContentComparer textComparer;
    doc.SetTextComparer(&textComparer);
    CTerminalProgress progress(doc);
    // Progress is wired in only for a terminal. Otherwise no sink is set, and redirected stderr
    // stays free of carriage-return lines.
    if (isatty(STDERR_FILENO))
        doc.SetProgressSink(&progress);
    if (doc.OpenComparison(*session) != 0 || !doc.GetRoot())
        return CliFail("cannot open the folders '" + session->objects[0].path + "' and '" +
                       session->objects[1].path + "'.");
    if (doc.Compare(ListingMode::Rescan) != 0)
        return CliFail("the comparison of the folders failed.");

    // The buffer is static so it still exists whenever the C library uses stdout, including at
    // exit. Full buffering with 64 KiB keeps large listings to few writes.
    static char outputBuffer[1 << 16];
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
    CTreePrinter printer(request);
    TREE_OUTCOME outcome;
    printer.Walk(*doc.GetRoot(), outcome);
    printer.Finish();
    // The summary lines are written only in text mode, so --json output stays a single array.
    if (!request.json)
        std::printf("%s\nLeft: %s\nRight: %s\n", doc.GetDifferencesText().c_str(),
                    doc.GetSideText(SIDE_LEFT).c_str(), doc.GetSideText(SIDE_RIGHT).c_str());
    // The flush is checked before any status is chosen, so a failed write gives trouble instead of
    // 0 or 1.
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return CliFail("cannot write the output.");
    // Unreadable items win over differences: the listing is printed, the reasons follow on stderr,
    // and the status is 2.
    if (ReportUnreadable(*doc.GetRoot()) != 0)
        return EXIT_TROUBLE;
    return outcome.differs ? EXIT_DIFFERENT : EXIT_SAME;
}
