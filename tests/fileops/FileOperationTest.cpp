// The file operations on real trees: what each does on disk, that the items it updated agree
// with a fresh comparison, the notifications, refusals, faults that hold for root, and a
// cancelled run.
#include "FileOpsFixture.h"
#include "FileSizeLimit.h"
#include "ScriptedPrompt.h"
#include "TreeListing.h"
#include "fileops/CompareContents.h"
#include "fileops/ConfirmationList.h"
#include "fileops/CopyToFolder.h"
#include "fileops/NewFolder.h"
#include "fileops/ProcessTask.h"
#include "fileops/Rename.h"
#include "fileops/SetAttributes.h"
#include "fileops/SetTime.h"
#include "platform/MessageQueue.h"
#include "platform/Trash.h"

#include <algorithm>

namespace {

TEST_F(FileOpsTest, CopyMakesTheMissingFoldersKeepsModeAndTimesAndPairsTheNewNodes)
{
    // The file gets its own mode and time so that the mode and both the seconds and the
    // nanoseconds of the copy's time can be checked against it below.
    m_tree.File("left/new/deep/f.txt", "fresh", BASE_TIME + 5, 123456700);
    chmod(m_tree.Path("left/new/deep/f.txt").c_str(), 0640);
    m_tree.File("left/old.txt", "left side", BASE_TIME + 100);
    // The link leads nowhere, so only copying the link itself can succeed.
    m_tree.Link("nowhere", "left/dangling");
    m_tree.File("left/new/deep/g.txt", "second");
    m_tree.File("right/old.txt", "right", BASE_TIME);
    // Filling right/new with files would move that folder's time, so the equality at the next
    // check shows the time is set once the folder is filled.
    SetFolderTimes(m_tree.Path("left/new"), BASE_TIME - 50);
    Open();

    CFileOperation copy(
        FileOperationKind::Copy, SIDE_LEFT, &m_doc,
        {Item("new/deep/f.txt"), Item("old.txt"), Item("dangling"), Item("new/deep/g.txt")});
    // Four items done, none failed, not stopped; the deep files need right/new and right/new/deep
    // made first.
    EXPECT_EQ(Run(copy), (FILE_OPERATION_OUTCOME{4, 0, false}));
    EXPECT_EQ(FolderTimes(m_tree.Path("right/new")), FolderTimes(m_tree.Path("left/new")))
        << "the folders made keep their time once filled";

    struct stat source {
    }, target{};
    ASSERT_EQ(stat(m_tree.Path("left/new/deep/f.txt").c_str(), &source), 0);
    ASSERT_EQ(stat(m_tree.Path("right/new/deep/f.txt").c_str(), &target), 0);
    EXPECT_EQ(target.st_mode, source.st_mode);
    EXPECT_EQ(target.st_mtim.tv_sec, source.st_mtim.tv_sec);
    EXPECT_EQ(target.st_mtim.tv_nsec, source.st_mtim.tv_nsec);
    EXPECT_EQ(Read("right/old.txt"), "left side");
    char link[16] = {};
    // readlink returns 7, the length of "nowhere", and does not end the text with a zero; reading
    // at most 15 bytes leaves the last byte of the zeroed buffer as the end.
    EXPECT_EQ(readlink(m_tree.Path("right/dangling").c_str(), link, sizeof link - 1), 7);
    EXPECT_STREQ(link, "nowhere") << "a link is copied as the link";
    EXPECT_EQ(Item("new/deep/f.txt")->result, RESULT_IDENTICAL);
    EXPECT_TRUE(Item("new/deep")->HasBothSides()) << "the missing folders are paired";
    // Directory order is not fixed, so the names are sorted before they are compared.
    std::vector<std::string> copied = Entries(m_tree.Path("right/new/deep"));
    std::sort(copied.begin(), copied.end());
    EXPECT_EQ(copied, (std::vector<std::string>{"f.txt", "g.txt"}))
        << "no temporary file is left beside the copy";
    ExpectSameAsRescan();
}

TEST_F(FileOpsTest, CopyOfAFolderWholeOrEmpty)
{
    // Both passes copy the same left tree; the rm -rf at the end of each pass removes right/dir,
    // so the second pass starts again with no right side.
    for (bool emptyOnly : {false, true}) {
        SCOPED_TRACE(emptyOnly ? "empty folder only" : "whole folder");
        m_tree.File("left/dir/a.txt", "a");
        m_tree.File("left/dir/sub/b.txt", "b");
        Open();
        CFileOperation copy(FileOperationKind::Copy, SIDE_LEFT, &m_doc, {Item("dir")});
        copy.SetEmptyFolderOnly(emptyOnly);
        EXPECT_EQ(Run(copy).done, 1);
        EXPECT_TRUE(IsExistingFolder(m_tree.Path("right/dir")));
        EXPECT_EQ(Exists("right/dir/sub/b.txt"), !emptyOnly);
        EXPECT_EQ(Item("dir/a.txt")->HasSide(SIDE_RIGHT), !emptyOnly);
        ExpectSameAsRescan();
        // The path is put in single quotes for the shell, which holds only while the tree path
        // itself has none.
        ASSERT_EQ(system(("rm -rf '" + m_tree.Right() + "/dir'").c_str()), 0);
    }
}

TEST_F(FileOpsTest, MoveTakesTheEntryAwayFromTheSource)
{
    m_tree.File("right/dir/a.txt", "a");
    m_tree.File("right/dir/b.txt", "b");
    m_tree.File("left/dir/b.txt", "old b");
    m_tree.File("right/c.txt", "c");
    Open();
    // The right's b.txt replaces the left's "old b"; done counts the two selected items, not the
    // files inside dir.
    CFileOperation move(FileOperationKind::Move, SIDE_RIGHT, &m_doc, {Item("dir"), Item("c.txt")});
    EXPECT_EQ(move.GetProgressTitle(), "Moving from Right to Left");
    EXPECT_EQ(Run(move).done, 2);
    EXPECT_FALSE(Exists("right/dir"));
    EXPECT_FALSE(Exists("right/c.txt"));
    EXPECT_EQ(Read("left/dir/b.txt"), "b");
    EXPECT_EQ(Read("left/c.txt"), "c");
    // Moved away, the entry loses its right node while its left one stays.
    EXPECT_FALSE(Item("dir/a.txt")->HasSide(SIDE_RIGHT));
    ExpectSameAsRescan();
}

TEST_F(FileOpsTest, DeleteRemovesEmptyItemsAndOneSidedDescendants)
{
    m_tree.File("left/both.txt", "x");
    m_tree.File("right/both.txt", "x");
    m_tree.File("left/dir/shared.txt", "s");
    m_tree.File("right/dir/shared.txt", "s");
    m_tree.File("left/dir/only/left.txt", "l");
    Open();
    // Deleting both sides leaves the item with no node, so it leaves the tree.
    CFileOperation remove(FileOperationKind::Delete, SIDE_MASK_BOTH, &m_doc, {Item("both.txt")});
    EXPECT_EQ(Run(remove).done, 1);
    EXPECT_EQ(FindItem(Root(), "both.txt"), nullptr) << "an item without a side goes";
    // Its nodes are gone when it is announced: the view knows it by its address.
    EXPECT_EQ(m_observer.calls, std::vector<std::string>{"removing "});

    // dir/only exists only on the left, so deleting the left takes its whole item away, while
    // dir/shared.txt keeps its right node.
    CFileOperation left(FileOperationKind::Delete, SIDE_MASK_LEFT, &m_doc, {Item("dir")});
    EXPECT_EQ(left.GetProgressTitle(), "Deleting Left");
    EXPECT_EQ(Run(left).done, 1);
    EXPECT_FALSE(Exists("left/dir"));
    EXPECT_EQ(FindItem(Root(), "dir/only"), nullptr);
    EXPECT_FALSE(Item("dir/shared.txt")->HasSide(SIDE_LEFT));
    ExpectSameAsRescan();
    // To the Trash by default: it can be restored from there.
    EXPECT_TRUE(IsExistingFolder(GetHomeTrashPath() + "/files/dir"));
}

TEST_F(FileOpsTest, DeleteWithoutTheTrashIsForGood)
{
    m_tree.File("left/gone.txt", "x");
    Open();
    CFileOperation remove(FileOperationKind::Delete, SIDE_MASK_LEFT, &m_doc, {Item("gone.txt")});
    remove.SetUseTrash(false);
    // Turning the Trash off clears FOF_ALLOWUNDO from the flags the operation reports.
    EXPECT_EQ(remove.GetFlags() & FOF_ALLOWUNDO, 0);
    EXPECT_EQ(Run(remove).done, 1);
    EXPECT_FALSE(Exists("left/gone.txt"));
    EXPECT_FALSE(Exists(GetHomeTrashPath() + "/files/gone.txt"));
    ExpectSameAsRescan();
}

TEST_F(FileOpsTest, AFileInsideAFolderDeletedEarlierInTheSameRunIsSkipped)
{
    m_tree.File("left/dir/a.txt", "a");
    Open();
    // Deleting dir takes a.txt with it, so the second item is skipped and counted as neither done
    // nor failed: {1, 0, false}.
    CFileOperation remove(FileOperationKind::Delete, SIDE_MASK_LEFT, &m_doc,
                          {Item("dir"), Item("dir/a.txt")});
    EXPECT_EQ(Run(remove), (FILE_OPERATION_OUTCOME{1, 0, false}));
    EXPECT_EQ(FindItem(Root(), "dir"), nullptr);
    ExpectSameAsRescan();
}

TEST_F(FileOpsTest, NothingActsOnTheRootOrThroughADotsItem)
{
    m_tree.File("left/dir/a.txt", "a");
    m_tree.Folder("right/dir");
    Open();
    CFolderCompareItem* dots = FindChild(*Item("dir"), "..");
    ASSERT_NE(dots, nullptr);
    for (FileOperationKind kind :
         {FileOperationKind::Copy, FileOperationKind::Move, FileOperationKind::Delete}) {
        // Each run gets the ".." item and the root, and both are refused, so failed is 2 for every
        // kind.
        CFileOperation operation(kind, kind == FileOperationKind::Delete ? SIDE_MASK_BOTH : 0,
                                 &m_doc, {dots, &Root()});
        EXPECT_EQ(Run(operation).failed, 2);
    }
    CRename rename(SIDE_MASK_BOTH, &m_doc, {dots}, "x");
    EXPECT_EQ(Run(rename).failed, 1);
    EXPECT_TRUE(Exists("left/dir/a.txt"));
    EXPECT_TRUE(Exists("right/dir"));
    ExpectSameAsRescan();
}

TEST_F(FileOpsTest, RenameOnBothSidesAndOnOneSideOnly)
{
    m_tree.File("left/a.txt", "a");
    m_tree.File("right/a.txt", "a");
    m_tree.File("left/b.txt", "b");
    m_tree.File("right/b.txt", "b");
    // right/b2.txt blocks the right-side rename in the second half of the test.
    m_tree.File("right/b2.txt", "in the way");
    Open();
    CRename both(SIDE_MASK_BOTH, &m_doc, {Item("a.txt")}, "a2.txt");
    EXPECT_EQ(Run(both).done, 1);
    EXPECT_TRUE(Exists("left/a2.txt") && Exists("right/a2.txt"));
    EXPECT_EQ(Item("a2.txt")->GetNode(SIDE_LEFT)->GetPath(), m_tree.Path("left/a2.txt"));

    // The right rename is blocked by an existing file, which is never replaced.
    m_observer.calls.clear();
    CRename one(SIDE_MASK_BOTH, &m_doc, {Item("b.txt")}, "b2.txt");
    // Renaming only the left still counts the item as done, and the observer is told the rename
    // was partial.
    EXPECT_EQ(Run(one).done, 1);
    EXPECT_EQ(Read("right/b2.txt"), "in the way");
    EXPECT_TRUE(Exists("left/b2.txt"));
    EXPECT_TRUE(Exists("right/b.txt"));
    EXPECT_EQ(m_observer.calls, std::vector<std::string>{"partly-renamed "});
    const CFolderCompareItem* item = FindItem(Root(), "b2.txt"); // named after the left
    ASSERT_NE(item, nullptr) << "the item keeps both nodes under their names";
    EXPECT_EQ(item->GetNode(SIDE_LEFT)->GetName(), "b2.txt");
    EXPECT_EQ(item->GetNode(SIDE_RIGHT)->GetName(), "b.txt");
}

TEST_F(FileOpsTest, SetTimeFromTheOtherSideOrToAGivenTime)
{
    // Same bytes but times 1000 seconds apart, with a sub-second part on the left only.
    m_tree.File("left/a.txt", "same", BASE_TIME, 5000);
    m_tree.File("right/a.txt", "same", BASE_TIME + 1000);
    Open();
    EXPECT_TRUE(Item("a.txt")->IsDifferent());
    CSetTime copyTime(SIDE_RIGHT, &m_doc, {Item("a.txt")});
    EXPECT_EQ(copyTime.GetProgressTitle(), "Setting to Right");
    EXPECT_EQ(Run(copyTime).done, 1);
    // The result is identical only if the sub-second part was copied along with the seconds.
    EXPECT_EQ(Item("a.txt")->result, RESULT_IDENTICAL) << "the exact time is copied";
    EXPECT_EQ(m_observer.calls.front(), "time-attr a.txt");
    ExpectSameAsRescan();

    CSetTime setTime(SIDE_LEFT, &m_doc, {Item("a.txt")});
    // An explicit time replaces the copy from the other side; 86400 seconds is one day before
    // BASE_TIME.
    setTime.SetTime(BASE_TIME - 86400);
    EXPECT_EQ(Run(setTime).done, 1);
    struct stat st {};
    ASSERT_EQ(stat(m_tree.Path("left/a.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, BASE_TIME - 86400);
    ExpectSameAsRescan();
}

TEST_F(FileOpsTest, SetAttributesChangesOnlyReadOnly)
{
    m_tree.File("left/a.txt", "a");
    m_tree.File("right/a.txt", "a");
    Open();
    CSetAttributes readOnly(SIDE_MASK_LEFT, &m_doc, {Item("a.txt")});
    readOnly.SetMasks(0, FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(Run(readOnly).done, 1);
    struct stat st {};
    ASSERT_EQ(stat(m_tree.Path("left/a.txt").c_str(), &st), 0);
    // 0222 covers the owner, group and other write bits, so all three must be cleared.
    EXPECT_EQ(st.st_mode & 0222, 0u);
    EXPECT_TRUE(Item("a.txt")->GetNode(SIDE_LEFT)->HasAttribute(FILE_ATTRIBUTE_READONLY));

    // Hidden and archive cannot be set on Linux; boxes left indeterminate change nothing.
    CSetAttributes hidden(SIDE_MASK_BOTH, &m_doc, {Item("a.txt")});
    hidden.SetMasks(0, 0x2 | 0x20);
    EXPECT_EQ(Run(hidden).failed, 1);
    CSetAttributes nothing(SIDE_MASK_BOTH, &m_doc, {Item("a.txt")});
    // With no masks set the run has nothing to change, and the item counts as failed.
    EXPECT_EQ(Run(nothing).failed, 1);
    ExpectSameAsRescan();
}

TEST_F(FileOpsTest, NewFolderPairsWithAnExistingOneAndAddsNoNodeForAFolderThatExists)
{
    m_tree.Folder("left/dir");
    m_tree.Folder("right/made");
    Open();
    // The right already has "made", so only the left folder is created and the item pairs it with
    // the existing right folder.
    CNewFolder make(SIDE_MASK_BOTH, &m_doc, {&Root()}, "made");
    EXPECT_EQ(make.GetProgressTitle(), "Creating made in Both");
    EXPECT_EQ(Run(make).done, 1);
    EXPECT_TRUE(IsExistingFolder(m_tree.Path("left/made")));
    EXPECT_TRUE(Item("made")->HasBothSides());
    EXPECT_EQ(m_observer.calls, (std::vector<std::string>{"child-added ", "folder-added "}));

    // dir exists only on the left, so the new folder is made there alone; the right/dir it would
    // need is not created, and the run still counts as done.
    CNewFolder inside(SIDE_MASK_BOTH, &m_doc, {Item("dir")}, "new");
    EXPECT_EQ(Run(inside).done, 1) << "the right side lacks the target folder";
    EXPECT_FALSE(Exists("right/dir"));
    EXPECT_EQ(Item("dir/new")->result, RESULT_LEFT_ONLY);
    ExpectSameAsRescan();

    // dir/new now exists on the left, so creating it again fails.
    CNewFolder again(SIDE_MASK_LEFT, &m_doc, {Item("dir")}, "new");
    EXPECT_EQ(Run(again).failed, 1);
}

TEST_F(FileOpsTest, CompareContentsAndCopyToFolder)
{
    m_tree.File("left/a.txt", "same");
    m_tree.File("right/a.txt", "same", BASE_TIME + 1000);
    Open();
    CCompareContents compare(0, &m_doc, {Item("a.txt")});
    compare.SetMethodCode(FCM_CRC32);
    EXPECT_EQ(Run(compare).done, 1);
    EXPECT_TRUE(Item("a.txt")->evaluatedMethods & FCM_CRC32);
    // Changing the method code to 1 makes the same operation fail for its only item.
    compare.SetMethodCode(1);
    EXPECT_EQ(Run(compare).failed, 1);

    // The missing folders of the target path are created, outside both trees.
    CCopyToFolder copyTo(SIDE_LEFT, &m_doc, {Item("a.txt")}, m_tree.Path("elsewhere/deep"));
    EXPECT_EQ(copyTo.GetProgressTitle(), "Copying to" + m_tree.Path("elsewhere/deep"));
    EXPECT_EQ(Run(copyTo).done, 1);
    EXPECT_EQ(Read("elsewhere/deep/a.txt"), "same");
    ExpectSameAsRescan();
}

TEST_F(FileOpsTest, FaultsFailTheirItemAloneAndLoseNothing)
{
    m_tree.File("left/blocked/a.txt", "a");
    m_tree.File("right/blocked", "a file where a folder must go");
    m_tree.File("left/vanished.txt", "v");
    m_tree.File("left/big.bin", std::string(256 * 1024, 'x'));
    m_tree.File("right/big.bin", "the old right file", BASE_TIME - 100);
    m_tree.File("left/fine.txt", "fine");
    m_tree.File("left/turned.txt", "a file that becomes a folder");
    Open();
    // Both files are removed after the scan: vanished.txt has no source left, and turned.txt is
    // replaced by a folder, so the items still describe files that are gone.
    ASSERT_EQ(unlink(m_tree.Path("left/vanished.txt").c_str()), 0);
    ASSERT_EQ(unlink(m_tree.Path("left/turned.txt").c_str()), 0);
    m_tree.File("left/turned.txt/inner.txt", "inner");

    CFileOperation copy(FileOperationKind::Copy, SIDE_LEFT, &m_doc,
                        {Item("blocked/a.txt"), Item("vanished.txt"), Item("big.bin"),
                         Item("turned.txt"), Item("fine.txt")});
    FILE_OPERATION_OUTCOME outcome;
    {
        // The limit applies only inside this block; big.bin is 262144 bytes, over the 65536
        // allowed, so its copy fails.
        CFileSizeLimit limit(64 * 1024);
        outcome = Run(copy);
    }

    // Only fine.txt is done; blocked, vanished, big and turned all fail.
    EXPECT_EQ(outcome, (FILE_OPERATION_OUTCOME{1, 4, false}));
    EXPECT_FALSE(Exists("right/turned.txt"));
    EXPECT_EQ(Read("left/turned.txt/inner.txt"), "inner");
    EXPECT_EQ(Read("right/fine.txt"), "fine");
    EXPECT_EQ(Read("right/blocked"), "a file where a folder must go");
    EXPECT_EQ(Read("right/big.bin"), "the old right file");
    EXPECT_EQ(Read("left/big.bin").size(), 256u * 1024);
    // The right holds exactly blocked, big.bin and fine.txt, with no partial copy beside them.
    EXPECT_EQ(Entries(m_tree.Right()).size(), 3u) << "no half-written file at the target";
    EXPECT_FALSE(Item("vanished.txt")->HasSide(SIDE_RIGHT));
}

TEST_F(FileOpsTest, AFolderCopiedInPartShowsWhatArrived)
{
    m_tree.File("left/dir/small.txt", "small");
    m_tree.File("left/dir/sub/big.bin", std::string(256 * 1024, 'x'));
    Open();
    CFileOperation copy(FileOperationKind::Copy, SIDE_LEFT, &m_doc, {Item("dir")});
    FILE_OPERATION_OUTCOME outcome;
    {
        CFileSizeLimit limit(64 * 1024);
        outcome = Run(copy);
    }

    // Only big.bin fails, so the folder item itself counts once among the failures while small.txt
    // arrives.
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(Read("right/dir/small.txt"), "small");
    EXPECT_FALSE(Exists("right/dir/sub/big.bin"));
    EXPECT_EQ(Item("dir/small.txt")->result, RESULT_IDENTICAL);
    ExpectSameAsRescan();
}

TEST_F(FileOpsTest, ACancelledRunLeavesEachItemDoneOrUntouched)
{
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"})
        m_tree.File(std::string("left/") + name, name);
    Open();
    CFileOperation copy(FileOperationKind::Copy, SIDE_LEFT, &m_doc,
                        {Item("a.txt"), Item("b.txt"), Item("c.txt"), Item("d.txt")});
    // The recording progress stops the run once two items are done, which gives {2, 0, true}
    // below.
    CRecordingProgress progress(2);
    CMessageQueue receiver;
    CFileOperationTask task(copy, &m_observer);
    CProcessTask window([&task](const CProgress& stop) { return task.Run(stop); },
                        copy.GetName(true), "", PROCESS_PROGRESS_BAR | PROCESS_ANIMATION,
                        &receiver);
    // Asked for both a bar and an animation, the window keeps only the bar.
    EXPECT_EQ(window.GetStyle(), PROCESS_PROGRESS_BAR) << "no animation beside a bar";
    EXPECT_EQ(window.Run(progress.Progress()), TASK_STOPPED);
    EXPECT_EQ(task.Outcome(), (FILE_OPERATION_OUTCOME{2, 0, true}));
    const auto posted = receiver.TryTake();
    ASSERT_TRUE(posted.has_value());
    EXPECT_EQ(posted->message, QM_TASK_DONE);
    EXPECT_EQ(posted->payload.value, 1) << "stopped";
    // The range is the number of items, 4, not the number of items done before the stop.
    EXPECT_EQ(progress.range, 4u);
    EXPECT_EQ(progress.texts.front(), "Copying from Left to Right: a.txt");
    EXPECT_TRUE(Exists("right/b.txt"));
    EXPECT_FALSE(Exists("right/c.txt"));
    ExpectSameAsRescan();
}

TEST_F(FileOpsTest, TheConfirmationListsTheSelectionPerSide)
{
    m_tree.File("left/docs/a.txt", "a");
    m_tree.File("right/docs/a.txt", "a");
    m_tree.Folder("right/only");
    Open();
    CFileOperation remove(FileOperationKind::Delete, SIDE_MASK_RIGHT, &m_doc,
                          {Item("docs/a.txt"), Item("only")});
    const CConfirmationList list(remove, true);
    EXPECT_EQ(list.GetCaption(), "Delete selected files, folders");
    // One row per selected item; a side where the item has no node shows an empty entry, and paths
    // are shown relative to their root as "./".
    EXPECT_EQ(list.Rows(), (std::vector<CONFIRMATION_ROW>{{{"./docs/a.txt", "./docs/a.txt"}},
                                                          {{"", "./only"}}}));
    EXPECT_EQ(list.CountText(SIDE_LEFT), "1 File(s), 0 Folder(s)");
    EXPECT_EQ(list.CountText(SIDE_RIGHT), "1 File(s), 1 Folder(s)");
    // The operation deletes on the right only, so only that side is active.
    EXPECT_FALSE(list.IsActive(SIDE_LEFT));
    EXPECT_TRUE(list.IsActive(SIDE_RIGHT));
    // With false, the entries are full paths instead of "./" ones.
    EXPECT_EQ(CConfirmationList(remove, false).Rows()[1].entries[SIDE_RIGHT],
              m_tree.Path("right/only"));

    // Empty, ".", "..", a name holding a slash, and the current name itself are all refused.
    for (const char* refused : {"", ".", "..", "a/b", "a.txt"})
        EXPECT_FALSE(IsAcceptableNewName(refused, "a.txt")) << refused;
    EXPECT_TRUE(IsAcceptableNewName("b.txt", "a.txt"));
}

// The right's "shared" is a link out of the tree: nothing below it is the comparison's to
// change, while the link itself is deleted as the link.
TEST_F(FileOpsTest, NoOperationActsThroughALink)
{
    m_tree.File("outside/keep.txt", "outside");
    m_tree.File("left/shared/keep.txt", "left, other bytes");
    m_tree.File("left/shared/new.txt", "new");
    m_tree.Link("../outside", "right/shared");
    // Listings of outside/ and of the left are taken before anything runs, so any write through
    // the link, or any move or copy from the left, shows up as a difference.
    const TREE_LISTING outside = ListTree(m_tree.Path("outside"));
    const TREE_LISTING left = ListTree(m_tree.Left());
    Open();
    CScriptedPrompt prompt;
    ITEM_OPERATION_CONTEXT context;
    context.prompt = &prompt;
    context.flags = FOF_SILENT | FOF_NOCONFIRMATION;
    CItemExecutor executor(context);
    const std::string link = "the symbolic link \"" + m_tree.Right() + "/shared\"";
    struct CASE {
        const char* what;
        std::function<int()> operation;
    };
    const CASE cases[] = {
        {"delete", [&] { return executor.Delete(*Item("shared/keep.txt"), SIDE_MASK_RIGHT); }},
        {"replace", [&] { return executor.Copy(*Item("shared/keep.txt"), SIDE_LEFT, {}); }},
        {"copy in", [&] { return executor.Copy(*Item("shared/new.txt"), SIDE_LEFT, {}); }},
        {"move in", [&] { return executor.Move(*Item("shared/new.txt"), SIDE_LEFT); }},
        {"move out", [&] { return executor.Move(*Item("shared/keep.txt"), SIDE_RIGHT); }},
        {"rename",
         [&] { return executor.Rename(*Item("shared/keep.txt"), SIDE_MASK_RIGHT, "x.txt"); }},
        {"set the time",
         [&] { return executor.SetTime(*Item("shared/keep.txt"), SIDE_RIGHT, true, 0); }},
        {"new folder", [&] { return executor.NewFolder(*Item("shared"), SIDE_MASK_RIGHT, "x"); }},
    };
    for (const CASE& test : cases) {
        SCOPED_TRACE(test.what);
        // A fresh prompt for each case means Asked() holds only the questions of that case.
        prompt = CScriptedPrompt();
        // Each operation refuses with -1 and asks exactly one question, which names the link.
        EXPECT_EQ(test.operation(), -1);
        ASSERT_EQ(prompt.Asked().size(), 1u);
        EXPECT_NE(prompt.Asked()[0].text.find(link), std::string::npos) << prompt.Asked()[0].text;
        EXPECT_EQ(ListTree(m_tree.Path("outside")), outside);
        EXPECT_EQ(ListTree(m_tree.Left()), left);
    }
    // Deleting the shared item itself removes the link, and outside/ stays as it was.
    EXPECT_EQ(executor.Delete(*Item("shared"), SIDE_MASK_RIGHT), 0);
    EXPECT_FALSE(Exists("right/shared"));
    EXPECT_EQ(ListTree(m_tree.Path("outside")), outside);
}

} // namespace
