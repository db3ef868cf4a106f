// The hex comparison on real files: byte classification, the verdict of the background pass
// (empty, equal, different sizes, a late difference, a side that cannot be read), passes
// stopped or replaced by newer ones, editing with the shared undo order, copying a selection
// to the other side, saving and closing.
#include "HexTestSupport.h"
#include "ScriptedPrompt.h"
#include "TempDir.h"

#include "hex/HexCompareDoc.h"
#include "platform/MessageQueue.h"
#include "store/session/FolderCompareSession.h"
#include "store/session/HexCompareSession.h"
#include "store/session/TextCompareSession.h"
#include "store/settings/AppSettings.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using namespace std::chrono_literals;

// The queue a test document's worker posts to; a base, so that it outlives the worker.
struct CQueueHolder {
    CMessageQueue queue;
};

// A document whose worker posts to a queue the test pumps, and which counts its hooks.
class CTestDoc : private CQueueHolder, public CHexCompareDoc {
public:
    // CQueueHolder comes first among the bases, so queue is built before its address reaches
    // CHexCompareDoc and is destroyed only after the document and its worker are gone.
    explicit CTestDoc(IPrompt* prompt = nullptr) : CHexCompareDoc(prompt, &queue) {}
    using CQueueHolder::queue;

    // Waits for the pass to post and hands the message to the document, as the left view does.
    bool FinishPass()
    {
        // Each wait has its own 60 s limit, so a pass that never posts makes this return false
        // instead of hanging; messages of any other kind are taken and dropped.
        for (;;) {
            std::optional<PostedMessage> message = queue.Take(60s);
            if (!message)
                return false;
            if (message->message == QM_HEX_COMPARE_DONE) {
                // OnPassDone runs here on the test thread, the way the view runs it when the
                // message arrives.
                OnPassDone();
                return true;
            }
        }
    }

    int Verdict()
    {
        // A timeout fails the test here but still goes on to read whatever result the buffer
        // holds.
        EXPECT_TRUE(FinishPass());
        return GetCompareBuffer().GetResult();
    }

    bool modified = false;
    int updates = 0;

protected:
    // Both hooks only record what the document asks for, so tests can check view updates and the
    // modified flag without any window.
    void UpdateAllViews() override { ++updates; }
    void SetDocumentModified(bool flag) override { modified = flag; }
};

// Only the two paths are set; every other session field keeps its default.
CHexCompareSession Session(const std::string& left, const std::string& right)
{
    CHexCompareSession session;
    session.objects[0].path = left;
    session.objects[1].path = right;
    return session;
}

void Type(CSwiftHexEditBuffer& buffer, HexEditType type, uint64_t offset, const std::string& bytes)
{
    // The string's size is the byte count, so embedded NUL bytes are written too.
    buffer.Edit(type, offset, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()), 0,
                nullptr);
}

// Turns auto-recompare off for one test, so that passes run only when asked.
class CManualRecompare {
public:
    // The destructor turns auto-recompare back on even when an ASSERT ends the test early; it does
    // not remember an earlier off setting.
    explicit CManualRecompare(CHexCompareDoc& doc) : m_doc(doc) { doc.SetAutoRecompare(false); }
    ~CManualRecompare() { m_doc.SetAutoRecompare(true); }

private:
    CHexCompareDoc& m_doc;
};

// One row: both file contents, an offset into them and the status expected there.
struct ByteStatusCase {
    const char* name;
    std::string left;
    std::string right;
    uint64_t offset;
    int status;
};

// Failure output names the row instead of dumping its fields.
void PrintTo(const ByteStatusCase& row, std::ostream* out)
{
    *out << row.name;
}

class ByteStatus : public testing::TestWithParam<ByteStatusCase> {};

TEST_P(ByteStatus, ClassifiesTheOffset)
{
    CTempDir dir;
    CTestDoc doc;
    // ByteStatus is read straight after the open, without waiting for a pass to post.
    ASSERT_EQ(0, doc.OpenFromSession(Session(dir.WriteFile("l", GetParam().left),
                                             dir.WriteFile("r", GetParam().right))));
    EXPECT_EQ(GetParam().status, doc.GetCompareBuffer().ByteStatus(GetParam().offset));
}

// An offset past the end of only one side belongs to the other side: "abcd" against "ab" at 2 is
// left-only. An offset past both ends comes out right-only, even with both files empty.
INSTANTIATE_TEST_SUITE_P(
    Offsets, ByteStatus,
    testing::Values(ByteStatusCase{"Equal", "abc", "abc", 1, RESULT_IDENTICAL},
                    ByteStatusCase{"Differ", "abc", "aXc", 1, RESULT_DIFFERENT},
                    ByteStatusCase{"PastRightEnd", "abcd", "ab", 2, RESULT_LEFT_ONLY},
                    ByteStatusCase{"PastLeftEnd", "ab", "abcd", 3, RESULT_RIGHT_ONLY},
                    ByteStatusCase{"PastBothEnds", "ab", "abc", 9, RESULT_RIGHT_ONLY},
                    ByteStatusCase{"BothEmpty", "", "", 0, RESULT_RIGHT_ONLY}),
    [](const testing::TestParamInfo<ByteStatusCase>& info) {
        // The row name becomes the test's suffix, so names must stay unique and made of letters,
        // digits or underscores.
        return std::string(info.param.name);
    });

struct VerdictCase {
    const char* name;
    std::string left;
    std::string right;
    int result;
    const char* status;
};

void PrintTo(const VerdictCase& row, std::ostream* out)
{
    *out << row.name;
}

// Three full CHUNK_SIZE chunks and 5 bytes of a fourth, so a pass over it ends on a short chunk.
const std::string kLong(3 * CHexCompare::CHUNK_SIZE + 5, 'z');

class PassVerdict : public testing::TestWithParam<VerdictCase> {};

TEST_P(PassVerdict, OfTheFiles)
{
    CTempDir dir;
    CTestDoc doc;
    // Before any open, the status text is "Unknown".
    EXPECT_EQ("Unknown", doc.GetStatusText());
    ASSERT_EQ(0, doc.OpenFromSession(Session(dir.WriteFile("l", GetParam().left),
                                             dir.WriteFile("r", GetParam().right))));
    EXPECT_EQ(GetParam().result, doc.Verdict());
    EXPECT_EQ(PHASE_COMPARED, doc.GetCompareBuffer().GetState());
    EXPECT_EQ(GetParam().status, doc.GetStatusText());
    // The tab marker is 255 only for a different pair and -1 otherwise.
    EXPECT_EQ(GetParam().result == RESULT_DIFFERENT ? 255 : -1, doc.GetTabMarker());
}

// LastByteOfLastChunk keeps the length at 3*CHUNK_SIZE+5: dropping the first 'z' and adding 'y'
// leaves the byte at offset 3*CHUNK_SIZE+4, the last one read, as the only difference.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PassVerdict,
    testing::Values(VerdictCase{"BothEmpty", "", "", RESULT_IDENTICAL, "Identical"},
                    VerdictCase{"Equal", kLong, kLong, RESULT_IDENTICAL, "Identical"},
                    VerdictCase{"SizesDiffer", "abc", "abcd", RESULT_DIFFERENT, "Different"},
                    VerdictCase{"LastByteOfLastChunk", kLong, kLong.substr(1) + "y",
                                RESULT_DIFFERENT, "Different"},
                    VerdictCase{"FirstByte", "xbc", "abc", RESULT_DIFFERENT, "Different"}),
    [](const testing::TestParamInfo<VerdictCase>& info) { return std::string(info.param.name); });

TEST(HexCompareDoc, MissingPathOpensAnEmptyWritableSide)
{
    CTempDir dir;
    CTestDoc doc;
    // The left path does not exist; the open still succeeds with an empty left side.
    ASSERT_EQ(0, doc.OpenFromSession(Session(dir / "absent", dir.WriteFile("r", "abc"))));
    EXPECT_EQ(RESULT_DIFFERENT, doc.Verdict());
    EXPECT_EQ(0u, doc.GetSide(0).GetSize());
    EXPECT_TRUE(doc.GetSide(0).IsEditable());
    // A side of zero bytes has no offset text, even at offset 0.
    EXPECT_EQ("", doc.GetOffsetText(0, 0, true));
    EXPECT_TRUE(doc.GetSession()->opened);
}

TEST(HexCompareDoc, SideThatCannotBeLoadedFailsTheOpen)
{
    CTempDir dir;
    std::filesystem::create_directory(dir / "folder");
    CScriptedPrompt prompt;
    CTestDoc doc(&prompt);
    // A directory as a side makes the whole open return -1 after one prompt naming the path.
    EXPECT_EQ(-1, doc.OpenFromSession(Session(dir.WriteFile("l", "a"), dir / "folder")));
    ASSERT_EQ(1u, prompt.Asked().size());
    EXPECT_EQ(dir / "folder" + "\nis a directory", prompt.Asked()[0].text);
    // A failed open leaves the session marked as not opened.
    EXPECT_FALSE(doc.GetSession()->opened);
}

TEST(HexCompareDoc, SideThePassCannotOpenGivesNoVerdictUntilTheNextPass)
{
    CTempDir dir;
    const std::string left = dir.WriteFile("l", "same");
    CTestDoc doc;
    ASSERT_EQ(0, doc.OpenFromSession(Session(left, dir.WriteFile("r", "same"))));
    EXPECT_EQ(RESULT_IDENTICAL, doc.Verdict());
    // Gone, then a folder in its place: the side still shows what it loaded, but the pass
    // cannot read the file.
    unlink(left.c_str());
    // A folder now sits at the left path, so the next pass cannot read that side.
    std::filesystem::create_directory(left);
    doc.Recompare();
    // A pass that cannot read a side gives -1 as its result and leaves the status text empty.
    EXPECT_EQ(-1, doc.Verdict());
    EXPECT_EQ("", doc.GetStatusText());
    std::filesystem::remove(left);
    // Rewrites the same path as left, so the following pass reads equal files again.
    dir.WriteFile("l", "same");
    doc.Recompare();
    EXPECT_EQ(RESULT_IDENTICAL, doc.Verdict());
}

TEST(HexCompareDoc, EditsRecompareAndUndoGoesBackInTheOrderOfBothSides)
{
    CTempDir dir;
    CTestDoc doc;
    ASSERT_EQ(0,
              doc.OpenFromSession(Session(dir.WriteFile("l", "0123"), dir.WriteFile("r", "0123"))));
    EXPECT_EQ(RESULT_IDENTICAL, doc.Verdict());

    // Auto-recompare is on here, so each edit is followed by a pass that Verdict waits for.
    Type(doc.GetSide(0), HexEditType::Replace, 1, "L");
    EXPECT_TRUE(doc.modified);
    EXPECT_EQ(RESULT_DIFFERENT, doc.Verdict());
    Type(doc.GetSide(1), HexEditType::Replace, 1, "L");
    EXPECT_EQ(RESULT_IDENTICAL, doc.Verdict());
    // The undo order lists sides in the order of their edits: left first, then right.
    EXPECT_EQ((std::vector<int>{0, 1}), doc.GetUndoOrder());
    EXPECT_EQ(RESULT_IDENTICAL, doc.GetCompareBuffer().ByteStatus(1));

    // The right edit is undone first, whichever pane asks.
    EXPECT_EQ(1, doc.Undo());
    EXPECT_EQ(RESULT_DIFFERENT, doc.Verdict());
    // After the right edit is undone, the left side holds the last remaining edit and the document
    // stays modified.
    EXPECT_EQ(0, doc.GetLastEditedSide());
    EXPECT_TRUE(doc.modified);
    EXPECT_EQ(0, doc.Undo());
    EXPECT_EQ(RESULT_IDENTICAL, doc.Verdict());
    EXPECT_FALSE(doc.modified);
    // Undo returns the side it undid, and -1 once neither side has anything left.
    EXPECT_EQ(-1, doc.Undo());
}

TEST(HexCompareDoc, CopySelectionReplacesOrAppendsOnTheOtherSide)
{
    CTempDir dir;
    CTestDoc doc;
    // These copies start no pass; only the side contents are checked.
    CManualRecompare manual(doc);
    ASSERT_EQ(0, doc.OpenFromSession(Session(dir.WriteFile("l", "abcdefghijklmn"),
                                             dir.WriteFile("r", "0123456789"))));
    // Overlapping the right end: replaces up to the end and extends the side.
    EXPECT_EQ((HEX_RANGE{8, 12}), doc.CopySelection(0, HEX_RANGE{8, 12}));
    EXPECT_EQ("01234567ijkl", AsText(ReadAll(doc.GetSide(1))));
    // Undo returns the side it undid, here 1, the target of the copy.
    EXPECT_EQ(0, doc.Undo() - 1);
    EXPECT_EQ("0123456789", AsText(ReadAll(doc.GetSide(1))));
    // Starting past the right end: appended at the end.
    EXPECT_EQ((HEX_RANGE{10, 12}), doc.CopySelection(0, HEX_RANGE{12, 14}));
    EXPECT_EQ("0123456789mn", AsText(ReadAll(doc.GetSide(1))));
    // From right to left.
    EXPECT_EQ((HEX_RANGE{0, 2}), doc.CopySelection(1, HEX_RANGE{0, 2}));
    EXPECT_EQ("01cdefghijklmn", AsText(ReadAll(doc.GetSide(0))));
    // Nothing for an empty selection or a read-only target.
    EXPECT_TRUE(doc.CopySelection(0, HEX_RANGE{3, 3}).IsEmpty());
    doc.SetSideReadOnly(1, true);
    // A read-only target is refused both by CanCopyTo and by CopySelection, which returns an empty
    // range.
    EXPECT_FALSE(doc.CanCopyTo(1, HEX_RANGE{0, 1}));
    EXPECT_TRUE(doc.CopySelection(0, HEX_RANGE{0, 1}).IsEmpty());
    EXPECT_EQ("RO", doc.GetReadOnlyText(1));
    EXPECT_EQ("", doc.GetReadOnlyText(0));
}

// Two equal sparse files large enough that a pass over them is still running when the test
// acts on it.
CHexCompareSession LargeEqualPair(const CTempDir& dir)
{
    for (const char* name : {"big-l", "big-r"}) {
        // Each file is created without data; off_t(8) << 30 sets it to 8 GiB of bytes that read as
        // zero, so the two files are equal.
        const int fd = open((dir / name).c_str(), O_CREAT | O_WRONLY, 0644);
        EXPECT_EQ(0, ftruncate(fd, off_t(8) << 30));
        close(fd);
    }
    return Session(dir / "big-l", dir / "big-r");
}

TEST(HexCompareDoc, NewerPassReplacesARunningOne)
{
    CTempDir dir;
    CTestDoc doc;
    CManualRecompare manual(doc);
    ASSERT_EQ(0, doc.OpenFromSession(LargeEqualPair(dir)));
    // The open starts a pass, and it is still running at this point.
    EXPECT_EQ("Comparing", doc.GetStatusText());
    // A newer pass that differs at once stops the running one: only the newer one posts.
    Type(doc.GetSide(1), HexEditType::Insert, 0, "x");
    doc.Recompare();
    EXPECT_EQ(RESULT_DIFFERENT, doc.Verdict());
    // Waits a further 200 ms; any message now would have come from the replaced pass.
    EXPECT_FALSE(doc.queue.Take(200ms).has_value()) << "the replaced pass posted";
}

TEST(HexCompare, StopRequestedEndsThePassWithoutAResult)
{
    CTempDir dir;
    CSwiftHexEditBuffer sides[2];
    ASSERT_EQ(1, sides[0].Load(dir.WriteFile("l", kLong)));
    ASSERT_EQ(1, sides[1].Load(dir.WriteFile("r", kLong)));
    CHexCompareBuffer buffer;
    buffer.SetSideBuffers(&sides[0], &sides[1]);
    // RunPass is called on the test thread with no worker; 1 means the pass completed.
    EXPECT_EQ(1, buffer.RunPass(CProgress()));
    EXPECT_EQ(RESULT_IDENTICAL, buffer.GetResult());
    std::atomic<bool> stop{true};
    // A stop flag that is already set ends the pass with TASK_STOPPED. The previous pass's result
    // stays, and the state is left at PHASE_COMPARING.
    EXPECT_EQ(TASK_STOPPED, buffer.RunPass(CProgress(nullptr, &stop)));
    EXPECT_EQ(RESULT_IDENTICAL, buffer.GetResult());
    EXPECT_EQ(PHASE_COMPARING, buffer.GetState());
}

// Runs `change` once, when the pass reports its first chunk compared.
class CChangeAfterFirstChunk : public CProcessCallback2 {
public:
    explicit CChangeAfterFirstChunk(std::function<void()> change) : m_change(std::move(change)) {}
    void Begin() override {}
    void End() override {}
    void SetRange(uint64_t) override {}
    // RunPass runs on the test thread, so the change is made synchronously from inside the pass.
    void SetPosition(uint64_t) override
    {
        // std::exchange empties m_change before calling it, so it runs on the first SetPosition
        // only; a null change does nothing.
        if (m_change)
            std::exchange(m_change, nullptr)();
    }
    void SetText(const std::string&) override {}

private:
    std::function<void()> m_change;
};

// The verdict is of the files as they are read to their ends: sides that grow or shrink under
// the pass differ, and files of /proc that state 0 bytes are compared by what they hold.
TEST(HexCompare, SidesAreReadToTheirEnds)
{
    CTempDir dir;
    // The /proc contents are read once to make copies; the asserts keep those copies from being
    // empty files.
    const std::string version = CTempDir::ReadFile("/proc/version");
    ASSERT_FALSE(version.empty());
    const std::string ostype = CTempDir::ReadFile("/proc/sys/kernel/ostype");
    ASSERT_FALSE(ostype.empty());
    // Each row's change runs once, in the middle of the pass, and rows with a null change leave
    // the files alone. The proc rows are compared by content: a copy with one extra 'x' differs,
    // and two different /proc files differ.
    struct {
        const char* name;
        std::string left;
        std::string right;
        std::function<void()> change;
        int result;
    } rows[] = {
        {"grows", dir.WriteFile("l", kLong), dir.WriteFile("r", kLong),
         [&] { std::ofstream(dir / "r", std::ios::app) << "more"; }, RESULT_DIFFERENT},
        {"shrinks", dir.WriteFile("l2", kLong), dir.WriteFile("r2", kLong),
         [&] { ASSERT_EQ(0, truncate((dir / "r2").c_str(), off_t(kLong.size() - 1))); },
         RESULT_DIFFERENT},
        {"unchanged", dir.WriteFile("l3", kLong), dir.WriteFile("r3", kLong), nullptr,
         RESULT_IDENTICAL},
        {"proc_against_copy", "/proc/version", dir.WriteFile("v", version), nullptr,
         RESULT_IDENTICAL},
        {"proc_against_longer_copy", "/proc/version", dir.WriteFile("v2", version + "x"), nullptr,
         RESULT_DIFFERENT},
        {"proc_against_proc", "/proc/sys/kernel/ostype", "/proc/version", nullptr,
         RESULT_DIFFERENT},
        {"proc_against_itself", "/proc/version", "/proc/version", nullptr, RESULT_IDENTICAL},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.name);
        CSwiftHexEditBuffer sides[2];
        ASSERT_EQ(1, sides[0].Load(row.left));
        ASSERT_EQ(1, sides[1].Load(row.right));
        CHexCompareBuffer buffer;
        buffer.SetSideBuffers(&sides[0], &sides[1]);
        CChangeAfterFirstChunk sink(row.change);
        // The pass completes with 1 even when a side changed under it; the change shows only in
        // the result.
        EXPECT_EQ(1, buffer.RunPass(CProgress(&sink, nullptr)));
        EXPECT_EQ(row.result, buffer.GetResult());
    }
}

TEST(HexCompareThread, RunningPassIsStoppedByAbortAndByDestruction)
{
    CTempDir dir;
    CSwiftHexEditBuffer sides[2];
    // The large pair is used so that each pass is still running when it is stopped.
    const CHexCompareSession pair = LargeEqualPair(dir);
    ASSERT_EQ(1, sides[0].Load(pair.objects[0].path));
    ASSERT_EQ(1, sides[1].Load(pair.objects[1].path));
    CHexCompareBuffer buffer;
    buffer.SetSideBuffers(&sides[0], &sides[1]);
    CMessageQueue queue;
    {
        CHexCompareThread worker(buffer);
        ASSERT_TRUE(worker.StartPass(&queue));
        // AbortPass returns with the worker idle and no result set, as the next two checks
        // require.
        worker.AbortPass();
        EXPECT_TRUE(worker.IsIdle());
        EXPECT_EQ(RESULT_UNKNOWN, buffer.GetResult());
        // A second pass is left running; leaving the scope destroys the worker, which must stop
        // it.
        ASSERT_TRUE(worker.StartPass(&queue));
    }
    EXPECT_EQ(RESULT_UNKNOWN, buffer.GetResult());
    // Neither pass posted anything to the queue.
    EXPECT_FALSE(queue.TryTake().has_value());
}

TEST(HexCompareDoc, SaveSideKeepsTheOtherSidesUndoEntries)
{
    CTempDir dir;
    CTestDoc doc;
    CManualRecompare manual(doc);
    const std::string left = dir.WriteFile("l", "aaaa");
    ASSERT_EQ(0, doc.OpenFromSession(Session(left, dir.WriteFile("r", "bbbb"))));
    Type(doc.GetSide(0), HexEditType::Replace, 0, "1");
    Type(doc.GetSide(1), HexEditType::Replace, 0, "2");
    Type(doc.GetSide(0), HexEditType::Insert, 4, "3");
    // Saving the left writes "1aaa3" and drops only the left's undo entries; the right edit keeps
    // the document modified.
    ASSERT_EQ(1, doc.SaveSide(0));
    EXPECT_EQ("1aaa3", CTempDir::ReadFile(left));
    EXPECT_EQ((std::vector<int>{1}), doc.GetUndoOrder());
    EXPECT_TRUE(doc.modified);
    // Undoing the right edit, the last one left, clears the modified flag.
    EXPECT_EQ(1, doc.Undo());
    EXPECT_FALSE(doc.modified);
    // The session records the saved size, 5 bytes.
    EXPECT_EQ(5u, doc.GetSession()->objects[0].size);
}

TEST(HexCompareDoc, SaveAsMovesTheSideToTheNewFile)
{
    CTempDir dir;
    CTestDoc doc;
    CManualRecompare manual(doc);
    const std::string left = dir.WriteFile("l", "aaaa");
    ASSERT_EQ(0, doc.OpenFromSession(Session(left, dir.WriteFile("r", "bbbb"))));
    Type(doc.GetSide(0), HexEditType::Replace, 0, "1");
    const std::string copy = dir / "copy";
    // The side is written to the new path; the file it came from is untouched, and the session now
    // names the copy.
    ASSERT_EQ(1, doc.SaveSideAs(0, copy));
    EXPECT_EQ("1aaa", CTempDir::ReadFile(copy));
    EXPECT_EQ("aaaa", CTempDir::ReadFile(left));
    EXPECT_EQ(copy, doc.GetSession()->objects[0].path);
    // A reload reads the file the side was saved to, not the one it came from.
    ASSERT_EQ(0, doc.Reload());
    EXPECT_EQ("1aaa", AsText(ReadAll(doc.GetSide(0))));
}

TEST(HexCompareDoc, CloseStaysOpenWhenASaveFails)
{
    CTempDir dir;
    std::filesystem::create_directory(dir / "gone");
    CScriptedPrompt prompt;
    CTestDoc doc(&prompt);
    CManualRecompare manual(doc);
    const std::string left = dir.WriteFile("l", "aaaa");
    // The right file lives in a folder that is removed after editing, so saving it fails.
    ASSERT_EQ(0, doc.OpenFromSession(Session(left, dir.WriteFile("gone/r", "bbbb"))));
    Type(doc.GetSide(0), HexEditType::Insert, 0, "1");
    Type(doc.GetSide(1), HexEditType::Insert, 0, "2");
    std::filesystem::remove_all(dir / "gone");

    int asked = 0;
    doc.SetSaveDialogs(
        [&](const bool modified[2]) {
            ++asked;
            EXPECT_TRUE(modified[0] && modified[1]);
            // Answers Save all for both sides: the left saves, the right fails, and the close
            // returns false.
            return SAVE_FILES_ANSWER{SaveFilesButton::SaveAll, {true, true}, false};
        },
        {});
    // false means the document stays open.
    EXPECT_FALSE(doc.SaveModifiedOnClose(false));
    EXPECT_EQ(1, asked);
    EXPECT_EQ("1aaaa", CTempDir::ReadFile(left));
    // The right side, whose save failed, keeps its edits, and the document stays modified.
    EXPECT_TRUE(doc.GetSide(1).IsModified());
    EXPECT_TRUE(doc.modified);

    // With auto-save on, the failing side still keeps the document open.
    CAppSettings::Instance().m_autoSaveModified = true;
    EXPECT_FALSE(doc.SaveModifiedOnClose(false));
    CAppSettings::Instance().m_autoSaveModified = false;
    EXPECT_EQ(1, asked);

    // Discarding closes.
    doc.SetSaveDialogs(
        [](const bool*) {
            return SAVE_FILES_ANSWER{SaveFilesButton::DiscardAll, {}, false};
        },
        {});
    // Discard all lets the close go ahead with the right side still modified.
    EXPECT_TRUE(doc.SaveModifiedOnClose(false));
}

TEST(HexCompareDoc, ReloadAndNewPathsShowTheFilesAsTheyAreNow)
{
    CTempDir dir;
    CTestDoc doc;
    const std::string left = dir.WriteFile("l", "old");
    ASSERT_EQ(0, doc.OpenFromSession(Session(left, dir.WriteFile("r", "new"))));
    EXPECT_EQ(RESULT_DIFFERENT, doc.Verdict());
    // An unsaved insert on the left keeps the pair different.
    Type(doc.GetSide(0), HexEditType::Insert, 0, "unsaved ");
    EXPECT_EQ(RESULT_DIFFERENT, doc.Verdict());
    dir.WriteFile("l", "new");
    // Reload drops the unsaved edit, the undo order and the modified flag, and reads the files as
    // they are on disk.
    ASSERT_EQ(0, doc.Reload());
    EXPECT_EQ("new", AsText(ReadAll(doc.GetSide(0))));
    EXPECT_TRUE(doc.GetUndoOrder().empty());
    EXPECT_FALSE(doc.modified);
    EXPECT_EQ(RESULT_IDENTICAL, doc.Verdict());

    // The settings dialog names another right file and makes the left read-only.
    CHexCompareSession changed = *doc.GetSession();
    changed.objects[1].path = dir.WriteFile("other", "other");
    changed.objects[0].flags |= OBJ_READ_ONLY;
    // ApplySettings loads the new right file, applies the flag and starts a pass whose verdict is
    // checked below.
    ASSERT_EQ(0, doc.ApplySettings(changed));
    EXPECT_EQ("other", AsText(ReadAll(doc.GetSide(1))));
    EXPECT_FALSE(doc.GetSide(0).IsEditable());
    EXPECT_EQ(RESULT_DIFFERENT, doc.Verdict());
}

TEST(HexCompareDoc, StatusTextsOfTheByteAtTheCaret)
{
    CTempDir dir;
    CTestDoc doc;
    ASSERT_EQ(0, doc.OpenFromSession(
                     Session(dir.WriteFile("l", std::string("A\x01", 2)), dir.WriteFile("r", ""))));
    // The byte text gives hex, decimal, octal, binary and the character: 0x41 is 65, octal 101,
    // binary 01000001, 'A'.
    EXPECT_EQ("41, 65, 101, 01000001, 'A'", doc.GetByteText(0, 0, true));
    // A control byte shows in caret form: 0x01 is '^A'.
    EXPECT_EQ("01, 1, 001, 00000001, '^A'", doc.GetByteText(0, 1, false));
    // An offset past a side's end, or on an empty side, gives an empty text.
    EXPECT_EQ("", doc.GetByteText(0, 2, true));
    EXPECT_EQ("", doc.GetByteText(1, 0, true));
    // The offset shows as 0x and eight hex digits, then " | " and the decimal; the last argument
    // picks upper case (0x2A) or lower case (0xab).
    EXPECT_EQ(0u, doc.GetOffsetText(0, 0x2A, true).find("0x0000002A | 42"));
    EXPECT_EQ(0u, doc.GetOffsetText(0, 0xab, false).find("0x000000ab | "));
}

TEST(HexCompareDoc, TextComparisonOnlyForTwoTextFiles)
{
    CTempDir dir;
    CScriptedPrompt prompt;
    CTestDoc doc(&prompt);
    const std::string text = dir.WriteFile("l", "text\n");
    ASSERT_EQ(0,
              doc.OpenFromSession(Session(text, dir.WriteFile("r", std::string("bin\0ary", 7)))));
    // With a binary side there is no text session, and the user is told why once.
    EXPECT_EQ(nullptr, doc.MakeTextSession());
    ASSERT_EQ(1u, prompt.Asked().size());
    EXPECT_EQ("Binary files can not compare in text.", prompt.Asked()[0].text);

    // The same document is opened again, this time with two text files.
    ASSERT_EQ(0, doc.OpenFromSession(Session(text, dir.WriteFile("t", "other\n"))));
    std::unique_ptr<CTextCompareSession> session = doc.MakeTextSession();
    ASSERT_NE(nullptr, session);
    EXPECT_EQ(dir / "t", session->objects[1].path);
    // The folder session's left path is the folder that holds the files.
    EXPECT_EQ(dir.Path(), doc.MakeContainingFolderSession()->objects[0].path);
}

} // namespace
