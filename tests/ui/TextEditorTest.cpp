// The text editor window of its own: opened from the command line, typed in, saved, read
// again when its file changes; failed saves that keep the changes; the question on closing;
// Go to Source/Header; printing the one file.
#include "UiFixture.h"

#include "FileSizeLimit.h"
#include "store/settings/AppSettings.h"
#include "store/settings/SwiftTextEditSettings.h"
#include "syntax/SyntaxParserFactory.h"
#include "ui/adapters/QtConvert.h"
#include "ui/text/SaveFileDlg.h"
#include "ui/text/SwiftTextEditView.h"
#include "ui/text/TextEditFrame.h"
#include "ui/text/TextPanePrinter.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>

namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes, so newlines and embedded NULs come back unchanged. A file
// that cannot be opened yields an empty string, which the external editor test relies on while it
// polls for its marker.
std::string ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The language's place in the language menu, or -1.
int LanguageIndex(const std::string& name)
{
    // Walks the parser factory in index order and returns the first index whose definition name
    // matches exactly. The tests add this index to ID_SYNTAX_NONE to get the language's menu
    // command.
    const CSyntaxParserFactory& factory = CSyntaxParserFactory::Instance();
    for (int index = 0; index < factory.GetCount(); ++index)
        if (factory.GetByIndex(index)->Definition().name == name)
            return index;
    return -1;
}

} // namespace

// Fixture for a single editor window. Edit may be called many times: it starts the application
// only once, and each later call reuses the running one.
class TextEditorTest : public UiTest {
protected:
    // The editor of `path` as the command line opens it; null when none opened.
    CTextEditFrame* Edit(const std::string& path)
    {
        // Other tests call Start themselves, with or without a command line, before calling Edit.
        // This check keeps Edit from starting a second application over theirs.
        if (!app)
            Start();
        // The frame comes straight from OpenTextEditorWindow. The tests expect null for a binary
        // file or a folder, and the same frame again for a path that is already open.
        CTextEditFrame* frame = app->OpenTextEditorWindow(path);
        Window().resize(800, 500);
        Window().show();
        Idle();
        return frame;
    }

    void Type(CTextEditFrame& frame, TEXTPOS at, const QString& text)
    {
        // TEXTPOS is {line, column}, counted from zero. The caret is placed first because the key
        // clicks insert at the caret.
        frame.Pane()->SetCursor(at);
        QTest::keyClicks(frame.Pane(), text);
        Idle();
    }

    QString MenuText(CommandId id)
    {
        // The command states are refreshed before the action text is read. That text depends on
        // the active frame: "Go to Header File" for a.c and "Go to Source File" for a.h.
        Window().UpdateCommandStates();
        return Window().Action(id)->text();
    }

    // Runs the event loop until the prompt was asked something new, for at most 5 s.
    bool WaitForQuestion(size_t asked)
    {
        // The file watch asks its question asynchronously, so the event loop must run. `asked` is
        // the count before the wait, and the result is true only if at least one new question
        // arrived within 5000 ms.
        QElapsedTimer timer;
        timer.start();
        while (prompt.Asked().size() == asked && timer.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        return prompt.Asked().size() > asked;
    }
};

TEST_F(TextEditorTest, TheCommandLineOpensAFileThatIsTypedInSavedAndReadAgainWhenChanged)
{
    const std::string path = temp.WriteFile("notes.txt", "first\nsecond\n");
    Start({path});
    ASSERT_EQ(TabTitles(), QStringList{"notes.txt"});
    auto* frame = qobject_cast<CTextEditFrame*>(Window().ActiveFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(Window().ActiveKind(), CAppletFrame::KIND_TEXT_EDITOR);
    // The file was just opened and nothing has changed yet, so Save starts out disabled.
    EXPECT_FALSE(IsEnabled(ID_FILE_SAVE));
    EXPECT_EQ(frame->ToolTip(), PathToQString(path));

    Type(*frame, TEXTPOS{1, 0}, "the ");
    EXPECT_EQ(TabTitles(), QStringList{"* notes.txt"});
    EXPECT_TRUE(frame->PaneStatusText().startsWith("Ln 2, Col 5"))
        << ToUtf8(frame->PaneStatusText());
    ASSERT_TRUE(Window().Dispatch(ID_FILE_SAVE));
    EXPECT_EQ(ReadAll(path), "first\nthe second\n");
    EXPECT_EQ(TabTitles(), QStringList{"notes.txt"});
    // The streamed text is built only when the expectation fails, so Asked()[0] is read only when
    // the list is not empty.
    EXPECT_TRUE(prompt.Asked().empty()) << prompt.Asked()[0].text;

    // Another program changes the file: the window offers to read it again.
    prompt = CScriptedPrompt({PromptAnswer::Yes});
    // The temporary stream is flushed and closed at the end of the statement, so the whole new
    // text is on disk before the wait begins.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "changed elsewhere\n";
    // The prompt was replaced on the line before, so its count of questions starts again at 0.
    ASSERT_TRUE(WaitForQuestion(0));
    EXPECT_EQ(prompt.Asked()[0].text, path + " is changed, reload it?");
    Idle();
    EXPECT_EQ(frame->Doc().Buffer().GetLineText(0), "changed elsewhere");
    EXPECT_FALSE(frame->Doc().IsModified());

    // Reload over unsaved changes asks first; No keeps them.
    Type(*frame, TEXTPOS{0, 0}, "x");
    prompt = CScriptedPrompt({PromptAnswer::No});
    // The "x" typed just before left unsaved changes, so Reload asks first. The scripted No keeps
    // the buffer as typed.
    Window().Dispatch(ID_RELOAD);
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_TRUE(Contains(prompt.Asked()[0].text, "will be lost"));
    EXPECT_EQ(frame->Doc().Buffer().GetLineText(0), "xchanged elsewhere");

    // A file that became binary is not read over the text, which could then be saved over it.
    ASSERT_TRUE(Window().Dispatch(ID_FILE_SAVE));
    // The length 7 is given so the embedded NUL becomes part of the string. A plain literal would
    // stop at the NUL.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string("bin\0ary", 7);
    prompt = CScriptedPrompt({PromptAnswer::No});
    // The result is not checked; whatever the watch asks is answered No. The empty prompt set up
    // next then records only the Reload's question.
    WaitForQuestion(0); // the watch's question, declined
    prompt = CScriptedPrompt();
    Window().Dispatch(ID_RELOAD);
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_TRUE(Contains(prompt.Asked()[0].text, "binary")) << prompt.Asked()[0].text;
    EXPECT_EQ(frame->Doc().Buffer().GetLineText(0), "xchanged elsewhere");
    // The binary bytes on disk are still as written, so nothing was saved over the file.
    EXPECT_EQ(ReadAll(path), std::string("bin\0ary", 7));
}

TEST_F(TextEditorTest, EditingTheSameFileAgainActivatesItsWindowAndFoldersAndBinaryFilesOpenNone)
{
    const std::string text = temp.WriteFile("a.txt", "a\n");
    CTextEditFrame* first = Edit(text);
    ASSERT_NE(first, nullptr);
    // A second Edit of the same path returns the open frame rather than a new one, which the frame
    // count of 1 confirms.
    EXPECT_EQ(Edit(text), first);
    EXPECT_EQ(Window().Frames().size(), 1);

    const std::string binary = temp.WriteFile("data.bin", std::string("ab\0cd", 5));
    // The binary file opens no frame. The question names both the path and the reason, and the
    // file's bytes are left untouched.
    EXPECT_EQ(Edit(binary), nullptr);
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_TRUE(Contains(prompt.Asked()[0].text, binary));
    EXPECT_TRUE(Contains(prompt.Asked()[0].text, "binary"));
    EXPECT_EQ(ReadAll(binary), std::string("ab\0cd", 5));

    // temp.Path() is a folder. It opens no frame either and adds the second question.
    EXPECT_EQ(Edit(temp.Path()), nullptr);
    EXPECT_EQ(prompt.Asked().size(), 2u);
    EXPECT_EQ(Window().Frames().size(), 1);
}

TEST_F(TextEditorTest, SaveAllSavesEveryModifiedEditor)
{
    const std::string paths[] = {temp.WriteFile("one.txt", "1\n"), temp.WriteFile("two.txt", "2\n"),
                                 temp.WriteFile("three.txt", "3\n")};
    for (const std::string& path : paths)
        ASSERT_NE(Edit(path), nullptr);
    // Frames() is indexed in opening order, so only one.txt and three.txt are modified. Save All
    // must write those two and leave two.txt as it was.
    for (int index : {0, 2})
        Type(*qobject_cast<CTextEditFrame*>(Window().Frames()[index]), TEXTPOS{0, 0}, "+");
    ASSERT_TRUE(Window().Dispatch(ID_FILE_SAVE_ALL));
    EXPECT_EQ(ReadAll(paths[0]), "+1\n");
    EXPECT_EQ(ReadAll(paths[1]), "2\n");
    EXPECT_EQ(ReadAll(paths[2]), "+3\n");
    EXPECT_EQ(TabTitles(), (QStringList{"one.txt", "two.txt", "three.txt"}));
}

TEST_F(TextEditorTest, AFailedSaveNamesThePathAndKeepsTheChanges)
{
    struct Case {
        const char* name;
        // The true case writes a regular file named "blocker" and then saves to "blocker/new.txt",
        // so the parent folder of the path is a file.
        bool blockedFolder; // the file's folder is a file
        rlim_t sizeLimit;   // 0: none
        const char* reason;
    };
    // The first case expects "directory" in the message. In the second, the typed line alone is 41
    // bytes, which is over the 16-byte limit, so the message must contain "large".
    const Case cases[] = {
        {"a path through a file", true, 0, "directory"},
        {"past the file size limit", false, 16, "large"},
    };
    Start();
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        prompt = CScriptedPrompt();
        std::string path;
        if (row.blockedFolder) {
            temp.WriteFile("blocker", "x");
            path = temp / "blocker/new.txt";
        } else {
            path = temp.WriteFile("limited.txt", "old\n");
        }
        CTextEditFrame* frame = Edit(path);
        ASSERT_NE(frame, nullptr);
        Type(*frame, TEXTPOS{0, 0}, "a much longer line than the limit allows ");
        {
            // The limit object lives only inside these braces. It applies during the save alone
            // and is gone before the checks and before the next row.
            std::unique_ptr<CFileSizeLimit> limit;
            if (row.sizeLimit)
                limit = std::make_unique<CFileSizeLimit>(row.sizeLimit);
            Window().Dispatch(ID_FILE_SAVE);
        }
        ASSERT_EQ(prompt.Asked().size(), 1u);
        const std::string& message = prompt.Asked()[0].text;
        EXPECT_EQ(prompt.Asked()[0].icon, PromptIcon::Error);
        EXPECT_TRUE(Contains(message, "Cannot save file\n" + path)) << message;
        EXPECT_TRUE(Contains(message, row.reason)) << message;
        EXPECT_TRUE(frame->Doc().IsModified());
        EXPECT_TRUE(frame->Title().startsWith("* "));
        // Only the limited row had a file beforehand; its old content must survive the failed
        // save.
        if (!row.blockedFolder) {
            EXPECT_EQ(ReadAll(path), "old\n");
        }
        // The frame is still modified here and is closed with false. This is the same call the
        // tests make wherever the save question is not wanted.
        Window().CloseFrame(frame, false);
    }
}

TEST_F(TextEditorTest, ClosingAModifiedFileAsksAndOnlyASuccessfulSaveOrNoLetsItGo)
{
    struct Case {
        const char* name;
        PromptAnswer answer;
        bool failSave;
        bool closes;
        const char* fileAfter;
    };
    // The file changes only in the row where Yes leads to a successful save. Cancel, and Yes
    // followed by a failed save, both keep the window open.
    const Case cases[] = {
        {"cancel", PromptAnswer::Cancel, false, false, "text\n"},
        {"no", PromptAnswer::No, false, true, "text\n"},
        {"yes", PromptAnswer::Yes, false, true, "!text\n"},
        {"yes, but the save fails", PromptAnswer::Yes, true, false, "text\n"},
    };
    Start();
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Each row writes close.txt afresh, so every case starts from "text\n" with the same path.
        const std::string path = temp.WriteFile("close.txt", "text\n");
        CTextEditFrame* frame = Edit(path);
        ASSERT_NE(frame, nullptr);
        Type(*frame, TEXTPOS{0, 0}, "!");
        prompt = CScriptedPrompt({row.answer});
        bool closed;
        {
            std::unique_ptr<CFileSizeLimit> limit;
            if (row.failSave)
                limit = std::make_unique<CFileSizeLimit>(2);
            closed = Window().CloseFrame(frame);
        }
        // The check is at least one question, not exactly one, because a failed save adds its
        // error message after the save question.
        ASSERT_GE(prompt.Asked().size(), 1u);
        EXPECT_EQ(prompt.Asked()[0].text, "Save changes to " + path + "?");
        EXPECT_EQ(prompt.Asked()[0].buttons,
                  (std::vector{PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::Cancel}));
        EXPECT_EQ(closed, row.closes);
        EXPECT_EQ(Window().Frames().contains(frame), !row.closes);
        EXPECT_EQ(ReadAll(path), row.fileAfter);
        if (!row.closes)
            Window().CloseFrame(frame, false);
        Idle();
    }
}

TEST_F(TextEditorTest, GoToSourceHeaderOpensThePartnerOrSaysThereIsNone)
{
    const std::string source = temp.WriteFile("a.c", "#include \"a.h\"\nint a;\n");
    const std::string header = temp.WriteFile("a.h", "extern int a;\nint b;\n");
    const std::string lonely = temp.WriteFile("b.c", "int b;\n");
    const std::string plain = temp.WriteFile("x.txt", "text\n");

    CTextEditFrame* text = Edit(plain);
    ASSERT_NE(text, nullptr);
    // A .txt file has no source/header partner, so the command is disabled.
    EXPECT_FALSE(IsEnabled(ID_GO_TO_SOURCE_HEADER));

    CTextEditFrame* frame = Edit(source);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(IsEnabled(ID_GO_TO_SOURCE_HEADER));
    // The text after the tab is the shortcut shown in the menu.
    EXPECT_EQ(MenuText(ID_GO_TO_SOURCE_HEADER), "Go to Header File\tF12");
    // A modified file is saved before its partner opens.
    Type(*frame, TEXTPOS{1, 0}, "static ");
    ASSERT_TRUE(Window().Dispatch(ID_GO_TO_SOURCE_HEADER));
    Idle();
    EXPECT_EQ(ReadAll(source), "#include \"a.h\"\nstatic int a;\n");
    auto* partner = qobject_cast<CTextEditFrame*>(Window().ActiveFrame());
    ASSERT_NE(partner, nullptr);
    EXPECT_EQ(partner->Doc().GetPath(), header);
    EXPECT_EQ(MenuText(ID_GO_TO_SOURCE_HEADER), "Go to Source File\tF12");

    // Back to the source, which is open already: its window comes forward, caret at the start.
    partner->Pane()->SetCursor(TEXTPOS{1, 2});
    frame->Pane()->SetCursor(TEXTPOS{1, 3});
    Window().Dispatch(ID_GO_TO_SOURCE_HEADER);
    Idle();
    EXPECT_EQ(Window().ActiveFrame(), frame);
    EXPECT_EQ(frame->Pane()->GetCursor(), TEXTPOS{});
    // The open frames are x.txt, a.c and a.h; going back opened nothing new.
    EXPECT_EQ(Window().Frames().size(), 3);

    // No partner: b.c has no b.h, and a .cxx file has no other name to try than its own.
    const std::string other = temp.WriteFile("a.cxx", "int c;\n");
    for (const std::string& path : {lonely, other}) {
        SCOPED_TRACE(path);
        prompt = CScriptedPrompt();
        ASSERT_NE(Edit(path), nullptr);
        EXPECT_TRUE(IsEnabled(ID_GO_TO_SOURCE_HEADER));
        Window().Dispatch(ID_GO_TO_SOURCE_HEADER);
        ASSERT_EQ(prompt.Asked().size(), 1u);
        EXPECT_EQ(prompt.Asked()[0].text, "Can not find source/header file!");
        EXPECT_EQ(prompt.Asked()[0].icon, PromptIcon::None);
        // When there is no partner, the file's own window stays active. Opening the two files adds
        // two frames, for 5 in all.
        EXPECT_EQ(Window().ActiveFrame()->Title(),
                  QString::fromStdString(fs::path(path).filename()));
    }
    EXPECT_EQ(Window().Frames().size(), 5);
}

TEST_F(TextEditorTest, PrintsTheOneFileOnAsManyPagesAsItsLinesNeed)
{
    std::string lines;
    // Three hundred numbered lines are enough to need more than three A4 pages.
    for (int line = 0; line < 300; ++line)
        lines += "line " + std::to_string(line) + "\n";
    CTextEditFrame* frame = Edit(temp.WriteFile("long.txt", lines));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(MenuText(ID_PRINT_BOTH), "&Print...");

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(PathToQString(temp / "long.pdf"));
    const int pages = CTextPanePrinter(*frame->Pane()).PageCount(printer);
    EXPECT_GT(pages, 3);
    ASSERT_TRUE(frame->PrintTo(printer));
    const std::string pdf = ReadAll(temp / "long.pdf");
    // The regex counts page objects in the PDF. The [^s] excludes the "/Pages" tree node, which
    // would otherwise match as well.
    static const std::regex page("/Type\\s*/Page[^s]");
    EXPECT_EQ(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()),
        pages);

    // The preview shows the same pages.
    ASSERT_TRUE(Window().Dispatch(ID_PRINT_PREVIEW_BOTH));
    auto* preview = frame->findChild<QPrintPreviewDialog*>();
    ASSERT_NE(preview, nullptr);
    Idle();
    EXPECT_EQ(preview->findChild<QPrintPreviewWidget*>()->pageCount(),
              CTextPanePrinter(*frame->Pane()).PageCount(*preview->printer()));
    EXPECT_GT(preview->findChild<QPrintPreviewWidget*>()->pageCount(), 3);
    preview->close();
    Idle();
}

TEST_F(TextEditorTest, TheViewOptionsAndTheLanguageActOnThePaneAndTheSettings)
{
    CTextEditFrame* frame = Edit(temp.WriteFile("notes.txt", "a b\n"));
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(IsChecked(ID_SYNTAX_NONE));
    EXPECT_FALSE(IsEnabled(ID_HIGHLIGHT_SYNTAX));
    EXPECT_FALSE(IsEnabled(ID_GO_TO_SOURCE_HEADER));

    const int cpp = LanguageIndex("C/C++");
    ASSERT_GE(cpp, 0);
    // Language commands follow ID_SYNTAX_NONE in factory order. Choosing C/C++ enables syntax
    // highlighting and the partner command, which were disabled for the plain text.
    const auto language = static_cast<CommandId>(ID_SYNTAX_NONE + cpp);
    ASSERT_TRUE(Window().Dispatch(language));
    EXPECT_TRUE(IsChecked(language));
    EXPECT_TRUE(IsEnabled(ID_HIGHLIGHT_SYNTAX));
    EXPECT_TRUE(IsEnabled(ID_GO_TO_SOURCE_HEADER));

    // The test compares against the starting value, not a fixed one, because the whitespace
    // setting is shared by the whole process and may differ at the start.
    const bool whitespace = frame->Pane()->ViewMarkShown(ViewMark::Whitespace);
    ASSERT_TRUE(Window().Dispatch(ID_SHOW_WHITESPACE));
    EXPECT_NE(frame->Pane()->ViewMarkShown(ViewMark::Whitespace), whitespace);
    EXPECT_NE(CSwiftTextEditSettings::Instance().m_showWhitespace, whitespace);
    ASSERT_TRUE(Window().Dispatch(ID_SHOW_MARGIN));
    // With the margin hidden, line numbers have nowhere to show, so that command becomes disabled.
    EXPECT_FALSE(IsEnabled(ID_SHOW_LINE_NUMBERS));
    ASSERT_TRUE(Window().Dispatch(ID_WRAP_LINES));
    EXPECT_TRUE(frame->Pane()->WrapLines());
    EXPECT_TRUE(IsChecked(ID_WRAP_LINES));

    // The settings and the language's wrapping last for the process: back as they were.
    for (CommandId id : {ID_WRAP_LINES, ID_SHOW_MARGIN, ID_SHOW_WHITESPACE})
        Window().Dispatch(id);
    EXPECT_FALSE(frame->Pane()->WrapLines());
    EXPECT_EQ(CSwiftTextEditSettings::Instance().m_showWhitespace, whitespace);
}

TEST_F(TextEditorTest, ALanguageChosenByHandOutlastsReadingTheFileAgain)
{
    const int cpp = LanguageIndex("C/C++");
    ASSERT_GE(cpp, 0);
    struct ROW {
        const char* name;
        int chosen; // index of the language menu; 0 is "&None"
    };
    // Each row picks a language other than the one the file would get on its own. notes.txt is set
    // to C/C++, and code.c to None (index 0), which is why the command starts out unchecked.
    for (const ROW row : {ROW{"notes.txt", cpp}, ROW{"code.c", 0}}) {
        SCOPED_TRACE(row.name);
        const std::string path = temp.WriteFile(row.name, "int a;\n");
        CTextEditFrame* frame = Edit(path);
        ASSERT_NE(frame, nullptr);
        const auto language = static_cast<CommandId>(ID_SYNTAX_NONE + row.chosen);
        EXPECT_FALSE(IsChecked(language));
        ASSERT_TRUE(Window().Dispatch(language));
        EXPECT_TRUE(IsChecked(language));

        prompt = CScriptedPrompt();
        // The file is unmodified, so Reload is expected to need no answer. The empty prompt is set
        // up to be ready for the watch's question later.
        ASSERT_TRUE(Window().Dispatch(ID_RELOAD));
        EXPECT_TRUE(IsChecked(language));
        // Changed by another program and read again on the watch's question.
        prompt = CScriptedPrompt({PromptAnswer::Yes});
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "int b;\n";
        ASSERT_TRUE(WaitForQuestion(0));
        Idle();
        EXPECT_EQ(frame->Doc().Buffer().GetLineText(0), "int b;");
        EXPECT_TRUE(IsChecked(language));
    }
}

TEST(SaveFileDialog, PreselectsTheFilesLanguageAndStaysNarrowBesideTheLongListOfAllTypes)
{
    // This test uses no fixture. The dialog gets its own scripted desktop and prompt, so no
    // application window is needed.
    CScriptedDesktop desktop;
    CScriptedPrompt prompt;
    TEXT_SAVE_AS_CHOICE choice;
    choice.path = "/tmp/a.c";
    choice.encodingKind = EncodingUtf8;
    choice.eolMode = EolMode::Lf;
    CSaveFileDlg dialog("Save As", choice, "C/C++", desktop, &prompt);
    // The type box is preselected from the language name passed in, so its text starts with that
    // language's entry.
    EXPECT_TRUE(dialog.TypeBox()->currentText().startsWith("C/C++ Files ("))
        << ToUtf8(dialog.TypeBox()->currentText());
    // The width hint stays under 800 even though the all-types entry is long.
    EXPECT_LT(dialog.sizeHint().width(), 800);
}

TEST_F(TextEditorTest, FindNextSearchesTheTextOfTheEditorsFindBox)
{
    CTextEditFrame* frame = Edit(temp.WriteFile("find.txt", "first\nsecond\n"));
    ASSERT_NE(frame, nullptr);
    QLineEdit* box = Window().ControlBarOf(CAppletFrame::KIND_TEXT_EDITOR).findText;
    ASSERT_NE(box, nullptr);
    box->setText("cond");
    ASSERT_TRUE(Window().Dispatch(ID_FIND_NEXT));
    EXPECT_EQ(frame->Pane()->Selection(), std::make_pair(TEXTPOS{1, 2}, TEXTPOS{1, 6}));

    box->setText("absent");
    Window().Dispatch(ID_FIND_NEXT);
    ASSERT_EQ(prompt.Asked().size(), 1u);
    // When no match is found, the selection is not checked. Only the single information question
    // is.
    EXPECT_EQ(prompt.Asked()[0].text, "Cannot find string \"absent\"");
    EXPECT_EQ(MenuText(ID_TEXT_GO_TO), "&Go to Line...");
}

TEST_F(TextEditorTest, TheExternalTextEditorSettingOpensTheFileInThatProgramInstead)
{
    const std::string path = temp.WriteFile("notes.txt", "text\n");
    const std::string marker = temp / "edited";
    const std::string script =
        temp.WriteFile("editor.sh", "#!/bin/sh\nprintf '%s' \"$1\" > '" + marker + "'\n");
    // The script gets owner read, write and execute permission, so it can run as the editor.
    fs::permissions(script, fs::perms::owner_all);
    Start();
    // The setting is changed after Start, on the process-wide instance. Opening the file then
    // starts the script instead of a frame.
    CAppSettings::Instance().m_externalTextEditor = script;
    app->OpenTextEditor(path);
    EXPECT_TRUE(Window().Frames().isEmpty());
    QElapsedTimer timer;
    timer.start();
    // The script runs as its own process, so the test polls the marker every 20 ms for up to 5 s.
    // The script writes its first argument there, which must be the file path.
    while (ReadAll(marker).empty() && timer.elapsed() < 5000)
        QTest::qWait(20);
    EXPECT_EQ(ReadAll(marker), path);

    CAppSettings::Instance().m_externalTextEditor = temp / "missing-editor";
    app->OpenTextEditor(path);
    // A missing program opens no frame and produces one question that names the program's path.
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_TRUE(Contains(prompt.Asked()[0].text, "missing-editor")) << prompt.Asked()[0].text;
    EXPECT_TRUE(Window().Frames().isEmpty());
    // The setting is cleared so later tests in the process open files in the built-in editor
    // again.
    CAppSettings::Instance().m_externalTextEditor.clear();
}
