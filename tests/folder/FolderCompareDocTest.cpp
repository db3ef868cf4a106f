// The folder comparison document's runs on real trees: one level and the whole tree,
// expanding, recompare against reload, a stopped run, a run on another thread, hostile trees.
#include "folder/FolderCompareDoc.h"
#include "FolderFixture.h"
#include "Unprivileged.h"
#include "folder/FolderCompareRunner.h"
#include "platform/MessageQueue.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <set>
#include <thread>

namespace {

constexpr uint32_t TIME_AND_SIZE = FCM_TIME | FCM_SIZE;

// Raises the stop flag when the run names one of the given steps (a folder it starts
// comparing): positions come in no fixed number, and which thread takes which subtree is not
// fixed either, once two threads compare.
class CStoppingSink : public CProcessCallback2 {
public:
    CStoppingSink(std::atomic<bool>& stop, std::set<std::string> stopAt)
        : m_stop(stop), m_stopAt(std::move(stopAt))
    {
    }
    void Begin() override { ++begun; }
    void End() override { ++ended; }
    void SetRange(uint64_t) override {}
    void SetPosition(uint64_t) override {}
    void SetText(const std::string& text) override
    {
        lastText = text;
        if (m_stopAt.count(text))
            m_stop = true;
    }

    int begun = 0;
    int ended = 0;
    std::string lastText;

private:
    std::atomic<bool>& m_stop;
    std::set<std::string> m_stopAt;
};

// Every item below `item` satisfies `check` (which reports itself).
void ForEachItem(const CFolderCompareItem& item,
                 const std::function<void(const CFolderCompareItem&)>& check)
{
    for (const auto& child : item.GetChildren()) {
        check(*child);
        ForEachItem(*child, check);
    }
}

class FolderCompareDocTest : public testing::Test {
protected:
    void Open(uint32_t options, uint32_t methods = TIME_AND_SIZE)
    {
        ASSERT_EQ(m_doc.OpenComparison(m_tree.Session(methods, options)), 0);
    }
    CFolderCompareItem& Root() { return *m_doc.GetRoot(); }

    CFolderFixture m_tree;
    CFolderCompareDoc m_doc;
};

TEST_F(FolderCompareDocTest, WithoutAutomaticScanningOnlyTheTopLevelIsListed)
{
    m_tree.File("left/sub/a", "1");
    m_tree.File("right/sub/a", "22");
    m_tree.Folder("left/empty");
    m_tree.Folder("right/empty");
    Open(0);
    ASSERT_EQ(m_doc.Compare(ListingMode::Rescan), 0);
    CFolderCompareItem* sub = FindChild(Root(), "sub");
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->HasChildren(), 1) << "expandable, not listed";
    EXPECT_EQ(FindChild(Root(), "empty")->HasChildren(), 0) << "nothing to expand";
    EXPECT_EQ(FindChild(Root(), "..")->HasChildren(), 0);
    EXPECT_EQ(sub->result, RESULT_IDENTICAL);
    ASSERT_EQ(m_doc.ExpandItem(*sub), 0);
    EXPECT_EQ(sub->HasChildren(), 2);
    EXPECT_EQ(FindChild(*sub, "a")->result, RESULT_DIFFERENT);
    EXPECT_EQ(sub->result, RESULT_DIFFERENT);
    EXPECT_EQ(m_doc.GetBuffer().GetPhase(), PHASE_COMPARED);
}

// Two versions of a package: the same files of the same sizes and times at the top, the
// differences below it only (as between two releases of a library).
void MakeReleasesDifferingBelow(const CFolderFixture& tree)
{
    for (const char* side : {"left/", "right/"}) {
        const std::string root = side;
        tree.File(root + "package.json", "{}");
        tree.File(root + "README.md", "readme");
        tree.File(root + "lib/same.js", "same");
        tree.File(root + "umd/min/inner/same.js", "same");
    }
    tree.File("left/cjs/index.js", "old");
    tree.File("right/cjs/index.js", "newer");
    tree.File("left/umd/min/bundle.js", "1", BASE_TIME);
    tree.File("right/umd/min/bundle.js", "1", BASE_TIME + 3600);
    tree.File("right/server/new.js", "new");
}

TEST_F(FolderCompareDocTest, NeverIdenticalWhileFoldersBelowAreNotCompared)
{
    MakeReleasesDifferingBelow(m_tree);
    Open(0);
    ASSERT_EQ(m_doc.Compare(ListingMode::Rescan), 0);
    // The top level alone is identical, and the pair keeps that state; what it rests on is
    // said, never "Identical".
    EXPECT_EQ(Root().result, RESULT_IDENTICAL);
    EXPECT_FALSE(Root().IsFullyCompared());
    EXPECT_EQ(m_doc.GetDifferencesText(), "Not fully compared: 4 folders not yet compared");
    EXPECT_EQ(m_doc.GetDifferencesText(true), "Not fully compared: 4 folders not yet compared");
    CFolderCompareItem* lib = FindChild(Root(), "lib");
    EXPECT_EQ(lib->result, RESULT_IDENTICAL);
    EXPECT_FALSE(lib->IsFullyCompared()) << "a folder not expanded is not compared";

    ASSERT_EQ(m_doc.ExpandItem(*lib), 0);
    EXPECT_TRUE(lib->IsFullyCompared());
    CFolderCompareItem* umd = FindChild(Root(), "umd");
    ASSERT_EQ(m_doc.ExpandItem(*umd), 0);
    EXPECT_EQ(umd->result, RESULT_IDENTICAL) << "no direct file of umd differs";
    EXPECT_FALSE(umd->IsFullyCompared()) << "umd/min is not compared yet";
    EXPECT_EQ(Root().uncomparedFolders, 3) << "cjs, server and umd/min";
    EXPECT_EQ(m_doc.GetDifferencesText(), "Not fully compared: 3 folders not yet compared");
    ASSERT_EQ(m_doc.ExpandItem(*FindChild(Root(), "cjs")), 0);
    EXPECT_EQ(m_doc.GetDifferencesText(), "1 differences, 2 folders not yet compared");

    ASSERT_EQ(m_doc.ExpandAll(), 0);
    EXPECT_TRUE(Root().IsFullyCompared());
    EXPECT_EQ(Root().uncomparedFolders, 0);
    EXPECT_EQ(m_doc.GetDifferencesText(), "3 differences");

    // Scanning every subfolder at once gives the same answer at once.
    Open(FCO_AUTO_SCAN_SUBFOLDERS);
    ASSERT_EQ(m_doc.Compare(ListingMode::Rescan), 0);
    EXPECT_TRUE(Root().IsFullyCompared());
    EXPECT_EQ(m_doc.GetDifferencesText(), "3 differences");
}

TEST_F(FolderCompareDocTest, IdenticalNamesTheMethodsItRestsOn)
{
    m_tree.File("left/top.txt", "same");
    m_tree.File("right/top.txt", "same");
    m_tree.File("left/sub/deep/f", "same");
    m_tree.File("right/sub/deep/f", "same");
    m_tree.Folder("left/excluded.tmp/inner");
    Open(0);
    m_doc.GetFolderSession().filters.folders.name.exclude = "*.tmp";
    ASSERT_EQ(m_doc.Compare(ListingMode::Rescan), 0);
    EXPECT_EQ(m_doc.GetDifferencesText(), "Not fully compared: 1 folder not yet compared")
        << "an excluded folder is not waited for";
    ASSERT_EQ(m_doc.PrepareAll(), 0);
    EXPECT_EQ(m_doc.GetDifferencesText(), "Identical");
    EXPECT_EQ(m_doc.GetDifferencesText(true), "Identical by time and size");

    const std::pair<uint32_t, const char*> methods[] = {
        {FCM_SIZE, "size"},
        {FCM_TIME | FCM_SIZE | FCM_CRC32, "time, size and CRC"},
        {FCM_BINARY | FCM_TEXT, "binary content and text content"},
        {0, "names"},
    };
    for (const auto& [word, text] : methods)
        EXPECT_EQ(CFolderCompareDoc::GetMethodsText(word), text);
}

TEST_F(FolderCompareDocTest, ExpandAllAndPrepareAllListEverything)
{
    m_tree.File("left/a/b/c/f", "1");
    m_tree.File("right/a/b/c/f", "1");
    Open(0);
    ASSERT_EQ(m_doc.Compare(ListingMode::Rescan), 0);
    ASSERT_EQ(m_doc.ExpandAll(), 0);
    EXPECT_TRUE(FindItem(Root(), "a/b/c/f"));

    ASSERT_EQ(m_doc.Compare(ListingMode::Rescan), 0);
    EXPECT_FALSE(FindItem(Root(), "a/b")) << "a new run lists the top level again";
    ASSERT_EQ(m_doc.PrepareAll(), 0);
    ASSERT_TRUE(FindItem(Root(), "a/b/c/f"));
    EXPECT_EQ(FindItem(Root(), "a/b/c/f")->result, RESULT_IDENTICAL);
}

TEST_F(FolderCompareDocTest, RecompareDoesNotSeeANewFileButReloadDoes)
{
    m_tree.File("left/sub/a", "1");
    m_tree.File("right/sub/a", "1");
    Open(FCO_AUTO_SCAN_SUBFOLDERS);
    ASSERT_EQ(m_doc.Compare(ListingMode::Rescan), 0);
    m_tree.File("left/sub/new", "1");
    m_tree.File("right/sub/a", "22");
    ASSERT_EQ(m_doc.Compare(ListingMode::Reuse), 0);
    EXPECT_FALSE(FindItem(Root(), "sub/new"));
    EXPECT_EQ(FindItem(Root(), "sub/a")->result, RESULT_IDENTICAL) << "sizes are those listed";

    CFolderCompareItem* sub = FindChild(Root(), "sub");
    ASSERT_EQ(m_doc.RefreshItems({sub}, ListingMode::Reuse), 0);
    EXPECT_FALSE(FindItem(Root(), "sub/new"));
    ASSERT_EQ(m_doc.RefreshItems({sub}, ListingMode::Rescan), 0);
    ASSERT_TRUE(FindItem(Root(), "sub/new"));
    EXPECT_EQ(FindItem(Root(), "sub/new")->result, RESULT_LEFT_ONLY);
    EXPECT_EQ(FindItem(Root(), "sub/a")->result, RESULT_DIFFERENT);
    EXPECT_EQ(sub->result, RESULT_DIFFERENT);
    EXPECT_EQ(m_doc.GetBuffer().GetResult(), RESULT_IDENTICAL) << "the root has no file child";
}

TEST_F(FolderCompareDocTest, ReloadOfOneFileSeesItsNewSize)
{
    m_tree.File("left/a", "1");
    m_tree.File("right/a", "1");
    Open(0);
    ASSERT_EQ(m_doc.Compare(ListingMode::Rescan), 0);
    CFolderCompareItem* a = FindChild(Root(), "a");
    m_tree.File("right/a", "22");
    ASSERT_EQ(m_doc.RefreshItems({a}, ListingMode::Reuse), 0);
    EXPECT_EQ(a->result, RESULT_IDENTICAL);
    ASSERT_EQ(m_doc.RefreshItems({a}, ListingMode::Rescan), 0);
    EXPECT_EQ(a->result, RESULT_DIFFERENT);
    EXPECT_EQ(Root().result, RESULT_DIFFERENT) << "the change reaches the folder above";
    m_tree.File("right/a", "1");
    ASSERT_EQ(m_doc.RefreshItems({a}, ListingMode::Rescan), 0);
    EXPECT_EQ(Root().result, RESULT_IDENTICAL);
}

TEST_F(FolderCompareDocTest, AFolderComparedWithItselfIsSame)
{
    m_tree.File("left/a", "1");
    m_tree.File("left/sub/b", "2");
    CFolderCompareSession session = m_tree.Session(TIME_AND_SIZE);
    session.objects[1].path = session.objects[0].path;
    ASSERT_EQ(m_doc.OpenComparison(session), 0);
    ASSERT_EQ(m_doc.Compare(ListingMode::Rescan), 0);
    EXPECT_EQ(m_doc.GetBuffer().GetResult(), RESULT_SAME);
    EXPECT_EQ(FindChild(Root(), "a")->result, RESULT_SAME);
    EXPECT_EQ(m_doc.GetDifferencesText(), "Same") << "the same folder holds nothing to compare";
}

TEST_F(FolderCompareDocTest, MissingSideAndFileSide)
{
    m_tree.File("left/a", "1");
    CFolderCompareSession session = m_tree.Session(TIME_AND_SIZE);
    session.objects[1].path = m_tree.Path("nowhere");
    ASSERT_EQ(m_doc.OpenComparison(session), 0);
    ASSERT_EQ(m_doc.Compare(ListingMode::Rescan), 0);
    EXPECT_EQ(FindChild(Root(), "a")->result, RESULT_LEFT_ONLY);
    EXPECT_EQ(m_doc.GetBuffer().GetResult(), RESULT_LEFT_ONLY);

    session.objects[1].path = m_tree.Path("left/a");
    EXPECT_EQ(m_doc.OpenComparison(session), -1) << "a side that is a file";
}

TEST_F(FolderCompareDocTest, AStoppedRunLeavesUnreachedItemsUnknown)
{
    for (const char* folder : {"a", "b", "c"})
        for (const char* file : {"1", "2", "3"}) {
            m_tree.File(std::string("left/") + folder + "/" + file, "x");
            m_tree.File(std::string("right/") + folder + "/" + file, "y");
        }
    m_tree.File("left/top", "x");
    m_tree.File("right/top", "x");
    std::atomic<bool> stop{false};
    // Stops when the first subfolder is being compared (on the run's own thread, which takes
    // the first subtree): the top level is done by then.
    CStoppingSink sink(stop, {"Comparing folders: a"});
    m_doc.SetProgressSink(&sink);
    Open(FCO_AUTO_SCAN_SUBFOLDERS, FCM_BINARY);
    EXPECT_EQ(m_doc.Compare(ListingMode::Rescan, &stop), TASK_STOPPED);
    EXPECT_EQ(sink.begun, 1);
    EXPECT_EQ(sink.ended, 1);
    EXPECT_EQ(m_doc.GetBuffer().GetPhase(), PHASE_NOT_COMPARED);
    EXPECT_STREQ(m_doc.GetBuffer().GetStateText(), "");
    EXPECT_TRUE(Root().IsUnknown());
    EXPECT_EQ(Root().evaluatedMethods & FCM_CHILDREN, 0u);
    int compared = 0, unknown = 0;
    ForEachItem(Root(), [&](const CFolderCompareItem& item) {
        if (item.IsFile() && item.IsCompared()) {
            ++compared;
            EXPECT_EQ(item.result, item.GetName() == "top" ? RESULT_IDENTICAL : RESULT_DIFFERENT)
                << item.GetRelativePath();
        } else if (item.IsFile()) {
            ++unknown;
            EXPECT_TRUE(item.IsUnknown()) << item.GetRelativePath();
            EXPECT_EQ(item.evaluatedMethods, 0u) << item.GetRelativePath();
        }
        if (item.IsDirectory() && !item.IsDots() && !item.GetChildren().empty() &&
            item.IsUnknown()) {
            EXPECT_EQ(item.evaluatedMethods & FCM_CHILDREN, 0u) << item.GetRelativePath();
        }
    });
    EXPECT_GT(compared, 0);
    EXPECT_GT(unknown, 0);

    stop = false;
    CStoppingSink quiet(stop, {});
    m_doc.SetProgressSink(&quiet);
    ASSERT_EQ(m_doc.Compare(ListingMode::Reuse, &stop), 0);
    EXPECT_EQ(m_doc.GetBuffer().GetResult(), RESULT_IDENTICAL);
    for (const char* folder : {"a", "b", "c"}) {
        const std::string file = std::string(folder) + "/3";
        ASSERT_TRUE(FindItem(Root(), file))
            << "a folder the stopped run never listed is listed now";
        EXPECT_EQ(FindItem(Root(), file)->result, RESULT_DIFFERENT);
        EXPECT_EQ(FindChild(Root(), folder)->result, RESULT_DIFFERENT);
    }
}

TEST_F(FolderCompareDocTest, ARunOnAWorkerCanBeCancelledAtAnyPoint)
{
    for (int folder = 0; folder < 20; ++folder)
        for (int file = 0; file < 20; ++file) {
            const std::string name = std::to_string(folder) + "/" + std::to_string(file);
            m_tree.File("left/" + name, std::string(2000, 'x'));
            m_tree.File("right/" + name, std::string(2000, 'x'));
        }
    Open(FCO_AUTO_SCAN_SUBFOLDERS, FCM_BINARY | FCM_TIME);
    CMessageQueue queue;
    for (int delayMicroseconds : {0, 200, 2000, 20000}) {
        CFolderCompareRunner runner;
        ASSERT_TRUE(runner.Start(
            m_doc,
            [](CFolderCompareDoc& doc, const std::atomic<bool>* stop) {
                return doc.Compare(ListingMode::Rescan, stop);
            },
            &queue));
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds));
        runner.Cancel();
        const int status = runner.Wait();
        ASSERT_TRUE(status == 0 || status == TASK_STOPPED);
        EXPECT_EQ(m_doc.GetBuffer().GetPhase(), status == 0 ? PHASE_COMPARED : PHASE_NOT_COMPARED);
        ForEachItem(Root(), [](const CFolderCompareItem& item) {
            EXPECT_TRUE(item.IsUnknown() || item.IsIdentical()) << item.GetRelativePath();
            if (item.IsFile()) {
                EXPECT_EQ(item.IsCompared(), item.IsIdentical()) << item.GetRelativePath();
            }
        });
        std::optional<PostedMessage> done = queue.TryTake();
        ASSERT_TRUE(done);
        EXPECT_EQ(done->message, QM_FOLDER_COMPARE_DONE);
        EXPECT_EQ(done->payload.value, status);
        EXPECT_FALSE(queue.TryTake());
    }
    CFolderCompareRunner runner;
    ASSERT_TRUE(runner.Start(
        m_doc,
        [](CFolderCompareDoc& doc, const std::atomic<bool>* stop) {
            return doc.Compare(ListingMode::Rescan, stop);
        },
        nullptr));
    EXPECT_EQ(runner.Wait(), 0);
    EXPECT_EQ(m_doc.GetBuffer().GetResult(), RESULT_IDENTICAL);
    EXPECT_GE(runner.ComparedCount(), 400u);
}

// Without a thread for the run, the run ends at once as failed and its end is posted, so the
// window that waits for it does not wait for ever.
TEST_F(FolderCompareDocTest, ARunWithoutAThreadEndsAsFailed)
{
    const int status = RunUnprivileged([this] {
        const rlimit none{0, 0};
        if (setrlimit(RLIMIT_NPROC, &none) != 0)
            return 10;
        CMessageQueue queue;
        CFolderCompareRunner runner;
        bool ran = false;
        if (!runner.Start(
                m_doc,
                [&ran](CFolderCompareDoc&, const std::atomic<bool>*) {
                    ran = true;
                    return 0;
                },
                &queue))
            return 11;
        const std::optional<PostedMessage> done = queue.TryTake();
        if (!done || done->message != QM_FOLDER_COMPARE_DONE || done->payload.value != -1)
            return 12;
        return !ran && runner.Wait() == -1 && !runner.IsRunning() ? 0 : 13;
    });
    EXPECT_EQ(0, status);
}

// The document compares a folder's pairs on two threads; every item must end exactly as a
// run on one thread leaves it, with its own verdict and nobody else's.
TEST_F(FolderCompareDocTest, TwoThreadsGiveTheResultsOfOne)
{
    for (int folder = 0; folder < 3; ++folder) {
        for (int file = 0; file < 40; ++file) {
            const std::string name = "d" + std::to_string(folder) + "/f" + std::to_string(file);
            const std::string bytes(100 + file, 'a' + folder);
            if (file % 9 != 0)
                m_tree.File("left/" + name, bytes);
            if (file % 11 != 0)
                m_tree.File("right/" + name, file % 4 == 0   ? bytes + "+"
                                             : file % 4 == 1 ? std::string(bytes.size(), 'z')
                                                             : bytes);
        }
    }
    m_tree.Fifo("left/d0/pipe");
    m_tree.Fifo("right/d0/pipe");
    m_tree.Folder("left/d1/empty");
    const uint32_t methods = FCM_TIME | FCM_SIZE | FCM_BINARY;
    Open(FCO_AUTO_SCAN_SUBFOLDERS, methods);
    ASSERT_EQ(m_doc.Compare(ListingMode::Rescan), 0);

    CFolderCompareBuffer oneThread;
    const CFolderCompareSession session = m_tree.Session(methods, FCO_AUTO_SCAN_SUBFOLDERS);
    ASSERT_EQ(oneThread.BuildRoot(session), 0);
    FOLDER_COMPARE_CONTEXT context;
    context.session = &session;
    context.listingWholeTree = true;
    ASSERT_EQ(oneThread.GetRoot()->CompareRecursive(context, CompareDepth::WholeTree,
                                                    ListingMode::Rescan, ResetMode::Reset),
              0);

    int files = 0;
    std::function<void(const CFolderCompareItem&, const CFolderCompareItem&)> same =
        [&](const CFolderCompareItem& two, const CFolderCompareItem& one) {
            ASSERT_EQ(two.GetChildCount(), one.GetChildCount()) << two.GetRelativePath();
            for (int i = 0; i < two.GetChildCount(); ++i) {
                const CFolderCompareItem& a = *two.GetChildren()[i];
                const CFolderCompareItem& b = *one.GetChildren()[i];
                ASSERT_EQ(a.GetRelativePath(), b.GetRelativePath());
                EXPECT_TRUE(static_cast<const CFolderCompareItemState&>(a) == b)
                    << a.GetRelativePath() << ": " << a.result << " against " << b.result;
                files += a.IsFile();
                same(a, b);
            }
        };
    same(Root(), *oneThread.GetRoot());
    EXPECT_GT(files, 100);
    EXPECT_EQ(Root().result, oneThread.GetRoot()->result);
}

TEST_F(FolderCompareDocTest, HostileTreesGiveSoundResults)
{
    m_tree.Folder("left/loop");
    m_tree.Folder("right/loop");
    m_tree.Link("..", "left/loop/up");
    m_tree.Link("..", "right/loop/up");
    m_tree.Fifo("left/pipe");
    m_tree.Fifo("right/pipe");
    m_tree.File("left/line\nbreak", "1");
    m_tree.File("right/line\nbreak", "1");
    m_tree.File("left/bad\xff\xfe", "1");
    m_tree.File("right/bad\xff\xfe", "22");
    m_tree.Link("missing-target", "left/dangling");
    m_tree.Link("missing-target", "right/dangling");
    Open(FCO_AUTO_SCAN_SUBFOLDERS, FCM_TIME | FCM_SIZE | FCM_BINARY);
    ASSERT_EQ(m_doc.Compare(ListingMode::Rescan), 0);
    EXPECT_EQ(FindChild(Root(), "pipe")->result, RESULT_IDENTICAL);
    EXPECT_EQ(FindChild(Root(), "line\nbreak")->result, RESULT_IDENTICAL);
    EXPECT_EQ(FindChild(Root(), "bad\xff\xfe")->result, RESULT_DIFFERENT);
    CFolderCompareItem* up = FindItem(Root(), "loop/up");
    ASSERT_TRUE(up);
    EXPECT_TRUE(up->IsDirectory());
    EXPECT_TRUE(up->GetChildren().empty()) << "a folder already on the path is not entered again";
    EXPECT_TRUE(FindChild(Root(), "dangling")->IsUnreadable());
}

// A folder the user may not read is an error on its item and on every folder above it, in
// the status text too, never an empty folder that makes its pair "Identical"; whether found by
// a whole-tree run (two threads: two subtrees) or by expanding one level at a time. Run as an
// unprivileged user, since root reads through any mode; the child answers 0, or the number
// of the first expectation that failed.
TEST(FolderCompareDocUnreadableTest, AFolderThatCannotBeListedIsAnError)
{
    for (const uint32_t options : {uint32_t{FCO_AUTO_SCAN_SUBFOLDERS}, uint32_t{0}}) {
        SCOPED_TRACE(options ? "whole tree" : "one level at a time");
        CFolderFixture tree;
        for (const char* side : {"left", "right"}) {
            tree.File(std::string(side) + "/sub/a", "1");
            tree.File(std::string(side) + "/sub/deep/b", "2");
            tree.File(std::string(side) + "/other/c", "3");
        }
        ASSERT_EQ(HandToUnprivileged(tree.Path("")), 0);
        const std::string deepPath = tree.Path("left/sub/deep");
        const int failed = RunUnprivileged([&] {
            CFolderCompareDoc doc;
            const auto run = [&] {
                if (doc.OpenComparison(tree.Session(TIME_AND_SIZE, options)) != 0 ||
                    doc.Compare(ListingMode::Rescan) != 0)
                    return false;
                return options != 0 || doc.ExpandAll() == 0;
            };
            if (chmod(deepPath.c_str(), 0) != 0 || !run())
                return 1;
            const CFolderCompareItem* deep = FindItem(*doc.GetRoot(), "sub/deep");
            if (!deep || deep->GetListingError(SIDE_LEFT) != EACCES ||
                deep->GetListingError(SIDE_RIGHT) != 0 || deep->result != RESULT_ERROR)
                return 2;
            if (deep->unreadableReason !=
                "Cannot read the folder \"" + deepPath + "\": Permission denied.")
                return 3;
            const CFolderCompareItem* sub = FindItem(*doc.GetRoot(), "sub");
            if (sub->result != RESULT_ERROR || sub->IsUnreadable() ||
                FindItem(*doc.GetRoot(), "other")->result != RESULT_IDENTICAL ||
                FindItem(*doc.GetRoot(), "sub/a")->result != RESULT_IDENTICAL)
                return 4;
            if (doc.GetRoot()->result != RESULT_ERROR ||
                doc.GetBuffer().GetResult() != RESULT_ERROR ||
                doc.GetDifferencesText() != "1 differences, 1 folder could not be read")
                return 5;
            // Listed again once readable, the folder is what the disk holds.
            if (chmod(deepPath.c_str(), 0755) != 0 || !run())
                return 6;
            deep = FindItem(*doc.GetRoot(), "sub/deep");
            if (!deep || deep->GetListingError(SIDE_LEFT) != 0 || deep->IsUnreadable() ||
                doc.GetBuffer().GetResult() != RESULT_IDENTICAL ||
                doc.GetDifferencesText() != "Identical")
                return 7;
            // A root that cannot be listed is no empty comparison either.
            if (chmod(tree.Left().c_str(), 0) != 0 || !run())
                return 8;
            if (doc.GetRoot()->GetListingError(SIDE_LEFT) != EACCES ||
                doc.GetBuffer().GetResult() != RESULT_ERROR ||
                doc.GetDifferencesText() != "3 differences, 1 folder could not be read")
                return 9;
            return 0;
        });
        EXPECT_EQ(failed, 0);
    }
}

TEST_F(FolderCompareDocTest, SettingsChangesAskForTheRightRun)
{
    Open(0);
    CFolderCompareSession changed = m_doc.GetFolderSession();
    changed.objects[SIDE_RIGHT].flags = OBJ_READ_ONLY;
    EXPECT_EQ(m_doc.ApplySettings(changed), SettingsEffect::Nothing);
    EXPECT_TRUE(m_doc.IsSideReadOnly(SIDE_RIGHT));
    EXPECT_EQ(m_doc.GetReadOnlyText(SIDE_RIGHT), "RO");
    changed.methods = FCM_BINARY;
    EXPECT_EQ(m_doc.ApplySettings(changed), SettingsEffect::Recompare);
    EXPECT_EQ(m_doc.GetFolderSession().methods, static_cast<uint32_t>(FCM_BINARY));
    changed.objects[SIDE_LEFT].path = m_tree.Path("left/..");
    EXPECT_EQ(m_doc.ApplySettings(changed), SettingsEffect::Reload);
}

TEST_F(FolderCompareDocTest, PicksFileTypesAndFoldersInUse)
{
    m_tree.File("left/a.cpp", "");
    m_tree.File("right/b.CPP", "");
    m_tree.File("right/c.h", "");
    m_tree.File("left/sub/d.txt", "");
    m_tree.File("left/.profile", "");
    Open(FCO_AUTO_SCAN_SUBFOLDERS);
    ASSERT_EQ(m_doc.Compare(ListingMode::Rescan), 0);
    EXPECT_EQ(m_doc.GetFileTypesInUse(false), (std::vector<std::string>{"*.cpp", "*.h"}));
    EXPECT_EQ(m_doc.GetFileTypesInUse(true), (std::vector<std::string>{"*.txt", "*.cpp", "*.h"}));
    EXPECT_EQ(m_doc.GetFoldersInUse(true), (std::vector<std::string>{"sub"}));
}

} // namespace
