// Where the comparison sheets open from: the new-comparison wizard (Ctrl+N), the folder
// window's Ctrl variants and "Compare to...", and "Comparison Settings..." of an open
// comparison, with what each opens or changes.
#include "ScopedEnv.h"
#include "UiFixture.h"
#include "WidgetLookup.h"
#include "store/session/FolderCompareSession.h"
#include "store/session/HexCompareSession.h"
#include "store/session/SessionFlags.h"
#include "store/settings/FolderCompareSettings.h"
#include "ui/adapters/QtConvert.h"
#include "ui/app/CompareFrame.h"
#include "ui/commands/CommandTable.h"
#include "ui/folder/FolderCompareModel.h"
#include "ui/folder/FolderCompareView.h"
#include "ui/folder/FolderTreeView.h"
#include "ui/hex/HexCompareObjectView.h"
#include "ui/hex/HexCompareView.h"
#include "ui/text/TextCompareView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWizard>

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Each test starts with default folder-compare settings and a temp tree: left/sub/a.txt and
// right/sub/a.txt with different contents, plus an empty home/x. HOME points at <temp>/home, so a
// typed `~/x` is expected to become Path("home/x").
class ComparisonEntryPointsTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // The settings singleton is reset to a default-constructed value, so filters or methods
        // set by an earlier test can't reach this one.
        CFolderCompareSettings::Instance() = CFolderCompareSettings();
        // home/x must exist because the folder wizard checks typed folders, and `~/x` is expected
        // to expand to it through the HOME override.
        for (const char* folder : {"left/sub", "right/sub", "home/x"})
            fs::create_directories(fs::path(temp.Path()) / folder);
        std::ofstream(fs::path(temp.Path()) / "left/sub/a.txt") << "a\n";
        std::ofstream(fs::path(temp.Path()) / "right/sub/a.txt") << "b\n";
    }

    // Joins `below` onto the temp root, e.g. Path("left/sub") gives <temp>/left/sub in the
    // platform's path form.
    std::string Path(const char* below) const { return (fs::path(temp.Path()) / below).string(); }

    // Runs `command`; the sheet it shows modally is handed to `act`, which closes it.
    void WithSheet(const std::function<void()>& command, const std::function<void(QDialog&)>& act)
    {
        // `command` blocks inside the sheet's own modal event loop, so the timer is started before
        // it runs and fires from that loop. It polls every 10 ms until a modal QDialog is active,
        // then stops, so `act` runs only once. A failing ASSERT inside `act` returns only from the
        // lambda, and the visibility check then still rejects the sheet so `command` can return.
        bool shown = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            poll.stop();
            shown = true;
            act(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        poll.start(10);
        command();
        // Fails when `command` returned without ever showing a modal dialog, for example when a
        // comparison opened directly.
        EXPECT_TRUE(shown);
    }

    // Returns the two object paths of the active frame's session. It returns two empty strings
    // when the active frame is not a CCompareFrame, so a comparison that never opened fails the
    // later path checks instead of crashing.
    std::pair<std::string, std::string> ActivePaths()
    {
        auto* frame = qobject_cast<CCompareFrame*>(Window().ActiveFrame());
        if (frame == nullptr)
            return {};
        return {frame->GetSession().objects[0].path, frame->GetSession().objects[1].path};
    }

    // Looks up the combo box for a label by its exact text, mnemonic ampersand included, e.g.
    // "&First Folder:".
    static QComboBox* Row(QWidget* page, const QString& label)
    {
        return FieldOfLabel<QComboBox>(page, label);
    }

    // Declared after the base class, so `temp` already exists when HOME is set to <temp>/home.
    CScopedEnv m_home{"HOME", temp.Path() + "/home"};
};

// Cancelling the wizard after a detour to the text-files page adds no tab. Finishing the folder
// page then opens exactly one tab, with `~/x` expanded to home/x.
TEST_F(ComparisonEntryPointsTest, NewComparisonWizardChoosesAKindAndOpensWhatFinishes)
{
    Start();
    EXPECT_TRUE(IsEnabled(ID_NEW_COMPARISON));
    const COMMAND_INFO& info = GetCommandInfo(ID_NEW_COMPARISON);
    EXPECT_STREQ(info.shortcut, "Ctrl+N");
    EXPECT_STREQ(info.menuText, "&New Comparison...");

    // The tab count before cancelling, so the test can show that a cancelled wizard opens nothing.
    const int tabs = TabTitles().size();
    WithSheet(
        [&] { Window().Dispatch(ID_NEW_COMPARISON); },
        [&](QDialog& dialog) {
            auto* wizard = qobject_cast<QWizard*>(&dialog);
            ASSERT_NE(wizard, nullptr);
            // On the first page the kind is chosen by its buttons alone, so Back, Next and Finish
            // are all hidden.
            for (auto which : {QWizard::BackButton, QWizard::NextButton, QWizard::FinishButton})
                EXPECT_FALSE(wizard->button(which)->isVisible());
            FindByText<QPushButton>(wizard->currentPage(), "Compare Files in Text")->click();
            // Page 4 is the first text-files page; back() returns to the chooser, page 0.
            EXPECT_EQ(wizard->currentId(), 4);
            wizard->back();
            EXPECT_EQ(wizard->currentId(), 0);
            wizard->reject();
        });
    EXPECT_EQ(TabTitles().size(), tabs);

    WithSheet([&] { Window().Dispatch(ID_NEW_COMPARISON); },
              [&](QDialog& dialog) {
                  auto* wizard = qobject_cast<QWizard*>(&dialog);
                  FindByText<QPushButton>(wizard->currentPage(), "Compare Folders")->click();
                  // `~/x` is typed rather than chosen, so the folder is reached only through HOME
                  // expansion.
                  Row(wizard->currentPage(), "&First Folder:")->setEditText("~/x");
                  Row(wizard->currentPage(), "&Second Folder:")
                      ->setEditText(PathToQString(Path("right")));
                  wizard->accept();
              });
    EXPECT_EQ(TabTitles().size(), tabs + 1);
    EXPECT_EQ(ActivePaths(), std::make_pair(Path("home/x"), Path("right")));
}

// With Control held, opening the selected "sub" row shows the folder wizard preset with left/sub
// and right/sub. Cancelling adds no tab; accepting the preset unchanged opens one tab with those
// two paths.
TEST_F(ComparisonEntryPointsTest, CtrlOnAFolderPairOpensTheFolderSheetPresetWithBothPaths)
{
    CFolderCompareView* view = OpenFolders(Path("left"), Path("right"));
    ASSERT_NE(view, nullptr);
    // Scans the top-level rows of the model for the item named "sub". If none matches, it returns
    // an invalid index and the ASSERT below stops the test.
    const QModelIndex sub = [&] {
        for (int row = 0; row < view->Model()->rowCount({}); ++row) {
            const QModelIndex index = view->Model()->index(row, 0, {});
            if (view->Model()->ItemAt(index)->GetName() == "sub")
                return index;
        }
        return QModelIndex();
    }();
    ASSERT_TRUE(sub.isValid());
    // The left tree gets focus and its current row becomes "sub", so ID_OPEN_SELECTED acts on that
    // pair.
    view->Tree(0)->setFocus();
    view->Tree(0)->selectionModel()->setCurrentIndex(sub, QItemSelectionModel::ClearAndSelect |
                                                              QItemSelectionModel::Rows);

    const int tabs = TabTitles().size();
    // Control is pressed before both ID_OPEN_SELECTED commands and released only after the second,
    // so both run while the modifier is down.
    QTest::keyPress(view->Tree(0), Qt::Key_Control, Qt::ControlModifier);
    WithSheet([&] { view->OnCommand(ID_OPEN_SELECTED); },
              [&](QDialog& dialog) {
                  auto* wizard = qobject_cast<QWizard*>(&dialog);
                  ASSERT_NE(wizard, nullptr);
                  EXPECT_EQ(wizard->windowTitle(), "Compare Folders");
                  EXPECT_EQ(Row(wizard->currentPage(), "&First Folder:")->currentText(),
                            PathToQString(Path("left/sub")));
                  EXPECT_EQ(Row(wizard->currentPage(), "&Second Folder:")->currentText(),
                            PathToQString(Path("right/sub")));
                  wizard->reject();
              });
    EXPECT_EQ(TabTitles().size(), tabs);
    WithSheet([&] { view->OnCommand(ID_OPEN_SELECTED); },
              [&](QDialog& dialog) { qobject_cast<QWizard*>(&dialog)->accept(); });
    QTest::keyRelease(view->Tree(0), Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(TabTitles().size(), tabs + 1);
    EXPECT_EQ(ActivePaths(), std::make_pair(Path("left/sub"), Path("right/sub")));
}

// With the right tree focused, "Compare to" puts that side's root in the first folder row and
// leaves the second row empty. The resulting comparison has the focused side first: right against
// left/sub.
TEST_F(ComparisonEntryPointsTest, CompareToPresetsTheFocusedSideAndLeavesTheOtherToChoose)
{
    CFolderCompareView* view = OpenFolders(Path("left"), Path("right"));
    ASSERT_NE(view, nullptr);
    // Tree(1) is the second side, here Path("right"), which the sheet is expected to offer as the
    // first folder.
    view->Tree(1)->setFocus();
    COMMAND_STATE state;
    EXPECT_TRUE(view->QueryCommand(ID_COMPARE_SIDE_TO, state));
    EXPECT_TRUE(state.enabled);
    WithSheet([&] { view->OnCommand(ID_COMPARE_SIDE_TO); },
              [&](QDialog& dialog) {
                  auto* wizard = qobject_cast<QWizard*>(&dialog);
                  ASSERT_NE(wizard, nullptr);
                  EXPECT_EQ(Row(wizard->currentPage(), "&First Folder:")->currentText(),
                            PathToQString(Path("right")));
                  EXPECT_EQ(Row(wizard->currentPage(), "&Second Folder:")->currentText(), "");
                  Row(wizard->currentPage(), "&Second Folder:")
                      ->setEditText(PathToQString(Path("left/sub")));
                  wizard->accept();
              });
    EXPECT_EQ(ActivePaths(), std::make_pair(Path("right"), Path("left/sub")));
}

// Only the Filters tab is shown and edited, so FCM_TYPE | FCM_SIZE survive. OK runs the comparison
// again with the new exclude pattern, and Cancel leaves the methods alone even after the Methods
// tab was shown.
TEST_F(ComparisonEntryPointsTest, FolderSettingsKeepUnseenMethodsAndCompareAgainOnOk)
{
    Start();
    CFolderCompareSession session;
    session.objects[0].path = Path("left");
    session.objects[1].path = Path("right");
    session.methods = FCM_TYPE | FCM_SIZE;
    // Opens the session directly, without the wizard, so the methods are exactly the two set
    // above.
    CCompareFrame* frame = app->OpenSessionWindow(session);
    ASSERT_NE(frame, nullptr);
    auto* view = qobject_cast<CFolderCompareView*>(frame->View());
    // The first run must finish before the sheet is opened. The second WaitForRun below waits for
    // the run that OK starts, whose session the checks read.
    WaitForRun(view);
    EXPECT_TRUE(IsEnabled(ID_COMPARISON_SETTINGS));

    WithSheet([&] { Window().Dispatch(ID_COMPARISON_SETTINGS); },
              [&](QDialog& dialog) {
                  // The title names the kind and the last components of both paths, here "left :
                  // right".
                  EXPECT_EQ(dialog.windowTitle(), "Folder Comparison Settings - left : right");
                  auto* tabs = dialog.findChild<QTabWidget*>();
                  // Tab 1 is Filters; the Methods tab (index 2) is never shown in this pass.
                  tabs->setCurrentIndex(1);
                  FieldOfLabel<QComboBox>(tabs->widget(1), "&Exclude:")->setEditText("*.txt");
                  dialog.accept();
              });
    WaitForRun(view);
    const CFolderCompareSession& now = view->Document().GetFolderSession();
    // The Methods page never became visible, so it wrote nothing back and the unlisted methods
    // stay as set.
    EXPECT_EQ(now.methods, FCM_TYPE | FCM_SIZE);
    EXPECT_EQ(now.filters.files.name.exclude, "*.txt");
    // The window's copy, which the history and a saved comparison take, follows.
    EXPECT_EQ(
        dynamic_cast<const CFolderCompareSession&>(frame->GetSession()).filters.files.name.exclude,
        "*.txt");

    // Cancel changes nothing.
    WithSheet([&] { Window().Dispatch(ID_COMPARISON_SETTINGS); },
              [&](QDialog& dialog) {
                  auto* tabs = dialog.findChild<QTabWidget*>();
                  // Tab 2 is Methods; showing it and then rejecting must still leave the
                  // document's methods unchanged.
                  tabs->setCurrentIndex(2);
                  dialog.reject();
              });
    EXPECT_EQ(view->Document().GetFolderSession().methods, FCM_TYPE | FCM_SIZE);
}

// The text sheet has two tabs, and ticking "Ignore character case" on the second one sets
// TCR_IGNORE_CASE in both the document's session and the frame's session. For a hex comparison,
// ticking the second checkbox marks only the second object read-only.
TEST_F(ComparisonEntryPointsTest, TextAndHexSettingsApplyRulesAndReadOnlyFlags)
{
    CTextCompareView& text = OpenTextFiles("a\n", "A\n");
    WithSheet(
        [&] { Window().Dispatch(ID_COMPARISON_SETTINGS); },
        [&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Text Comparison Settings - left.txt : right.txt");
            auto* tabs = dialog.findChild<QTabWidget*>();
            ASSERT_EQ(tabs->count(), 2);
            tabs->setCurrentIndex(1);
            FindByText<QCheckBox>(tabs->widget(1), "Ignore c&haracter case")->setChecked(true);
            dialog.accept();
        });
    // Masking checks just the case bit, so other rules the sheet writes don't matter here.
    EXPECT_EQ(text.Doc().GetTextSession().rules & TCR_IGNORE_CASE, TCR_IGNORE_CASE);
    auto* textFrame = qobject_cast<CCompareFrame*>(Window().ActiveFrame());
    ASSERT_NE(textFrame, nullptr);
    EXPECT_EQ(dynamic_cast<const CTextCompareSession&>(textFrame->GetSession()).rules &
                  TCR_IGNORE_CASE,
              TCR_IGNORE_CASE);

    CHexCompareSession hex;
    hex.objects[0].path = temp.WriteFile("one.bin", "1");
    hex.objects[1].path = temp.WriteFile("two.bin", "2");
    CCompareFrame* frame = app->OpenSessionWindow(hex);
    ASSERT_NE(frame, nullptr);
    // Lets the hex frame finish opening before the settings command is sent to it.
    Idle();
    WithSheet([&] { Window().Dispatch(ID_COMPARISON_SETTINGS); },
              [&](QDialog& dialog) {
                  EXPECT_EQ(dialog.windowTitle(), "Hex Comparison Settings - one.bin : two.bin");
                  // The second QCheckBox in the sheet's child order belongs to the second file.
                  // The flag checks below show that only objects[1] gains OBJ_READ_ONLY.
                  dialog.findChildren<QCheckBox*>().at(1)->setChecked(true);
                  dialog.accept();
              });
    EXPECT_EQ(frame->GetSession().objects[1].flags & OBJ_READ_ONLY, OBJ_READ_ONLY);
    EXPECT_EQ(frame->GetSession().objects[0].flags & OBJ_READ_ONLY, 0u);
}

// Comparing left.txt with right.txt first leaves that pair in the history. Picking left.txt from
// the First File drop-down in the wizard then fills Second File with right.txt.
TEST_F(ComparisonEntryPointsTest, AutoPickOffersTheFileLastComparedWithTheChosenOne)
{
    OpenTextFiles("a\n", "b\n");
    const std::string left = Path("left.txt");
    WithSheet([&] { Window().Dispatch(ID_NEW_COMPARISON); },
              [&](QDialog& dialog) {
                  auto* wizard = qobject_cast<QWizard*>(&dialog);
                  FindByText<QPushButton>(wizard->currentPage(), "Compare Files in Text")->click();
                  QComboBox* first = Row(wizard->currentPage(), "&First File:");
                  first->showPopup();
                  first->hidePopup();
                  // findText returns -1 when left.txt isn't in the list, which the ASSERT turns
                  // into a stop.
                  const int index = first->findText(PathToQString(left));
                  ASSERT_GE(index, 0);
                  first->setCurrentIndex(index);
                  // Qt emits activated only on user interaction, not from setCurrentIndex, so the
                  // test emits it to imitate a real pick.
                  emit first->activated(index);
                  EXPECT_EQ(Row(wizard->currentPage(), "&Second File:")->currentText(),
                            PathToQString(Path("right.txt")));
                  wizard->reject();
              });
}

// Starting with "-c" and a single binary path shows the Compare Files wizard with Hex preselected,
// the file in the first row and the second row empty. Accepting opens a hex comparison even though
// the second file is text.
TEST_F(ComparisonEntryPointsTest, OnePathToCompareAsksForTheOtherSideInTheWizardOfItsKind)
{
    // The length argument keeps the zero byte, which the const char* constructor would cut off.
    const std::string binary = temp.WriteFile("one.bin", std::string("\0\1", 2));
    WithSheet(
        [&] {
            // Start runs inside `command` because the wizard appears during start-up. The loop
            // pumps events for up to 5 s until a frame becomes active after the wizard is
            // accepted.
            Start({"-c", binary});
            QDeadlineTimer deadline(5000);
            while (!Window().ActiveFrame() && !deadline.hasExpired())
                QApplication::processEvents(QEventLoop::AllEvents, 20);
        },
        [&](QDialog& dialog) {
            auto* wizard = qobject_cast<QWizard*>(&dialog);
            ASSERT_NE(wizard, nullptr);
            EXPECT_EQ(wizard->windowTitle(), "Compare Files");
            EXPECT_TRUE(FindByText<QRadioButton>(wizard->currentPage(), "&Hex")->isChecked());
            EXPECT_EQ(Row(wizard->currentPage(), "&First File:")->currentText(),
                      PathToQString(binary));
            EXPECT_EQ(Row(wizard->currentPage(), "&Second File:")->currentText(), "");
            Row(wizard->currentPage(), "&Second File:")
                ->setEditText(PathToQString(Path("left/sub/a.txt")));
            wizard->accept();
        });
    EXPECT_EQ(ActivePaths(), std::make_pair(binary, Path("left/sub/a.txt")));
    auto* frame = qobject_cast<CCompareFrame*>(Window().ActiveFrame());
    ASSERT_NE(frame, nullptr);
    // The kind follows the wizard's Hex choice, not the second file's text contents.
    EXPECT_EQ(frame->GetSession().type, ST_HEX_COMPARE);
}

// The "Compare to..." entry of the second hex pane's context menu opens the file wizard with Hex
// chosen and that pane's file, two.bin, first. The new comparison is two.bin against one.bin.
TEST_F(ComparisonEntryPointsTest, HexPaneCompareToOpensTheFileWizardWithThatSideFirst)
{
    Start();
    CHexCompareSession hex;
    hex.objects[0].path = temp.WriteFile("one.bin", "1");
    hex.objects[1].path = temp.WriteFile("two.bin", "2");
    CCompareFrame* frame = app->OpenSessionWindow(hex);
    ASSERT_NE(frame, nullptr);
    auto* view = qobject_cast<CHexCompareView*>(frame->View());
    ASSERT_NE(view, nullptr);
    Idle();

    QStringList offered;
    // Queued before the event is sent, this zero timer fires inside the menu's own event loop. It
    // records every action text, makes "Compare to..." current and presses Return to trigger it.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            offered << action->text();
            if (action->text() == "Compare to...") {
                EXPECT_TRUE(action->isEnabled());
                menu->setActiveAction(action);
            }
        }
        QTest::keyClick(menu, Qt::Key_Return);
    });
    WithSheet(
        [&] {
            // A keyboard-reason context event at (200, 10) in pane 1, with the matching global
            // position, opens that pane's menu.
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(200, 10),
                                    view->Pane(1)->mapToGlobal(QPoint(200, 10)));
            QApplication::sendEvent(view->Pane(1), &event);
        },
        [&](QDialog& dialog) {
            auto* wizard = qobject_cast<QWizard*>(&dialog);
            ASSERT_NE(wizard, nullptr);
            EXPECT_TRUE(FindByText<QRadioButton>(wizard->currentPage(), "&Hex")->isChecked());
            EXPECT_EQ(Row(wizard->currentPage(), "&First File:")->currentText(),
                      PathToQString(hex.objects[1].path));
            Row(wizard->currentPage(), "&Second File:")
                ->setEditText(PathToQString(hex.objects[0].path));
            wizard->accept();
        });
    // On failure, prints the menu entries that were offered.
    EXPECT_TRUE(offered.contains("Compare to...")) << offered.join(", ").toStdString();
    EXPECT_EQ(ActivePaths(), std::make_pair(hex.objects[1].path, hex.objects[0].path));
}

} // namespace
