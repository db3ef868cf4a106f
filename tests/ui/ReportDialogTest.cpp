// The report dialogs of the folder and the text window and the HTML export of a text pane:
// the saved page is the command line's report of the same files, an unwritable file is told,
// and previews go to the desktop's browser.
#include "UiFixture.h"

#include "HtmlPage.h"
#include "store/session/FolderCompareSession.h"
#include "store/session/TextCompareSession.h"
#include "ui/adapters/QtConvert.h"
#include "ui/app/CompareFrame.h"
#include "ui/dialogs/ReportProgressDialog.h"
#include "ui/folder/FolderCompareModel.h"
#include "ui/folder/FolderCompareReportDlg.h"
#include "ui/folder/FolderCompareView.h"
#include "ui/folder/FolderTreeView.h"
#include "ui/text/TextCompareReportDlg.h"
#include "ui/text/TextCompareView.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QMimeData>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <regex>

namespace {

namespace fs = std::filesystem;

// This reads the whole file as bytes. A file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Parent folders are made first, so paths such as sub/nested.txt can be written.
void WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The page without the times it was made at.
std::string WithoutTimes(const std::string& page)
{
    // The pattern matches a date and time written as four digits, two, two, then hh:mm:ss. Every
    // match becomes "TIME", so two pages made seconds apart compare equal.
    static const std::regex time("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d");
    return std::regex_replace(page, time, "TIME");
}

// The page quorvane-cli writes for the two paths.
std::string CommandLineReport(const fs::path& left, const fs::path& right, const fs::path& out)
{
    // This runs the command-line tool as "report left right -o out", waits up to 60 seconds and
    // returns the page it wrote. If the tool did not write it, the result is empty, which callers
    // check before comparing.
    QProcess cli;
    cli.start(QUORVANE_CLI_PATH,
              {"report", PathToQString(left), PathToQString(right), "-o", PathToQString(out)});
    cli.waitForFinished(60000);
    return ReadFile(out);
}

} // namespace

// The fixture holds a folder pair and a text pair in the temporary folder, and keeps the folder
// view for WaitForRun.
class ReportDialogTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Both sides get an equal file and an equal nested file. diff.txt differs in content and
        // size. "a<b&c.txt" exists only on the left and needs HTML escaping, and only-right.txt
        // exists only on the right.
        for (const char* side : {"left", "right"}) {
            WriteFile(Dir() / side / "same.txt", "same\n");
            WriteFile(Dir() / side / "sub" / "nested.txt", "nested\n");
        }
        WriteFile(Dir() / "left" / "diff.txt", "one\n");
        WriteFile(Dir() / "right" / "diff.txt", "two, longer\n");
        WriteFile(Dir() / "left" / "a<b&c.txt", "left only\n");
        WriteFile(Dir() / "right" / "only-right.txt", "right\n");
    }

    // Opens the folder window, runs its report command and answers the dialog it opens.
    CFolderCompareReportDlg* OpenFolderReport()
    {
        Start();
        CFolderCompareSession session;
        session.objects[0].path = Dir() / "left";
        session.objects[1].path = Dir() / "right";
        CCompareFrame* frame = app->OpenSessionWindow(session);
        m_folderView = frame ? qobject_cast<CFolderCompareView*>(frame->View()) : nullptr;
        EXPECT_NE(m_folderView, nullptr);
        if (!m_folderView)
            return nullptr;
        // The report is asked for only after the comparison has finished, so it covers every item.
        WaitForRun();
        EXPECT_TRUE(m_folderView->OnCommand(ID_COMPARISON_REPORT));
        // The report command may start a run of its own before the dialog can be found among the
        // view's children.
        WaitForRun();
        return m_folderView->findChild<CFolderCompareReportDlg*>();
    }

    // This pumps events until the folder view stops running, or 60 seconds pass, so results from
    // the run reach the view. It dereferences m_folderView, so OpenFolderReport must have set it.
    void WaitForRun()
    {
        QDeadlineTimer deadline(60000);
        while (m_folderView->IsRunning() && !deadline.hasExpired()) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(1);
        }
        Idle();
    }

    CTextCompareView* OpenTexts()
    {
        Start();
        // The comment "a < b" in a.c checks escaping. b.c differs in its return value and has an
        // extra last line.
        WriteFile(Dir() / "a.c", "int main()\n{\n    return 0; // a < b\n}\n");
        WriteFile(Dir() / "b.c", "int main()\n{\n    return 1;\n}\nextra\n");
        CTextCompareSession session;
        session.objects[0].path = Dir() / "a.c";
        session.objects[1].path = Dir() / "b.c";
        CCompareFrame* frame = app->OpenSessionWindow(session);
        auto* view = frame ? qobject_cast<CTextCompareView*>(frame->View()) : nullptr;
        EXPECT_NE(view, nullptr);
        Idle();
        return view;
    }

    fs::path Dir() const { return fs::path(temp.Path()); }

    // This gives the text of the latest prompt, or an empty string when nothing was asked.
    std::string LastMessage() const
    {
        return prompt.Asked().empty() ? std::string() : prompt.Asked().back().text;
    }

    // This stays null until OpenFolderReport finds the view.
    CFolderCompareView* m_folderView = nullptr;
};

TEST_F(ReportDialogTest, FolderReportOfAllItemsIsTheCommandLineReport)
{
    CFolderCompareReportDlg* dialog = OpenFolderReport();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // Unchecking the box makes the report include items the tree does not show, such as nested.txt
    // inside the collapsed sub folder.
    dialog->findChild<QCheckBox*>()->setChecked(false); // "Just visible items"
    desktop.saveFile = PathToQString(Dir() / "saved.html");
    dialog->Save();
    // proposedSaveNames records the name the save dialog offered, which is built from the two
    // folder names.
    ASSERT_EQ(desktop.proposedSaveNames.size(), 1);
    EXPECT_EQ(desktop.proposedSaveNames[0], "left-right.html");

    const std::string saved = ReadFile(Dir() / "saved.html");
    EXPECT_TRUE(ParsesCleanly(CHtmlPage(saved)));
    const std::string expected =
        CommandLineReport(Dir() / "left", Dir() / "right", Dir() / "cli.html");
    ASSERT_FALSE(expected.empty());
    // The saved page must match the command-line page once the time stamps are taken out.
    EXPECT_EQ(WithoutTimes(saved), WithoutTimes(expected));
    EXPECT_NE(saved.find("a&lt;b&amp;c.txt"), std::string::npos);
    EXPECT_NE(saved.find("nested.txt"), std::string::npos);
    EXPECT_TRUE(prompt.Asked().empty());
}

TEST_F(ReportDialogTest, JustVisibleReportHasTheRowsTheViewShows)
{
    CFolderCompareReportDlg* dialog = OpenFolderReport();
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QCheckBox*>()->setChecked(true);
    desktop.saveFile = PathToQString(Dir() / "collapsed.html");
    dialog->Save();
    const std::string collapsed = ReadFile(Dir() / "collapsed.html");
    // The collapsed folder is shown as "+ sub", and its contents are left out.
    EXPECT_NE(collapsed.find(">+ sub<"), std::string::npos);
    EXPECT_EQ(collapsed.find("nested.txt"), std::string::npos);
    dialog->close();
    Idle();

    // The rows are those shown when the dialog opens.
    const CFolderCompareModel& model = *m_folderView->Model();
    // This expands the "sub" row in the left tree, then opens the report again, because a dialog
    // takes the rows shown when it opens.
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.ItemAt(model.index(row, 0))->GetName() == "sub")
            m_folderView->Tree(0)->expand(model.index(row, 0));
    Idle();
    ASSERT_TRUE(m_folderView->OnCommand(ID_COMPARISON_REPORT));
    WaitForRun();
    dialog = m_folderView->findChild<CFolderCompareReportDlg*>();
    ASSERT_NE(dialog, nullptr);
    desktop.saveFile = PathToQString(Dir() / "expanded.html");
    dialog->Save();
    const std::string expanded = ReadFile(Dir() / "expanded.html");
    EXPECT_NE(expanded.find(">- sub<"), std::string::npos);
    // The nested row is indented by four non-breaking spaces under the expanded "- sub".
    EXPECT_NE(expanded.find("&nbsp;&nbsp;&nbsp;&nbsp;nested.txt"), std::string::npos);
    EXPECT_TRUE(ParsesCleanly(CHtmlPage(expanded)));
}

TEST_F(ReportDialogTest, SavingIntoAMissingFolderSaysTheFileCannotBeCreated)
{
    CFolderCompareReportDlg* dialog = OpenFolderReport();
    ASSERT_NE(dialog, nullptr);
    const fs::path path = Dir() / "missing" / "report.html";
    desktop.saveFile = PathToQString(path);
    dialog->Save();
    EXPECT_FALSE(fs::exists(path));
    ASSERT_EQ(prompt.Asked().size(), 1u);
    // rfind with position 0 tests that the message starts with the quoted path and a blank line.
    // The system's error text follows after that.
    EXPECT_EQ(LastMessage().rfind("Cannot create file \"" + path.string() + "\".\n\n", 0), 0u)
        << LastMessage();
    EXPECT_NE(LastMessage().find("No such file or directory"), std::string::npos);
    EXPECT_EQ(prompt.Asked().back().icon, PromptIcon::Error);
}

TEST_F(ReportDialogTest, PreviewOpensOnePrivateFileAndCopyPutsThePageOnTheClipboard)
{
    CFolderCompareReportDlg* dialog = OpenFolderReport();
    ASSERT_NE(dialog, nullptr);
    // Two previews must open the same URL, so a single preview file is reused.
    dialog->Preview();
    dialog->Preview();
    ASSERT_EQ(desktop.openedUrls.size(), 2);
    EXPECT_EQ(desktop.openedUrls[0], desktop.openedUrls[1]);
    const fs::path preview = QStringToPath(desktop.openedUrls[0].toLocalFile());
    EXPECT_EQ(preview.extension(), ".html");
    // The preview's folder must give read, write and search rights to the owner only, and none to
    // group or others.
    EXPECT_EQ(fs::status(preview.parent_path()).permissions() & fs::perms::all,
              fs::perms::owner_all);
    EXPECT_TRUE(ParsesCleanly(CHtmlPage(ReadFile(preview))));

    // With no URL handler present, the preview path is told in a message instead of being opened.
    desktop.urlHandlerPresent = false;
    dialog->Preview();
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_NE(LastMessage().find(preview.string()), std::string::npos);

    dialog->Copy();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->hasHtml());
    // The copied page is built anew, so it is compared with its time stamps taken out.
    EXPECT_EQ(WithoutTimes(ToUtf8(copied->text())), WithoutTimes(ReadFile(preview)))
        << "the page is made anew, so a second may have passed";
}

TEST_F(ReportDialogTest, TextReportIsTheCommandLineReportAndAMissingFolderIsTold)
{
    CTextCompareView* view = OpenTexts();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->OnCommand(ID_COMPARISON_REPORT));
    auto* dialog = view->findChild<CTextCompareReportDlg*>();
    ASSERT_NE(dialog, nullptr);
    desktop.saveFile = PathToQString(Dir() / "text.html");
    dialog->Save();
    ASSERT_EQ(desktop.proposedSaveNames.size(), 1);
    // The offered name joins the two file names.
    EXPECT_EQ(desktop.proposedSaveNames[0], "a.c-b.c.html");
    const std::string saved = ReadFile(Dir() / "text.html");
    EXPECT_TRUE(ParsesCleanly(CHtmlPage(saved)));
    const std::string expected =
        CommandLineReport(Dir() / "a.c", Dir() / "b.c", Dir() / "cli.html");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(WithoutTimes(saved), WithoutTimes(expected));
    EXPECT_NE(saved.find("extra"), std::string::npos);

    const fs::path missing = Dir() / "missing" / "text.html";
    desktop.saveFile = PathToQString(missing);
    dialog->Save();
    EXPECT_FALSE(fs::exists(missing));
    // The message must start with the quoted path of the file that could not be made.
    EXPECT_EQ(LastMessage().rfind("Cannot create file \"" + missing.string() + "\".", 0), 0u);
}

TEST_F(ReportDialogTest, PaneExportWritesTheSideAsAColouredPageOrPreviewsIt)
{
    CTextCompareView* view = OpenTexts();
    ASSERT_NE(view, nullptr);
    // With side 1 active, b.c is exported and its name becomes the page title.
    view->SetActiveSide(1);
    desktop.saveFile = PathToQString(Dir() / "b.html");
    ASSERT_TRUE(view->OnCommand(ID_EXPORT_HTML));
    ASSERT_EQ(desktop.proposedSaveNames.size(), 1);
    EXPECT_EQ(desktop.proposedSaveNames[0], "b.c.html");
    const std::string page = ReadFile(Dir() / "b.html");
    EXPECT_TRUE(ParsesCleanly(CHtmlPage(page)));
    EXPECT_NE(page.find("<title>b.c</title>"), std::string::npos);
    EXPECT_NE(page.find("extra"), std::string::npos);
    // Keywords are wrapped in a span of class "tk".
    EXPECT_NE(page.find("<span class=\"tk\">return</span>"), std::string::npos);

    view->SetActiveSide(0);
    ASSERT_TRUE(view->OnCommand(ID_EXPORT_PREVIEW));
    ASSERT_EQ(desktop.openedUrls.size(), 1);
    const std::string preview = ReadFile(QStringToPath(desktop.openedUrls[0].toLocalFile()));
    // The preview of side 0 escapes the "<" in a.c's comment.
    EXPECT_NE(preview.find("// a &lt; b"), std::string::npos);

    desktop.saveFile = PathToQString(Dir() / "missing" / "a.html");
    ASSERT_TRUE(view->OnCommand(ID_EXPORT_HTML));
    // A missing folder is told for the pane export too.
    EXPECT_EQ(LastMessage().rfind("Cannot create file \"", 0), 0u);
}

TEST_F(ReportDialogTest, CancelStopsTheWorkWhileTheWindowKeepsRunning)
{
    CReportProgressDialog progress;
    int ticks = 0;
    QTimer ticker;
    // The ticker's count rising while Run is in progress shows that the event loop keeps running.
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(5);
    // Cancel once the window has shown that it still runs its timers.
    QTimer canceller;
    // Cancel is sent only after three ticks, once the window has shown that its timers run.
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        if (ticks >= 3)
            progress.reject();
    });
    canceller.start(10);
    // The task waits until a stop is asked for and answers TASK_STOPPED. The 30-second deadline
    // guards against a Cancel that never arrives.
    const int status = progress.Run([](const CProgress& sink) {
        sink.SetRange(100);
        QDeadlineTimer deadline(30000);
        while (!sink.StopRequested() && !deadline.hasExpired())
            QThread::msleep(1);
        return sink.StopRequested() ? TASK_STOPPED : 0;
    });
    EXPECT_EQ(status, TASK_STOPPED);
    // At least three ticks must have happened, proving timers ran during Run.
    EXPECT_GE(ticks, 3);
    EXPECT_FALSE(progress.isVisible());
}
