// The three-way merge window: opened by the command line as version control opens it, its
// takes, undo and redo over them, saving and the exit status, and the question before
// saving or closing with conflicts left.
#include "UiFixture.h"
#include "ui/app/AppletStatusBar.h"
#include "ui/merge/MergeFrame.h"

#include <QProcess>

namespace {

// Two conflicts (lines 2 and 8), a change of LOCAL only (5), one of REMOTE only (11) and one
// both sides made alike (14).
std::string Lines(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\n";
    return text;
}
const std::string kBase =
    Lines({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"});
const std::string kLocal =
    Lines({"1", "2L", "3", "4", "5L", "6", "7", "8L", "9", "10", "11", "12", "13", "14X", "15"});
const std::string kRemote =
    Lines({"1", "2R", "3", "4", "5", "6", "7", "8R", "9", "10", "11R", "12", "13", "14X", "15"});

class MergeWindowTest : public UiTest {
protected:
    // Starts the program as version control does, on the triple above.
    CMergeFrame& StartMerge()
    {
        paths[0] = temp.WriteFile("local.txt", kLocal);
        paths[1] = temp.WriteFile("base.txt", kBase);
        paths[2] = temp.WriteFile("remote.txt", kRemote);
        output = temp.WriteFile("merged.txt", "what version control left\n");
        Start({"-merge", paths[0], paths[1], paths[2], "-output:" + output});
        for (CAppletFrame* frame : Window().Frames())
            if (auto* merge = qobject_cast<CMergeFrame*>(frame))
                return *merge;
        ADD_FAILURE() << "no merge window opened";
        throw std::runtime_error("no merge window");
    }
    static QString StatusOf(CMergeFrame& frame) { return frame.StatusBar()->MessageText(); }

    std::string paths[3];
    std::string output;
};

TEST_F(MergeWindowTest, TakesResolveTheConflictsAndASaveWithoutConflictsExitsZero)
{
    CMergeFrame& frame = StartMerge();
    EXPECT_EQ(TabTitles(), QStringList{"* Merge: merged.txt"});
    EXPECT_EQ(StatusOf(frame), "2 conflicts");
    ASSERT_EQ(frame.Doc().ChunkCount(), 11);
    // The window opens on the first conflict.
    EXPECT_EQ(frame.CurrentChunk(), 1);

    ASSERT_TRUE(frame.OnCommand(ID_MERGE_TAKE_LOCAL));
    EXPECT_EQ(StatusOf(frame), "1 conflict");
    ASSERT_TRUE(frame.OnCommand(ID_MERGE_NEXT_CONFLICT));
    ASSERT_TRUE(frame.OnCommand(ID_MERGE_TAKE_LOCAL_THEN_REMOTE));
    EXPECT_EQ(StatusOf(frame), "No conflicts left");
    EXPECT_FALSE(IsEnabled(ID_MERGE_NEXT_CONFLICT));

    // Save All saves the merge as well.
    ASSERT_TRUE(Window().Dispatch(ID_FILE_SAVE_ALL));
    EXPECT_TRUE(prompt.Asked().empty());
    EXPECT_EQ(TabTitles(), QStringList{"Merge: merged.txt"});
    EXPECT_EQ(CTempDir::ReadFile(output), Lines({"1", "2L", "3", "4", "5L", "6", "7", "8L", "8R",
                                                 "9", "10", "11R", "12", "13", "14X", "15"}));
    EXPECT_TRUE(Window().CloseFrame(&frame));
    EXPECT_EQ(app->ExitStatus(0), 0);
}

TEST_F(MergeWindowTest, ClosingWithAConflictLeftAsksAndCancelKeepsTheWindow)
{
    prompt = CScriptedPrompt({PromptAnswer::Cancel, PromptAnswer::No});
    CMergeFrame& frame = StartMerge();
    ASSERT_TRUE(frame.OnCommand(ID_MERGE_TAKE_REMOTE));
    EXPECT_FALSE(Window().CloseFrame(&frame));
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_EQ(prompt.Asked()[0].text, "1 conflict is not resolved. Save with conflict markers?");
    EXPECT_EQ(Window().Frames().size(), 1);

    // Not saved: the output keeps what it had and version control hears of no merge.
    EXPECT_TRUE(Window().CloseFrame(&frame));
    EXPECT_EQ(CTempDir::ReadFile(output), "what version control left\n");
    EXPECT_EQ(app->ExitStatus(0), 1);
}

TEST_F(MergeWindowTest, SavingWithConflictsLeftAsksAndWritesTheMarkers)
{
    prompt = CScriptedPrompt({PromptAnswer::No, PromptAnswer::Yes});
    CMergeFrame& frame = StartMerge();
    ASSERT_TRUE(frame.OnCommand(ID_FILE_SAVE));
    EXPECT_EQ(CTempDir::ReadFile(output), "what version control left\n");
    ASSERT_TRUE(frame.OnCommand(ID_FILE_SAVE));
    ASSERT_EQ(prompt.Asked().size(), 2u);
    EXPECT_EQ(prompt.Asked()[1].text, "2 conflicts are not resolved. Save with conflict markers?");

    // What was saved is what quorvane-cli merges in the layout without BASE.
    QProcess cli;
    // From the files' folder, so that it names them as the window does.
    cli.setWorkingDirectory(QString::fromStdString(temp.Path()));
    cli.start(QUORVANE_CLI_PATH, {"merge", "--style=merge", "local.txt", "base.txt", "remote.txt"});
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 1);
    EXPECT_EQ(CTempDir::ReadFile(output), cli.readAllStandardOutput().toStdString());
    EXPECT_TRUE(Window().CloseFrame(&frame));
    EXPECT_EQ(app->ExitStatus(0), 1);
}

// The chunks' lines in MERGED follow edits, undo and redo: a take after typing above the
// chunk, undone and redone, replaces the right lines each time.
TEST_F(MergeWindowTest, TakesFollowEditsUndoAndRedo)
{
    CMergeFrame& frame = StartMerge();
    CMergePane* merged = frame.Pane(kMergedPane);
    const std::string opened = AllText(*merged->Buffer());
    merged->SetCursor(TEXTPOS{0, 0});
    merged->InsertText("0\nzero\n");
    EXPECT_EQ(StatusOf(frame), "2 conflicts");

    frame.GoToChunk(5); // the second conflict
    ASSERT_TRUE(frame.OnCommand(ID_MERGE_TAKE_BASE));
    frame.GoToChunk(1);
    ASSERT_TRUE(frame.OnCommand(ID_MERGE_TAKE_REMOTE_THEN_LOCAL));
    const std::string taken = AllText(*merged->Buffer());
    EXPECT_EQ(taken, Lines({"0", "zero", "1", "2R", "2L", "3", "4", "5L", "6", "7", "8", "9", "10",
                            "11R", "12", "13", "14X", "15"}));
    EXPECT_EQ(StatusOf(frame), "No conflicts left");

    ASSERT_TRUE(frame.OnCommand(ID_EDIT_UNDO));
    ASSERT_TRUE(frame.OnCommand(ID_EDIT_UNDO));
    EXPECT_EQ(StatusOf(frame), "2 conflicts");
    ASSERT_TRUE(frame.OnCommand(ID_EDIT_UNDO));
    EXPECT_EQ(AllText(*merged->Buffer()), opened);
    ASSERT_TRUE(frame.OnCommand(ID_EDIT_REDO));
    ASSERT_TRUE(frame.OnCommand(ID_EDIT_REDO));
    ASSERT_TRUE(frame.OnCommand(ID_EDIT_REDO));
    EXPECT_EQ(AllText(*merged->Buffer()), taken);

    // After undoing the takes again each chunk is where it was: taking LOCAL everywhere
    // gives LOCAL's text.
    ASSERT_TRUE(frame.OnCommand(ID_EDIT_UNDO));
    ASSERT_TRUE(frame.OnCommand(ID_EDIT_UNDO));
    for (int chunk = 0; chunk < frame.Doc().ChunkCount(); ++chunk)
        if (frame.Doc().Chunks()[size_t(chunk)].kind != MergeChunkKind::Unchanged)
            frame.Take(chunk, MergeTake::Local);
    EXPECT_EQ(AllText(*merged->Buffer()), "0\nzero\n" + kLocal);
}

TEST_F(MergeWindowTest, KeysMoveBetweenConflictsTakeAndUndo)
{
    CMergeFrame& frame = StartMerge();
    CMergePane* merged = frame.Pane(kMergedPane);
    merged->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), merged);
    // Each key as the user presses it, the menus' states brought up to date before it.
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        Window().UpdateCommandStates();
        QTest::keyClick(merged, key, modifiers);
    };
    press(Qt::Key_PageDown, Qt::AltModifier);
    EXPECT_EQ(frame.CurrentChunk(), 5);
    press(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(frame.CurrentChunk(), 3) << "the previous change, LOCAL's";
    press(Qt::Key_PageDown, Qt::AltModifier);
    press(Qt::Key_3, Qt::AltModifier);
    EXPECT_EQ(StatusOf(frame), "1 conflict");
    EXPECT_EQ(merged->Buffer()->GetLineText(frame.Doc().ChunkBegin(5, kMergedPane)), "8R");
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(StatusOf(frame), "2 conflicts");
    frame.Doc().Merged().SetModified(false);
}

// REMOTE changed the line endings: taking it everywhere saves its bytes, not LOCAL's endings.
TEST_F(MergeWindowTest, TakenLinesKeepTheirLineEndingsWhenSaved)
{
    Start();
    const std::string remote = "1\r\n2 remote\r\n3\r\n";
    const std::vector<std::string> files = {temp.WriteFile("local.txt", "1\n2 local\n3\n"),
                                            temp.WriteFile("base.txt", "1\n2\n3\n"),
                                            temp.WriteFile("remote.txt", remote)};
    const std::string output = temp.WriteFile("merged.txt", "");
    CMergeFrame* frame = app->OpenMergeWindow(files, output);
    ASSERT_NE(frame, nullptr);
    for (int chunk = 0; chunk < frame->Doc().ChunkCount(); ++chunk)
        if (frame->Doc().Chunks()[size_t(chunk)].kind != MergeChunkKind::Unchanged)
            frame->Take(chunk, MergeTake::Remote);
    ASSERT_TRUE(frame->Save());
    EXPECT_EQ(CTempDir::ReadFile(output), remote);
}

// A heading underlined with "=======" in a side's lines is text, not a marker left.
TEST_F(MergeWindowTest, MarkerLikeLinesOfTheFilesDoNotCountAsConflicts)
{
    Start();
    const std::vector<std::string> files = {
        temp.WriteFile("local.rst", "Title\n=======\n\ntext\n"),
        temp.WriteFile("base.rst", "Title\n\ntext\n"),
        temp.WriteFile("remote.rst", "Title\n-------\n\ntext\n")};
    CMergeFrame* frame = app->OpenMergeWindow(files, temp / "merged.rst");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->ConflictText(), "1 conflict");
    frame->Take(frame->CurrentChunk(), MergeTake::LocalThenRemote);
    EXPECT_EQ(AllText(*frame->Pane(kMergedPane)->Buffer()), "Title\n=======\n-------\n\ntext\n");
    EXPECT_EQ(frame->ConflictText(), "No conflicts left");
    frame->Doc().Merged().SetModified(false);
}

TEST_F(MergeWindowTest, BaseShowsInPlaceOfLocalAndItsArrowsTakeBase)
{
    CMergeFrame& frame = StartMerge();
    frame.resize(900, 500);
    frame.show();
    Idle();
    EXPECT_FALSE(frame.Pane(MergeBase)->isVisible());
    ASSERT_TRUE(frame.OnCommand(ID_MERGE_SHOW_BASE));
    Idle();
    EXPECT_TRUE(frame.Pane(MergeBase)->isVisible());
    EXPECT_FALSE(frame.Pane(MergeLocal)->isVisible());

    CMergeArrowBar* bar = frame.ArrowBar(0);
    const QRect arrow = bar->ArrowRect(1);
    ASSERT_FALSE(arrow.isEmpty());
    QTest::mouseClick(bar, Qt::LeftButton, {}, arrow.center());
    EXPECT_EQ(StatusOf(frame), "1 conflict");
    const int begin = frame.Doc().ChunkBegin(1, kMergedPane);
    EXPECT_EQ(frame.Pane(kMergedPane)->Buffer()->GetLineText(begin), "2");
}

// The window's merge is the command line's, and taking one side in every chunk gives that
// side's text back, byte for byte, for files with CRLF, without a last newline, empty, and an
// empty BASE (both sides added the file); undoing every take gives the merge back.
TEST_F(MergeWindowTest, TakingOneSideEverywhereGivesItsTextForEveryShapeOfFile)
{
    const struct {
        const char* name;
        std::string local, base, remote;
    } cases[] = {
        {"CRLF", "1\r\nL\r\n3\r\n4\r\n", "1\r\n2\r\n3\r\n4\r\n", "1\r\nR\r\n3\r\nr\r\n"},
        {"a conflict at the end without newline", "1\n2\nL", "1\n2\n3", "1\n2\nR"},
        {"one side lacks the last newline", "1\n2", "1\n2\n", "0\n1\n2\n"},
        {"an empty BASE", "a\nb\n", "", "a\nc\n"},
        {"an empty LOCAL", "", "1\n2\n", "1\n2\n3\n"},
        {"alike deletions and an addition at the end", "1\n3\n4\n", "1\n2\n3\n4\n", "1\n3\n4\n5\n"},
        {"additions at the start", "L\n1\n", "1\n", "R\nS\n1\n"},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> files = {temp.WriteFile("local.txt", c.local),
                                                temp.WriteFile("base.txt", c.base),
                                                temp.WriteFile("remote.txt", c.remote)};
        CMergeFrame* frame = app->OpenMergeWindow(files, temp / "merged.txt");
        ASSERT_NE(frame, nullptr);
        const CSwiftTextEditBuffer& merged = *frame->Pane(kMergedPane)->Buffer();
        QProcess cli;
        cli.setWorkingDirectory(QString::fromStdString(temp.Path()));
        cli.start(QUORVANE_CLI_PATH,
                  {"merge", "--style=merge", "local.txt", "base.txt", "remote.txt"});
        ASSERT_TRUE(cli.waitForFinished(30000));
        const std::string opened = AllText(merged);
        EXPECT_EQ(opened, cli.readAllStandardOutput().toStdString());

        for (const auto& [take, expected] :
             {std::pair{MergeTake::Local, c.local}, std::pair{MergeTake::Remote, c.remote}}) {
            int takes = 0;
            for (int chunk = 0; chunk < frame->Doc().ChunkCount(); ++chunk) {
                if (frame->Doc().Chunks()[size_t(chunk)].kind != MergeChunkKind::Unchanged) {
                    frame->Take(chunk, take);
                    ++takes;
                }
            }
            EXPECT_EQ(AllText(merged), expected);
            for (int undo = 0; undo < takes; ++undo)
                EXPECT_TRUE(frame->OnCommand(ID_EDIT_UNDO));
            EXPECT_EQ(AllText(merged), opened);
        }
        frame->Doc().Merged().SetModified(false);
        Window().CloseFrame(frame);
    }
}

} // namespace
