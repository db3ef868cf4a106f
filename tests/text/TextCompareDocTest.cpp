// The text comparison document with real files: opening, merging and undoing across the
// panes, saving in every encoding and line-ending mode (and refusing to lose characters),
// reloading, the automatic recomparison on the test's clock, the rule commands, the
// "Save Files" choices, the source/header switch and the status texts.

#include "text/TextCompareDoc.h"
#include "FileSizeLimit.h"
#include "ScriptedPrompt.h"
#include "TextTestSupport.h"
#include "folder/CompareResult.h"
#include "platform/CodePages.h"
#include "platform/FileSystem.h"
#include "store/settings/AppSettings.h"
#include "store/settings/TextCompareSettings.h"
#include "text/EditAction.h"
#include "text/TextFileSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Plays the window's part. Each question is answered from a field the test sets beforehand, and
// each request is recorded where the test can check it.
class CRecordingFrame : public ITextCompareFrame {
public:
    // Records every proposed path and answers with savePath, which is empty unless the test sets
    // it.
    std::string AskSavePath(int, const std::string& proposed, bool) override
    {
        proposedPaths.push_back(proposed);
        return savePath;
    }
    // An empty path in saveAs is answered as a refusal, and the choice is left untouched.
    bool AskSaveAs(int, TEXT_SAVE_AS_CHOICE& choice) override
    {
        if (saveAs.path.empty())
            return false;
        choice = saveAs;
        return true;
    }
    // Notes that it was asked and which sides were offered as modified, then gives the button and
    // ticks set in saveFiles.
    TEXT_SAVE_FILES_ANSWER AskSaveFiles(const bool modified[2], bool) override
    {
        askedSaveFiles = true;
        askedModified[0] = modified[0];
        askedModified[1] = modified[1];
        return saveFiles;
    }
    // Reports whether a timer could be started; the answer is true unless a test clears
    // timerAvailable.
    bool StartRecompareTimer(int) override { return timerAvailable; }
    // By default the run is refused, so the document compares at once. With runsElsewhere, the run
    // is kept for the test to start and hand back.
    bool StartComparison(const std::shared_ptr<CTextComparisonRun>& run) override
    {
        if (!runsElsewhere)
            return false;
        runs.push_back(run);
        return true;
    }
    // Counts how often the document asks for idle processing.
    void RequestIdle() override { ++idleRequests; }
    // Keeps the two paths of each comparison the document asks the window to open.
    void OpenSession(const CCompareSession& session) override
    {
        opened.push_back({session.objects[0].path, session.objects[1].path});
    }

    std::string savePath;
    std::vector<std::string> proposedPaths;
    TEXT_SAVE_AS_CHOICE saveAs;
    TEXT_SAVE_FILES_ANSWER saveFiles;
    bool askedSaveFiles = false;
    bool askedModified[2] = {false, false};
    bool timerAvailable = true;
    int idleRequests = 0;
    std::vector<std::pair<std::string, std::string>> opened;
    // With runsElsewhere, the recomparisons handed over, for the test to run and hand back.
    bool runsElsewhere = false;
    std::vector<std::shared_ptr<CTextComparisonRun>> runs;
};

// A run handed over goes on a thread of its own, as the window's worker runs it.
void RunOnAnotherThread(const std::shared_ptr<CTextComparisonRun>& run)
{
    // Calls CopyLines one line at a time until it returns true, then runs the comparison on a new
    // thread with a progress bound to the run's stop flag. Joining the thread makes the result
    // ready when this returns.
    while (!run->CopyLines(1)) {
    }
    std::thread worker([run] { run->Run(CProgress(nullptr, &run->StopFlag())); });
    worker.join();
}

// What a comparison left in a document: its sections and every line of both sides with its
// flags, filler lines included.
std::string DescribeComparison(CTextCompareDoc& doc)
{
    std::string text;
    // Each section contributes its apparent left range, its kind and its first filler lines on
    // both sides. Each side's lines follow with their flags and full text, terminators included,
    // so any difference between two documents' results shows in the string.
    for (const CTextSection& section : doc.GetSections().Sections())
        text += "section " + std::to_string(section.firstApparentLeft) + "-" +
                std::to_string(section.lastApparentLeft) + " kind " + std::to_string(section.kind) +
                " fillers " + std::to_string(section.firstFillerLeft) + "," +
                std::to_string(section.firstFillerRight) + "\n";
    for (int side = 0; side < 2; ++side) {
        const CMyTextCompareObjectBuffer& buffer = doc.GetSideBuffer(side);
        for (int line = 0; line < buffer.GetLineCount(); ++line)
            text += std::to_string(side) + " " + std::to_string(buffer.GetLineFlags(line)) + " [" +
                    std::string(buffer.GetLineInfo(line).FullText()) + "]\n";
    }
    return text;
}

class TextCompareDocTest : public testing::Test {
protected:
    // The settings are shared singletons, so each test sets the ones it depends on: no automatic
    // saving of modified sides, automatic recomparison on and no default rules. The document's
    // clock reads the fixture's now, so tests move time by changing that field.
    void SetUp() override
    {
        SetDefaultCodePage(CP_UTF8);
        CAppSettings::Instance().m_autoSaveModified = false;
        CTextCompareSettings::Instance().m_autoRecompare = true;
        CTextCompareSettings::Instance().m_defaultRules = 0;
        doc.SetPrompt(&prompt);
        doc.SetFrame(&frame);
        doc.SetClock([this] { return now; });
    }

    // Opens the two files written with these bytes (a null side is left without a path).
    void Open(const char* left, const char* right, uint32_t flags0 = 0)
    {
        CTextCompareSession session;
        if (left)
            session.objects[0].path = dir.WriteFile("left.txt", left);
        if (right)
            session.objects[1].path = dir.WriteFile("right.txt", right);
        session.objects[0].flags = flags0;
        ASSERT_EQ(doc.OpenComparison(session), 0);
    }
    // Takes std::string, so the bytes may hold NUL characters that a C string would cut short.
    void OpenBytes(const std::string& left, const std::string& right)
    {
        CTextCompareSession session;
        session.objects[0].path = dir.WriteFile("left.txt", left);
        session.objects[1].path = dir.WriteFile("right.txt", right);
        ASSERT_EQ(doc.OpenComparison(session), 0);
    }
    // Inserts at the start of the given line of a side, with no view; the action defaults to 4.
    void Type(int side, int line, const std::string& text, int action = 4)
    {
        int endLine = 0;
        int endChar = 0;
        ASSERT_TRUE(
            doc.GetSideBuffer(side).InsertTextAt(nullptr, line, 0, text, endLine, endChar, action));
    }
    std::string Path(int side) const { return doc.GetSidePath(side); }

    CTempDir dir;
    CScriptedPrompt prompt;
    CRecordingFrame frame;
    // The clock starts 1000 hours past the epoch, and tests add whole seconds to it.
    std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point{} + 1000h;
    // Declared last, the document is destroyed first, before the folder, prompt and frame it was
    // given.
    CTextCompareDoc doc;
};

TEST_F(TextCompareDocTest, OpensComparesAndMergesASectionThenSavesIt)
{
    // One differing line gives one section, and nothing is asked while opening.
    Open("a\nb\nc\n", "a\nX\nc\n");
    EXPECT_EQ(doc.GetState().GetResult(), RESULT_DIFFERENT);
    ASSERT_EQ(doc.GetSections().GetSectionCount(), 1);
    EXPECT_EQ(doc.GetComparisonStatusText(), "1 differences");
    EXPECT_EQ(doc.GetPositionStatusText(), "Diff: 1");
    EXPECT_TRUE(prompt.Asked().empty());

    // CopySection(0, 0) rewrites the right side with the left's line. Only the right becomes
    // modified, which puts a * before its name in the title.
    ASSERT_EQ(doc.GetSections().CopySection(0, 0), 0);
    EXPECT_EQ(doc.GetState().GetResult(), RESULT_IDENTICAL);
    EXPECT_EQ(doc.GetComparisonStatusText(), "Identical");
    EXPECT_TRUE(doc.IsSideModified(1));
    EXPECT_FALSE(doc.IsSideModified(0));
    EXPECT_EQ(doc.GetTitle(false, true, nullptr), "left.txt : * right.txt");

    // After the save, the right file holds the left's text and the document is no longer modified.
    ASSERT_TRUE(doc.SaveSide(1));
    EXPECT_EQ(CTempDir::ReadFile(Path(1)), "a\nb\nc\n");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetTitle(false, true, nullptr), "left.txt : right.txt");
}

TEST_F(TextCompareDocTest, UndoOfAMergeReturnsToItsSection)
{
    Open("a\nb\nc\nd\ne\n", "a\nB\nc\nd\nE\n");
    ASSERT_EQ(doc.GetSections().GetSectionCount(), 2);
    // Merging the second of two sections leaves one and records the right side in the edit order.
    ASSERT_EQ(doc.GetSections().CopySection(1, 0), 0);
    ASSERT_EQ(doc.GetSections().GetSectionCount(), 1);
    EXPECT_EQ(doc.GetEditOrder(), std::vector<int>{1});

    // Undo reports side 1 and restores its text and both sections. The undone section becomes
    // current, shown as "Diff: 2 / 2", and the side is unmodified again; redo reapplies the merge.
    EXPECT_EQ(doc.Undo(), 1);
    EXPECT_EQ(RealText(doc.GetSideBuffer(1)), "a\nB\nc\nd\nE\n");
    ASSERT_EQ(doc.GetSections().GetSectionCount(), 2);
    EXPECT_EQ(doc.GetSections().GetCurrentSection(), 1);
    EXPECT_EQ(doc.GetPositionStatusText(), "Diff: 2 / 2");
    EXPECT_FALSE(doc.IsSideModified(1));
    EXPECT_EQ(doc.Redo(), 1);
    EXPECT_EQ(RealText(doc.GetSideBuffer(1)), "a\nB\nc\nd\ne\n");
}

TEST_F(TextCompareDocTest, UndoPassesFromOnePaneToTheOtherInEditOrder)
{
    Open("one\n", "two\n");
    // The edits go left, right, left. Each undo takes the latest step not yet undone and reports
    // its side: first the left's M, then the right's R.
    Type(0, 0, "L");
    Type(1, 0, "R");
    Type(0, 0, "M");
    EXPECT_EQ(doc.GetEditOrder(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(doc.Undo(), 0);
    EXPECT_EQ(doc.Undo(), 1);
    EXPECT_EQ(RealText(doc.GetSideBuffer(0)), "Lone\n");
    EXPECT_EQ(RealText(doc.GetSideBuffer(1)), "two\n");
    // A new edit cuts the order after the position: the undone right edit cannot be redone.
    Type(1, 0, "S");
    EXPECT_EQ(doc.GetEditOrder(), (std::vector<int>{0, 1}));
    EXPECT_FALSE(doc.CanRedo());
    // A read-only side's step is not undone.
    doc.SetSideReadOnly(1, true);
    // The next step to undo is the right's S. With the right read-only, nothing can be undone, and
    // Undo returns -1.
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_EQ(doc.Undo(), -1);
}

TEST_F(TextCompareDocTest, MissingAndEmptySidesAreComparedAsEmptyTexts)
{
    CTextCompareSession session;
    session.objects[0].path = dir.WriteFile("left.txt", "a\n");
    // A path to a file that does not exist loads as an empty side without any prompt, and the
    // comparison still counts as opened.
    session.objects[1].path = dir / "missing.txt";
    ASSERT_EQ(doc.OpenComparison(session), 0);
    EXPECT_TRUE(prompt.Asked().empty());
    EXPECT_EQ(doc.GetState().GetResult(), RESULT_DIFFERENT);
    EXPECT_EQ(RealText(doc.GetSideBuffer(1)), "");
    EXPECT_TRUE(doc.GetTextSession().opened);

    CTextCompareDoc empty;
    // A session with no paths at all compares two empty texts as identical and gives empty sizes
    // and line status texts.
    ASSERT_EQ(empty.OpenComparison(CTextCompareSession()), 0);
    EXPECT_EQ(empty.GetState().GetResult(), RESULT_IDENTICAL);
    EXPECT_EQ(empty.GetSizesStatusText(), "");
    EXPECT_EQ(empty.GetLineStatusText(0, 0, 0), "");
}

TEST_F(TextCompareDocTest, ABinarySideIsShownEmptyAndCannotBeSavedOverItsFile)
{
    // A NUL byte makes the left load as binary. The side is shown empty and read-only, its
    // read-only state cannot be toggled, and typing into it is refused.
    OpenBytes(std::string("a\0b", 3), "text\n");
    EXPECT_TRUE(prompt.Asked().empty());
    EXPECT_EQ(doc.GetSideLoad(0), SideLoad::Binary);
    EXPECT_EQ(RealText(doc.GetSideBuffer(1)), "text\n");
    EXPECT_EQ(RealText(doc.GetSideBuffer(0)), "");
    EXPECT_EQ(doc.GetReadOnlyStatusText(0), "RO");
    EXPECT_FALSE(doc.CanToggleReadOnly(0));
    int endLine = 0;
    int endChar = 0;
    EXPECT_FALSE(doc.GetSideBuffer(0).InsertTextAt(nullptr, 0, 0, "x", endLine, endChar, 4));
    // Neither another encoding nor a save under any name writes the empty text.
    doc.SetSideEncoding(0, EncodingUtf8, 0);
    // The encoding change does not mark the side modified, and writing fails, so the file keeps
    // its three bytes.
    EXPECT_FALSE(doc.IsSideModified(0));
    EXPECT_FALSE(doc.WriteSide(0, Path(0)));
    EXPECT_EQ(CTempDir::ReadFile(Path(0)), std::string("a\0b", 3));

    // Once the file holds text, a reload makes the side editable again.
    dir.WriteFile("left.txt", "now text\n");
    ASSERT_EQ(doc.Reload(), 0);
    EXPECT_EQ(doc.GetSideLoad(0), SideLoad::Loaded);
    EXPECT_TRUE(doc.GetSideBuffer(0).IsEditable());
}

TEST_F(TextCompareDocTest, ALeftFileThatCannotBeOpenedIsToldAndKeepsTheRightUnread)
{
    CTextCompareSession session;
    // A folder given as the left path cannot be opened as a file. One error prompt starts with its
    // path, and the side fails with an error text.
    session.objects[0].path = dir / "folder";
    ASSERT_EQ(mkdir(session.objects[0].path.c_str(), 0755), 0);
    session.objects[1].path = dir.WriteFile("right.txt", "b\n");
    ASSERT_EQ(doc.OpenComparison(session), 0);
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_EQ(prompt.Asked()[0].icon, PromptIcon::Error);
    EXPECT_EQ(prompt.Asked()[0].text.rfind("Cannot open file\n" + dir / "folder" + "\n\n", 0), 0u);
    EXPECT_EQ(doc.GetSideLoad(0), SideLoad::Failed);
    EXPECT_FALSE(doc.GetSideLoadError(0).empty());
    // After the left fails, the right is never read, so it stays not editable and nothing is
    // compared.
    EXPECT_EQ(doc.GetSideLoad(1), SideLoad::NotRead);
    EXPECT_FALSE(doc.GetSideBuffer(1).IsEditable());
    EXPECT_EQ(doc.GetState().GetPhase(), PHASE_NOT_COMPARED);
}

TEST_F(TextCompareDocTest, AFileOfTwoGigabytesIsToldAndLeftUnloaded)
{
    CTextCompareSession session;
    session.objects[0].path = dir.WriteFile("left.txt", "a\n");
    session.objects[1].path = dir / "huge.txt";
    {
        // Creates the empty file that truncate then extends.
        std::ofstream huge(session.objects[1].path, std::ios::binary);
    }
    // Sparse: no disk space is used.
    ASSERT_EQ(truncate(session.objects[1].path.c_str(), 0x80000000LL), 0);
    ASSERT_EQ(doc.OpenComparison(session), 0);
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_EQ(prompt.Asked()[0].text.rfind("Cannot open file\n" + session.objects[1].path, 0), 0u);
    EXPECT_NE(prompt.Asked()[0].text.find("2 GB"), std::string::npos);
    EXPECT_EQ(doc.GetSideLoad(1), SideLoad::Failed);
    EXPECT_EQ(doc.GetSideLoad(0), SideLoad::Loaded);
    EXPECT_EQ(RealText(doc.GetSideBuffer(0)), "a\n");
    EXPECT_FALSE(doc.GetSideBuffer(1).IsEditable());
}

TEST_F(TextCompareDocTest, LineEndingOnlyDifferencesAreSimilar)
{
    // The texts differ only in CR LF against LF. They are reported as Similar with no difference
    // to step through, and each side's status names its own line ending.
    Open("a\r\nb\r\n", "a\nb\n");
    EXPECT_EQ(doc.GetState().GetResult(), RESULT_SIMILAR_ALT);
    EXPECT_EQ(doc.GetComparisonStatusText(), "Similar");
    EXPECT_EQ(doc.GetPositionStatusText(), "");
    EXPECT_EQ(doc.GetEolStatusText(0, 0), "CRLF");
    EXPECT_EQ(doc.GetEolStatusText(1, 0), "LF");
}

TEST_F(TextCompareDocTest, LineStatusNamesTheRealLineOfAFillerLine)
{
    Open("a\nb\nc\n", "a\nc\n");
    // Right: a, filler, c; the filler maps to real line 1 (c).
    ASSERT_TRUE(doc.GetSideBuffer(1).IsFillerLine(1));
    // On the filler, the status gives the real lines around it, 1 and 2 of the right's 3 (the
    // empty line after the final LF counts), and no column.
    EXPECT_EQ(doc.GetLineStatusText(1, 1, 0), "Ln: 1-2/3");
    EXPECT_EQ(doc.GetLineStatusText(0, 1, 0), "Ln: 2/4, Col: 1/2");
    Type(0, 0, "\tx", 4);
    // After "\tx" is typed before "a", character 1 sits after the tab, which reaches the stop at
    // 4, so it is column 5. The line's 6 columns plus its end give 7.
    EXPECT_EQ(doc.GetLineStatusText(0, 0, 1), "Ln: 1/4, Col: 5/7");
}

// A side saved unchanged is byte-identical to its file, in every encoding and mode.
bool SavesTheSameBytes(const CTempDir& dir, const std::string& bytes)
{
    // Uses its own prompt and a document without a frame. The side is marked modified, as an edit
    // would mark it, before it is saved, and the file's bytes are then compared with those written
    // in.
    CScriptedPrompt prompt;
    CTextCompareDoc doc;
    doc.SetPrompt(&prompt);
    CTextCompareSession session;
    session.objects[0].path = dir.WriteFile("case.txt", bytes);
    session.objects[1].path = dir.WriteFile("other.txt", "other\n");
    if (doc.OpenComparison(session) != 0)
        return false;
    doc.GetSideBuffer(0).SetModified(true);
    return doc.SaveSide(0) && CTempDir::ReadFile(session.objects[0].path) == bytes;
}

TEST_F(TextCompareDocTest, SavedSidesKeepTheirBytes)
{
    // The cases cover LF, CR LF and CR files, a file without a final newline, UTF-8 with a byte
    // order mark, and two-byte text with little- and big-endian byte order marks.
    const std::string cases[] = {
        "plain\nlf\n",
        "crlf\r\nlines\r\n",
        "cr\rlines\r",
        "no final newline",
        "\xEF\xBB\xBFutf8 bom \xC3\xA9\n",
        std::string("\xFF\xFEh\0i\0\n\0", 8),
        std::string("\xFE\xFF\0h\0i\0\n", 8),
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        EXPECT_TRUE(SavesTheSameBytes(dir, bytes));
    }
}

// A file with mixed line endings turns on the process-wide keeping of each line's own
// terminator, so it is saved in a child process.
TEST_F(TextCompareDocTest, AFileWithMixedLineEndingsKeepsThem)
{
    // EXPECT_EXIT runs the body in a child process, and the save's result becomes its exit code, 0
    // for success.
    EXPECT_EXIT(std::exit(SavesTheSameBytes(dir, "mixed\r\nends\nhere\r") ? 0 : 1),
                testing::ExitedWithCode(0), "");
}

TEST_F(TextCompareDocTest, SaveAsWritesTheChosenEncodingAndLineEndings)
{
    Open("a\nb\n", "a\nb\n");
    // The chosen name, two-byte little-endian encoding and CR LF endings give 14 bytes: 2 for the
    // byte order mark and 6 characters of 2 bytes each. The side then takes the new path.
    frame.saveAs = {dir / "out.txt", EncodingUcs2Le, 0, EolMode::Crlf};
    ASSERT_TRUE(doc.SaveSideAs(0));
    EXPECT_EQ(CTempDir::ReadFile(dir / "out.txt"), std::string("\xFF\xFE"
                                                               "a\0\r\0\n\0b\0\r\0\n\0",
                                                               14));
    EXPECT_EQ(Path(0), dir / "out.txt");
    // Reloaded, it shows what was shown.
    ASSERT_EQ(doc.Reload(), 0);
    // The reload reads back CR LF lines and the same encoding.
    EXPECT_EQ(RealText(doc.GetSideBuffer(0)), "a\r\nb\r\n");
    EXPECT_EQ(doc.GetSideBuffer(0).GetEncodingKind(), EncodingUcs2Le);
}

TEST_F(TextCompareDocTest, ASaveThatWouldLoseCharactersIsAskedAndRefusedFirst)
{
    Open("a\n", "\xD0\xB6\n"); // a Cyrillic letter, which code page 1252 lacks
    // Changing the right side's encoding alone counts as a modification.
    doc.SetSideEncoding(1, EncodingCodePage, 1252);
    ASSERT_TRUE(doc.IsSideModified(1));

    // Answering No to the warning, whose default is No, refuses the save before anything is
    // written. The file and the shown text keep the letter, and the side stays modified.
    prompt = CScriptedPrompt({PromptAnswer::No});
    EXPECT_FALSE(doc.SaveSide(1));
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_EQ(prompt.Asked()[0].defaultAnswer, PromptAnswer::No);
    EXPECT_NE(prompt.Asked()[0].text.find("cannot be saved as"), std::string::npos);
    EXPECT_EQ(CTempDir::ReadFile(Path(1)), "\xD0\xB6\n");
    EXPECT_TRUE(doc.IsSideModified(1));
    EXPECT_EQ(RealText(doc.GetSideBuffer(1)), "\xD0\xB6\n");

    // Answering Yes writes the letter as "?" and clears the modified state.
    prompt = CScriptedPrompt({PromptAnswer::Yes});
    EXPECT_TRUE(doc.SaveSide(1));
    EXPECT_EQ(CTempDir::ReadFile(Path(1)), "?\n");
    EXPECT_FALSE(doc.IsSideModified(1));
}

TEST_F(TextCompareDocTest, AFailedSaveKeepsTheSideModifiedAndTheFileIntact)
{
    Open("a\n", "b\n");
    Type(1, 0, "c");
    // The file's folder is replaced by a file: the temporary file cannot be made.
    const std::string blocked = dir / "blocked";
    dir.WriteFile("blocked", "x");
    frame.savePath = blocked + "/new.txt";
    // The save is pointed at frame.savePath, inside the file named blocked, so it fails. An error
    // prompt is shown, the side keeps its old path and stays modified, and the blocking file is
    // untouched.
    EXPECT_FALSE(doc.DoSaveSide(1, std::string(), true));
    EXPECT_TRUE(doc.IsSideModified(1));
    EXPECT_EQ(Path(1), dir / "right.txt");
    ASSERT_FALSE(prompt.Asked().empty());
    EXPECT_EQ(prompt.Asked().back().icon, PromptIcon::Error);
    EXPECT_EQ(CTempDir::ReadFile(blocked), "x");
}

TEST_F(TextCompareDocTest, AReadOnlySideAsksForAPath)
{
    Open("a\n", "b\n", OBJ_READ_ONLY);
    // The side itself is made writable, while the read-only flag is put back on the session
    // object.
    doc.SetSideReadOnly(0, false);
    doc.GetTextSession().objects[0].flags = OBJ_READ_ONLY; // read-only in the session only
    doc.GetSideBuffer(0).SetModified(true);
    frame.savePath = dir / "copy.txt";
    // Saving proposes the current left.txt, writes to the path the frame gives and moves the side
    // to that path.
    ASSERT_TRUE(doc.SaveSide(0));
    EXPECT_EQ(frame.proposedPaths, std::vector<std::string>{dir / "left.txt"});
    EXPECT_EQ(CTempDir::ReadFile(dir / "copy.txt"), "a\n");
    EXPECT_EQ(Path(0), dir / "copy.txt");
}

TEST_F(TextCompareDocTest, ReloadReadsAnOutsideChange)
{
    Open("a\n", "b\n");
    // Rewriting the right file to match the left and reloading makes the comparison identical.
    dir.WriteFile("right.txt", "a\n");
    ASSERT_EQ(doc.Reload(), 0);
    EXPECT_EQ(doc.GetState().GetResult(), RESULT_IDENTICAL);

    // The watch notification asks first; No keeps what is shown.
    struct CNullPoster : IMessagePoster {
        // The poster drops every message; the test calls OnFileChanged itself.
        void Post(uint32_t, MessagePayload) override {}
    } poster;
    doc.SetWatchTarget(&poster);
    doc.StartWatch(1);
    // Starting the watch gives the right side a nonzero id.
    ASSERT_NE(doc.GetWatchId(1), 0u);
    dir.WriteFile("right.txt", "changed\n");
    // The script answers No, then Yes. The first notification asks once and keeps the shown text,
    // and the second reloads.
    prompt = CScriptedPrompt({PromptAnswer::No, PromptAnswer::Yes});
    doc.OnFileChanged(doc.GetWatchId(1));
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_EQ(prompt.Asked()[0].text, Path(1) + " is changed, reload it?");
    EXPECT_EQ(RealText(doc.GetSideBuffer(1)), "a\n");
    doc.OnFileChanged(doc.GetWatchId(1));
    EXPECT_EQ(RealText(doc.GetSideBuffer(1)), "changed\n");

    // With an edit on screen, the reload first says it will be lost.
    Type(0, 0, "edit ");
    dir.WriteFile("right.txt", "again\n");
    // With the left edited, a notification asks twice: Yes to the reload, then No to the warning
    // that names the left's path and defaults to No. The reload is abandoned, and both sides stay
    // as shown.
    prompt = CScriptedPrompt({PromptAnswer::Yes, PromptAnswer::No});
    doc.OnFileChanged(doc.GetWatchId(1));
    ASSERT_EQ(prompt.Asked().size(), 2u);
    EXPECT_NE(prompt.Asked()[1].text.find(Path(0)), std::string::npos);
    EXPECT_EQ(prompt.Asked()[1].defaultAnswer, PromptAnswer::No);
    EXPECT_EQ(RealText(doc.GetSideBuffer(0)), "edit a\n");
    EXPECT_EQ(RealText(doc.GetSideBuffer(1)), "changed\n");
    doc.StopWatch(0);
    doc.StopWatch(1);
}

TEST_F(TextCompareDocTest, AutomaticRecomparisonWaitsASecondOnTheTestsClock)
{
    Open("a\n", "b\n");
    Type(1, 0, "a\n");
    EXPECT_TRUE(doc.OnEditEnded(1, 4)); // typing: the pane starts its timer
    // An Enter that indents the new line ends with the indentation, and waits as typing does.
    EXPECT_TRUE(doc.OnEditEnded(1, EditAction::AutoIndent));
    // Neither edit has been compared yet.
    EXPECT_FALSE(doc.IsUpToDate());
    // The timer firing only asks the frame for idle processing.
    doc.OnRecompareTimer(1);
    EXPECT_EQ(frame.idleRequests, 1);
    doc.OnIdle(); // less than a second since the last run
    EXPECT_FALSE(doc.IsUpToDate());

    // One second later on the fixture's clock, the next timer and idle compare again.
    now += 1s;
    doc.OnRecompareTimer(1);
    doc.OnIdle();
    EXPECT_TRUE(doc.IsUpToDate());

    // A block deletion recompares at once; a side read-only in the session does nothing.
    Type(1, 0, "z");
    // Action 0 gives false, with no timer to start, and the document is compared right away.
    EXPECT_FALSE(doc.OnEditEnded(1, 0));
    EXPECT_TRUE(doc.IsUpToDate());
    // With the left read-only, its edit ending gives false.
    doc.SetSideReadOnly(0, true);
    EXPECT_FALSE(doc.OnEditEnded(0, 4));

    // With automatic recomparison toggled off, an edit ending with action 0 compares nothing; the
    // second toggle turns it back on.
    doc.ToggleAutoRecompare();
    Type(1, 0, "y");
    EXPECT_FALSE(doc.OnEditEnded(1, 0));
    EXPECT_FALSE(doc.IsUpToDate());
    doc.ToggleAutoRecompare();
}

TEST_F(TextCompareDocTest, WhitespaceRuleCommandsFollowTheirBitRules)
{
    struct CASE {
        uint32_t before;
        int command;
        uint32_t after;
    };
    // Each row sets the session's rules, runs one command and checks the bits after it. For
    // example, 45200 on leading-space and case ignoring gives all-space and case ignoring,
    // replacing one whitespace bit while keeping the other rule.
    const CASE cases[] = {
        {0, 45200, TCR_IGNORE_ALL_SPACE},
        {TCR_IGNORE_ALL_SPACE, 45209, 0},
        {TCR_IGNORE_LEADING_SPACE | TCR_IGNORE_CASE, 45200, TCR_IGNORE_ALL_SPACE | TCR_IGNORE_CASE},
        {TCR_IGNORE_ALL_SPACE, 45201, TCR_IGNORE_SPACE_DIFFERENCES},
        {TCR_IGNORE_ALL_SPACE | TCR_IGNORE_TRAILING_SPACE, 45203,
         TCR_IGNORE_LEADING_SPACE | TCR_IGNORE_TRAILING_SPACE},
        {TCR_IGNORE_LEADING_SPACE | TCR_IGNORE_TAB_EXPANSION, 45203, TCR_IGNORE_TAB_EXPANSION},
        {TCR_IGNORE_SPACE_DIFFERENCES, 45202, TCR_IGNORE_TAB_EXPANSION},
        {0, 45205, TCR_IGNORE_CASE},
        {TCR_IGNORE_ALL_SPACE, 45206, TCR_IGNORE_ALL_SPACE | TCR_IGNORE_EOLS},
        {TCR_IGNORE_BLANK_LINES, 45207, 0},
        {0, 45208, TCR_IGNORE_COMMENTS},
    };
    Open("a b\n", "a  b\n");
    for (const CASE& row : cases) {
        SCOPED_TRACE(row.command);
        doc.GetTextSession().rules = row.before;
        doc.ToggleRule(row.command);
        EXPECT_EQ(doc.GetTextSession().rules, row.after);
    }
    // From no rules, command 45201's rule makes "a b" and "a  b" compare identical, and the
    // command shows checked.
    doc.GetTextSession().rules = 0;
    doc.ToggleRule(45201);
    EXPECT_EQ(doc.GetState().GetResult(), RESULT_IDENTICAL);
    EXPECT_TRUE(doc.IsRuleChecked(45201));
}

TEST_F(TextCompareDocTest, ALineFilterChangeRecomparesWithoutReadingTheFiles)
{
    Open("a\n# one\n", "a\n# two\n");
    EXPECT_EQ(doc.GetState().GetResult(), RESULT_DIFFERENT);
    // The left file changes on disk after opening.
    dir.WriteFile("left.txt", "something else\n");
    CTextCompareSession edited;
    edited.CopyFrom(doc.GetTextSession());
    edited.rules |= TCR_IGNORE_LINES_MATCHING_FILTER;
    edited.lineFilter = "^#";
    // Only the rules and the filter change, so the document compares the texts it holds again,
    // ignoring the lines that start with #. The changed file is not read.
    EXPECT_EQ(doc.ApplySettings(edited), SettingsEffect::Recompare);
    EXPECT_EQ(doc.GetState().GetResult(), RESULT_IDENTICAL);
    EXPECT_EQ(RealText(doc.GetSideBuffer(0)), "a\n# one\n");

    // A different left path calls for a reload, which reads the new file.
    edited.objects[0].path = dir.WriteFile("third.txt", "a\n# three\n");
    EXPECT_EQ(doc.ApplySettings(edited), SettingsEffect::Reload);
    EXPECT_EQ(RealText(doc.GetSideBuffer(0)), "a\n# three\n");

    // Names that differ only in letter case are other files here.
    edited.objects[0].path = dir.WriteFile("THIRD.txt", "a\n# upper\n");
    EXPECT_EQ(doc.ApplySettings(edited), SettingsEffect::Reload);
    EXPECT_EQ(RealText(doc.GetSideBuffer(0)), "a\n# upper\n");
}

TEST_F(TextCompareDocTest, SaveFilesChoicesDecideWhetherTheDocumentCloses)
{
    using Button = TEXT_SAVE_FILES_ANSWER::Button;
    struct CASE {
        Button button;
        bool saveRight;
        bool closes;
        bool rightSaved;
    };
    // Each row gives the button, whether the right is ticked for saving, whether SaveModified lets
    // the document close, and whether the right file got the edit.
    const CASE cases[] = {
        {Button::Cancel, true, false, false}, {Button::DiscardAll, true, true, false},
        {Button::SaveAll, false, true, true}, {Button::Ok, true, true, true},
        {Button::Ok, false, false, false},
    };
    for (const CASE& row : cases) {
        // The trace shows the button times ten plus the tick.
        SCOPED_TRACE(int(row.button) * 10 + row.saveRight);
        Open("a\n", "b\n");
        Type(1, 0, "x");
        frame.saveFiles.button = row.button;
        frame.saveFiles.save[1] = row.saveRight;
        EXPECT_EQ(doc.SaveModified(), row.closes);
        // Only the right, the edited side, is offered as modified.
        EXPECT_TRUE(frame.askedModified[1]);
        EXPECT_FALSE(frame.askedModified[0]);
        EXPECT_EQ(CTempDir::ReadFile(Path(1)) == "xb\n", row.rightSaved);
    }
    // With automatic saving on, the modified side is saved without the question being asked, and
    // the document may close.
    CAppSettings::Instance().m_autoSaveModified = true;
    Open("a\n", "b\n");
    Type(1, 0, "y");
    frame.askedSaveFiles = false;
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_FALSE(frame.askedSaveFiles);
    EXPECT_EQ(CTempDir::ReadFile(Path(1)), "yb\n");
}

TEST_F(TextCompareDocTest, AFailedSaveOnClosingKeepsTheDocumentOpen)
{
    using Button = TEXT_SAVE_FILES_ANSWER::Button;
    struct CASE {
        bool autoSave;
        Button button;
        bool saveRight;
        bool closes;
    };
    const CASE cases[] = {
        {false, Button::SaveAll, true, false},
        {false, Button::Ok, true, false},
        {false, Button::Ok, false, true}, // the right's edits discarded as asked
        {true, Button::Cancel, true, false},
    };
    for (const CASE& row : cases) {
        SCOPED_TRACE(int(row.button) * 10 + row.saveRight + 100 * row.autoSave);
        CAppSettings::Instance().m_autoSaveModified = row.autoSave;
        Open("a\n", "bbbbbbbbbbbbbbbb\n");
        Type(0, 0, "x");
        Type(1, 0, "y");
        frame.saveFiles.button = row.button;
        frame.saveFiles.save[0] = true;
        frame.saveFiles.save[1] = row.saveRight;
        // A fresh prompt, so the check below counts only this row's questions.
        prompt = CScriptedPrompt();
        {
            // The left's three bytes fit, the right's do not.
            CFileSizeLimit limit(8);
            // SaveModified returns whether the document may close. A save that was asked for and
            // failed keeps it open, and discarding the right as chosen lets it close.
            EXPECT_EQ(doc.SaveModified(), row.closes);
        }
        // In every row the left is saved, and the right file keeps its old bytes.
        EXPECT_EQ(CTempDir::ReadFile(Path(0)), "xa\n");
        EXPECT_FALSE(doc.IsSideModified(0));
        EXPECT_TRUE(doc.IsSideModified(1));
        EXPECT_EQ(CTempDir::ReadFile(Path(1)), "bbbbbbbbbbbbbbbb\n");
        // An error prompt appears only when the right's save was attempted.
        EXPECT_EQ(prompt.Asked().empty(), !row.saveRight);
    }
}

TEST_F(TextCompareDocTest, SourceHeaderSwitchOpensThePartnersThatExist)
{
    CTextCompareSession session;
    session.objects[0].path = dir.WriteFile("a.h", "int a;\n");
    session.objects[1].path = dir.WriteFile("b.h", "int b;\n");
    dir.WriteFile("a.inl", "inline\n");
    ASSERT_EQ(doc.OpenComparison(session), 0);
    // Only a.inl exists as a partner of a.h, and b.h has none. The frame is asked to open a.inl
    // against an empty right path.
    doc.GoToSourceHeader();
    ASSERT_EQ(frame.opened.size(), 1u);
    EXPECT_EQ(frame.opened[0].first, dir / "a.inl");
    EXPECT_EQ(frame.opened[0].second, "");

    // The menu text follows the extension; uppercase CPP gets the header text, and a .txt name
    // gets none.
    EXPECT_EQ(CTextCompareDoc::SourceHeaderMenuText("x.CPP"), "Go to &Header File Comparison\tF12");
    EXPECT_EQ(CTextCompareDoc::SourceHeaderMenuText("x.inl"), "Go to &Source File Comparison\tF12");
    EXPECT_EQ(CTextCompareDoc::SourceHeaderMenuText("x.txt"), "");

    Open("a\n", "b\n");
    doc.GoToSourceHeader();
    // Two .txt files have no partner, so an error prompt is shown.
    EXPECT_EQ(prompt.Asked().back().text, "Can not find source/header file(s)!");
}

TEST_F(TextCompareDocTest, ADroppedFileReplacesItsSideAndOtherComparisonsOpenThroughTheFrame)
{
    CTextCompareDoc empty;
    ASSERT_EQ(empty.OpenComparison(CTextCompareSession()), 0);
    // Dropping a folder or a missing file is refused. A real file fills the left and is compared
    // with the empty right.
    EXPECT_FALSE(empty.OpenSideFile(0, dir.Path()));
    EXPECT_FALSE(empty.OpenSideFile(0, dir / "missing.txt"));
    ASSERT_TRUE(empty.OpenSideFile(0, dir.WriteFile("dropped.txt", "d\n")));
    EXPECT_EQ(RealText(empty.GetSideBuffer(0)), "d\n");
    EXPECT_EQ(empty.GetState().GetResult(), RESULT_DIFFERENT);

    Open("a\n", "b\n");
    // The hex comparison opens the same two files through the frame, and the containing-folder
    // comparison opens the folder that holds them.
    doc.GoToHexComparison();
    doc.GoToContainingFolderComparison();
    ASSERT_EQ(frame.opened.size(), 2u);
    EXPECT_EQ(frame.opened[0].second, dir / "right.txt");
    EXPECT_EQ(frame.opened[1].first, dir.Path());
}

TEST_F(TextCompareDocTest, SwappingExchangesSidesSectionsAndEditOrder)
{
    Open("a\nb\n", "a\n");
    Type(0, 0, "x");
    // After the swap, the left's path, edited text, modified state and edit order all belong to
    // side 1. The single section is given from the new left, and undo reverts the edit on side 1.
    doc.Recompare(true);
    doc.SwapSides();
    EXPECT_EQ(Path(0), dir / "right.txt");
    EXPECT_EQ(RealText(doc.GetSideBuffer(1)), "xa\nb\n");
    EXPECT_TRUE(doc.IsSideModified(1));
    EXPECT_EQ(doc.GetEditOrder(), std::vector<int>{1});
    ASSERT_EQ(doc.GetSections().GetSectionCount(), 1);
    EXPECT_EQ(doc.GetSections().GetSection(0).firstLeft, 0);
    EXPECT_EQ(doc.Undo(), 1);
    EXPECT_EQ(RealText(doc.GetSideBuffer(1)), "a\nb\n");
}

// ---- Recomparisons run elsewhere

// The same edits compared on another thread and at once give the same sections, marks and
// filler lines; meanwhile the document shows the comparison before, as "Comparing".
TEST_F(TextCompareDocTest, ARecomparisonElsewhereReachesWhatOneAtOnceReaches)
{
    struct CASE {
        const char* name;
        const char* left;
        const char* right;
        int side;
        int line;
        const char* typed;
        uint32_t rules;
    };
    // The cases cover typing into a section, blank lines under their rule, typing away a
    // final-newline difference, and the whitespace and case rules.
    const CASE cases[] = {
        {"a line typed into a section", "a\nb\nc\nd\n", "a\nB\nc\nd\n", 1, 3, "x\n", 0},
        {"blank lines under their rule", "a\n\nb\n", "a\nb\nc", 1, 0, "\n\n",
         TCR_IGNORE_BLANK_LINES},
        {"a final newline typed away", "a\nb", "a\nb\n", 0, 1, "b\n", 0},
        {"whitespace and case", "A b\nc\n", "ab\nC\nd\n", 0, 0, "  ",
         TCR_IGNORE_ALL_SPACE | TCR_IGNORE_CASE},
        {"leading and trailing whitespace", "\tx \ny\n", "x\n y\nz\n", 1, 2, " z\t\n",
         TCR_IGNORE_LEADING_SPACE | TCR_IGNORE_TRAILING_SPACE},
    };
    for (const CASE& row : cases) {
        SCOPED_TRACE(row.name);
        // atOnce uses a frame that refuses runs, so it compares at once, and it opens the same
        // session as doc.
        CRecordingFrame atOnceFrame;
        CTextCompareDoc atOnce;
        atOnce.SetPrompt(&prompt);
        atOnce.SetFrame(&atOnceFrame);
        frame.runsElsewhere = true;
        frame.runs.clear();
        // With background lines set to 0 and runsElsewhere on, the recomparison is handed to the
        // frame.
        doc.SetBackgroundLines(0);
        Open(row.left, row.right);
        ASSERT_EQ(atOnce.OpenComparison(doc.GetTextSession()), 0);
        // Both documents get the same rules and the same typed text.
        for (CTextCompareDoc* each : {&doc, &atOnce}) {
            each->GetTextSession().rules = row.rules;
            int endLine = 0;
            int endChar = 0;
            ASSERT_TRUE(each->GetSideBuffer(row.side).InsertTextAt(nullptr, row.line, 0, row.typed,
                                                                   endLine, endChar, 4));
        }
        // The snapshot taken before the run lets the test check that the shown comparison stays
        // unchanged while the run is pending.
        const std::string before = DescribeComparison(doc);
        doc.Recompare(false);
        atOnce.Recompare(false);
        ASSERT_EQ(frame.runs.size(), 1u);
        EXPECT_TRUE(atOnceFrame.runs.empty());
        EXPECT_TRUE(doc.IsComparing());
        EXPECT_EQ(doc.GetComparisonStatusText(), "Comparing");
        EXPECT_EQ(DescribeComparison(doc), before);

        // Once the run has finished and is handed back, both documents must describe the same
        // result.
        RunOnAnotherThread(frame.runs[0]);
        doc.OnComparisonDone(frame.runs[0]);
        EXPECT_FALSE(doc.IsComparing());
        EXPECT_TRUE(doc.IsUpToDate());
        EXPECT_EQ(DescribeComparison(doc), DescribeComparison(atOnce));
        EXPECT_EQ(doc.GetComparisonStatusText(), atOnce.GetComparisonStatusText());
    }
}

// An edit while a run goes on drops the run, whose result is then never applied, and the pause
// after the edit brings the run that counts; so does a change no edit told of.
TEST_F(TextCompareDocTest, AnEditDuringARunDropsItAndTheLaterRunWins)
{
    Open("a\nb\n", "a\nb\n");
    frame.runsElsewhere = true;
    doc.SetBackgroundLines(0);
    Type(1, 1, "x");
    doc.Recompare(false);
    ASSERT_EQ(frame.runs.size(), 1u);
    const std::shared_ptr<CTextComparisonRun> stale = frame.runs[0];
    // The stale run has copied all its lines before the next edit.
    ASSERT_TRUE(stale->CopyLines(INT_MAX));

    Type(1, 0, "y");
    // The edit ending drops the pending run. The document stops comparing, asks the run to stop
    // and shows its last result, Identical.
    EXPECT_TRUE(doc.OnEditEnded(1, 4));
    EXPECT_FALSE(doc.IsComparing());
    EXPECT_TRUE(stale->IsStopRequested());
    EXPECT_EQ(doc.GetComparisonStatusText(), "Identical");
    stale->StopFlag() = false; // even a run that got to its end is not applied
    RunOnAnotherThread(stale);
    ASSERT_EQ(stale->GetStatus(), 0);
    doc.OnComparisonDone(stale);
    // OnComparisonDone ignores the dropped run: no sections appear, and the document is still not
    // up to date.
    EXPECT_EQ(doc.GetSections().GetSectionCount(), 0);
    EXPECT_FALSE(doc.IsUpToDate());

    // A second later, the timer and idle start the second run.
    now += 1s;
    doc.OnRecompareTimer(1);
    doc.OnIdle();
    ASSERT_EQ(frame.runs.size(), 2u);
    ASSERT_TRUE(frame.runs[1]->CopyLines(INT_MAX));
    // Line flags changed meanwhile without an edit being told: the text is compared again.
    doc.GetSideBuffer(0).ChangeLineFlag(0, LF_MARKED, true);
    RunOnAnotherThread(frame.runs[1]);
    doc.OnComparisonDone(frame.runs[1]);
    // Handing the second run back starts a third rather than applying it.
    ASSERT_EQ(frame.runs.size(), 3u);
    EXPECT_TRUE(doc.IsComparing());
    RunOnAnotherThread(frame.runs[2]);
    doc.OnComparisonDone(frame.runs[2]);
    EXPECT_TRUE(doc.IsUpToDate());
    ASSERT_EQ(doc.GetSections().GetSectionCount(), 1);
    EXPECT_EQ(doc.GetSections().GetSection(0).lastLeft, 1);
    EXPECT_EQ(doc.GetComparisonStatusText(), "1 differences");
}

// Stop leaves the comparison before; merges wait for the run, and Copy All compares once.
TEST_F(TextCompareDocTest, AStoppedRunKeepsTheComparisonBeforeAndMergesWaitForARun)
{
    Open("a\nb\nc\nd\ne\n", "a\nB\nc\nD\ne\n");
    frame.runsElsewhere = true;
    doc.SetBackgroundLines(0);
    // The two differing lines give two sections, and the run is handed to the frame.
    doc.Recompare(true);
    ASSERT_EQ(frame.runs.size(), 1u);
    // Stopping leaves the two differences shown, and the stopped run handed back changes nothing.
    doc.StopComparison();
    EXPECT_FALSE(doc.IsComparing());
    EXPECT_TRUE(frame.runs[0]->IsStopRequested());
    EXPECT_EQ(doc.GetComparisonStatusText(), "2 differences");
    RunOnAnotherThread(frame.runs[0]);
    doc.OnComparisonDone(frame.runs[0]);
    EXPECT_EQ(doc.GetSections().GetSectionCount(), 2);

    // CopyAll(0) copies the left text onto the right at once and hands a new run over.
    ASSERT_EQ(doc.GetSections().CopyAll(0), 0);
    ASSERT_EQ(frame.runs.size(), 2u);
    EXPECT_EQ(RealText(doc.GetSideBuffer(1)), "a\nb\nc\nd\ne\n");
    // The sections are those of the text before the copy until the run is back.
    EXPECT_EQ(doc.GetSections().CopySection(0, 1), -1);
    // Both merge commands return -1 and change nothing while the run is pending.
    EXPECT_EQ(doc.GetSections().DeleteBlock(0), -1);
    EXPECT_EQ(RealText(doc.GetSideBuffer(0)), "a\nb\nc\nd\ne\n");
    RunOnAnotherThread(frame.runs[1]);
    doc.OnComparisonDone(frame.runs[1]);
    EXPECT_EQ(doc.GetState().GetResult(), RESULT_IDENTICAL);
    // After the run is back, one undo takes back the whole Copy All on the right.
    EXPECT_EQ(doc.Undo(), 1);
    EXPECT_EQ(RealText(doc.GetSideBuffer(1)), "a\nB\nc\nD\ne\n");
}

// The run owns what it reads: the document may go before the run has even started.
TEST_F(TextCompareDocTest, ARunOutlivesItsDocument)
{
    // The document lives on the heap, so the test can destroy it while it still holds the run.
    auto owned = std::make_unique<CTextCompareDoc>();
    owned->SetPrompt(&prompt);
    owned->SetFrame(&frame);
    owned->SetBackgroundLines(0);
    frame.runsElsewhere = true;
    CTextCompareSession session;
    session.objects[0].path = dir.WriteFile("left.txt", "a\nb\nc\n");
    session.objects[1].path = dir.WriteFile("right.txt", "a\nB\nc\n");
    ASSERT_EQ(owned->OpenComparison(session), 0);
    owned->Recompare(true);
    ASSERT_EQ(frame.runs.size(), 1u);
    const std::shared_ptr<CTextComparisonRun> run = frame.runs[0];
    ASSERT_TRUE(run->CopyLines(INT_MAX));
    owned.reset();
    // Destroying the document asks the run to stop.
    EXPECT_TRUE(run->IsStopRequested());
    run->StopFlag() = false;
    RunOnAnotherThread(run);
    ASSERT_EQ(run->GetStatus(), 0);
    ASSERT_EQ(run->GetHunks().size(), 1u);
    EXPECT_EQ(run->GetHunks()[0].firstLeft, 1);
}

} // namespace
