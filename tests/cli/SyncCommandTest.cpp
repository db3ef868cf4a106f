// quorvane-cli sync: the plan it prints, the runs of the rules on real folders, the Trash,
// a failing entry and the exit statuses.
#include "CliSandbox.h"
#include "TreeListing.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// lstat checks the path itself and does not follow a symbolic link, so a dangling link counts as
// existing and a link is never judged by what it leads to.
bool Exists(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

// Two trees that differ in every way a rule looks at.
void MakeTrees(const CCliSandbox& sandbox)
{
    sandbox.WriteFile("l/docs/newer.txt", "new");
    sandbox.WriteFile("r/docs/newer.txt", "old");
    sandbox.WriteFile("l/only-left.txt", "left");
    sandbox.WriteFile("r/only-right.txt", "right");
    // The right newer.txt is dated back to 2020, so the left one written just now is the newer;
    // l/empty is a folder with nothing in it, and the plan below has no line for it.
    sandbox.RunShell("touch -d 2020-01-01 r/docs/newer.txt && mkdir l/empty");
}

TEST(SyncCommand, DryRunPrintsThePlanAndChangesNothing)
{
    CCliSandbox sandbox;
    MakeTrees(sandbox);
    // The plan lists its entries in path order, then one total per action; two copies and one
    // delete give "2 Files" and "1 Files", with no singular form.
    const CLI_RESULT plan = sandbox.Run({"sync", "--rule=mirror-right", "--dry-run", "l", "r"});
    EXPECT_EQ(plan.status, 0) << plan.err;
    EXPECT_EQ(plan.out, "copy to right   ./docs/newer.txt\n"
                        "copy to right   ./only-left.txt\n"
                        "delete on right ./only-right.txt\n"
                        "Copy to Right: 2 Files\n"
                        "Delete on Right: 1 Files\n");
    // With --dry-run the orphan is still on the right and nothing has been copied there.
    EXPECT_TRUE(Exists(sandbox.WorkPath("r/only-right.txt")));
    EXPECT_FALSE(Exists(sandbox.WorkPath("r/only-left.txt")));
}

TEST(SyncCommand, MirrorMakesTheTargetEqualAndDeletesToTheTrash)
{
    CCliSandbox sandbox;
    MakeTrees(sandbox);
    const CLI_RESULT run = sandbox.Run({"sync", "--rule=mirror-right", "l", "r"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The leading line break makes "newer.txt" match only at the start of a line, so it is the
    // whole name shown and not the tail of a longer one.
    EXPECT_NE(run.out.find("\nnewer.txt - Copying from left to right\nOK\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("only-right.txt - Deleting right\nOK\n"), std::string::npos);
    // The size check runs first because substr throws when its start is past the end, which is
    // what size() - 10 gives on a shorter output.
    EXPECT_TRUE(run.out.size() > 10 && run.out.substr(run.out.size() - 10) == "Finished!\n");
    // diff -r exits with 0 only when both trees hold the same entries with the same contents.
    EXPECT_EQ(sandbox.RunShell("diff -r l r").status, 0);
    // stat -c %Y prints the modification time in whole seconds, so the copy must keep the source's
    // time and not take the time of the copy.
    EXPECT_EQ(sandbox
                  .RunShell("test \"$(stat -c %Y l/docs/newer.txt)\" = "
                            "\"$(stat -c %Y r/docs/newer.txt)\"")
                  .status,
              0);
    // The orphan went to the Trash under $XDG_DATA_HOME instead of being unlinked for good.
    EXPECT_EQ(sandbox.RunShell("test -f \"$XDG_DATA_HOME/Trash/files/only-right.txt\"").status, 0);
}

TEST(SyncCommand, UpdateKeepsNewerFilesAndOrphansOfTheTarget)
{
    CCliSandbox sandbox;
    MakeTrees(sandbox);
    // Dated 2030, the right file is now newer than the left one, so update-right must keep its
    // "old" content.
    sandbox.RunShell("touch -d 2030-01-01 r/docs/newer.txt");
    const CLI_RESULT run = sandbox.Run({"sync", "--rule=update-right", "--no-trash", "l", "r"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(sandbox.RunShell("cat r/docs/newer.txt").out, "old");
    EXPECT_TRUE(Exists(sandbox.WorkPath("r/only-right.txt")));
    EXPECT_TRUE(Exists(sandbox.WorkPath("r/only-left.txt")));
}

TEST(SyncCommand, AFailingEntryMakesTheExitStatusOne)
{
    CCliSandbox sandbox;
    sandbox.WriteFile("l/blocked/a.txt", "a");
    // A file on the right stands where the left's folder must go, so a.txt cannot be copied below
    // it; fine.txt shows that the failure stays with its own entry.
    sandbox.WriteFile("r/blocked", "a file where a folder must go");
    sandbox.WriteFile("l/fine.txt", "fine");
    const CLI_RESULT run = sandbox.Run({"sync", "--rule=update-right", "l", "r"});
    // A failed entry gives status 1; bad arguments and skipped folders give 2.
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.out.find("a.txt - Copying from left to right\nERROR!\n"), std::string::npos)
        << run.out;
    EXPECT_TRUE(Exists(sandbox.WorkPath("r/fine.txt")));
    EXPECT_EQ(sandbox.RunShell("cat r/blocked").out, "a file where a folder must go");
}

// A folder the user may not list is not known to be empty: a mirror deletes and replaces
// nothing in it, syncs the rest, names it and ends with status 2.
TEST(SyncCommand, AFolderThatCannotBeListedIsSkippedNotEmptied)
{
    // blocked is the path made unreadable, entry the name the plan prints for it, and restSynced
    // tells whether top.txt and gone.txt outside it are still synchronized.
    struct CASE {
        const char* what;
        const char* blocked;
        const char* entry;
        bool restSynced;
    };
    // When the source root is blocked nothing can be compared, so the expected tree stays exactly
    // as it was before the run.
    const CASE cases[] = {
        {"the source root", "l", "./", false},
        {"a folder of the source", "l/sub", "./sub", true},
        {"a folder of the target", "r/sub", "./sub", true},
    };
    for (const CASE& test : cases) {
        SCOPED_TRACE(test.what);
        CCliSandbox sandbox;
        sandbox.WriteFile("l/sub/a.txt", "left a");
        sandbox.WriteFile("l/top.txt", "the new top");
        sandbox.WriteFile("r/sub/a.txt", "right a");
        sandbox.WriteFile("r/sub/only-right.txt", "kept");
        sandbox.WriteFile("r/top.txt", "old top");
        sandbox.WriteFile("r/gone.txt", "an orphan");
        sandbox.WriteFile("outside/o.txt", "o");
        // Mode 000 takes away read and search rights, and the runs below are made with
        // RunUnprivileged, since a process running as root would list the folder regardless.
        sandbox.RunShell(std::string("chmod 000 ") + test.blocked);
        // The listing is taken after the chmod and before any run; it covers outside/ too, so a
        // sync that touches anything beyond l and r also fails the check.
        TREE_LISTING expected = ListTree(sandbox.WorkPath("."));
        if (test.restSynced) {
            expected["r/top.txt"] = "file: the new top";
            expected.erase("r/gone.txt");
        }
        const CLI_RESULT plan =
            sandbox.RunUnprivileged({"sync", "--rule=mirror-right", "--dry-run", "l", "r"});
        EXPECT_EQ(plan.status, 2);
        // rfind with start 0 succeeds only at position 0, so the skip line must open the plan;
        // "skip" is padded to 16 characters, the same width as "copy to right   ".
        EXPECT_EQ(plan.out.rfind(std::string("skip            ") + test.entry + "\n", 0), 0u)
            << plan.out;
        const CLI_RESULT run =
            sandbox.RunUnprivileged({"sync", "--rule=mirror-right", "--no-trash", "l", "r"});
        EXPECT_EQ(run.status, 2) << run.out << run.err;
        // The same reason is expected on stdout, after the entry's "Skipped" line, and on stderr.
        const std::string reason = "Cannot read the folder \"" + sandbox.WorkPath(test.blocked) +
                                   "\": Permission denied. Nothing in it is synchronized.";
        EXPECT_NE(run.out.find(std::string(test.entry) + " - Skipped\n" + reason + "\n"),
                  std::string::npos)
            << run.out;
        EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.size() > 10 && run.out.substr(run.out.size() - 10) == "Finished!\n");
        EXPECT_EQ(ListTree(sandbox.WorkPath(".")), expected);
    }
}

// Links on the target that lead out of it: a mirror replaces or deletes the links themselves
// and writes or deletes nothing where they lead.
TEST(SyncCommand, AMirrorReplacesLinksAndLeavesWhereTheyLeadAlone)
{
    CCliSandbox sandbox;
    sandbox.WriteFile("outside/keep.txt", "outside");
    sandbox.WriteFile("l/shared/a.txt", "a folder of the left");
    sandbox.WriteFile("r/old.txt", "old");
    // r/shared is a link where the left has a real folder, and r/extra is a link with no left
    // counterpart; both lead to outside/.
    sandbox.RunShell("ln -s ../outside r/shared && ln -s ../outside r/extra");
    const TREE_LISTING outside = ListTree(sandbox.WorkPath("outside"));
    const CLI_RESULT run = sandbox.Run({"sync", "--rule=mirror-right", "--no-trash", "l", "r"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // The right has to end up the same as the left, so the link at shared is replaced by a folder
    // and extra is removed.
    EXPECT_EQ(ListTree(sandbox.WorkPath("r")), ListTree(sandbox.WorkPath("l")));
    EXPECT_EQ(ListTree(sandbox.WorkPath("outside")), outside);
}

TEST(SyncCommand, TroubleWithTheArguments)
{
    CCliSandbox sandbox;
    // No --rule, an unknown rule, a single path, an unknown switch, and a file given where a
    // folder is expected.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"sync", "left", "right"},
          {"sync", "--rule=sideways", "left", "right"},
          {"sync", "--rule=mirror-left", "left"},
          {"sync", "--rule=mirror-left", "--fast", "left", "right"},
          {"sync", "--rule=mirror-left", "left/a.txt", "right"}}) {
        const CLI_RESULT run = sandbox.Run(arguments);
        // arguments[1] names the row in a failure message.
        EXPECT_EQ(run.status, 2) << arguments[1];
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("quorvane-cli: "), std::string::npos);
    }
}

} // namespace
