/*
 * Runs CShellFileOperation and the tree and trash helpers against real folders made in temporary
 * directories, covering copy, move, rename and delete. Each test checks what ends up on disk,
 * which prompt messages were recorded and what Run returns. Small helpers read back modes, write
 * times and sorted folder listings so results can be compared with fixed expectations. Prompts are
 * scripted: a CScriptedPrompt answers in the order given and records every message, while a null
 * prompt means there is no UI to answer. Tests that need a second file system use a folder under
 * /dev/shm and skip when there is none.
 */
#include "platform/ShellFileOperation.h"
#include "platform/FileSystem.h"
#include "platform/FileTree.h"
#include "platform/Trash.h"

#include "FileSizeLimit.h"
#include "RecordingProgress.h"
#include "ScopedEnv.h"
#include "ScriptedPrompt.h"
#include "TempDir.h"
#include "TreeListing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The texts of the messages `prompt` was asked with `icon`: questions or errors.
std::vector<std::string> Texts(const CScriptedPrompt& prompt, PromptIcon icon)
{
    // Messages stay in the order they were asked, so a test can compare the whole sequence.
    std::vector<std::string> texts;
    for (const PromptMessage& message : prompt.Asked())
        if (message.icon == icon)
            texts.push_back(message.text);
    return texts;
}

// Builds a one-shot operation and returns its Run result; the prompt defaults to null, the case
// where nobody can answer a question.
int RunOperation(ShellOperation operation, const std::string& from, const std::string& to,
                 int flags, IPrompt* prompt = nullptr)
{
    return CShellFileOperation(operation, from, to, flags, prompt).Run();
}

bool Exists(const std::string& path)
{
    // lstat rather than stat, so a symbolic link is examined itself and counts as existing even
    // when its target is gone.
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    // The result is not checked: for a missing path the zeroed struct yields mode 0.
    lstat(path.c_str(), &st);
    // Masking with 07777 drops the file-type bits and keeps permission, setuid, setgid and sticky
    // bits, so the result compares directly with 0640.
    return st.st_mode & 07777;
}

uint64_t WriteTimeOf(const std::string& path)
{
    FINDDATA data;
    // A path that GetFindData cannot read reports a time of 0.
    return GetFindData(path, data) ? data.lastWriteTime : 0;
}

std::vector<std::string> Names(const std::string& folder)
{
    std::vector<FINDDATA> entries;
    // EXPECT rather than ASSERT, so a failed listing is reported with the folder's name while the
    // test keeps running with whatever names were returned.
    EXPECT_EQ(ListFolder(folder, entries), 0) << folder;
    std::vector<std::string> names;
    for (const FINDDATA& entry : entries)
        names.push_back(entry.name);
    // Sorted so comparisons don't depend on the order in which the folder is read.
    std::sort(names.begin(), names.end());
    return names;
}

// A file with a mode and a time that a copy must keep.
std::string MakeSource(const CTempDir& dir, const std::string& name, const std::string& text)
{
    const std::string path = dir.WriteFile(name, text);
    // Mode 0640 and the fixed write time are set on purpose, so a copy that fails to carry them
    // over shows up in the mode and time checks.
    chmod(path.c_str(), 0640);
    EXPECT_EQ(SetLastWriteTime(path, FileTimeFromUnix(1500000000, 0)), 0) << path;
    return path;
}

// Sets an environment variable for one test.
// A folder on another file system than the test folders, for moves and trashing across
// file systems; nothing when the machine has none.
std::optional<std::string> OtherFileSystemFolder(const CTempDir& dir)
{
    struct stat here {};
    struct stat there {};
    // The device ids must differ, so the folder is used only when /dev/shm really lies on another
    // device, and it must also be writable.
    if (stat(dir.Path().c_str(), &here) != 0 || stat("/dev/shm", &there) != 0 ||
        here.st_dev == there.st_dev || access("/dev/shm", W_OK) != 0)
        return std::nullopt;
    // mkdtemp replaces the trailing X's in place, which is why the string's own buffer is passed;
    // the calling test removes the folder itself.
    std::string pattern = "/dev/shm/quorvane-test-XXXXXX";
    if (!mkdtemp(pattern.data()))
        return std::nullopt;
    return pattern;
}

TEST(ShellCopyTest, CopyKeepsContentsModeAndTimeAndLeavesNoTemporaryFile)
{
    CTempDir dir;
    const std::string source = MakeSource(dir, "a.txt", "contents");
    mkdir((dir / "target").c_str(), 0755);
    ASSERT_EQ(RunOperation(FO_COPY, source, dir / "target", FOF_SILENT | FOF_NOCONFIRMATION), 0);
    EXPECT_EQ(CTempDir::ReadFile(dir / "target/a.txt"), "contents");
    EXPECT_EQ(ModeOf(dir / "target/a.txt"), 0640u);
    EXPECT_EQ(WriteTimeOf(dir / "target/a.txt"), FileTimeFromUnix(1500000000, 0));
    // A single name in the target shows that no temporary file used while copying is left beside
    // the result.
    EXPECT_EQ(Names(dir / "target"), std::vector<std::string>{"a.txt"});
}

TEST(ShellCopyTest, ExistingFileIsReplacedOnlyWhenConfirmed)
{
    CTempDir dir;
    const std::string source = MakeSource(dir, "a.txt", "new");
    mkdir((dir / "target").c_str(), 0755);
    const std::string target = dir.WriteFile("target/a.txt", "old");

    // A null prompt without FOF_NOCONFIRMATION means the replace question cannot be asked, so the
    // copy fails and the old file stays.
    EXPECT_EQ(RunOperation(FO_COPY, source, dir / "target", FOF_SILENT), -1) << "no UI answers no";
    EXPECT_EQ(CTempDir::ReadFile(target), "old");

    // A scripted No makes Run return -1 and sets Aborted; the one recorded question names the
    // target first and the source second.
    CScriptedPrompt declining({PromptAnswer::No});
    CShellFileOperation declined(FO_COPY, source, dir / "target", FOF_SILENT, &declining);
    EXPECT_EQ(declined.Run(), -1);
    EXPECT_TRUE(declined.Aborted());
    EXPECT_EQ(Texts(declining, PromptIcon::Question),
              std::vector<std::string>{"\"" + target + "\" already exists.\nDo you want to " +
                                       "replace it with \"" + source + "\"?"});
    EXPECT_EQ(CTempDir::ReadFile(target), "old");

    CScriptedPrompt agreeing({PromptAnswer::Yes});
    EXPECT_EQ(RunOperation(FO_COPY, source, dir / "target", FOF_SILENT, &agreeing), 0);
    EXPECT_EQ(CTempDir::ReadFile(target), "new");

    // The target is reset because the previous run replaced it; with FOF_NOCONFIRMATION and no
    // prompt at all, the replacement goes through.
    dir.WriteFile("target/a.txt", "old");
    EXPECT_EQ(RunOperation(FO_COPY, source, dir / "target", FOF_SILENT | FOF_NOCONFIRMATION), 0);
    EXPECT_EQ(CTempDir::ReadFile(target), "new");
    EXPECT_EQ(Names(dir / "target"), std::vector<std::string>{"a.txt"});
}

TEST(ShellCopyTest, FolderMergesIntoExistingFolderAndLinksStayLinks)
{
    CTempDir dir;
    mkdir((dir / "src").c_str(), 0750);
    mkdir((dir / "src/sub").c_str(), 0755);
    dir.WriteFile("src/one.txt", "1");
    dir.WriteFile("src/sub/two.txt", "2");
    // This entry must not reach the copy, as the listing of dst/src/sub checks.
    dir.WriteFile("src/sub/.~QaZ09xY", "half of a write that never finished");
    // The link holds an absolute path outside the tree; its copy must be a link with the same
    // target text, not a copy of the file it points to.
    symlink("/etc/passwd", (dir / "src/link").c_str());
    mkdir((dir / "dst").c_str(), 0755);
    mkdir((dir / "dst/src").c_str(), 0755);
    // dst already holds a src folder with its own file, so the copy merges into it and extra.txt
    // survives.
    dir.WriteFile("dst/src/extra.txt", "kept");

    ASSERT_EQ(RunOperation(FO_COPY, dir / "src", dir / "dst", FOF_SILENT | FOF_NOCONFIRMATION), 0);
    EXPECT_EQ(Names(dir / "dst/src"),
              (std::vector<std::string>{"extra.txt", "link", "one.txt", "sub"}));
    EXPECT_EQ(Names(dir / "dst/src/sub"), (std::vector<std::string>{"two.txt"}))
        << "a temporary of ours is not copied";
    char target[64] = {};
    // readlink does not add a terminating NUL; the zeroed buffer and the size minus one leave room
    // for it.
    ASSERT_GT(readlink((dir / "dst/src/link").c_str(), target, sizeof target - 1), 0);
    EXPECT_STREQ(target, "/etc/passwd");

    // A fresh copy takes the folder's mode.
    ASSERT_EQ(RunOperation(FO_COPY, dir / "src", dir / "fresh", FOF_SILENT), -1)
        << "no such folder";
    // With fresh missing, the same copy failed; once fresh exists, src is created inside it with
    // src's own 0750 mode.
    mkdir((dir / "fresh").c_str(), 0755);
    ASSERT_EQ(RunOperation(FO_COPY, dir / "src", dir / "fresh", FOF_SILENT), 0);
    EXPECT_EQ(ModeOf(dir / "fresh/src"), 0750u);
}

TEST(ShellCopyTest, FailedCopyLeavesTheTargetAsItWas)
{
    CTempDir dir;
    mkdir((dir / "target").c_str(), 0755);
    const std::string target = dir.WriteFile("target/big.bin", "old contents");
    const std::string source = dir.WriteFile("big.bin", std::string(1 << 20, 'x'));
    CScriptedPrompt ui({PromptAnswer::Yes});
    {
        // While this object is in scope, copying the 1 MiB source (1 << 20 bytes, 16 times the 64
        // KiB passed) is expected to fail partway; the scope ends before any file is read back.
        CFileSizeLimit limit(64 * 1024);
        EXPECT_EQ(
            RunOperation(FO_COPY, source, dir / "target", FOF_SILENT | FOF_NOCONFIRMATION, &ui),
            -1);
    }
    // The target keeps its old contents and no extra entry remains, so the partial write never
    // appears under the target's name.
    EXPECT_EQ(CTempDir::ReadFile(target), "old contents");
    EXPECT_EQ(Names(dir / "target"), std::vector<std::string>{"big.bin"}) << "no temporary left";
    // With FOF_NOCONFIRMATION no question is recorded, so the single error message is the failure,
    // and it must name the source.
    const auto shown = Texts(ui, PromptIcon::Error);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(source), std::string::npos) << shown[0];
}

TEST(ShellCopyTest, VanishedOrReplacedSourceFailsWithoutTouchingTheTarget)
{
    CTempDir dir;
    mkdir((dir / "target").c_str(), 0755);
    const std::string target = dir.WriteFile("target/a.txt", "old");
    // a.txt does not yet exist in dir, so the first copy fails on a missing source.
    EXPECT_EQ(RunOperation(FO_COPY, dir / "a.txt", dir / "target", FOF_NOCONFIRMATION), -1);
    mkdir((dir / "a.txt").c_str(), 0755); // the file became a folder
    // A folder where a file was expected fails as well, and neither attempt changes the target's
    // file.
    EXPECT_EQ(RunOperation(FO_COPY, dir / "a.txt", dir / "target", FOF_NOCONFIRMATION), -1);
    EXPECT_EQ(CTempDir::ReadFile(target), "old");
    EXPECT_EQ(Names(dir / "target"), std::vector<std::string>{"a.txt"});
}

TEST(ShellCopyTest, RefusesToCopyAFolderIntoItselfOrIntoAFile)
{
    CTempDir dir;
    mkdir((dir / "src").c_str(), 0755);
    mkdir((dir / "src/inner").c_str(), 0755);
    // Copying src into its own subfolder would recurse into what it creates; the call fails and
    // inner stays empty.
    EXPECT_EQ(RunOperation(FO_COPY, dir / "src", dir / "src/inner", FOF_NOCONFIRMATION), -1);
    EXPECT_EQ(Names(dir / "src/inner"), std::vector<std::string>{});
    dir.WriteFile("blocker", "");
    // A file given as the target folder makes the copy fail, and the file keeps its empty
    // contents.
    EXPECT_EQ(RunOperation(FO_COPY, dir / "src", dir / "blocker", FOF_NOCONFIRMATION), -1);
    EXPECT_EQ(CTempDir::ReadFile(dir / "blocker"), "");
}

// A file where the target has a folder of its name, or the reverse: the failure names the
// entry in the way, which stays as it was.
TEST(ShellOperationTest, AnEntryOfAnotherKindInTheWayIsNamedAndKept)
{
    // Each case pairs an operation with the kind of entry in the way and the expected error, whose
    // %s is filled with the path of the blocking entry.
    struct CASE {
        ShellOperation operation;
        bool folderInTheWay;
        const char* message;
    };
    const CASE cases[] = {
        {FO_COPY, true, "Cannot copy a file to \"%s\": Is a directory."},
        {FO_COPY, false, "Cannot copy a folder to \"%s\": Not a directory."},
        {FO_MOVE, true, "Cannot move a file to \"%s\": Is a directory."},
        {FO_MOVE, false, "Cannot move a folder to \"%s\": Not a directory."},
    };
    for (const CASE& test : cases) {
        SCOPED_TRACE(test.message);
        CTempDir dir;
        mkdir((dir / "target").c_str(), 0755);
        if (test.folderInTheWay) {
            dir.WriteFile("x", "source file");
            mkdir((dir / "target/x").c_str(), 0755);
            dir.WriteFile("target/x/kept.txt", "kept");
        } else {
            mkdir((dir / "x").c_str(), 0755);
            dir.WriteFile("x/a.txt", "a");
            dir.WriteFile("target/x", "kept");
        }
        // A snapshot of the target tree is taken before the run and compared afterwards, to show
        // nothing under it changed.
        const TREE_LISTING target = ListTree(dir / "target");
        CShellFileOperation operation(test.operation, dir / "x", dir / "target",
                                      FOF_NOCONFIRMATION | FOF_NOERRORUI);
        EXPECT_EQ(operation.Run(), -1);
        char expected[512];
        std::snprintf(expected, sizeof expected, test.message, (dir / "target/x").c_str());
        // Errors() must hold exactly the one message, with the blocking path substituted.
        EXPECT_EQ(operation.Errors(), std::vector<std::string>{expected});
        EXPECT_EQ(ListTree(dir / "target"), target);
        // The source stays too, in the move cases as well as the copy cases.
        EXPECT_TRUE(Exists(dir / "x"));
    }
}

TEST(ShellMoveTest, MoveWithinAFileSystemNeverReplacesUnconfirmed)
{
    CTempDir dir;
    mkdir((dir / "target").c_str(), 0755);
    const std::string source = dir.WriteFile("a.txt", "new");
    const std::string target = dir.WriteFile("target/a.txt", "old");
    // With neither confirmation nor a prompt, the move is refused and both files keep their
    // contents.
    EXPECT_EQ(RunOperation(FO_MOVE, source, dir / "target", FOF_SILENT), -1);
    EXPECT_EQ(CTempDir::ReadFile(source), "new");
    EXPECT_EQ(CTempDir::ReadFile(target), "old");

    // With FOF_NOCONFIRMATION the move replaces the old file and the source name is gone.
    EXPECT_EQ(RunOperation(FO_MOVE, source, dir / "target", FOF_SILENT | FOF_NOCONFIRMATION), 0);
    EXPECT_FALSE(Exists(source));
    EXPECT_EQ(CTempDir::ReadFile(target), "new");
}

TEST(ShellMoveTest, FolderMovedOntoAFolderMergesAndGoesAway)
{
    CTempDir dir;
    mkdir((dir / "src").c_str(), 0755);
    dir.WriteFile("src/one.txt", "1");
    mkdir((dir / "dst").c_str(), 0755);
    mkdir((dir / "dst/src").c_str(), 0755);
    dir.WriteFile("dst/src/two.txt", "2");
    // The moved folder merges into dst/src, keeping two.txt, and the emptied source folder is
    // removed.
    ASSERT_EQ(RunOperation(FO_MOVE, dir / "src", dir / "dst", FOF_NOCONFIRMATION), 0);
    EXPECT_FALSE(Exists(dir / "src"));
    EXPECT_EQ(Names(dir / "dst/src"), (std::vector<std::string>{"one.txt", "two.txt"}));
}

TEST(ShellMoveTest, MoveAcrossFileSystemsCopiesThenDeletesOnlyAfterACompleteCopy)
{
    CTempDir dir;
    const auto other = OtherFileSystemFolder(dir);
    // Skips rather than fails when no second file system is available.
    if (!other)
        GTEST_SKIP() << "no second file system to move to";
    const std::string source = MakeSource(dir, "a.txt", std::string(1 << 20, 'm'));
    {
        CFileSizeLimit limit(64 * 1024);
        // Under the size limit the cross-device copy fails, so the source must survive and no
        // partial file may remain at the destination.
        EXPECT_EQ(RunOperation(FO_MOVE, source, *other, FOF_NOCONFIRMATION), -1);
    }
    EXPECT_TRUE(Exists(source)) << "the source stays when its copy failed";
    EXPECT_FALSE(Exists(*other + "/a.txt"));

    // Without the limit the move completes, and mode 0640 and the fixed time from MakeSource
    // arrive along with the 1 MiB of content.
    EXPECT_EQ(RunOperation(FO_MOVE, source, *other, FOF_NOCONFIRMATION), 0);
    EXPECT_FALSE(Exists(source));
    EXPECT_EQ(CTempDir::ReadFile(*other + "/a.txt").size(), size_t(1 << 20));
    EXPECT_EQ(ModeOf(*other + "/a.txt"), 0640u);
    EXPECT_EQ(WriteTimeOf(*other + "/a.txt"), FileTimeFromUnix(1500000000, 0));
    // The file is unlinked first because rmdir only removes an empty folder.
    unlink((*other + "/a.txt").c_str());
    rmdir(other->c_str());
}

TEST(ShellRenameTest, RenameOntoAnExistingNameFailsWithoutReplacingIt)
{
    CTempDir dir;
    const std::string from = dir.WriteFile("a.txt", "a");
    const std::string taken = dir.WriteFile("b.txt", "b");
    // Rename refuses a name that is already taken, even with FOF_NOCONFIRMATION, and both files
    // keep their contents.
    EXPECT_EQ(RunOperation(FO_RENAME, from, taken, FOF_SILENT | FOF_NOCONFIRMATION), -1);
    EXPECT_EQ(CTempDir::ReadFile(from), "a");
    EXPECT_EQ(CTempDir::ReadFile(taken), "b");

    mkdir((dir / "folder").c_str(), 0755);
    // An existing folder name is refused as well.
    EXPECT_EQ(RunOperation(FO_RENAME, from, dir / "folder", FOF_NOCONFIRMATION), -1);
    // A free name succeeds with FOF_SILENT alone, so no question is needed.
    EXPECT_EQ(RunOperation(FO_RENAME, from, dir / "c.txt", FOF_SILENT), 0);
    EXPECT_FALSE(Exists(from));
    EXPECT_EQ(CTempDir::ReadFile(dir / "c.txt"), "a");
    EXPECT_EQ(RunOperation(FO_RENAME, dir / "folder", dir / "renamed", FOF_SILENT), 0);
    EXPECT_TRUE(Exists(dir / "renamed"));
}

TEST(ShellDeleteTest, PermanentDeleteRemovesLinksNotWhatTheyPointTo)
{
    CTempDir dir;
    const std::string outside = dir.WriteFile("outside.txt", "keep");
    mkdir((dir / "tree").c_str(), 0755);
    mkdir((dir / "tree/sub").c_str(), 0755);
    dir.WriteFile("tree/sub/file", "x");
    symlink(outside.c_str(), (dir / "tree/link").c_str());
    // One link points to a file outside the tree and one points back up to the temp folder;
    // following either would reach data outside the tree or loop.
    symlink(dir.Path().c_str(), (dir / "tree/sub/up").c_str());
    ASSERT_EQ(RunOperation(FO_DELETE, dir / "tree", "", FOF_NOCONFIRMATION), 0);
    EXPECT_FALSE(Exists(dir / "tree"));
    EXPECT_EQ(CTempDir::ReadFile(outside), "keep");
}

// The folder is swapped for a link to a folder outside the tree after it was reached and
// before it is entered: the link goes, what it points to stays.
TEST(ShellDeleteTest, FolderSwappedForALinkWhileDeletingIsRemovedAsTheLink)
{
    CTempDir dir;
    mkdir((dir / "outside").c_str(), 0755);
    dir.WriteFile("outside/keep.txt", "keep");
    mkdir((dir / "tree").c_str(), 0755);
    mkdir((dir / "tree/sub").c_str(), 0755);
    dir.WriteFile("tree/sub/file", "x");
    CRecordingProgress progress;
    // Runs for every progress text; only the report for tree/sub triggers the swap, which replaces
    // the real folder and its file with a directory link to outside.
    progress.onText = [&](const std::string& path) {
        if (path != dir / "tree/sub")
            return;
        std::filesystem::remove_all(dir / "tree/sub");
        std::filesystem::create_directory_symlink(dir / "outside", dir / "tree/sub");
    };
    std::vector<std::string> errors;
    // RemoveTree is called directly with an error list; a return of 0 and no errors mean the link
    // was removed as an entry.
    EXPECT_EQ(RemoveTree(dir / "tree", errors, progress.Progress()), 0);
    // The streamed errors[0] is evaluated only if the check fails, because gtest builds the
    // message only on failure.
    EXPECT_TRUE(errors.empty()) << errors[0];
    EXPECT_FALSE(Exists(dir / "tree"));
    EXPECT_EQ(CTempDir::ReadFile(dir / "outside/keep.txt"), "keep");
}

TEST(ShellOperationTest, StoppedOperationSaysSoAndLeavesWholeEntries)
{
    CTempDir dir;
    mkdir((dir / "tree").c_str(), 0755);
    for (const char* name : {"a", "b", "c", "d", "e"})
        dir.WriteFile(std::string("tree/") + name, std::string(1000, *name));
    mkdir((dir / "copies").c_str(), 0755);

    // Progress built with 2 is expected to end the copy with TASK_STOPPED after two of the five
    // files.
    CRecordingProgress copyProgress(2);
    CShellFileOperation copy(FO_COPY, dir / "tree", dir / "copies", FOF_NOCONFIRMATION);
    EXPECT_EQ(copy.Run(copyProgress.Progress()), TASK_STOPPED);
    const auto copied = Names(dir / "copies/tree");
    EXPECT_EQ(copied.size(), 2u);
    for (const std::string& name : copied)
        EXPECT_EQ(CTempDir::ReadFile(dir / ("copies/tree/" + name)), std::string(1000, name[0]));

    CRecordingProgress deleteProgress(2);
    EXPECT_EQ(CShellFileOperation(FO_DELETE, dir / "tree", "", FOF_NOCONFIRMATION)
                  .Run(deleteProgress.Progress()),
              TASK_STOPPED);
    // Five files minus the two deleted before the stop leaves three.
    EXPECT_EQ(Names(dir / "tree").size(), 3u) << "the rest stays in place";
    EXPECT_FALSE(deleteProgress.texts.empty());
}

// "link/" makes the system follow the link; the operation must still act on the link.
TEST(ShellDeleteTest, LinkNamedWithATrailingSlashIsTheLinkNotItsFolder)
{
    CTempDir dir;
    mkdir((dir / "real").c_str(), 0755);
    dir.WriteFile("real/keep.txt", "keep");
    mkdir((dir / "copies").c_str(), 0755);
    ASSERT_EQ(symlink((dir / "real").c_str(), (dir / "link").c_str()), 0);

    // Even with the trailing slash, the source resolves to the link, so copies/link must itself be
    // a link.
    EXPECT_EQ(RunOperation(FO_COPY, dir / "link/", dir / "copies", FOF_NOCONFIRMATION), 0);
    struct stat st {};
    ASSERT_EQ(lstat((dir / "copies/link").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "copied as a link";

    // Deleting "link/" removes only the link; real and its file stay.
    EXPECT_EQ(RunOperation(FO_DELETE, dir / "link/", "", FOF_NOCONFIRMATION), 0);
    EXPECT_FALSE(Exists(dir / "link"));
    EXPECT_EQ(CTempDir::ReadFile(dir / "real/keep.txt"), "keep");
}

TEST(ShellDeleteTest, DotNamesAndTheRootAreNeverActedOn)
{
    CTempDir dir;
    mkdir((dir / "sub").c_str(), 0755);
    dir.WriteFile("sub/keep.txt", "keep");
    mkdir((dir / "elsewhere").c_str(), 0755);
    // Each path is a dot name or the root; both delete and move must refuse them, leaving sub's
    // file and the empty elsewhere untouched.
    for (const std::string& from : {dir / "sub/..", dir / "sub/.", std::string("/")}) {
        EXPECT_EQ(RunOperation(FO_DELETE, from, "", FOF_NOCONFIRMATION), -1) << from;
        EXPECT_EQ(RunOperation(FO_MOVE, from, dir / "elsewhere", FOF_NOCONFIRMATION), -1) << from;
    }
    EXPECT_EQ(CTempDir::ReadFile(dir / "sub/keep.txt"), "keep");
    EXPECT_TRUE(Names(dir / "elsewhere").empty());
}

TEST(ShellDeleteTest, DeleteAsksUnlessToldNotTo)
{
    CTempDir dir;
    const std::string path = dir.WriteFile("a.txt", "a");
    // Flag 0 with no prompt leaves the delete question unanswered, so nothing is deleted.
    EXPECT_EQ(RunOperation(FO_DELETE, path, "", 0), -1) << "nobody to confirm: nothing deleted";
    CScriptedPrompt declining({PromptAnswer::No});
    EXPECT_EQ(RunOperation(FO_DELETE, path, "", 0, &declining), -1);
    EXPECT_EQ(Texts(declining, PromptIcon::Question),
              std::vector<std::string>{"Do you want to delete \"" + path + "\" for good?"});
    EXPECT_TRUE(Exists(path));
    CScriptedPrompt agreeing({PromptAnswer::Yes});
    EXPECT_EQ(RunOperation(FO_DELETE, path, "", 0, &agreeing), 0);
    EXPECT_FALSE(Exists(path));
}

TEST(ShellDeleteTest, RecycleMovesIntoTheHomeTrashWithItsTrashInfo)
{
    CTempDir dir;
    CTempDir dataHome;
    // XDG_DATA_HOME points at a fresh folder, so under the freedesktop trash layout the home trash
    // is dataHome/Trash.
    CScopedEnv env("XDG_DATA_HOME", dataHome.Path());
    const std::string first = dir.WriteFile("a b.txt", "first");
    ASSERT_EQ(RunOperation(FO_DELETE, first, "", FOF_NOCONFIRMATION | FOF_ALLOWUNDO), 0);
    EXPECT_FALSE(Exists(first));
    const std::string trash = dataHome / "Trash";
    EXPECT_EQ(CTempDir::ReadFile(trash + "/files/a b.txt"), "first");
    const std::string info = CTempDir::ReadFile(trash + "/info/a b.txt.trashinfo");
    // The info file must start with its header followed by Path; the path is percent-encoded, so
    // the space becomes %20.
    EXPECT_EQ(info.rfind("[Trash Info]\nPath=", 0), 0u) << info;
    EXPECT_NE(info.find("Path=" + dir.Path() + "/a%20b.txt\n"), std::string::npos) << info;
    // Only the leading 20 of the date is checked, so the test doesn't depend on the exact clock.
    EXPECT_NE(info.find("\nDeletionDate=20"), std::string::npos) << info;

    const std::string second = dir.WriteFile("a b.txt", "second");
    std::string error;
    std::string trashed;
    // A b.txt is already in the trash, so MoveToTrash chooses a b.txt.2 and names the info file to
    // match.
    ASSERT_EQ(MoveToTrash(second, error, &trashed), 0) << error;
    EXPECT_EQ(trashed, trash + "/files/a b.txt.2");
    EXPECT_EQ(CTempDir::ReadFile(trashed), "second");
    EXPECT_TRUE(Exists(trash + "/info/a b.txt.2.trashinfo"));
}

TEST(ShellDeleteTest, ItemTheTrashCannotTakeStaysAndIsReported)
{
    CTempDir dir;
    CTempDir dataHome;
    // A regular file where the Trash folder belongs leaves the home trash unusable.
    dataHome.WriteFile("Trash", "a file where the Trash folder should be");
    CScopedEnv env("XDG_DATA_HOME", dataHome.Path());
    const std::string path = dir.WriteFile("precious.txt", "data");
    CScriptedPrompt ui({PromptAnswer::Yes});
    // The delete fails, the file keeps its data, and exactly one error mentioning Trash is
    // recorded.
    EXPECT_EQ(RunOperation(FO_DELETE, path, "", FOF_NOCONFIRMATION | FOF_ALLOWUNDO, &ui), -1);
    EXPECT_EQ(CTempDir::ReadFile(path), "data");
    const auto shown = Texts(ui, PromptIcon::Error);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Trash"), std::string::npos) << shown[0];
}

TEST(ShellDeleteTest, RecycleOnAnotherFileSystemUsesItsOwnTrash)
{
    CTempDir dir;
    const auto other = OtherFileSystemFolder(dir);
    if (!other)
        GTEST_SKIP() << "no second file system";
    const std::string path = *other + "/away.txt";
    {
        // The temporary stream is flushed and closed at the end of the statement, before
        // MoveToTrash runs.
        std::ofstream(path) << "away";
    }
    std::string error;
    std::string trashed;
    ASSERT_EQ(MoveToTrash(path, error, &trashed), 0) << error;
    EXPECT_FALSE(Exists(path));
    // On another file system, the trash is .Trash-<uid> at the top of that file system, which this
    // test takes to be /dev/shm.
    const std::string expectedTrash = "/dev/shm/.Trash-" + std::to_string(geteuid());
    // rfind at position 0 checks for a prefix, because the trashed name may gain a suffix if
    // away.txt is already taken.
    EXPECT_EQ(trashed.rfind(expectedTrash + "/files/away.txt", 0), 0u) << trashed;
    const std::string infoPath =
        expectedTrash + "/info/" + trashed.substr(trashed.rfind('/') + 1) + ".trashinfo";
    const std::string info = CTempDir::ReadFile(infoPath);
    // Path is relative to /dev/shm: for a folder /dev/shm/x the expected text is Path=x/away.txt.
    EXPECT_NE(info.find("Path=" + other->substr(std::string("/dev/shm/").size()) + "/away.txt"),
              std::string::npos)
        << "relative to the top of its file system: " << info;
    // The trashed file, its info file and the test folder are removed by hand, since they live
    // outside the temp folder.
    unlink(trashed.c_str());
    unlink(infoPath.c_str());
    rmdir(other->c_str());
}

} // namespace
