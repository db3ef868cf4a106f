// Synchronisation: the plan of each rule with conflicts, and runs on generated trees that
// leave the disks as the rule promises, with faults, a cancel, and items that agree with a
// fresh comparison afterwards.
#include "FileOpsFixture.h"
#include "ScriptedPrompt.h"
#include "TreeListing.h"
#include "fileops/SyncRun.h"
#include "platform/Trash.h"

#include <algorithm>
#include <random>
#include <set>

namespace {

using NAMES = std::set<std::string>;

NAMES Texts(const std::vector<SYNC_ENTRY>& list)
{
    NAMES texts;
    for (const SYNC_ENTRY& entry : list)
        texts.insert(CSyncPlan::EntryText(*entry.item));
    return texts;
}

bool IsRow(const CFolderCompareItem& item)
{
    return !item.IsExcluded() && !item.IsHidden();
}

class SyncTest : public FileOpsTest {
protected:
    // The last argument is false here; with true, as in
    // AProjectLeavesOrphansOutAndAStoppedPlanEndsEarly, orphans are left out of the plan. Each
    // Compute replaces the previous lists, which the table in EachRulePlansItsEntries relies on.
    void Plan(SyncType type) { ASSERT_EQ(m_plan.Compute(Root(), type, IsRow, false), 0); }
    // Builds a run over the current plan, with the fixture's observer, compare context and
    // scripted prompt. The log and error count are copied out before the run object goes away, so
    // tests check them afterwards.
    int RunPlan(const SYNC_OPTIONS& options = {}, const CProgress& progress = {})
    {
        // Taken from the document at each run, so it follows whatever comparison was opened last.
        m_compare.session = &m_doc.GetFolderSession();
        ITEM_OPERATION_CONTEXT context;
        context.observer = &m_observer;
        context.compare = &m_compare;
        context.prompt = &m_prompt;
        CSyncRun run(m_plan, options, context);
        const int result = run.Run(progress);
        m_log = run.Log();
        m_errors = run.ErrorCount();
        return result;
    }
    // Pairs of files under one tree: the same on both sides, newer on one side, equal times
    // with other bytes, and files and folders on one side only.
    void MakeConflicts()
    {
        // Identical on both sides, so no rule ever plans it.
        m_tree.File("left/same.txt", "same");
        m_tree.File("right/same.txt", "same");
        // Nested in "docs", so the plan names the file "./docs/newer-left.txt" and not its folder.
        m_tree.File("left/docs/newer-left.txt", "new left", BASE_TIME + 100);
        m_tree.File("right/docs/newer-left.txt", "old right", BASE_TIME);
        m_tree.File("left/newer-right.txt", "old left", BASE_TIME);
        m_tree.File("right/newer-right.txt", "new right", BASE_TIME + 100);
        // Same default time and same size (3 bytes) but other bytes: no update rule picks a side,
        // while both mirrors overwrite it.
        m_tree.File("left/equal-time.txt", "aaa");
        m_tree.File("right/equal-time.txt", "bbb");
        m_tree.File("left/left-orphan.txt", "l");
        // The folder "gone" exists only on the right, yet the plan lists the file
        // "./gone/right-orphan.txt".
        m_tree.File("right/gone/right-orphan.txt", "r");
    }
    // Random pairs below a few folders, seeded so every run builds the same trees.
    void MakeRandomTrees(unsigned seed)
    {
        // std::mt19937 gives the same sequence for the same seed on every platform, so each seed
        // always builds the same trees.
        std::mt19937 random(seed);
        const char* folders[] = {"", "a/", "a/b/", "c/", "d/e/"};
        for (int i = 0; i < 40; ++i) {
            // The index keeps the 40 names distinct, while the folder is one of the five drawn at
            // random.
            const std::string name =
                folders[random() % 5] + std::string("f") + std::to_string(i) + ".txt";
            // One of three times: BASE_TIME, BASE_TIME + 100 or BASE_TIME + 200.
            const int64_t time = BASE_TIME + static_cast<int64_t>(random() % 3) * 100;
            // Four kinds of pair: left only, right only, differing on both sides, identical.
            switch (random() % 4) {
            case 0:
                m_tree.File("left/" + name, "left " + name, time);
                break;
            case 1:
                m_tree.File("right/" + name, "right " + name, time);
                break;
            case 2:
                m_tree.File("left/" + name, "left " + name, time);
                // The right's content is always 2 bytes longer ("right " plus "!"), and its time
                // is drawn again, so it may be older, equal or newer.
                m_tree.File("right/" + name, "right " + name + "!",
                            BASE_TIME + static_cast<int64_t>(random() % 3) * 100);
                break;
            default:
                m_tree.File("left/" + name, "same " + name, time);
                m_tree.File("right/" + name, "same " + name, time);
            }
        }
        // Empty folders on one side only: a nested one for a copy, and one a right mirror must
        // delete.
        m_tree.Folder("left/empty/inner");
        m_tree.Folder("right/stale/empty");
    }

    // A mirror of generated trees: the disks end equal, with equal times (of the folders
    // too, set once everything in them was written), and the items agree with a fresh
    // comparison.
    void ExpectMirror(SyncType type, unsigned seed)
    {
        MakeRandomTrees(seed);
        const std::string source = type == SyncType::MirrorRight ? m_tree.Left() : m_tree.Right();
        const std::string target = type == SyncType::MirrorRight ? m_tree.Right() : m_tree.Left();
        // Set after all files are written, because writing into a folder changes its time. A time
        // well before BASE_TIME shows whether the mirror carries folder times across (checked
        // below).
        SetFolderTimes(source, BASE_TIME - 1000);
        Open();
        Plan(type);
        EXPECT_EQ(RunPlan(), 0);
        EXPECT_EQ(m_errors, 0);
        EXPECT_EQ(m_log.back(), "Finished!");
        EXPECT_EQ(
            system(("diff -r '" + m_tree.Left() + "' '" + m_tree.Right() + "' >/dev/null").c_str()),
            0);
        ExpectSameAsRescan();
        // The maps are keyed by relative path, so this also checks that both trees hold the same
        // folders.
        EXPECT_EQ(FolderTimes(target), FolderTimes(source));
        // View records times only for files, so folders are checked just for being on both sides.
        for (const auto& [path, row] : View()) {
            EXPECT_TRUE(row.sides[0] && row.sides[1]) << path;
            if (path.back() != '/') {
                EXPECT_EQ(row.times[0], row.times[1]) << path;
                EXPECT_EQ(row.result, RESULT_IDENTICAL) << path;
            }
        }
    }

    // Empty roots and no "outside", for the next case of a table.
    void ResetTrees()
    {
        // Removes both roots and "outside" so each case of a table starts from nothing; the Trash
        // is not cleared.
        ASSERT_EQ(system(("rm -rf '" + m_tree.Left() + "' '" + m_tree.Right() + "' '" +
                          m_tree.Path("outside") + "'")
                             .c_str()),
                  0);
        m_tree.Folder("left");
        m_tree.Folder("right");
    }

    CSyncPlan m_plan;
    FOLDER_COMPARE_CONTEXT m_compare;
    std::vector<std::string> m_log;
    int m_errors = 0;
    CScriptedPrompt m_prompt;
};

TEST_F(SyncTest, EachRulePlansItsEntries)
{
    MakeConflicts();
    Open();
    struct CASE {
        SyncType type;
        NAMES left;
        NAMES right;
    };
    // Each list holds the entries whose item lies on that side, copied from it or, in a mirror,
    // deleted from it. An update takes only the newer file and the orphans of its source side.
    const NAMES leftNewer = {"./docs/newer-left.txt", "./left-orphan.txt"};
    const NAMES rightNewer = {"./newer-right.txt", "./gone/right-orphan.txt"};
    // In a mirror every differing pair is copied from the source, including equal-time.txt;
    // same.txt never is.
    const NAMES allPairs = {"./docs/newer-left.txt", "./newer-right.txt", "./equal-time.txt"};
    NAMES leftMirror = allPairs;
    leftMirror.insert("./left-orphan.txt");
    NAMES rightMirror = allPairs;
    rightMirror.insert("./gone/right-orphan.txt");
    const CASE cases[] = {
        {SyncType::UpdateRight, leftNewer, {}},
        {SyncType::UpdateLeft, {}, rightNewer},
        {SyncType::Bidirectional, leftNewer, rightNewer},
        {SyncType::MirrorRight, leftMirror, {"./gone/right-orphan.txt"}},
        {SyncType::MirrorLeft, {"./left-orphan.txt"}, rightMirror},
    };
    for (const CASE& test : cases) {
        SCOPED_TRACE(GetSyncChoiceText(test.type));
        Plan(test.type);
        EXPECT_EQ(Texts(m_plan.List(SIDE_LEFT)), test.left);
        EXPECT_EQ(Texts(m_plan.List(SIDE_RIGHT)), test.right);
    }
    // The plan left from the loop is MirrorLeft's: one left orphan to delete and four entries to
    // copy.
    EXPECT_EQ(m_plan.CountText(SIDE_LEFT), "Delete on Left: 1 Files");
    EXPECT_EQ(m_plan.CountText(SIDE_RIGHT), "Copy to Left: 4 Files");
    // Only checked entries are counted, so unchecking one drops the count from 4 to 3.
    m_plan.List(SIDE_RIGHT).front().checked = false;
    EXPECT_EQ(m_plan.CountText(SIDE_RIGHT), "Copy to Left: 3 Files");
    Plan(SyncType::UpdateRight);
    // UpdateRight plans nothing in the right list, and an empty list gives an empty text.
    EXPECT_EQ(m_plan.CountText(SIDE_RIGHT), "");
}

TEST_F(SyncTest, TheCommandsStartOnlyWhereThereIsSomethingToDo)
{
    m_tree.File("left/a.txt", "a");
    m_tree.File("right/a.txt", "a");
    Open();
    EXPECT_FALSE(CanSynchronizeTo(m_doc, SIDE_RIGHT)) << "identical";
    m_tree.File("left/b.txt", "b");
    CFolderCompareSession session = m_tree.Session(METHODS, FCO_AUTO_SCAN_SUBFOLDERS);
    // b.txt exists only on the left, so there is work for either side, but the left is opened
    // read-only.
    session.objects[SIDE_LEFT].flags |= OBJ_READ_ONLY;
    ASSERT_EQ(m_doc.OpenComparison(session), 0);
    ASSERT_EQ(m_doc.Compare(ListingMode::Rescan), 0);
    EXPECT_TRUE(CanSynchronizeTo(m_doc, SIDE_RIGHT));
    EXPECT_FALSE(CanSynchronizeTo(m_doc, SIDE_LEFT)) << "read-only";
}

TEST_F(SyncTest, DifferencesBelowTheTopLevelLeaveSomethingToDo)
{
    // The top level holds identical files only: the root pair itself reads "Identical".
    m_tree.File("left/a.txt", "a");
    m_tree.File("right/a.txt", "a");
    m_tree.File("left/sub/b.txt", "left");
    m_tree.File("right/sub/b.txt", "right, longer");
    Open();
    // Holds because the top level has identical files only, although sub/b.txt differs.
    ASSERT_EQ(Root().result, RESULT_IDENTICAL);
    EXPECT_TRUE(CanSynchronizeTo(m_doc, SIDE_RIGHT)) << "a pair below differs";
    // Listed one level only, the folder's contents are not known yet.
    ASSERT_EQ(m_doc.OpenComparison(m_tree.Session(METHODS, 0)), 0);
    ASSERT_EQ(m_doc.Compare(ListingMode::Rescan), 0);
    EXPECT_TRUE(CanSynchronizeTo(m_doc, SIDE_RIGHT)) << "a folder not listed yet";
    // Rewrites the right file with the left's bytes, so after PrepareAll lists every folder
    // nothing differs.
    m_tree.File("right/sub/b.txt", "left");
    ASSERT_EQ(m_doc.PrepareAll(), 0);
    EXPECT_FALSE(CanSynchronizeTo(m_doc, SIDE_RIGHT)) << "everything listed and identical";
}

TEST_F(SyncTest, AProjectLeavesOrphansOutAndAStoppedPlanEndsEarly)
{
    MakeConflicts();
    Open();
    // With true, orphans are left out: the left list loses left-orphan.txt and the right list,
    // which held only the right orphan, is empty.
    ASSERT_EQ(m_plan.Compute(Root(), SyncType::MirrorRight, IsRow, true), 0);
    EXPECT_EQ(Texts(m_plan.List(SIDE_LEFT)),
              (NAMES{"./docs/newer-left.txt", "./newer-right.txt", "./equal-time.txt"}));
    EXPECT_TRUE(m_plan.List(SIDE_RIGHT).empty());

    // The progress built with 1 stops the computation, which returns TASK_STOPPED with one entry
    // planned across both lists.
    CRecordingProgress progress(1);
    EXPECT_EQ(m_plan.Compute(Root(), SyncType::MirrorRight, IsRow, false, progress.Progress()),
              TASK_STOPPED);
    EXPECT_EQ(m_plan.List(SIDE_LEFT).size() + m_plan.List(SIDE_RIGHT).size(), 1u);
}

TEST_F(SyncTest, RowsThatAreNotShownAreNotPlanned)
{
    MakeConflicts();
    Open();
    // Hiding the folder makes IsRow reject its rows, so docs/newer-left.txt drops out of the plan.
    Item("docs")->SetHidden(true);
    Plan(SyncType::UpdateRight);
    EXPECT_EQ(Texts(m_plan.List(SIDE_LEFT)), NAMES{"./left-orphan.txt"});
}

TEST_F(SyncTest, MirrorRightLeavesTheRightEqualToTheLeft)
{
    ExpectMirror(SyncType::MirrorRight, 7);
}

TEST_F(SyncTest, MirrorLeftLeavesTheLeftEqualToTheRight)
{
    ExpectMirror(SyncType::MirrorLeft, 11);
}

TEST_F(SyncTest, UpdateReplacesOnlyOlderFilesAndDeletesNothing)
{
    MakeConflicts();
    Open();
    Plan(SyncType::UpdateRight);
    EXPECT_EQ(RunPlan(), 0);
    // Copied, since the left is 100 seconds newer.
    EXPECT_EQ(Read("right/docs/newer-left.txt"), "new left");
    // Not overwritten, since the right is newer.
    EXPECT_EQ(Read("right/newer-right.txt"), "new right");
    // Equal times pick no side, so the right keeps its bytes.
    EXPECT_EQ(Read("right/equal-time.txt"), "bbb");
    EXPECT_EQ(Read("right/left-orphan.txt"), "l");
    // An update deletes nothing, so the right's orphan stays.
    EXPECT_TRUE(Exists("right/gone/right-orphan.txt"));
    ExpectSameAsRescan();
}

TEST_F(SyncTest, BidirectionalTakesTheNewerSideBothWays)
{
    MakeConflicts();
    Open();
    Plan(SyncType::Bidirectional);
    EXPECT_EQ(RunPlan(), 0);
    for (const char* side : {"left/", "right/"}) {
        SCOPED_TRACE(side);
        EXPECT_EQ(Read(std::string(side) + "docs/newer-left.txt"), "new left");
        EXPECT_EQ(Read(std::string(side) + "newer-right.txt"), "new right");
        EXPECT_EQ(Read(std::string(side) + "left-orphan.txt"), "l");
        EXPECT_EQ(Read(std::string(side) + "gone/right-orphan.txt"), "r");
    }
    // Neither side is newer, so both keep their own bytes.
    EXPECT_EQ(Read("left/equal-time.txt"), "aaa");
    EXPECT_EQ(Read("right/equal-time.txt"), "bbb");
    ExpectSameAsRescan();
}

TEST_F(SyncTest, AFailingEntryIsLoggedAndTheRestGoesOn)
{
    m_tree.File("left/blocked/a.txt", "a");
    m_tree.File("right/blocked", "a file where a folder must go");
    m_tree.File("left/z.txt", "z");
    Open();
    // An update deletes nothing, so the file stays in the folder's way.
    Plan(SyncType::UpdateRight);
    // A failed entry does not fail the run: the result is still 0, with one error counted and
    // logged once.
    EXPECT_EQ(RunPlan(), 0);
    EXPECT_EQ(m_errors, 1);
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "ERROR!"), 1);
    EXPECT_EQ(m_log.back(), "Finished!");
    // The failure says why: the file is in the way of the folder.
    ASSERT_EQ(m_prompt.Asked().size(), 1u);
    EXPECT_EQ(m_prompt.Asked()[0].text,
              "Cannot create the folder \"" + m_tree.Right() + "/blocked\": File exists.");
    // The entry after the failed one is still copied.
    EXPECT_EQ(Read("right/z.txt"), "z");
    EXPECT_EQ(Read("left/blocked/a.txt"), "a");
    ExpectSameAsRescan();
}

TEST_F(SyncTest, ACancelledRunStopsBetweenEntries)
{
    for (int i = 0; i < 6; ++i)
        m_tree.File("left/f" + std::to_string(i) + ".txt", "x");
    Open();
    Plan(SyncType::UpdateRight);
    CRecordingProgress progress(2);
    // The progress built with 2 stops the run after two entries, so the log ends with "Aborted!"
    // after two "OK" lines.
    EXPECT_EQ(RunPlan({}, progress.Progress()), TASK_STOPPED);
    EXPECT_EQ(m_log.back(), "Aborted!");
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "OK"), 2);
    EXPECT_EQ(Entries(m_tree.Right()).size(), 2u);
    // The two copies that were made are reflected in the items.
    ExpectSameAsRescan();
}

// Links of every kind on both sides, some leading out of the roots into "outside".
class SyncLinkTest : public SyncTest {
protected:
    void MakeLinks()
    {
        m_tree.File("outside/keep.txt", "outside");
        m_tree.File("outside/sub/deep.txt", "deep");
        // A link only on the right; a right mirror deletes the link itself.
        m_tree.Link("../outside", "right/shared"); // the right's alone
        // A real folder on the left where the right has a link of that name.
        m_tree.File("left/real/keep.txt", "a folder where the right has a link", BASE_TIME + 50);
        m_tree.Link("../outside", "right/real");
        m_tree.Link("../outside", "left/linked"); // a link where the right has a folder
        m_tree.File("right/linked/b.txt", "b");
        m_tree.Link("../outside", "left/same"); // one link on both sides
        m_tree.Link("../outside", "right/same");
        m_tree.Link("../outside/sub", "left/other"); // links to other places
        m_tree.Link("../outside", "right/other");
        // A link to a file, only on the left.
        m_tree.Link("../outside/keep.txt", "left/file-link");
        m_tree.File("left/plain.txt", "plain");
    }
};

TEST_F(SyncLinkTest, AMirrorCopiesAndDeletesLinksAsLinks)
{
    MakeLinks();
    // Snapshots taken before the run, to prove the run wrote nothing through a link.
    const TREE_LISTING outside = ListTree(m_tree.Path("outside"));
    const TREE_LISTING left = ListTree(m_tree.Left());
    Open();
    Plan(SyncType::MirrorRight);
    // Nothing below a link is an entry of its own, and the same link has nothing to do.
    EXPECT_EQ(Texts(m_plan.List(SIDE_LEFT)),
              (NAMES{"./real", "./linked", "./other", "./file-link", "./plain.txt"}));
    // Only the right-only link is planned on the right, and it is deleted as a link.
    EXPECT_EQ(Texts(m_plan.List(SIDE_RIGHT)), NAMES{"./shared"});
    EXPECT_EQ(RunPlan(), 0);
    EXPECT_EQ(m_errors, 0) << testing::PrintToString(m_log);
    EXPECT_EQ(ListTree(m_tree.Right()), left);
    EXPECT_EQ(ListTree(m_tree.Left()), left);
    // "outside" unchanged means no copy or delete went through a link.
    EXPECT_EQ(ListTree(m_tree.Path("outside")), outside);
    // The folder the link replaced went to the Trash whole.
    EXPECT_EQ(CTempDir::ReadFile(GetHomeTrashPath() + "/files/linked/b.txt"), "b");
    ExpectSameAsRescan();
}

TEST_F(SyncLinkTest, NoRuleWritesOrDeletesThroughALink)
{
    for (SyncType type : {SyncType::UpdateRight, SyncType::UpdateLeft, SyncType::Bidirectional,
                          SyncType::MirrorRight, SyncType::MirrorLeft}) {
        SCOPED_TRACE(GetSyncChoiceText(type));
        ResetTrees();
        MakeLinks();
        // Files below the links that differ from the other side's, as a copy into the link
        // or a delete through it would take them.
        m_tree.File("left/shared/keep.txt", "left", BASE_TIME + 100);
        // right/real is a link, so this write lands in outside/keep.txt. The snapshot of "outside"
        // is therefore taken after these files are written.
        m_tree.File("right/real/keep.txt", "right", BASE_TIME + 100);
        m_tree.File("right/linked/keep.txt", "right");
        const TREE_LISTING outside = ListTree(m_tree.Path("outside"));
        Open();
        Plan(type);
        EXPECT_EQ(RunPlan(), 0);
        // Only "outside" is checked: whatever else a rule does, it must not change what the links
        // lead to.
        EXPECT_EQ(ListTree(m_tree.Path("outside")), outside);
    }
}

// What happens to an entry the plan saw, changed before the run reaches it.
TEST_F(SyncTest, AnEntryThatChangedSinceThePlanIsLeftAlone)
{
    struct CASE {
        const char* what;
        SyncType type;
        // Applied to the disks after the plan is computed and before the run.
        std::function<void(CFolderFixture&)> change;
        const char* changed; // the entry that changed, below the fixture
    };
    const CASE cases[] = {
        {"a target that became newer is not replaced", SyncType::UpdateRight,
         [](CFolderFixture& tree) { tree.File("right/older.txt", "now newest", BASE_TIME + 500); },
         "right/older.txt"},
        {"a target of the same time but another size", SyncType::MirrorRight,
         [](CFolderFixture& tree) { tree.File("right/older.txt", "other bytes!", BASE_TIME); },
         "right/older.txt"},
        {"an orphan that became a folder is not deleted", SyncType::MirrorRight,
         [](CFolderFixture& tree) {
             // Replaces the orphan file with a folder of the same name that holds a file.
             unlink(tree.Path("right/orphan.txt").c_str());
             tree.File("right/orphan.txt/precious.txt", "precious");
         },
         "right/orphan.txt"},
        {"a file that came where a copy goes is not replaced", SyncType::MirrorRight,
         [](CFolderFixture& tree) { tree.File("right/new.txt", "someone else's"); },
         "right/new.txt"},
    };
    for (const CASE& test : cases) {
        SCOPED_TRACE(test.what);
        ResetTrees();
        // The base trees: older.txt is newer on the left, orphan.txt is on the right only, and
        // new.txt is on the left only.
        m_tree.File("left/older.txt", "left", BASE_TIME + 100);
        m_tree.File("right/older.txt", "right", BASE_TIME);
        m_tree.File("right/orphan.txt", "orphan");
        m_tree.File("left/new.txt", "new");
        Open();
        Plan(test.type);
        test.change(m_tree);
        // Snapshot after the change, so a run that leaves the entry alone reproduces it exactly.
        const TREE_LISTING before = ListTree(m_tree.Path(test.changed));
        EXPECT_EQ(RunPlan(), 0);
        // Exactly one error: the changed entry. The other planned entries still run.
        EXPECT_EQ(m_errors, 1);
        EXPECT_EQ(ListTree(m_tree.Path(test.changed)), before);
        const std::string reason =
            "Not done: \"" + m_tree.Path(test.changed) + "\" changed since the plan was made.";
        const auto at = std::find(m_log.begin(), m_log.end(), reason);
        ASSERT_NE(at, m_log.end()) << testing::PrintToString(m_log);
        // The reason is logged first, followed by "ERROR!" for that entry.
        EXPECT_EQ(*(at + 1), "ERROR!");
        EXPECT_EQ(m_log.back(), "Finished!") << "the run goes on";
    }
}

// A file on one side where the other has a folder of that name, both ways at once.
TEST_F(SyncTest, AMirrorReplacesAnEntryOfAnotherKindWhole)
{
    for (bool trash : {true, false}) {
        SCOPED_TRACE(trash ? "to the Trash" : "for good");
        ResetTrees();
        m_tree.File("left/x", "a file where the right has a folder");
        m_tree.File("right/x/inner/a.txt", "a");
        m_tree.File("right/x/b.txt", "b");
        m_tree.File("left/y/c.txt", "a folder where the right has a file");
        m_tree.File("right/y", "y");
        const TREE_LISTING left = ListTree(m_tree.Left());
        // Snapshot of the Trash, to show that a run without the Trash adds nothing to it.
        const std::string trashFiles = GetHomeTrashPath() + "/files";
        const TREE_LISTING trashed = ListTree(trashFiles);
        Open();
        Plan(SyncType::MirrorRight);
        // Both mismatched names are planned in the right list, and the run replaces each whole
        // with the left's kind.
        EXPECT_EQ(Texts(m_plan.List(SIDE_RIGHT)), (NAMES{"./x", "./y"}));
        SYNC_OPTIONS options;
        options.useTrash = trash;
        EXPECT_EQ(RunPlan(options), 0);
        EXPECT_EQ(m_errors, 0) << testing::PrintToString(m_log);
        EXPECT_EQ(ListTree(m_tree.Right()), left);
        if (trash) {
            // The folder x went to the Trash whole, and the file y under its own name.
            EXPECT_EQ(CTempDir::ReadFile(trashFiles + "/x/inner/a.txt"), "a");
            EXPECT_EQ(CTempDir::ReadFile(trashFiles + "/y"), "y");
        } else {
            // Deleting for good leaves the Trash as it was.
            EXPECT_EQ(ListTree(trashFiles), trashed);
        }
        ExpectSameAsRescan();
    }
}

TEST_F(SyncTest, AnUpdateNamesTheFolderThatKeepsAFileFromArriving)
{
    m_tree.File("left/x", "file");
    m_tree.File("right/x/a.txt", "a");
    Open();
    Plan(SyncType::UpdateRight);
    EXPECT_EQ(RunPlan(), 0);
    EXPECT_EQ(m_errors, 1);
    ASSERT_EQ(m_prompt.Asked().size(), 1u);
    // An update deletes nothing, so the right's folder blocks the copy. The message names that
    // folder and the system's error text.
    EXPECT_EQ(m_prompt.Asked()[0].text,
              "Cannot copy a file to \"" + m_tree.Right() + "/x\": Is a directory.");
    EXPECT_EQ(Read("right/x/a.txt"), "a");
}

} // namespace
