// The synchronisation wizard on real trees: the commands that open it, a mirror that leaves
// both trees and every row equal, unchecked rows left alone with the counts following, a
// failing entry that keeps the log open, and Cancel while the plan or the run goes on.
#include "ui/folder/SyncWizard.h"
#include "UiFixture.h"
#include "fileops/SyncPlan.h"
#include "folder/FolderCompareItem.h"
#include "store/session/FolderCompareSession.h"
#include "store/session/SessionFlags.h"
#include "store/settings/FolderCompareSettings.h"
#include "ui/adapters/QtPrompt.h"
#include "ui/app/AppletFrame.h"
#include "ui/app/CompareFrame.h"
#include "ui/folder/FolderCompareModel.h"
#include "ui/folder/FolderCompareView.h"
#include "ui/folder/SyncPreparePage.h"
#include "ui/folder/SyncProcessPage.h"
#include "ui/folder/SyncTypePage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QThread>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

namespace {

namespace fs = std::filesystem;

// The files of a tree, by path below it, with their bytes.
using FILES = std::map<std::string, std::string>;

class SyncWizardTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Resets the folder-compare settings singleton, so options changed by an earlier test do
        // not carry into this one.
        CFolderCompareSettings::Instance() = CFolderCompareSettings();
    }

    fs::path Side(const char* side) const { return fs::path(temp.Path()) / side; }

    // `hoursAgo` sets the last write time, so that one side of a pair is newer.
    void Write(const char* side, const std::string& path, const std::string& bytes,
               int hoursAgo = 2)
    {
        const fs::path file = Side(side) / path;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        // The time is set back by hoursAgo from now, so a smaller value means a newer file: 0 is
        // newer than 1, which is newer than the default 2 and than 3.
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(hoursAgo));
    }

    static std::string Read(const fs::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        // Reads the whole file as bytes; the empty brace is the end-of-stream iterator.
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    // Every file and folder below the side; a folder's bytes read "<folder>".
    FILES Tree(const char* side) const
    {
        FILES files;
        // Keys are paths relative to the side, so comparing the maps of the two sides compares
        // names and contents. Folders get a fixed text, so an empty folder on one side makes the
        // maps differ.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Side(side)))
            files[fs::relative(entry.path(), Side(side)).string()] =
                entry.is_directory() ? "<folder>" : Read(entry.path());
        return files;
    }

    // readOnlySide 0 marks no side; otherwise it is 1-based, so Open(2) flags objects[1], the
    // right side, read-only.
    CFolderCompareView* Open(uint32_t readOnlySide = 0)
    {
        Start();
        CFolderCompareSession session;
        session.objects[0].path = Side("left");
        session.objects[1].path = Side("right");
        if (readOnlySide)
            session.objects[readOnlySide - 1].flags = OBJ_READ_ONLY;
        CCompareFrame* frame = app->OpenSessionWindow(session);
        // The view is null when no frame opened or the frame does not hold a folder view; the
        // EXPECT records that without stopping the test.
        auto* view = frame ? qobject_cast<CFolderCompareView*>(frame->View()) : nullptr;
        EXPECT_NE(view, nullptr);
        // Returns only once the first comparison has finished, so the commands that follow see a
        // complete model.
        WaitUntil([view] { return !view->IsRunning(); });
        return view;
    }

    static void WaitUntil(const std::function<bool()>& done)
    {
        // Gives the background work up to a minute.
        QDeadlineTimer deadline(60000);
        while (!done() && !deadline.hasExpired()) {
            // Events are processed while polling, so signals queued by worker threads reach their
            // slots. The ASSERT below returns only from this helper, not from the calling test.
            QApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(1);
        }
        ASSERT_TRUE(done());
    }

    // Runs the command and waits for the wizard it opens once the comparison is prepared.
    static CSyncWizard* OpenWizard(CFolderCompareView* view, CommandId command)
    {
        EXPECT_TRUE(view->OnCommand(command));
        CSyncWizard* wizard = nullptr;
        // The wizard appears after the comparison has been prepared, not at once, so the view's
        // children are polled until it exists.
        WaitUntil([&] { return (wizard = view->findChild<CSyncWizard*>()) != nullptr; });
        EXPECT_TRUE(wizard && wizard->isVisible());
        return wizard;
    }

    // Goes on to the plan and waits until it is shown.
    static CSyncPreparePage* ToPlan(CSyncWizard* wizard)
    {
        // Wizards opened by a one-direction command have no type page, so next is called only when
        // the wizard starts on it.
        if (wizard->currentId() == CSyncWizard::TYPE_PAGE)
            wizard->next();
        EXPECT_EQ(wizard->currentId(), CSyncWizard::PREPARE_PAGE);
        CSyncPreparePage* page = wizard->PreparePage();
        // The page reports complete once planning has ended, so the lists and counts are final.
        WaitUntil([page] { return page->isComplete(); });
        return page;
    }

    static QStringList Rows(const QTreeWidget* list)
    {
        QStringList rows;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            rows.append(list->topLevelItem(row)->text(0));
        // Sorted, so the checks do not depend on the order in which the plan filled the list.
        rows.sort();
        return rows;
    }

    // Returns the first top-level row with that text in its first column, or null when none has
    // it.
    static QTreeWidgetItem* Row(const QTreeWidget* list, const QString& text)
    {
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            if (list->topLevelItem(row)->text(0) == text)
                return list->topLevelItem(row);
        return nullptr;
    }

    static QStringList Log(const CSyncWizard* wizard)
    {
        QStringList lines;
        const QListWidget* log = wizard->ProcessPage()->Log();
        for (int row = 0; row < log->count(); ++row)
            lines.append(log->item(row)->text());
        return lines;
    }

    // Waits until the wizard has closed and the window has taken its items back.
    static void WaitClosed(CFolderCompareView* view, QPointer<CSyncWizard> wizard)
    {
        WaitUntil([&] { return !view->IsRunning(); });
        // The wizard is removed by deferred deletion; sending those posted events now deletes it,
        // so the QPointer can become null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(wizard.isNull());
    }

    // Every row at any depth differs from none: their items are identical.
    static void ExpectAllRowsIdentical(const CFolderCompareModel& model,
                                       const QModelIndex& parent = {})
    {
        // Walks every level: each row is checked, then its children. Rows for which IsDots is true
        // are neither checked nor entered.
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            const CFolderCompareItem* item = model.ItemAt(index);
            if (item->IsDots())
                continue;
            EXPECT_TRUE(item->IsIdentical()) << item->GetRelativePath();
            ExpectAllRowsIdentical(model, index);
        }
    }
};

TEST_F(SyncWizardTest, MirrorToTheRightLeavesBothTreesAndEveryRowEqual)
{
    Write("left", "same.txt", "same");
    Write("right", "same.txt", "same");
    Write("left", "docs/changed.txt", "left version", 1);
    // The right copy is newer, yet a mirror still copies the left one over it.
    Write("right", "docs/changed.txt", "right version, newer", 0);
    Write("left", "new/deep/only-left.txt", "made on the left");
    Write("right", "stale/only-right.txt", "to go");
    Write("right", "docs/only-right.txt", "to go as well");
    CFolderCompareView* view = Open();
    QPointer<CSyncWizard> wizard = OpenWizard(view, ID_CUSTOM_SYNCHRONIZATION);
    ASSERT_EQ(wizard->currentId(), CSyncWizard::TYPE_PAGE);
    EXPECT_EQ(wizard->windowTitle(), "Synchronize Folders");
    EXPECT_TRUE(wizard->TypePage()->Choice(SyncType::UpdateRight)->isChecked());
    // The wizard starts with UpdateRight chosen; the mirror is picked instead.
    wizard->TypePage()->Choice(SyncType::MirrorRight)->setChecked(true);

    CSyncPreparePage* plan = ToPlan(wizard);
    EXPECT_EQ(Rows(plan->List(SIDE_LEFT)),
              QStringList({"./docs/changed.txt", "./new/deep/only-left.txt"}));
    EXPECT_EQ(Rows(plan->List(SIDE_RIGHT)),
              QStringList({"./docs/only-right.txt", "./stale/only-right.txt"}));
    EXPECT_EQ(plan->CountLabel(SIDE_LEFT)->text(), "Copy to Right: 2 Files");
    EXPECT_EQ(plan->CountLabel(SIDE_RIGHT)->text(), "Delete on Right: 2 Files");
    EXPECT_EQ(wizard->button(QWizard::CommitButton)->text(), "Synchronize");
    // On the commit page, next starts the run; with nothing to ask, it ends and the wizard closes
    // on its own.
    wizard->next();
    WaitClosed(view, wizard);

    EXPECT_EQ(Tree("right"), Tree("left"));
    // Both deleted files are named only-right.txt, so this check holds when at least one of them
    // reached the Trash under that name.
    const fs::path trash = fs::path(getenv("XDG_DATA_HOME")) / "Trash" / "files";
    // Deleted files went to the Trash, as the option asked from the start.
    EXPECT_TRUE(fs::exists(trash / "only-right.txt"));
    ExpectAllRowsIdentical(*view->Model());
    EXPECT_EQ(view->StateText(), "Identical by time and size");
    // Nothing is left to synchronise, as a fresh comparison of the disks agrees once it has
    // reached every folder.
    EXPECT_FALSE(IsEnabled(ID_SYNCHRONIZE_TO_RIGHT));
    // After a reload the subfolders are not yet compared, giving the "2 folders" state, and
    // expanding them brings back the identical state.
    ASSERT_TRUE(view->OnCommand(ID_RELOAD));
    WaitUntil([view] { return !view->IsRunning(); });
    EXPECT_EQ(view->StateText(), "Not fully compared: 2 folders not yet compared");
    ASSERT_TRUE(view->OnCommand(ID_EXPAND_ALL));
    WaitUntil([view] { return !view->IsRunning(); });
    EXPECT_EQ(view->StateText(), "Identical by time and size");
}

TEST_F(SyncWizardTest, AnUncheckedRowIsLeftAloneAndTheCountFollowsTheChecks)
{
    Write("left", "a.txt", "new a", 1);
    Write("right", "a.txt", "old a", 3);
    Write("left", "b.txt", "new b", 1);
    Write("right", "b.txt", "old b", 3);
    Write("right", "newer-right.txt", "kept", 0);
    Write("left", "newer-right.txt", "not taken", 1);
    CFolderCompareView* view = Open();
    // Keeps the rows, so that the outcome of an unchecked row can be compared with a checked one.
    QPointer<CSyncWizard> wizard = OpenWizard(view, ID_SYNCHRONIZE_TO_RIGHT);
    // The command chose the rule: no type page, no way back.
    ASSERT_EQ(wizard->currentId(), CSyncWizard::PREPARE_PAGE);
    EXPECT_EQ(wizard->TypePage(), nullptr);
    CSyncPreparePage* plan = ToPlan(wizard);
    // Newer on the right is no update of the right.
    EXPECT_EQ(Rows(plan->List(SIDE_LEFT)), QStringList({"./a.txt", "./b.txt"}));
    // The pair that is newer on the right is not planned at all, so the right list is empty and
    // its count label blank.
    EXPECT_EQ(plan->List(SIDE_RIGHT)->topLevelItemCount(), 0);
    EXPECT_EQ(plan->CountLabel(SIDE_RIGHT)->text(), "");

    QTreeWidgetItem* b = Row(plan->List(SIDE_LEFT), "./b.txt");
    ASSERT_NE(b, nullptr);
    // The count follows each change, 2 to 1 and back to 2; b is then unchecked again before the
    // run.
    b->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(plan->CountLabel(SIDE_LEFT)->text(), "Copy to Right: 1 Files");
    b->setCheckState(0, Qt::Checked);
    EXPECT_EQ(plan->CountLabel(SIDE_LEFT)->text(), "Copy to Right: 2 Files");
    b->setCheckState(0, Qt::Unchecked);
    wizard->next();
    WaitClosed(view, wizard);

    EXPECT_EQ(Read(Side("right") / "a.txt"), "new a");
    // The unchecked b keeps its old bytes, while the checked a was replaced.
    EXPECT_EQ(Read(Side("right") / "b.txt"), "old b");
    EXPECT_EQ(Read(Side("right") / "newer-right.txt"), "kept");
    const CFolderCompareModel& model = *view->Model();
    std::map<std::string, bool> identical;
    // Only the top-level rows are gathered, keyed by name, so their states can be compared with
    // one expected map.
    for (int row = 0; row < model.rowCount(); ++row)
        if (const CFolderCompareItem* item = model.ItemAt(model.index(row, 0)); !item->IsDots())
            identical[item->GetName()] = item->IsIdentical();
    EXPECT_EQ(identical, (std::map<std::string, bool>{
                             {"a.txt", true}, {"b.txt", false}, {"newer-right.txt", false}}));
}

TEST_F(SyncWizardTest, AReadOnlySideTakesNoSynchronization)
{
    Write("left", "a.txt", "left", 1);
    Write("right", "a.txt", "right", 0);
    // The right side is read-only: rules that write to it must be disabled, while those that write
    // to the left stay offered.
    CFolderCompareView* view = Open(/*readOnlySide=*/2);
    EXPECT_FALSE(IsEnabled(ID_SYNCHRONIZE_TO_RIGHT));
    EXPECT_TRUE(IsEnabled(ID_SYNCHRONIZE_TO_LEFT));
    EXPECT_TRUE(IsEnabled(ID_CUSTOM_SYNCHRONIZATION));
    QPointer<CSyncWizard> wizard = OpenWizard(view, ID_CUSTOM_SYNCHRONIZATION);
    CSyncTypePage* page = wizard->TypePage();
    std::map<SyncType, bool> offered;
    for (SyncType type : {SyncType::UpdateRight, SyncType::UpdateLeft, SyncType::Bidirectional,
                          SyncType::MirrorRight, SyncType::MirrorLeft})
        offered[type] = page->Choice(type)->isEnabled();
    EXPECT_EQ(offered, (std::map<SyncType, bool>{{SyncType::UpdateRight, false},
                                                 {SyncType::UpdateLeft, true},
                                                 {SyncType::Bidirectional, false},
                                                 {SyncType::MirrorRight, false},
                                                 {SyncType::MirrorLeft, true}}));
    EXPECT_TRUE(page->Choice(SyncType::UpdateLeft)->isChecked());
    // Rejecting from the type page closes the wizard without a run, so neither file changes.
    wizard->reject();
    WaitClosed(view, wizard);
    EXPECT_EQ(Read(Side("right") / "a.txt"), "right");
    EXPECT_EQ(Read(Side("left") / "a.txt"), "left");
}

TEST_F(SyncWizardTest, AFailingEntryKeepsTheWizardOpenWithItsLog)
{
    Write("left", "blocked/a.txt", "a");
    // A file named blocked on the right stands where the left has a folder, so copying
    // blocked/a.txt fails while fine.txt still copies.
    Write("right", "blocked", "a file where a folder must go");
    Write("left", "fine.txt", "copied");
    CFolderCompareView* view = Open();
    QPointer<CSyncWizard> wizard = OpenWizard(view, ID_SYNCHRONIZE_TO_RIGHT);
    ToPlan(wizard);
    wizard->next();
    CSyncProcessPage* page = wizard->ProcessPage();
    // The page's own run is awaited rather than the view, since the wizard stays open after a
    // failure.
    WaitUntil([page] { return !page->IsRunning(); });

    // The failure was told and the run went on with the next entry.
    EXPECT_FALSE(prompt.Asked().empty());
    const QStringList log = Log(wizard);
    EXPECT_TRUE(log.contains("ERROR!")) << log.join("\n").toStdString();
    EXPECT_TRUE(log.contains("OK")) << log.join("\n").toStdString();
    // The line after an entry's action line is its result, so the failure belongs to a.txt.
    EXPECT_EQ(log.value(log.indexOf("a.txt - Copying from left to right") + 1), "ERROR!");
    EXPECT_EQ(page->StatusText()->text(), "Finished!");
    EXPECT_EQ(page->ItemText()->text(), "");
    EXPECT_EQ(Read(Side("right") / "fine.txt"), "copied");
    EXPECT_TRUE(fs::is_regular_file(Side("right") / "blocked"));
    // Open until the log has been read.
    QAbstractButton* close = wizard->button(QWizard::CancelButton);
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_EQ(close->text(), "Close");
    EXPECT_TRUE(close->isVisible() && close->isEnabled());
    EXPECT_FALSE(wizard->button(QWizard::BackButton)->isVisible());
    // The view stays busy while the wizard is open, and becomes idle only after Close.
    EXPECT_TRUE(view->IsRunning());
    // The Cancel button, now labelled Close, ends the wizard.
    close->click();
    WaitClosed(view, wizard);
    EXPECT_FALSE(view->IsRunning());
}

// Answers the questions of the run on the user-interface thread, as the window's prompt does,
// and first presses Cancel in the wizard while the worker waits for the answer.
class CCancellingPrompt : public CQtPrompt {
public:
    // Cleared by QPointer when the wizard is deleted, so a late question clicks nothing.
    QPointer<CSyncWizard> wizard;
    int asked = 0;

protected:
    // Presses Cancel first, then answers Yes, so the entry that asked is still carried out before
    // the run stops.
    PromptAnswer ShowMessageBox(const PromptMessage&) override
    {
        ++asked;
        if (wizard)
            wizard->button(QWizard::CancelButton)->click();
        return PromptAnswer::Yes;
    }
};

TEST_F(SyncWizardTest, CancelDuringTheRunFinishesTheCurrentEntryAndStops)
{
    // Twenty pairs, each newer on the left, so each is planned for copying to the right.
    constexpr int FILES = 20;
    const auto name = [](int file) { return "f" + std::to_string(100 + file) + ".txt"; };
    for (int file = 0; file < FILES; ++file) {
        Write("left", name(file), "new", 1);
        Write("right", name(file), "old", 3);
    }
    CCancellingPrompt asking;
    // Installed before Open, which calls Start.
    appPrompt = &asking;
    CFolderCompareView* view = Open();
    asking.wizard = OpenWizard(view, ID_SYNCHRONIZE_TO_RIGHT);
    QPointer<CSyncWizard> wizard = asking.wizard;
    CSyncPreparePage* plan = ToPlan(wizard);
    // Replacing a file asks first; the question comes while the run is at its first entry.
    for (QCheckBox* box : plan->findChildren<QCheckBox*>())
        if (box->text() == "&No confirmation")
            box->setChecked(false);
    wizard->next();
    WaitClosed(view, wizard);

    // One question only: the run stopped before reaching a second file.
    EXPECT_EQ(asking.asked, 1);
    int replaced = 0;
    for (int file = 0; file < FILES; ++file)
        replaced += Read(Side("right") / name(file)) == "new";
    // Exactly one file holds the new bytes, the entry answered Yes before the stop.
    EXPECT_EQ(replaced, 1);
    // The rows say what the disks hold: one pair made equal, the others as they were.
    int identical = 0;
    const CFolderCompareModel& model = *view->Model();
    for (int row = 0; row < model.rowCount(); ++row) {
        const CFolderCompareItem* item = model.ItemAt(model.index(row, 0));
        identical += !item->IsDots() && item->IsIdentical();
    }
    // The model was updated to match the disks: one identical pair, the rest still different.
    EXPECT_EQ(identical, 1);
}

TEST_F(SyncWizardTest, ClosingTheWindowDuringTheRunStopsItAndLeavesNoPartOfAFile)
{
    // 200 files of 64 KiB each, 13,107,200 bytes in all, so the run is still going when the frame
    // is closed.
    constexpr int FILES = 200;
    const std::string bytes(64 * 1024, 'x');
    const auto name = [](int file) { return "f" + std::to_string(1000 + file) + ".bin"; };
    for (int file = 0; file < FILES; ++file)
        Write("left", name(file), bytes);
    fs::create_directories(Side("right"));
    CFolderCompareView* view = Open();
    CSyncWizard* wizard = OpenWizard(view, ID_SYNCHRONIZE_TO_RIGHT);
    ToPlan(wizard);
    wizard->next();
    ASSERT_TRUE(wizard->ProcessPage()->IsRunning());
    CAppletFrame* frame = Window().ActiveFrame();
    ASSERT_NE(frame, nullptr);
    // Tracks the view, so its deletion with the frame can be checked.
    QPointer<QObject> gone = view;
    ASSERT_TRUE(Window().CloseFrame(frame, false));
    // Deletes the objects whose deletion was deferred, so the QPointer can become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(gone.isNull());

    // What was copied is whole; the rest was not begun.
    int copied = 0;
    for (int file = 0; file < FILES; ++file)
        if (fs::exists(Side("right") / name(file))) {
            ++copied;
            EXPECT_EQ(Read(Side("right") / name(file)), bytes) << name(file);
        }
    // Some files were never started, which shows the run stopped.
    EXPECT_LT(copied, FILES);
    // Every file on the right ends in .bin, so no partial or temporary file was left beside the
    // copies.
    for (const fs::directory_entry& entry : fs::directory_iterator(Side("right")))
        EXPECT_EQ(entry.path().extension(), ".bin") << entry.path();
}

TEST_F(SyncWizardTest, BackWhilePlanningPlansAgainAndCancelWhilePlanningCloses)
{
    Write("left", "a.txt", "left", 1);
    Write("right", "a.txt", "right", 0);
    Write("right", "only-right.txt", "r");
    CFolderCompareView* view = Open();
    QPointer<CSyncWizard> wizard = OpenWizard(view, ID_CUSTOM_SYNCHRONIZATION);
    // Back and on again at once, with another rule: the plan left behind is dropped.
    wizard->next();
    ASSERT_TRUE(wizard->PreparePage()->IsPlanning());
    wizard->back();
    // MirrorLeft copies the right side to the left and deletes on the left what only the left
    // holds; here that is nothing, so the left count is 0.
    wizard->TypePage()->Choice(SyncType::MirrorLeft)->setChecked(true);
    CSyncPreparePage* plan = ToPlan(wizard);
    EXPECT_EQ(Rows(plan->List(SIDE_RIGHT)), QStringList({"./a.txt", "./only-right.txt"}));
    EXPECT_EQ(plan->CountLabel(SIDE_RIGHT)->text(), "Copy to Left: 2 Files");
    EXPECT_EQ(plan->CountLabel(SIDE_LEFT)->text(), "Delete on Left: 0 Files");

    // Cancel while a plan is being made closes the wizard once the plan has stopped.
    wizard->back();
    wizard->next();
    ASSERT_TRUE(plan->IsPlanning());
    wizard->reject();
    WaitClosed(view, wizard);
    // Neither the left file nor the only-right file changed, so the cancelled plan wrote nothing.
    EXPECT_EQ(Read(Side("left") / "a.txt"), "left");
    EXPECT_FALSE(fs::exists(Side("left") / "only-right.txt"));
}

} // namespace
