// quorvane-cli report: writes the HTML report of two folders (every item, as the include
// filter chooses) or of two text files, compared as the program compares them, with the
// methods, filters or rules of the program's switches.
#include "CliCommand.h"
#include "StderrPrompt.h"
#include "app/CommandLine.h"
#include "folder/FolderCompareDoc.h"
#include "folder/FolderCompareItem.h"
#include "platform/FileSystem.h"
#include "report/FolderCompareReport.h"
#include "report/ReportIncludeChoices.h"
#include "report/TextCompareReport.h"
#include "store/session/SessionDefaults.h"
#include "store/settings/FolderCompareSettings.h"
#include "store/settings/SettingsStore.h"
#include "store/settings/SwiftTextEditSettings.h"
#include "store/settings/TextCompareSettings.h"
#include "text/TextCompareDoc.h"
#include "text/TextContentComparer.h"
#include "text/TextFileSupport.h"

#include <utility>

// Runs the program's command-line grammar over the switches and the two paths, then copies only
// its text rules and line filter into the session; the session's paths are left as they were. The
// merge command also calls this with LOCAL's and BASE's paths. False with an error text on
// failure.
bool ApplyTextSwitches(const CliArguments& switchesAndPaths, CTextCompareSession& session,
                       std::string& error)
{
    CCommandLine commandLine;
    // The files are compared as text, so -r: and -lf: apply without -t:t.
    commandLine.type = CT_TEXT;
    commandLine.ParseCommandLine(switchesAndPaths);
    // Only the first of the grammar's errors is passed back.
    if (!commandLine.errors.empty()) {
        error = commandLine.errors.front();
        return false;
    }
    session.rules = commandLine.rules;
    session.lineFilter = commandLine.lineFilter;
    // CheckLineFilter returns empty text when the filter is accepted, so an empty error means
    // success.
    error = session.CheckLineFilter();
    return error.empty();
}

namespace {

// Options of the report command: the three bools start true and each --no- switch clears one;
// include starts at every item.
struct REPORT_REQUEST {
    uint32_t include = REPORT_INCLUDE_ALL;
    bool lineNumbers = true;
    bool syntax = true;
    bool inlineDifferences = true;
    std::string title;
    std::string output;
    CliArguments switchesAndPaths;  // what the program's command-line grammar reads
    std::vector<std::string> paths; // the two paths among them, as given
};

// "all, different, ... or right-newer-and-orphans".
std::string IncludeChoiceNames()
{
    std::span<const REPORT_INCLUDE_CHOICE> choices = ReportIncludeChoices();
    std::string names;
    for (size_t i = 0; i < choices.size(); ++i) {
        // ", " goes between names and " or " before the last, e.g. choices a, b and c give "a, b
        // or c".
        if (i > 0)
            names += i + 1 == choices.size() ? " or " : ", ";
        names += choices[i].name;
    }
    return names;
}

// Report options are taken out; every other argument, switch or path, goes on to the program's
// grammar in its order. Unknown "--" options fail, single-dash ones pass through. PathArguments
// then picks the paths, and exactly two plus -o are required.
bool ParseRequest(const CliArguments& arguments, REPORT_REQUEST& request, std::string& error)
{
    // Each --no- switch is paired with the bool member it clears, through a pointer to member, so
    // one loop handles all three.
    const std::pair<const char*, bool REPORT_REQUEST::*> switches[] = {
        {"--no-line-numbers", &REPORT_REQUEST::lineNumbers},
        {"--no-syntax", &REPORT_REQUEST::syntax},
        {"--no-inline", &REPORT_REQUEST::inlineDifferences},
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        bool known = false;
        for (const auto& [name, member] : switches) {
            if (argument == name) {
                request.*member = false;
                known = true;
            }
        }
        if (known)
            continue;
        if (argument.rfind("--include=", 0) == 0) {
            // substr(10) drops "--include=", e.g. "--include=different" looks up "different".
            const REPORT_INCLUDE_CHOICE* choice = FindReportInclude(argument.substr(10));
            if (!choice) {
                error = "'" + argument.substr(10) + "' is no include choice; use " +
                        IncludeChoiceNames() + ".";
                return false;
            }
            request.include = choice->word;
        } else if (argument.rfind("--title=", 0) == 0) {
            // substr(8) drops "--title="; an empty title is accepted.
            request.title = argument.substr(8);
        } else if (argument == "-o") {
            if (i + 1 == arguments.size()) {
                error = "'-o' needs the path of the report to write.";
                return false;
            }
            // A later -o replaces an earlier one.
            request.output = arguments[++i];
        } else if (argument.rfind("--", 0) == 0) {
            error = "unknown option '" + argument + "'; try 'quorvane-cli report --help'.";
            return false;
        } else {
            request.switchesAndPaths.push_back(argument);
        }
    }
    request.paths = PathArguments(request.switchesAndPaths);
    if (request.paths.size() != 2 || request.output.empty()) {
        error = "report needs LEFT, RIGHT and '-o' with the page to write; try 'quorvane-cli "
                "--help'.";
        return false;
    }
    return true;
}

// Builds the folder session from the grammar, compares with a full rescan and writes the report.
// The exit status follows: trouble when any item was unreadable, otherwise different or same from
// the root's result.
int ReportFolders(const REPORT_REQUEST& request)
{
    std::string error;
    std::unique_ptr<CFolderCompareSession> session =
        BuildFolderSession(request.switchesAndPaths, "report", error);
    if (!session)
        return CliFail(error);
    CFolderCompareDoc doc;
    CStderrPrompt prompt;
    // The stderr prompt prints each question and takes its default, so the comparison never waits
    // for input.
    doc.SetPrompt(&prompt);
    CTextContentComparer textComparer;
    doc.SetTextComparer(&textComparer);
    // GetRoot is checked before Compare because every later step dereferences the root.
    if (doc.OpenComparison(*session) != 0 || !doc.GetRoot() ||
        doc.Compare(ListingMode::Rescan) != 0)
        return CliFail("cannot compare the folders '" + request.paths[0] + "' and '" +
                       request.paths[1] + "'.");
    CFolderCompareReport report(CFolderCompareSettings::Instance());
    report.m_justVisible = false;
    report.m_includeFilter = request.include;
    report.m_title = request.title;
    if (report.WriteToFile(request.output, doc, CProgress(), error) != 0)
        return CliFail(error);
    // The report is already written when unreadable items are found; the run still ends with
    // EXIT_TROUBLE.
    if (ReportUnreadable(*doc.GetRoot()) != 0)
        return EXIT_TROUBLE;
    return FolderReportResult(*doc.GetRoot()) == "Different" ? EXIT_DIFFERENT : EXIT_SAME;
}

// Starts from the stored defaults, sets the two paths, then lets the switches replace rules and
// line filter; a path that does not exist fails before any comparison.
int ReportTexts(const REPORT_REQUEST& request)
{
    // Set before the document is opened, so it applies when both files are read.
    SetDefaultCodePage(CSwiftTextEditSettings::Instance().m_defaultCodePage);
    CTextCompareSession session;
    ApplyStoredDefaults(session);
    session.objects[0].path = request.paths[0];
    session.objects[1].path = request.paths[1];
    // Only existence is checked here; RunReportCommand has already turned away folders.
    for (const std::string& path : request.paths) {
        FINDDATA data;
        if (!GetFindData(path, data))
            return CliFail("'" + path + "' does not exist; give two files or two folders.");
    }
    std::string error;
    // Applied after ApplyStoredDefaults so that the switches override the stored rules and filter.
    if (!ApplyTextSwitches(request.switchesAndPaths, session, error))
        return CliFail(error);
    CStderrPrompt prompt;
    CTextCompareDoc doc;
    doc.SetPrompt(&prompt);
    doc.OpenComparison(session);
    // OpenComparison's result is not used; the document's phase tells whether the comparison
    // completed.
    if (doc.GetState().GetPhase() != PHASE_COMPARED)
        return CliFail("cannot compare '" + request.paths[0] + "' and '" + request.paths[1] +
                       "' as text.");
    CFileCompareColors colors;
    CTextCompareReport report(colors, CSwiftTextEditSettings::Instance());
    report.m_title = request.title;
    report.m_lineNumbers = request.lineNumbers;
    report.m_syntaxHighlighting = request.syntax;
    report.m_highlightLineDifferences = request.inlineDifferences;
    if (report.WriteToFile(request.output, doc, CProgress(), error) != 0)
        return CliFail(error);
    return doc.GetState().IsDifferent() ? EXIT_DIFFERENT : EXIT_SAME;
}

} // namespace

// Parses first, so a usage error fails before settings load. Two folders give a folder report, one
// folder with one file fails, and anything else, including paths that do not exist, goes to the
// text report, which checks existence.
int RunReportCommand(const CliArguments& arguments)
{
    REPORT_REQUEST request;
    std::string error;
    if (!ParseRequest(arguments, request, error))
        return CliFail(error);
    LoadComparisonSettings();
    const bool folders[2] = {IsExistingFolder(request.paths[0]),
                             IsExistingFolder(request.paths[1])};
    if (folders[0] && folders[1])
        return ReportFolders(request);
    if (folders[0] || folders[1])
        return CliFail("give two folders or two files; '" + request.paths[folders[0] ? 0 : 1] +
                       "' is a folder.");
    return ReportTexts(request);
}
