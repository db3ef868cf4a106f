// quorvane-cli sync: compares two folder trees as the folder command does, plans a
// synchronisation under one of the five rules, prints the plan, and (without --dry-run)
// carries it out, printing the log as the program's wizard shows it.
#include "CliCommand.h"
#include "StderrPrompt.h"
#include "fileops/SyncRun.h"
#include "folder/FolderCompareDoc.h"
#include "platform/Utf8.h"

#include <cstdio>

namespace {

// Pairs a --rule= name with its sync type; SYNC_RULES lists the five accepted names.
struct SYNC_RULE {
    const char* name;
    SyncType type;
};

constexpr SYNC_RULE SYNC_RULES[] = {
    {"update-right", SyncType::UpdateRight},    {"update-left", SyncType::UpdateLeft},
    {"bidirectional", SyncType::Bidirectional}, {"mirror-right", SyncType::MirrorRight},
    {"mirror-left", SyncType::MirrorLeft},
};

struct SYNC_REQUEST {
    bool ruleGiven = false;
    SyncType type = SyncType::UpdateRight;
    bool dryRun = false;
    // Passed to the run as useTrash; --no-trash clears it.
    bool trash = true;
    CliArguments switchesAndPaths;
};

// Exact, case-sensitive match. ruleGiven records that a rule was named, since type already holds
// UpdateRight before any rule is read.
bool ParseRule(const std::string& name, SYNC_REQUEST& request)
{
    for (const SYNC_RULE& rule : SYNC_RULES)
        if (name == rule.name) {
            request.type = rule.type;
            request.ruleGiven = true;
            return true;
        }
    return false;
}

// A later --rule= replaces an earlier one. Single-dash switches and paths go to the grammar
// unchanged; the rule has no default, so a request without one fails.
bool ParseRequest(const CliArguments& arguments, SYNC_REQUEST& request, std::string& error)
{
    const std::string rulePrefix = "--rule=";
    for (const std::string& argument : arguments) {
        if (argument.rfind(rulePrefix, 0) == 0) {
            if (!ParseRule(argument.substr(rulePrefix.size()), request)) {
                error = "unknown rule '" + argument.substr(rulePrefix.size()) +
                        "'; give update-right, update-left, bidirectional, mirror-right or "
                        "mirror-left.";
                return false;
            }
        } else if (argument == "--dry-run") {
            request.dryRun = true;
        } else if (argument == "--no-trash") {
            request.trash = false;
        } else if (argument.rfind("--", 0) == 0) {
            error = "unknown option '" + argument + "'; try 'quorvane-cli sync --help'.";
            return false;
        } else {
            request.switchesAndPaths.push_back(argument);
        }
    }
    if (!request.ruleGiven) {
        error = "sync needs a rule; give --rule=NAME.";
        return false;
    }
    return true;
}

// Each phrase is 15 characters wide, as is "skip" with its padding, so the entry texts line up in
// the plan listing.
const char* ActionWords(SyncAction action)
{
    switch (action) {
    case SyncAction::CopyToRight:
        return "copy to right  ";
    case SyncAction::CopyToLeft:
        return "copy to left   ";
    case SyncAction::DeleteLeft:
        return "delete on left ";
    case SyncAction::DeleteRight:
        return "delete on right";
    case SyncAction::None:
        break;
    }
    return "";
}

// Prints the skipped entries first, then each side's list labelled by the action the rule gives
// that side, then count lines only for sides whose action is not None. Every text passes through
// VisibleText before printing.
void PrintPlan(const CSyncPlan& plan)
{
    for (const SYNC_SKIPPED& skipped : plan.Skipped())
        std::printf("skip            %s\n", VisibleText(skipped.entry).c_str());
    for (int side : {SIDE_LEFT, SIDE_RIGHT})
        for (const SYNC_ENTRY& entry : plan.List(side))
            std::printf("%s %s\n", ActionWords(GetListAction(plan.GetType(), side)),
                        VisibleText(CSyncPlan::EntryText(*entry.item)).c_str());
    for (int side : {SIDE_LEFT, SIDE_RIGHT})
        if (GetListAction(plan.GetType(), side) != SyncAction::None)
            std::printf("%s\n", plan.CountText(side).c_str());
}

} // namespace

// Parses, compares the folders, plans under the rule and prints the plan; --dry-run stops there.
// Exit: trouble when any folder was skipped, otherwise different when the run counted errors,
// otherwise same; setup failures go through CliFail.
int RunSyncCommand(const CliArguments& arguments)
{
    SYNC_REQUEST request;
    std::string error;
    if (!ParseRequest(arguments, request, error))
        return CliFail(error);
    LoadComparisonSettings();
    std::unique_ptr<CFolderCompareSession> session =
        BuildFolderSession(request.switchesAndPaths, "sync", error);
    if (!session)
        return CliFail(error);

    CFolderCompareDoc doc;
    if (doc.OpenComparison(*session) != 0 || !doc.GetRoot())
        return CliFail("cannot open the folders '" + session->objects[0].path + "' and '" +
                       session->objects[1].path + "'.");
    if (doc.Compare(ListingMode::Rescan) != 0 || doc.PrepareAll() != 0)
        return CliFail("the comparison of the folders failed.");

    // Every pair is a row, whatever display filter the settings hold.
    const CFolderDisplayFilter showAll(DF_ALL);
    CSyncPlan plan;
    // The callback decides which items the plan takes; with DF_ALL every item passes.
    plan.Compute(
        *doc.GetRoot(), request.type,
        [&showAll](const CFolderCompareItem& item) { return showAll.IsVisible(item); },
        /*project=*/false);
    PrintPlan(plan);
    // A folder that could not be read is left alone: the run does the rest, and its status
    // says that it is not the whole synchronisation.
    for (const SYNC_SKIPPED& skipped : plan.Skipped())
        std::fprintf(stderr, "quorvane-cli: %s\n", VisibleText(skipped.message).c_str());
    // Worked out before the dry-run check, so a dry run reports skipped folders with the same
    // status as a real run.
    const int skippedStatus = plan.Skipped().empty() ? EXIT_SAME : EXIT_TROUBLE;
    if (request.dryRun)
        return std::fflush(stdout) == 0 ? skippedStatus : CliFail("cannot write the output.");

    // The run gets the document's folder session, the method settings, and the stderr prompt,
    // which answers every question with its default so the run never waits.
    FOLDER_COMPARE_CONTEXT compare;
    compare.session = &doc.GetFolderSession();
    compare.settings = FOLDER_METHOD_SETTINGS::FromSettings();
    CStderrPrompt prompt;
    ITEM_OPERATION_CONTEXT context;
    context.prompt = &prompt;
    context.compare = &compare;
    SYNC_OPTIONS options;
    options.useTrash = request.trash;
    CSyncRun run(plan, options, context);
    run.Run();
    // A blank line separates the plan from the run's log.
    std::printf("\n");
    for (const std::string& line : run.Log())
        std::printf("%s\n", VisibleText(line).c_str());
    if (std::fflush(stdout) != 0)
        return CliFail("cannot write the output.");
    // Skipped folders outrank run errors: trouble is returned even when the run itself had none.
    if (skippedStatus != EXIT_SAME)
        return skippedStatus;
    return run.ErrorCount() == 0 ? EXIT_SAME : EXIT_DIFFERENT;
}
