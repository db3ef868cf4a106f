// The folder comparison window: rows and colours of a small tree, display filters, runs on the
// worker with stop, opening a selected pair in a tab of its own, moving the window to other
// folders, and the file operations with their dialogs.
#include "UiFixture.h"
#include "folder/FolderCompareItem.h"
#include "folder/FolderDisplayFilter.h"
#include "store/session/FolderCompareSession.h"
#include "store/settings/FileCompareSettings.h"
#include "store/settings/FolderCompareSettings.h"
#include "ui/adapters/QtPrompt.h"
#include "ui/app/CompareFrame.h"
#include "ui/folder/FileOperationDialog.h"
#include "ui/folder/FileProcessDlg.h"
#include "ui/folder/FolderCompareModel.h"
#include "ui/folder/FolderCompareView.h"
#include "ui/folder/FolderTreeView.h"
#include "ui/folder/NewFolderDialog.h"
#include "ui/folder/RenameDialog.h"
#include "ui/folder/SetAttributesDialog.h"
#include "ui/widgets/DarkPalette.h"
#include "ui/widgets/ReadableColour.h"
#include "ui/widgets/RecentPathBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>

namespace {

namespace fs = std::filesystem;
using Model = CFolderCompareModel;

// Creates any missing parent folders, writes the bytes and backdates the modification time by an
// hour. The stream is a temporary, so it is closed before the time is set. The old time is what
// lets the quick merge test tell a copy that kept the source's time from one stamped now.
void WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

// What one row shows on both sides.
struct ROW {
    // Index 0 is the left side and 1 the right, as in Model::ColumnOf. A name is empty on the side
    // where the entry is missing.
    QString text[2];
    // The name cell's BackgroundRole data; invalid where the model leaves the window's own colour.
    QVariant background[2];
};

// Blocks the worker at the first progress position until released.
class CBlockingSink : public CProcessCallback2 {
public:
    // Every callback but SetPosition does nothing, so the worker runs freely until it first
    // reports a position.
    void Begin() override {}
    void End() override {}
    void SetRange(uint64_t) override {}
    void SetText(const std::string&) override {}
    // Runs on the worker: marks the position as reached, wakes WaitUntilReached, then holds the
    // worker until Release. Once released, later positions pass straight through, because
    // m_released never goes back to false.
    void SetPosition(uint64_t) override
    {
        std::unique_lock lock(m_mutex);
        m_reached = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_released; });
    }
    // Called on the test thread; returns at once if the worker has already reached a position.
    void WaitUntilReached()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_reached; });
    }
    // May be called before or after the worker blocks; the flag is set and checked under the same
    // mutex, so the wake-up cannot be lost.
    void Release()
    {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

private:
    // Guards both flags. The one condition variable serves both waits, which is why every change
    // notifies all waiters.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_reached = false;
    bool m_released = false;
};

class FolderViewTest : public UiTest {
protected:
    // Settings are process-wide singletons. Resetting them and emptying the external tools keeps
    // one test's choices from reaching the next.
    void SetUp() override
    {
        UiTest::SetUp();
        CFolderCompareSettings::Instance() = CFolderCompareSettings();
        CFileCompareSettings::Instance().m_externalTools.m_tools.clear();
        const fs::path left = temp / "left", right = temp / "right";
        // The fixture tree: same.txt and sub/nested.txt alike on both sides; diff.txt with 4 bytes
        // on the left and 12 on the right; one orphan per side; and data.bin, which holds zero
        // bytes and differs in length (4 against 5), as the binary pair.
        for (const fs::path& side : {left, right}) {
            WriteFile(side / "same.txt", "same\n");
            WriteFile(side / "sub" / "nested.txt", "nested\n");
        }
        WriteFile(left / "diff.txt", "one\n");
        WriteFile(right / "diff.txt", "two, longer\n");
        WriteFile(left / "only-left.txt", "left\n");
        WriteFile(right / "only-right.txt", "right\n");
        WriteFile(left / "data.bin", std::string("\0\1\2\3", 4));
        WriteFile(right / "data.bin", std::string("\0\1\2\4\5", 5));
    }

    CFolderCompareView* Open()
    {
        Start();
        return OpenFolders(temp / "left", temp / "right");
    }

    // The item rows below `parent` (the ".." row left out) by the name on whichever side has
    // one. Only what the model shows is read: during a run the worker owns the items.
    static std::map<QString, ROW> Rows(const Model& model, const QModelIndex& parent = {})
    {
        std::map<QString, ROW> rows;
        for (int row = 0; row < model.rowCount(parent); ++row) {
            ROW cells;
            for (int side = 0; side < 2; ++side) {
                // Each side's name cell is read through Model::ColumnOf(side, NAME), the column
                // that side's tree shows its names in.
                const QModelIndex index =
                    model.index(row, Model::ColumnOf(side, Model::NAME), parent);
                cells.text[side] = index.data().toString();
                cells.background[side] = index.data(Qt::BackgroundRole);
            }
            // Orphan rows have one empty name, so the key falls back to the right side's name;
            // ".." is dropped by its text, whichever side shows it.
            const QString name = cells.text[0].isEmpty() ? cells.text[1] : cells.text[0];
            if (name != "..")
                rows[name] = cells;
        }
        return rows;
    }

    // Only the keys of Rows, so ".." is left out here as well.
    static std::set<QString> Names(const Model& model)
    {
        std::set<QString> names;
        for (const auto& [name, row] : Rows(model))
            names.insert(name);
        return names;
    }

    // Matches on the item's own name rather than a cell text, so orphans of either side are found;
    // gives an invalid index when no row below `parent` has the name.
    static QModelIndex Find(const Model& model, const QString& name, const QModelIndex& parent = {})
    {
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            CFolderCompareItem* item = model.ItemAt(index);
            if (QString::fromStdString(item->GetName()) == name)
                return index;
        }
        return {};
    }

    // Selects the top-level row `name` and runs the file operation `command`, answering its
    // confirmation with OK or Cancel; the texts the confirmation showed go to `shown`, and
    // `adjust` may change its options first.
    static void RunConfirmed(CFolderCompareView* view, const QString& name, CommandId command,
                             bool accept, QStringList* shown = nullptr,
                             const std::function<void(CFileOperationDialog&)>& adjust = {})
    {
        // ClearAndSelect with Rows replaces any earlier selection with this one whole row, so the
        // command sees exactly this item.
        view->Tree(0)->selectionModel()->select(Find(*view->Model(), name),
                                                QItemSelectionModel::ClearAndSelect |
                                                    QItemSelectionModel::Rows);
        bool answered = false;
        // The zero-time single shot runs from the event loop of the modal dialog that OnCommand
        // opens, so it finds that dialog as the active modal widget. With no CFileOperationDialog
        // open it returns early, `answered` stays false and the check below fails.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CFileOperationDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (shown)
                for (const QLabel* label : dialog->findChildren<QLabel*>())
                    shown->append(label->text());
            if (adjust)
                adjust(*dialog);
            answered = true;
            // The answer comes after `adjust`, so any option it changed is what the operation runs
            // with.
            accept ? dialog->accept() : dialog->reject();
        });
        ASSERT_TRUE(view->OnCommand(command));
        ASSERT_TRUE(answered);
        // An accepted operation runs on the worker, so the results are read only after the run has
        // ended.
        WaitForRun(view);
    }

    // The original paths of the entries in the Trash.
    static std::set<std::string> TrashedPaths()
    {
        std::set<std::string> paths;
        // Trash/info below XDG_DATA_HOME holds one info file per trashed entry, each with a
        // "Path=" line giving where the entry came from, as in the freedesktop.org trash layout.
        const fs::path info = fs::path(getenv("XDG_DATA_HOME")) / "Trash" / "info";
        // No info folder means nothing has been trashed yet, so the set stays empty.
        if (!fs::exists(info))
            return paths;
        for (const fs::directory_entry& entry : fs::directory_iterator(info)) {
            std::ifstream file(entry.path());
            // rfind starting at 0 only tests the prefix; substr(5) drops the five characters of
            // "Path=".
            for (std::string line; std::getline(file, line);)
                if (line.rfind("Path=", 0) == 0)
                    paths.insert(line.substr(5));
        }
        return paths;
    }

    // Reads the whole file in binary mode; a missing file gives an empty string, because the
    // stream never opens.
    static std::string ReadFile(const fs::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    // Sets the current index together with a row selection, for the commands below that act on the
    // current row.
    static void MakeCurrent(CFolderCompareView* view, const QModelIndex& index)
    {
        view->Tree(0)->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    // Joins temp, the side and an optional path below it, as a string to compare with
    // ComparedPaths and the path bar texts.
    std::string SidePath(const char* side, const char* below = nullptr) const
    {
        fs::path path = fs::path(temp.Path()) / side;
        if (below)
            path /= below;
        return path.string();
    }

    static std::pair<std::string, std::string> ComparedPaths(const CCompareFrame& frame)
    {
        // objects[0] is the left folder and objects[1] the right, as the comparisons with
        // SidePath("left") and SidePath("right") show.
        return {frame.GetSession().objects[0].path, frame.GetSession().objects[1].path};
    }

    // Expands bulk/, which holds the `count` files BulkName(0)... on some side, and selects
    // every file in it.
    static QModelIndex SelectBulkFiles(CFolderCompareView* view, int count)
    {
        // bulk is looked up at the top level. Expanding it lists it on the worker, hence the wait
        // before counting.
        const QModelIndex folder = Find(*view->Model(), "bulk");
        view->Tree(0)->expand(folder);
        WaitForRun(view);
        // One row more than there are files: row 0 is not a file, so with count 5 the files sit in
        // rows 1 to 5 of 6.
        EXPECT_EQ(view->Model()->rowCount(folder), count + 1);
        QItemSelection all;
        // Selecting from the first file row to the last and widening to whole rows picks every
        // file and leaves out that extra row.
        all.select(view->Model()->index(1, 0, folder), view->Model()->index(count, 0, folder));
        view->Tree(0)->selectionModel()->select(all, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
        return folder;
    }

    // Zero-padded to four digits (7 gives f0007.txt), so name order is number order for up to
    // 10,000 files. The row checks rely on this when they take row r as file r - 1.
    static std::string BulkName(int file)
    {
        char name[32];
        std::snprintf(name, sizeof name, "f%04d.txt", file);
        return name;
    }

    static QColor Color(int index)
    {
        // Settings keep colours as COLORREF. Splitting them into red, green and blue gives the
        // QColor the model hands out, so the expected colour follows whatever the settings store.
        const COLORREF color = CFolderCompareSettings::Instance().GetColor(index);
        return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
    }
};

TEST_F(FolderViewTest, RowsShowEachSideWithTheColoursOfTheirState)
{
    CFolderCompareView* view = Open();
    const Model& model = *view->Model();
    const std::map<QString, ROW> rows = Rows(model);
    EXPECT_EQ(Names(model), (std::set<QString>{"data.bin", "diff.txt", "only-left.txt",
                                               "only-right.txt", "same.txt", "sub"}));

    // An orphan shows as inserted on its own side and as removed on the empty side.
    const ROW& leftOnly = rows.at("only-left.txt");
    EXPECT_EQ(leftOnly.text[1], QString());
    EXPECT_EQ(leftOnly.background[0].value<QColor>(),
              Color(CFolderCompareColors::BACKGROUND_INSERTED));
    EXPECT_EQ(leftOnly.background[1].value<QColor>(),
              Color(CFolderCompareColors::BACKGROUND_REMOVED));
    const ROW& rightOnly = rows.at("only-right.txt");
    EXPECT_EQ(rightOnly.text[0], QString());
    EXPECT_EQ(rightOnly.background[1].value<QColor>(),
              Color(CFolderCompareColors::BACKGROUND_INSERTED));

    // diff.txt exists on both sides with different bytes, so both cells take the "different"
    // background.
    const ROW& different = rows.at("diff.txt");
    for (int side = 0; side < 2; ++side)
        EXPECT_EQ(different.background[side].value<QColor>(),
                  Color(CFolderCompareColors::BACKGROUND_DIFFERENT));
    // Identical rows keep the window's own colours.
    EXPECT_FALSE(rows.at("same.txt").background[0].isValid());

    // The larger side's size is "newer", the other "different".
    const QModelIndex diff = Find(model, "diff.txt");
    // diff.txt is 12 bytes on the right and 4 on the left, so the right size cell is the newer
    // one.
    EXPECT_EQ(model.index(diff.row(), Model::ColumnOf(1, Model::SIZE))
                  .data(Qt::ForegroundRole)
                  .value<QColor>(),
              Color(CFolderCompareColors::TEXT_NEWER));
    EXPECT_EQ(model.index(diff.row(), Model::ColumnOf(0, Model::SIZE))
                  .data(Qt::ForegroundRole)
                  .value<QColor>(),
              Color(CFolderCompareColors::TEXT_DIFFERENT));
}

TEST_F(FolderViewTest, InADarkPaletteStateRowsAreDarkAndTheirTextsRead)
{
    CFolderCompareView* view = Open();
    view->setPalette(DarkPalette());
    Idle();
    const Model& model = *view->Model();
    for (const char* name : {"diff.txt", "only-left.txt", "only-right.txt"}) {
        const QModelIndex row = Find(model, name);
        for (int side = 0; side < 2; ++side) {
            const QColor background = model.index(row.row(), Model::ColumnOf(side, Model::NAME))
                                          .data(Qt::BackgroundRole)
                                          .value<QColor>();
            // In a dark palette every state row keeps a background of its own, and its luma must
            // be below 128, half of the 0 to 255 range.
            ASSERT_TRUE(background.isValid()) << name;
            EXPECT_LT(Luma(background), 128) << name << " side " << side;
            for (Model::Column column : {Model::NAME, Model::SIZE}) {
                const QVariant text =
                    model.index(row.row(), Model::ColumnOf(side, column)).data(Qt::ForegroundRole);
                // No colour of its own: the palette's light text.
                const QColor shown =
                    text.isValid() ? text.value<QColor>() : DarkPalette().color(QPalette::Text);
                // 4.5:1 is the WCAG minimum contrast for normal text; it is checked for the name
                // and size cells on both sides.
                EXPECT_GE(ContrastRatio(shown, background), 4.5) << name << " column " << column;
            }
        }
    }
    // Back in a light palette the stored colours show as they are.
    view->setPalette(QApplication::palette());
    Idle();
    EXPECT_EQ(model.index(Find(model, "diff.txt").row(), Model::NAME)
                  .data(Qt::BackgroundRole)
                  .value<QColor>(),
              Color(CFolderCompareColors::BACKGROUND_DIFFERENT));
}

TEST_F(FolderViewTest, ExpandingFromEitherSideListsTheFolderOnTheWorkerAndExpandsBoth)
{
    CFolderCompareView* view = Open();
    const Model& model = *view->Model();
    const QModelIndex sub = Find(model, "sub");
    ASSERT_TRUE(sub.isValid());
    // hasChildren answers true for sub before it is expanded, so the tree draws an expander for
    // it.
    EXPECT_TRUE(model.hasChildren(sub));

    // Expanding in the right tree starts the listing, and the left tree follows, so both show the
    // same rows.
    view->Tree(1)->expand(sub);
    WaitForRun(view);
    EXPECT_TRUE(view->Tree(0)->isExpanded(sub));
    EXPECT_TRUE(view->Tree(1)->isExpanded(sub));
    const std::map<QString, ROW> nested = Rows(model, sub);
    ASSERT_EQ(nested.size(), 1u);
    EXPECT_EQ(nested.at("nested.txt").text[1], "nested.txt");

    // Collapsing mirrors as well, here from the left tree to the right.
    view->Tree(0)->collapse(sub);
    EXPECT_FALSE(view->Tree(1)->isExpanded(sub));
}

// A folder that cannot be listed (here one that vanished after the top level was listed,
// which even root cannot list) is an error: the "different" look on its row and on the
// folders above it, its name in red with the reason as tool tip on the side that failed, and
// the status text counts it. It is never shown as an empty identical folder.
TEST_F(FolderViewTest, AFolderThatCannotBeListedShowsAsAnError)
{
    CFolderCompareView* view = Open();
    const Model& model = *view->Model();
    const QModelIndex sub = Find(model, "sub");
    ASSERT_TRUE(sub.isValid());
    // Moved away after the top level was listed, so the row for sub still exists but listing its
    // left side fails once it is expanded.
    fs::rename(SidePath("left", "sub"), temp / "moved");
    view->Tree(0)->expand(sub);
    WaitForRun(view);

    const ROW row = Rows(model).at("sub");
    for (int side = 0; side < 2; ++side)
        EXPECT_EQ(row.background[side].value<QColor>(),
                  Color(CFolderCompareColors::BACKGROUND_DIFFERENT));
    const QModelIndex leftName = model.index(sub.row(), Model::ColumnOf(0, Model::NAME));
    const QModelIndex rightName = model.index(sub.row(), Model::ColumnOf(1, Model::NAME));
    EXPECT_EQ(leftName.data(Qt::ForegroundRole).value<QColor>(),
              Color(CFolderCompareColors::TEXT_DIFFERENT));
    EXPECT_EQ(leftName.data(Qt::ToolTipRole).toString(),
              QString::fromStdString("Cannot read the folder \"" + SidePath("left", "sub") +
                                     "\": No such file or directory."));
    // The side that could be read keeps its plain name as the tool tip.
    EXPECT_EQ(rightName.data(Qt::ToolTipRole).toString(), "sub");
    // Five differences: data.bin, diff.txt, the two orphans and the unreadable sub.
    EXPECT_EQ(view->StateText().toStdString(), "5 differences, 1 folder could not be read");
    EXPECT_EQ(view->Model()->ItemAt(sub)->result, RESULT_ERROR);
}

// Differences that lie only below the top level, with every top-level file of the same size
// and time: the folders not compared yet keep the pending look and say so, and the status bar
// never reads "Identical" until Expand All has compared them.
TEST_F(FolderViewTest, FoldersNotYetComparedKeepTheWindowFromSayingIdentical)
{
    // Only same.txt and sub stay at the top level. The one difference is pkg/cjs/index.js, two
    // folders down, with 4 bytes on the left and 6 on the right.
    for (const char* name : {"diff.txt", "only-left.txt", "only-right.txt", "data.bin"})
        for (const char* side : {"left", "right"})
            fs::remove(SidePath(side, name));
    WriteFile(SidePath("left", "pkg/cjs/index.js"), "old\n");
    WriteFile(SidePath("right", "pkg/cjs/index.js"), "newer\n");
    CFolderCompareView* view = Open();
    const Model& model = *view->Model();
    // pkg and sub are the two folders that have not been expanded yet.
    EXPECT_EQ(view->StateText(), "Not fully compared: 2 folders not yet compared");
    const QModelIndex pkg = Find(model, "pkg");
    ASSERT_TRUE(pkg.isValid());
    EXPECT_EQ(model.ItemAt(pkg)->result, RESULT_IDENTICAL) << "its direct files decide its state";
    // Though pkg is identical by its direct files, it shows the unknown background on both sides
    // until what lies below it is compared.
    for (int side = 0; side < 2; ++side)
        EXPECT_EQ(Rows(model).at("pkg").background[side].value<QColor>(),
                  Color(CFolderCompareColors::BACKGROUND_UNKNOWN));
    EXPECT_EQ(
        model.index(pkg.row(), Model::ColumnOf(0, Model::NAME)).data(Qt::ToolTipRole).toString(),
        "Not compared yet: expand the folder to compare what it holds.");

    // Expanding pkg compares its direct contents but not cjs below it, so the count of folders not
    // yet compared stays at two.
    view->Tree(0)->expand(pkg);
    WaitForRun(view);
    EXPECT_EQ(view->StateText(), "Not fully compared: 2 folders not yet compared")
        << "pkg/cjs and sub";
    EXPECT_EQ(model.index(Find(model, "pkg").row(), Model::ColumnOf(0, Model::NAME))
                  .data(Qt::ToolTipRole)
                  .toString(),
              "Not fully compared: 1 folder below not compared yet.");

    // Expand All compares every folder, which leaves index.js as the only difference.
    ASSERT_TRUE(view->OnCommand(ID_EXPAND_ALL));
    WaitForRun(view);
    EXPECT_EQ(view->StateText(), "1 differences");
}

TEST_F(FolderViewTest, DisplayFilterWordsChooseTheRowsAndFoldersStay)
{
    CFolderCompareView* view = Open();
    // Each display-filter word and the rows it leaves. sub appears under every word, since folders
    // stay whatever they hold.
    const struct {
        uint32_t word;
        std::set<QString> names;
    } cases[] = {
        {DF_ALL & ~DF_IDENTICAL,
         {"data.bin", "diff.txt", "only-left.txt", "only-right.txt", "sub"}},
        {DF_IDENTICAL, {"same.txt", "sub"}},
        {DF_LEFT_ONLY, {"only-left.txt", "sub"}},
        {DF_LEFT_ONLY | DF_RIGHT_ONLY, {"only-left.txt", "only-right.txt", "sub"}},
        {DF_ALL, {"data.bin", "diff.txt", "only-left.txt", "only-right.txt", "same.txt", "sub"}},
    };
    for (const auto& entry : cases) {
        // The names are read right after SetDisplayFilter with no wait, so the filter must reach
        // the model at once.
        view->Document().SetDisplayFilter(entry.word);
        EXPECT_EQ(Names(*view->Model()), entry.names) << "word " << entry.word;
    }

    // Hiding takes a row away until the hidden rows are shown again.
    view->Tree(0)->selectionModel()->select(Find(*view->Model(), "same.txt"),
                                            QItemSelectionModel::ClearAndSelect |
                                                QItemSelectionModel::Rows);
    // Hide selected acts on the same.txt row selected above.
    ASSERT_TRUE(view->OnCommand(ID_HIDE_SELECTED));
    EXPECT_EQ(Names(*view->Model()).count("same.txt"), 0u);
    ASSERT_TRUE(view->OnCommand(ID_SHOW_HIDDEN));
    EXPECT_EQ(Names(*view->Model()).count("same.txt"), 1u);

    // Next and previous difference walk the differing file rows in row order.
    std::vector<std::string> visited;
    // Three steps forward record three rows. One step back must land on the second of them, read
    // from the right tree, so the current row is the same in both trees.
    for (int step = 0; step < 3; ++step) {
        ASSERT_TRUE(view->OnCommand(ID_NEXT_DIFFERENCE));
        visited.push_back(view->Model()->ItemAt(view->Tree(0)->currentIndex())->GetName());
    }
    ASSERT_TRUE(view->OnCommand(ID_PREVIOUS_DIFFERENCE));
    EXPECT_EQ(view->Model()->ItemAt(view->Tree(1)->currentIndex())->GetName(), visited[1]);
    for (const std::string& name : visited)
        EXPECT_TRUE(view->Model()
                        ->ItemAt(Find(*view->Model(), QString::fromStdString(name)))
                        ->IsDifferent())
            << name;

    // A selection set picks file rows only.
    view->SelectSet(SelectionSet::Orphans);
    std::set<QString> selected;
    for (const CFolderCompareItem* item : view->SelectedItems())
        selected.insert(QString::fromStdString(item->GetName()));
    // The two one-sided files are the orphans; sub exists on both sides and is not picked.
    EXPECT_EQ(selected, (std::set<QString>{"only-left.txt", "only-right.txt"}));
}

TEST_F(FolderViewTest, ReloadingASelectedItemComparesItAgainOnTheWorker)
{
    CFolderCompareView* view = Open();
    ASSERT_TRUE(view->Model()->ItemAt(Find(*view->Model(), "same.txt"))->IsIdentical());
    // Rewritten to 11 bytes against 5 on the left, so a fresh comparison must find the pair
    // different.
    WriteFile(fs::path(temp.Path()) / "right" / "same.txt", "now longer\n");
    view->Tree(0)->selectionModel()->select(Find(*view->Model(), "same.txt"),
                                            QItemSelectionModel::ClearAndSelect |
                                                QItemSelectionModel::Rows);
    ASSERT_TRUE(view->OnCommand(ID_RELOAD_SELECTED));
    // Reload selected returns while the worker compares, so IsRunning is true right after the
    // command.
    EXPECT_TRUE(view->IsRunning());
    WaitForRun(view);
    const QModelIndex same = Find(*view->Model(), "same.txt");
    EXPECT_TRUE(view->Model()->ItemAt(same)->IsDifferent());
    EXPECT_EQ(view->Model()->index(same.row(), 0).data(Qt::BackgroundRole).value<QColor>(),
              Color(CFolderCompareColors::BACKGROUND_DIFFERENT));
}

TEST_F(FolderViewTest, HidingAColumnHidesItInBothTreesAndTheNextWindow)
{
    CFolderCompareView* view = Open();
    // The version column's index on each side; toggling Model::VERSION once hides it in both
    // trees.
    const int version[2] = {Model::ColumnOf(0, Model::VERSION), Model::ColumnOf(1, Model::VERSION)};
    view->ToggleColumn(Model::VERSION);
    EXPECT_TRUE(view->Tree(0)->isColumnHidden(version[0]));
    EXPECT_TRUE(view->Tree(1)->isColumnHidden(version[1]));
    // The name column always stays.
    view->ToggleColumn(Model::NAME);
    EXPECT_FALSE(view->Tree(1)->isColumnHidden(Model::ColumnOf(1, Model::NAME)));

    // A second window on the sub folders. Its trees start with the version column hidden, so the
    // choice outlives the view it was made in.
    CFolderCompareSession session;
    session.objects[0].path = temp / "left/sub";
    session.objects[1].path = temp / "right/sub";
    CCompareFrame* next = app->OpenSessionWindow(session);
    ASSERT_NE(next, nullptr);
    auto* nextView = qobject_cast<CFolderCompareView*>(next->View());
    WaitForRun(nextView);
    EXPECT_TRUE(nextView->Tree(0)->isColumnHidden(version[0]));
    EXPECT_FALSE(nextView->Tree(0)->isColumnHidden(Model::ColumnOf(0, Model::SIZE)));
}

TEST_F(FolderViewTest, ExcludingSelectedItemsAddsTheirNamesToTheFilters)
{
    CFolderCompareView* view = Open();
    // Both rows go into one selection in the right tree; ClearAndSelect with Rows widens each to
    // its whole row.
    QItemSelection selection;
    for (const char* name : {"diff.txt", "same.txt"}) {
        const QModelIndex index = Find(*view->Model(), name);
        selection.select(index, index);
    }
    view->Tree(1)->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
    ASSERT_TRUE(view->OnCommand(ID_EXCLUDE_SELECTED));
    // The names are joined with ';' in row order and land in the session's file-name exclude
    // filter, which then drops both rows.
    EXPECT_EQ(view->Document().GetFolderSession().filters.files.name.exclude, "diff.txt;same.txt");
    EXPECT_EQ(Names(*view->Model()),
              (std::set<QString>{"data.bin", "only-left.txt", "only-right.txt", "sub"}));
}

TEST_F(FolderViewTest, AStoppedRunLeavesTheItemsNotReachedUnknown)
{
    CFolderCompareView* view = Open();
    CBlockingSink sink;
    // The sink takes the document's progress reports, so the worker stops at its first SetPosition
    // and the test decides when it goes on.
    view->Document().SetProgressSink(&sink);
    ASSERT_TRUE(view->OnCommand(ID_FOLDER_COMPARE));
    ASSERT_TRUE(view->IsRunning());
    // From here on the worker is held inside the run, so the stop command is queried and sent
    // while the run is surely still active.
    sink.WaitUntilReached();
    // The UI thread keeps working while the worker holds the tree; the rows stay.
    Idle();
    EXPECT_EQ(Names(*view->Model()).size(), 6u);
    COMMAND_STATE state;
    ASSERT_TRUE(view->QueryCommand(ID_FOLDER_STOP, state));
    EXPECT_TRUE(state.enabled);
    // Stop is sent before Release, so the worker finds the stop as soon as it goes on and ends
    // early.
    ASSERT_TRUE(view->OnCommand(ID_FOLDER_STOP));
    sink.Release();
    WaitForRun(view);
    // Cleared before the local sink goes out of scope, so the document keeps no pointer to it.
    view->Document().SetProgressSink(nullptr);

    int unknown = 0;
    for (const auto& child : view->Document().GetRoot()->GetChildren())
        unknown += child->IsUnknown() ? 1 : 0;
    // At least four of the top-level items were never reached and stay unknown.
    EXPECT_GE(unknown, 4);
    EXPECT_EQ(view->StateText(), "Stopped");
    const QModelIndex same = Find(*view->Model(), "same.txt");
    EXPECT_EQ(view->Model()->index(same.row(), 0).data(Qt::BackgroundRole).value<QColor>(),
              Color(CFolderCompareColors::BACKGROUND_UNKNOWN));

    // A new run compares everything again.
    ASSERT_TRUE(view->OnCommand(ID_FOLDER_COMPARE));
    WaitForRun(view);
    EXPECT_TRUE(view->Model()->ItemAt(Find(*view->Model(), "same.txt"))->IsIdentical());
}

TEST_F(FolderViewTest, EscapeInATreeStopsTheRun)
{
    CFolderCompareView* view = Open();
    // Shown and activated so that the left tree can hold the focus the Escape key is sent to.
    Window().show();
    QApplication::setActiveWindow(&Window());
    view->Tree(0)->setFocus();
    Idle();
    CBlockingSink sink;
    view->Document().SetProgressSink(&sink);
    ASSERT_TRUE(view->OnCommand(ID_FOLDER_COMPARE));
    sink.WaitUntilReached();
    // Escape is pressed while the worker is held; the worker is then let go and finds the stop.
    QTest::keyClick(view->Tree(0), Qt::Key_Escape);
    sink.Release();
    WaitForRun(view);
    view->Document().SetProgressSink(nullptr);
    EXPECT_EQ(view->StateText(), "Stopped");
}

TEST_F(FolderViewTest, OpeningASelectedFilePairOpensATextTabAndABinaryPairAsksFirst)
{
    CFolderCompareView* view = Open();
    view->Tree(0)->selectionModel()->setCurrentIndex(Find(*view->Model(), "diff.txt"),
                                                     QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    ASSERT_TRUE(view->OnCommand(ID_OPEN_SELECTED));
    // Two tabs: the folder comparison and the new text comparison of the diff.txt pair.
    ASSERT_EQ(Window().Tabs()->count(), 2);
    auto* text = qobject_cast<CCompareFrame*>(Window().ActiveFrame());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Kind(), ST_TEXT_COMPARE);
    EXPECT_EQ(text->GetSession().objects[0].path,
              (fs::path(temp.Path()) / "left" / "diff.txt").string());
    EXPECT_EQ(text->GetSession().objects[1].path,
              (fs::path(temp.Path()) / "right" / "diff.txt").string());

    // A binary pair in text: the question, and No opens nothing.
    prompt = CScriptedPrompt({PromptAnswer::No});
    view->Tree(0)->selectionModel()->setCurrentIndex(Find(*view->Model(), "data.bin"),
                                                     QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    ASSERT_TRUE(view->OnCommand(ID_OPEN_SELECTED_TEXT));
    // The single scripted answer, No, went to the one question about the binary pair.
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_EQ(prompt.Asked()[0].text, "Binary file(s) cannot compare in text.\nCompare in hex?");
    // Still two tabs: the No answer opened nothing.
    EXPECT_EQ(Window().Tabs()->count(), 2);

    // Opened automatically a binary pair is a hex comparison.
    ASSERT_TRUE(view->OnCommand(ID_OPEN_SELECTED));
    // data.bin is still the current row. Opened without a kind, it becomes a hex comparison.
    auto* hex = qobject_cast<CCompareFrame*>(Window().ActiveFrame());
    ASSERT_NE(hex, nullptr);
    EXPECT_EQ(hex->Kind(), ST_HEX_COMPARE);
}

TEST_F(FolderViewTest, AnExternalToolGetsBothPathsAndOneThatCannotStartSaysSo)
{
    CFolderCompareView* view = Open();
    // The tool sits in a folder whose name has a space, so it only runs if its path is kept in one
    // piece.
    const fs::path script = fs::path(temp.Path()) / "tool dir" / "tool.sh";
    const fs::path output = fs::path(temp.Path()) / "arguments.txt";
    // The script writes each argument it receives on its own line into arguments.txt.
    WriteFile(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + output.string() + "'\n");
    fs::permissions(script, fs::perms::owner_all);
    CExternalToolList& tools = CFileCompareSettings::Instance().m_externalTools;
    // One tool for .txt files with "%1 %2" as its arguments, which the expected output shows to be
    // the left and right paths.
    tools.m_tools = {{"Tool", ".txt", script.string(), "%1 %2"}};
    view->Tree(0)->selectionModel()->setCurrentIndex(Find(*view->Model(), "diff.txt"),
                                                     QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    ASSERT_TRUE(view->OnCommand(ID_OPEN_SELECTED));
    // The tool runs as a process of its own, so the file is polled every 10 ms, for up to 20
    // seconds, until a line has been written.
    QDeadlineTimer deadline(20000);
    std::string written;
    while (written.find('\n') == std::string::npos && !deadline.hasExpired()) {
        QThread::msleep(10);
        std::ifstream in(output);
        written.assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_EQ(written, (fs::path(temp.Path()) / "left" / "diff.txt").string() + "\n" +
                           (fs::path(temp.Path()) / "right" / "diff.txt").string() + "\n");
    // Only the folder tab remains: the external tool took the pair instead of a comparison tab.
    EXPECT_EQ(Window().Tabs()->count(), 1);

    // A command path that does not exist makes the start fail, which is reported in an error
    // prompt that names it.
    tools.m_tools[0].m_command = (fs::path(temp.Path()) / "missing-tool").string();
    ASSERT_TRUE(view->OnCommand(ID_OPEN_SELECTED));
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_EQ(prompt.Asked()[0].icon, PromptIcon::Error);
    EXPECT_NE(prompt.Asked()[0].text.find("missing-tool"), std::string::npos);
}

TEST_F(FolderViewTest, ClosingTheTabDuringARunStopsItFirst)
{
    CFolderCompareView* view = Open();
    CBlockingSink sink;
    view->Document().SetProgressSink(&sink);
    // Reload starts a run that the sink holds at its first position.
    ASSERT_TRUE(view->OnCommand(ID_RELOAD));
    sink.WaitUntilReached();
    // The window waits for the worker, which the sink lets go from another thread.
    std::thread release([&sink] {
        QThread::msleep(20);
        sink.Release();
    });
    // Dispatch returns only after the worker ends, so the sink has to be released from the thread
    // started above; the 20 ms delay lets the close begin waiting first.
    Window().Dispatch(ID_FILE_CLOSE);
    // Delivers the pending deleteLater deletions, so the closed tab's widgets are gone before the
    // tabs are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    release.join();
    Idle();
    EXPECT_EQ(Window().Tabs()->count(), 0);
}

TEST_F(FolderViewTest, CopyAndMoveOfAnOrphanMakeThePairOnDiskAndInTheRowWithoutARescan)
{
    // source is the side the file exists on (0 left, 1 right); sourceStays is true for a copy and
    // false for a move.
    struct CASE {
        const char* name;
        CommandId command;
        int source;
        bool sourceStays;
    };
    const CASE cases[] = {
        {"only-left.txt", ID_COPY_TO_RIGHT, 0, true},
        {"only-right.txt", ID_MOVE_TO_LEFT, 1, false},
    };
    CFolderCompareView* view = Open();
    const fs::path sides[2] = {fs::path(temp.Path()) / "left", fs::path(temp.Path()) / "right"};
    for (const CASE& test : cases) {
        SCOPED_TRACE(test.name);
        // The source's bytes are read before the operation, for comparison with the new file.
        const std::string bytes = ReadFile(sides[test.source] / test.name);
        RunConfirmed(view, test.name, test.command, true);
        EXPECT_EQ(ReadFile(sides[1 - test.source] / test.name), bytes);
        EXPECT_EQ(fs::exists(sides[test.source] / test.name), test.sourceStays);
        const QModelIndex index = Find(*view->Model(), test.name);
        ASSERT_TRUE(index.isValid());
        CFolderCompareItem* item = view->Model()->ItemAt(index);
        // No rescan runs, so the row itself must now show the pair after a copy, or just the
        // target side after a move.
        EXPECT_EQ(item->HasBothSides(), test.sourceStays);
        if (test.sourceStays) {
            EXPECT_TRUE(item->IsIdentical());
        }
        const ROW row = Rows(*view->Model())[test.name];
        EXPECT_EQ(row.text[1 - test.source], test.name);
        EXPECT_EQ(row.text[test.source].isEmpty(), !test.sourceStays);
    }
}

TEST_F(FolderViewTest, DeletingARightOrphanMovesItToTheTrashAndRemovesItsRow)
{
    CFolderCompareView* view = Open();
    const fs::path file = fs::path(temp.Path()) / "right" / "only-right.txt";
    const int rows = view->Model()->rowCount();
    QStringList shown;
    RunConfirmed(view, "only-right.txt", ID_DELETE_SELECTED, true, &shown);
    EXPECT_TRUE(shown.contains("Delete selected files, folders"));
    EXPECT_TRUE(shown.contains("1 File(s), 0 Folder(s)"));
    EXPECT_FALSE(fs::exists(file));
    // The file went to the Trash, recorded with its original path, instead of being deleted
    // outright.
    EXPECT_EQ(TrashedPaths().count(file.string()), 1u);
    // One top-level row fewer, and only the deleted file's row is gone.
    ASSERT_EQ(view->Model()->rowCount(), rows - 1);
    EXPECT_EQ(Names(*view->Model()).count("only-right.txt"), 0u);
    EXPECT_EQ(Names(*view->Model()).count("only-left.txt"), 1u);
}

TEST_F(FolderViewTest, ReplacingWithConfirmationAsksFromTheWorkerAndNoKeepsTheTarget)
{
    CFolderCompareView* view = Open();
    // The only scripted answer, No, goes to the replace question.
    prompt = CScriptedPrompt({PromptAnswer::No});
    RunConfirmed(view, "diff.txt", ID_COPY_TO_RIGHT, true, nullptr,
                 [](CFileOperationDialog& dialog) {
                     for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
                         if (box->text() == "&No confirmation")
                             box->setChecked(false);
                 });
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_NE(prompt.Asked()[0].text.find("diff.txt"), std::string::npos);
    // No kept the right file's bytes, and the row stays different.
    EXPECT_EQ(ReadFile(fs::path(temp.Path()) / "right" / "diff.txt"), "two, longer\n");
    EXPECT_TRUE(view->Model()->ItemAt(Find(*view->Model(), "diff.txt"))->IsDifferent());
}

TEST_F(FolderViewTest, CopyToFolderMakesTheFolderAndLeavesTheComparisonAlone)
{
    CFolderCompareView* view = Open();
    // out/deep does not exist yet, and the copy makes both levels.
    const fs::path target = fs::path(temp.Path()) / "out" / "deep";
    bool stayedWithoutFolder = false;
    RunConfirmed(view, "only-left.txt", ID_COPY_TO_FOLDER, true, nullptr,
                 [&](CFileOperationDialog& dialog) {
                     // An empty folder is refused: accept leaves the dialog without an Accepted
                     // result. The target is then typed, and RunConfirmed's own accept goes
                     // through.
                     auto* folder = dialog.findChild<QLineEdit*>();
                     folder->clear();
                     dialog.accept();
                     stayedWithoutFolder = dialog.result() != QDialog::Accepted;
                     folder->setText(QString::fromStdString(target.string()));
                 });
    EXPECT_TRUE(stayedWithoutFolder);
    EXPECT_EQ(ReadFile(target / "only-left.txt"), "left\n");
    // Copy to folder writes to neither compared side, so the row still has only its left side.
    EXPECT_FALSE(fs::exists(fs::path(temp.Path()) / "right" / "only-left.txt"));
    const CFolderCompareItem* item = view->Model()->ItemAt(Find(*view->Model(), "only-left.txt"));
    EXPECT_FALSE(item->HasSide(SIDE_RIGHT));

    // A folder that exists when the copy is confirmed is offered to the next copies. Browse
    // asks for it starting in the folder typed so far.
    desktop.folder = QString::fromStdString(target.string());
    // desktop.folder is what the folder chooser answers and desktop.folderStarts records where it
    // was asked to start; "/typed" is entered before Browse is clicked, so that is the start.
    RunConfirmed(view, "same.txt", ID_COPY_TO_FOLDER, true, nullptr,
                 [&](CFileOperationDialog& dialog) {
                     dialog.findChild<QLineEdit*>()->setText("/typed");
                     for (QPushButton* button : dialog.findChildren<QPushButton*>())
                         if (button->text() == "&Browse...")
                             button->click();
                 });
    EXPECT_EQ(desktop.folderStarts, QStringList{"/typed"});
    EXPECT_TRUE(fs::exists(target / "same.txt"));
    QString offered;
    // Cancelled this time; only the first offer in the folder list is read, and it must be the
    // target used above.
    RunConfirmed(view, "same.txt", ID_COPY_TO_FOLDER, false, nullptr,
                 [&](CFileOperationDialog& dialog) {
                     if (auto* choice = dialog.findChild<QComboBox*>(); choice && choice->count())
                         offered = choice->itemData(0).toString();
                 });
    EXPECT_EQ(offered.toStdString(), target.string());
}

TEST_F(FolderViewTest, DeletingAnExpandedFolderOnBothSidesRemovesItsRowsAndKeepsTheOthers)
{
    CFolderCompareView* view = Open();
    view->Tree(0)->expand(Find(*view->Model(), "sub"));
    WaitForRun(view);
    ASSERT_EQ(Rows(*view->Model(), Find(*view->Model(), "sub")).size(), 1u);
    const int rows = view->Model()->rowCount();
    // Every option box is checked before the delete is confirmed.
    RunConfirmed(view, "sub", ID_DELETE_SELECTED, true, nullptr, [](CFileOperationDialog& dialog) {
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
            box->setChecked(true);
    });
    for (const char* side : {"left", "right"})
        EXPECT_FALSE(fs::exists(fs::path(temp.Path()) / side / "sub"));
    // Only the sub row is gone, together with its expanded child rows, and same.txt keeps its
    // state.
    ASSERT_EQ(view->Model()->rowCount(), rows - 1);
    EXPECT_FALSE(Find(*view->Model(), "sub").isValid());
    EXPECT_TRUE(view->Model()->ItemAt(Find(*view->Model(), "same.txt"))->IsIdentical());
}

TEST_F(FolderViewTest, ACancelledConfirmationChangesNothing)
{
    CFolderCompareView* view = Open();
    const fs::path left = fs::path(temp.Path()) / "left", right = fs::path(temp.Path()) / "right";
    const std::set<QString> names = Names(*view->Model());
    // Each command is cancelled in its confirmation, and no run may start after it.
    for (CommandId command :
         {ID_COPY_TO_RIGHT, ID_MOVE_TO_RIGHT, ID_DELETE_SELECTED, ID_COPY_TO_FOLDER}) {
        RunConfirmed(view, "diff.txt", command, false);
        EXPECT_FALSE(view->IsRunning());
    }
    EXPECT_EQ(ReadFile(left / "diff.txt"), "one\n");
    EXPECT_EQ(ReadFile(right / "diff.txt"), "two, longer\n");
    EXPECT_EQ(Names(*view->Model()), names);
    EXPECT_TRUE(view->Model()->ItemAt(Find(*view->Model(), "diff.txt"))->IsDifferent());
}

} // namespace

namespace {

// Every row of the model below `parent` in tree order.
void CollectRows(const QAbstractItemModel& model, const QModelIndex& parent,
                 std::vector<QModelIndex>& rows)
{
    // Depth first, each parent before its children, always in column 0; only rows the model has
    // listed are reached.
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        rows.push_back(index);
        CollectRows(model, index, rows);
    }
}

} // namespace

TEST_F(FolderViewTest, BothTreesShowEveryRowAtTheSameHeightWithOneSidedFoldersExpanded)
{
    // One-sided folders with different numbers of files: left-dir holds one file and right-dir
    // two.
    WriteFile(fs::path(temp / "left") / "left-dir" / "inner.txt", "inner\n");
    WriteFile(fs::path(temp / "right") / "right-dir" / "a.txt", "a\n");
    WriteFile(fs::path(temp / "right") / "right-dir" / "b.txt", "b\n");
    CFolderCompareView* view = Open();
    view->OnCommand(ID_EXPAND_ALL);
    WaitForRun(view);
    const Model& model = *view->Model();
    std::vector<QModelIndex> rows;
    CollectRows(model, QModelIndex(), rows);
    for (const QModelIndex& index : rows) {
        const QModelIndex right = index.siblingAtColumn(Model::ColumnOf(1, Model::NAME));
        // Each row's top edge must match in both trees, even where a folder exists on one side
        // only.
        EXPECT_EQ(view->Tree(0)->visualRect(index).top(), view->Tree(1)->visualRect(right).top())
            << model.ItemAt(index)->GetName();
    }
}

TEST_F(FolderViewTest, DoubleClickOnAFolderPairMovesTheSameTabAndTheDotsRowGoesBackUp)
{
    CFolderCompareView* view = Open();
    Window().show();
    Idle();
    auto* frame = qobject_cast<CCompareFrame*>(Window().ActiveFrame());
    ASSERT_NE(frame, nullptr);
    const Model& model = *view->Model();
    // ".." heads the rows; selecting everything never hands it to a command.
    ASSERT_TRUE(model.ItemAt(model.index(0, 0))->IsDots());
    EXPECT_EQ(model.index(0, Model::ColumnOf(1, Model::NAME)).data().toString(), "..");
    view->Tree(1)->selectAll();
    const std::vector<CFolderCompareItem*> selected = view->SelectedItems();
    // Six items from seven rows: selectAll takes the ".." row too, but SelectedItems leaves it
    // out.
    EXPECT_EQ(selected.size(), 6u);
    for (const CFolderCompareItem* item : selected)
        EXPECT_FALSE(item->IsDots());

    CFolderTreeView* tree = view->Tree(1);
    const QModelIndex sub = Find(model, "sub").siblingAtColumn(Model::ColumnOf(1, Model::NAME));
    // Scrolled into view so the double-click lands inside the row's visible rectangle.
    tree->scrollTo(sub);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(sub).center());
    WaitForRun(view);
    EXPECT_EQ(Window().Tabs()->count(), 1);
    // The same frame now holds the same view on the sub folders, and no tab is added.
    EXPECT_EQ(frame->View(), view);
    EXPECT_EQ(ComparedPaths(*frame),
              std::make_pair(SidePath("left", "sub"), SidePath("right", "sub")));
    EXPECT_EQ(Names(model), std::set<QString>{"nested.txt"});
    EXPECT_EQ(view->PathBar(0)->text().toStdString(), SidePath("left", "sub"));

    // Enter on the top ".." row leads back to the folders the window started with.
    tree->setFocus();
    // Row 0 is the ".." row.
    tree->setCurrentIndex(model.index(0, Model::ColumnOf(1, Model::NAME)));
    QTest::keyClick(tree, Qt::Key_Return);
    WaitForRun(view);
    EXPECT_EQ(ComparedPaths(*frame), std::make_pair(SidePath("left"), SidePath("right")));
    EXPECT_TRUE(Names(model).count("sub"));
    EXPECT_EQ(Window().Tabs()->count(), 1);
}

TEST_F(FolderViewTest, OneSideMovesUpOrToABaseFolderAndATypedPathThatIsNoFolderChangesNothing)
{
    CFolderCompareView* view = Open();
    auto* frame = qobject_cast<CCompareFrame*>(Window().ActiveFrame());
    ASSERT_NE(frame, nullptr);
    const Model& model = *view->Model();

    // Set as base folder on sub moves only the left side; the right stays at its top.
    MakeCurrent(view, Find(model, "sub"));
    ASSERT_TRUE(view->OnCommand(ID_SET_AS_BASE_FOLDER));
    WaitForRun(view);
    EXPECT_EQ(ComparedPaths(*frame), std::make_pair(SidePath("left", "sub"), SidePath("right")));

    // Up one level on the left returns to the starting pair.
    ASSERT_TRUE(view->OnCommand(ID_UP_ONE_LEVEL_LEFT));
    WaitForRun(view);
    EXPECT_EQ(ComparedPaths(*frame), std::make_pair(SidePath("left"), SidePath("right")));

    // Neither a missing path nor a file moves the window; the path bar is marked instead.
    const QColor plain = view->PathBar(1)->palette().color(QPalette::Base);
    // A path that does not exist and one that names a file are both turned down; each must change
    // the path bar's Base colour from the plain one taken before.
    for (const std::string& typed : {SidePath("missing"), SidePath("right", "same.txt")}) {
        view->PathBar(1)->setText(QString::fromStdString(typed));
        view->GoToTypedPath(1);
        EXPECT_FALSE(view->IsRunning());
        EXPECT_EQ(ComparedPaths(*frame), std::make_pair(SidePath("left"), SidePath("right")));
        EXPECT_NE(view->PathBar(1)->palette().color(QPalette::Base), plain) << typed;
    }
    // A real folder moves the right side only.
    view->PathBar(1)->setText(QString::fromStdString(SidePath("right", "sub")));
    view->GoToTypedPath(1);
    WaitForRun(view);
    EXPECT_EQ(ComparedPaths(*frame), std::make_pair(SidePath("left"), SidePath("right", "sub")));
}

TEST_F(FolderViewTest, RenameAndNewFolderRefuseANameThatLeavesTheFolderAndStayOpen)
{
    struct CASE {
        CommandId command;
        const char* current;
        const char* made;    // below the left side, once a plain name was given
        const char* removed; // below the left side, gone afterwards
    };
    const CASE cases[] = {
        {ID_RENAME, "diff.txt", "renamed.txt", "diff.txt"},
        {ID_NEW_FOLDER, "sub", "sub/made", nullptr},
    };
    CFolderCompareView* view = Open();
    for (const CASE& test : cases) {
        SCOPED_TRACE(test.made);
        // An empty script of answers; each refused name still shows one prompt, and all are
        // counted.
        prompt = CScriptedPrompt(std::deque<PromptAnswer>{});
        MakeCurrent(view, Find(*view->Model(), test.current));
        bool answered = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CEntryNameDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* name = dialog->findChild<QLineEdit*>("entryName");
            // Each name that leads outside the folder or names a folder itself is refused, and the
            // dialog stays open.
            for (const char* refused : {"a/b", ".", ".."}) {
                name->setText(refused);
                dialog->accept();
                EXPECT_TRUE(dialog->isVisible()) << refused;
            }
            // Only the last path component is typed: "renamed.txt", or "made", which the new
            // folder command creates inside the current folder sub.
            name->setText(fs::path(test.made).filename().c_str());
            dialog->accept();
            answered = true;
        });
        ASSERT_TRUE(view->OnCommand(test.command));
        ASSERT_TRUE(answered);
        WaitForRun(view);
        // Three prompts, one per refused name, and the first quotes "a/b".
        ASSERT_EQ(prompt.Asked().size(), 3u);
        EXPECT_NE(prompt.Asked()[0].text.find("\"a/b\""), std::string::npos);
        EXPECT_FALSE(fs::exists(SidePath("left", "a")));
        EXPECT_TRUE(fs::exists(SidePath("left", test.made)));
        // Rename moves diff.txt away, while new folder removes nothing.
        if (test.removed) {
            EXPECT_FALSE(fs::exists(SidePath("left", test.removed)));
        }
    }
    // The right side was not chosen and keeps its entry.
    EXPECT_TRUE(fs::exists(SidePath("right", "diff.txt")));
}

TEST_F(FolderViewTest, QuickMergeCopiesWithoutAskingKeepsTheTimeAndAdvances)
{
    CFolderCompareView* view = Open();
    ASSERT_TRUE(view->OnCommand(ID_QUICK_MERGE_MODE));
    // IsQuickMergeMode is static, so the destructor turns the mode off again even when an
    // assertion ends the test early, keeping later tests out of quick merge.
    struct QuickMergeOff {
        CFolderCompareView* view;
        ~QuickMergeOff()
        {
            if (CFolderCompareView::IsQuickMergeMode())
                view->OnCommand(ID_QUICK_MERGE_MODE);
        }
    } restore{view};
    COMMAND_STATE state;
    ASSERT_TRUE(view->QueryCommand(ID_QUICK_MERGE_MODE, state));
    EXPECT_TRUE(state.checked);

    bool asked = false;
    // Set to catch a confirmation dialog, of which quick merge must show none.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<CFileOperationDialog*>(QApplication::activeModalWidget())) {
            asked = true;
            dialog->close();
        }
    });
    MakeCurrent(view, Find(*view->Model(), "diff.txt"));
    ASSERT_TRUE(view->OnCommand(ID_COPY_TO_RIGHT_ADVANCE));
    // Quick merge skips the question, not the progress.
    const CFileProcessDlg* progress = view->findChild<CFileProcessDlg*>();
    // The progress dialog is a child of the view and is visible while the copy runs.
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    WaitForRun(view);
    EXPECT_FALSE(asked);
    EXPECT_EQ(ReadFile(SidePath("right", "diff.txt")), "one\n");
    // WriteFile backdated the source by an hour, so equal times show the copy kept the left file's
    // time.
    EXPECT_EQ(fs::last_write_time(SidePath("right", "diff.txt")),
              fs::last_write_time(SidePath("left", "diff.txt")));
    EXPECT_TRUE(view->Model()->ItemAt(Find(*view->Model(), "diff.txt"))->IsIdentical());
    // The cursor went on to the next difference.
    const CFolderCompareItem* current =
        view->Model()->ItemAt(view->Tree(0)->selectionModel()->currentIndex());
    ASSERT_NE(current, nullptr);
    // The current row moved off diff.txt onto another differing row.
    EXPECT_NE(current->GetName(), "diff.txt");
    EXPECT_TRUE(current->IsDifferent());

    // A fresh comparison of the disks agrees with the row.
    ASSERT_TRUE(view->OnCommand(ID_RELOAD));
    WaitForRun(view);
    EXPECT_TRUE(view->Model()->ItemAt(Find(*view->Model(), "diff.txt"))->IsIdentical());
}

// Answers the window's questions on the user-interface thread, as the window's own prompt
// does, and first presses Cancel in the progress dialog while the worker waits for the answer.
class CCancellingPrompt : public CQtPrompt {
public:
    // The progress dialog to cancel; the QPointer becomes null once the dialog is deleted.
    QPointer<CFileProcessDlg> dialog;
    std::vector<std::string> asked;
    bool cancelDisabled = false;
    bool dialogStayed = false;

protected:
    // Called for each question the window asks. Cancel is clicked while the worker waits for this
    // answer, and the button's state and the dialog's visibility are recorded right after the
    // click.
    PromptAnswer ShowMessageBox(const PromptMessage& message) override
    {
        asked.push_back(message.text);
        if (dialog) {
            QPushButton* cancel =
                dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel);
            cancel->click();
            cancelDisabled = !cancel->isEnabled();
            dialogStayed = dialog->isVisible();
        }
        // Yes lets the replacement go ahead, so the item in hand is finished despite the Cancel.
        return PromptAnswer::Yes;
    }
};

TEST_F(FolderViewTest, CancelInTheProgressDialogOfAThousandFileCopyFinishesTheCurrentItemOnly)
{
    // File 500 is the only target already present, so the copy asks once, halfway through.
    constexpr int FILES = 1000, ASKING = 500;
    const fs::path left = fs::path(temp.Path()) / "left" / "bulk";
    const fs::path right = fs::path(temp.Path()) / "right" / "bulk";
    for (int file = 0; file < FILES; ++file)
        WriteFile(left / BulkName(file), std::string(64, 'x'));
    // The one target that exists: replacing it asks, and Cancel is pressed meanwhile.
    WriteFile(right / BulkName(ASKING), "old\n");
    CCancellingPrompt asking;
    // The window asks through the cancelling prompt, so the question comes to it.
    appPrompt = &asking;
    CFolderCompareView* view = Open();
    const QModelIndex folder = SelectBulkFiles(view, FILES);
    // Unchecks "No confirmation" so that the existing target file leads to a question, then
    // confirms the copy.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CFileOperationDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
            if (box->text() == "&No confirmation")
                box->setChecked(false);
        dialog->accept();
    });
    ASSERT_TRUE(view->OnCommand(ID_COPY_TO_RIGHT));
    // Looked up after OnCommand returns, while the copy runs on the worker.
    asking.dialog = view->findChild<CFileProcessDlg*>();
    ASSERT_NE(asking.dialog, nullptr);
    EXPECT_TRUE(asking.dialog->isVisible());
    EXPECT_EQ(asking.dialog->windowTitle(), "Copying");
    WaitForRun(view);

    ASSERT_EQ(asking.asked.size(), 1u);
    // Cancel turned disabled once clicked, and the dialog stayed open until the worker had
    // stopped.
    EXPECT_TRUE(asking.cancelDisabled);
    EXPECT_TRUE(asking.dialogStayed);
    // The dialog closed by itself once the worker had stopped.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(asking.dialog.isNull());
    // The item being replaced when Cancel came was finished; none after it was touched.
    for (int file = 0; file < FILES; ++file)
        ASSERT_EQ(fs::exists(right / BulkName(file)), file <= ASKING) << file;
    // Files 0 to 500 (501 of them) reached the right, and the asked-about target now holds the 64
    // bytes from the left. In the rows below, row r holds file r - 1, so the same limit applies to
    // row - 1.
    EXPECT_EQ(ReadFile(right / BulkName(ASKING)), std::string(64, 'x'));
    // The rows say what the disk holds.
    for (int row = 1; row <= FILES; ++row)
        ASSERT_EQ(view->Model()->ItemAt(view->Model()->index(row, 0, folder))->HasBothSides(),
                  row - 1 <= ASKING)
            << row;
}

TEST_F(FolderViewTest, AFailingItemIsToldAndTheOperationGoesOnWithTheNext)
{
    constexpr int FILES = 5, VANISHING = 2;
    const fs::path left = fs::path(temp.Path()) / "left" / "bulk";
    const fs::path right = fs::path(temp.Path()) / "right" / "bulk";
    for (int file = 0; file < FILES; ++file)
        WriteFile(left / BulkName(file), "bulk\n");
    fs::create_directories(right);
    CFolderCompareView* view = Open();
    SelectBulkFiles(view, FILES);
    // Removed after the listing, so the window still lists file 2 and copying it fails.
    fs::remove(left / BulkName(VANISHING));
    // An empty script: the failure is reported through the prompt and the copy goes on.
    prompt = CScriptedPrompt();
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<CFileOperationDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    ASSERT_TRUE(view->OnCommand(ID_COPY_TO_RIGHT));
    QPointer<CFileProcessDlg> dialog = view->findChild<CFileProcessDlg*>();
    ASSERT_NE(dialog, nullptr);
    WaitForRun(view);

    for (int file = 0; file < FILES; ++file)
        EXPECT_EQ(fs::exists(right / BulkName(file)), file != VANISHING) << file;
    // Every file but the vanished one arrived. Delivering the deferred deletions then shows that
    // the progress dialog was closed and deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(FolderViewTest, SetAttributesOffersOnlyReadOnlyAndSetsIt)
{
    CFolderCompareView* view = Open();
    view->Tree(0)->selectionModel()->select(Find(*view->Model(), "same.txt"),
                                            QItemSelectionModel::ClearAndSelect |
                                                QItemSelectionModel::Rows);
    QStringList enabled;
    // Collects the texts of the tri-state boxes that are enabled, and checks Read-Only before
    // confirming.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CSetAttributesDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
            if (box->isTristate() && box->isEnabled())
                enabled.append(box->text());
            if (box->text() == "Read-&Only")
                box->setCheckState(Qt::Checked);
        }
        dialog->accept();
    });
    ASSERT_TRUE(view->OnCommand(ID_SET_ATTRIBUTES));
    WaitForRun(view);
    // Read-Only is the only attribute offered.
    EXPECT_EQ(enabled, QStringList{"Read-&Only"});
    const fs::perms perms = fs::status(SidePath("left", "same.txt")).permissions();
    // Only the left file, selected in the left tree, lost its owner write permission; the right
    // file kept it.
    EXPECT_EQ(perms & fs::perms::owner_write, fs::perms::none);
    EXPECT_NE(fs::status(SidePath("right", "same.txt")).permissions() & fs::perms::owner_write,
              fs::perms::none);
}

TEST_F(FolderViewTest, PathBarsOfferTheFoldersOfTheirSideHereInOtherWindowsAndAfterARestart)
{
    const auto q = [](const std::string& path) { return QString::fromStdString(path); };
    CFolderCompareView* view = Open();
    auto* frame = qobject_cast<CCompareFrame*>(Window().ActiveFrame());
    ASSERT_NE(frame, nullptr);
    MakeCurrent(view, Find(*view->Model(), "sub"));
    ASSERT_TRUE(view->OnCommand(ID_SET_AS_BASE_FOLDER));
    WaitForRun(view);
    // After Set as base folder, the left box offers the new folder first and the old one next; the
    // right box keeps its own folder first.
    EXPECT_EQ(view->PathBox(0)->Offered().mid(0, 2),
              QStringList({q(SidePath("left", "sub")), q(SidePath("left"))}));
    EXPECT_EQ(view->PathBox(1)->Offered().value(0), q(SidePath("right")));

    // Picking an older folder from the list compares it again.
    CRecentPathBox* box = view->PathBox(0);
    box->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, so the signal is sent by hand, as a user's
    // pick would send it.
    emit box->activated(1);
    WaitForRun(view);
    EXPECT_EQ(ComparedPaths(*frame), std::make_pair(SidePath("left"), SidePath("right")));
    // The chosen folder moves to the top of the list and becomes the box's text.
    EXPECT_EQ(box->Offered().value(0), q(SidePath("left")));
    EXPECT_EQ(box->currentText(), q(SidePath("left")));

    // Swapping puts each folder first in the list of the side it moved to.
    ASSERT_TRUE(view->OnCommand(ID_SWAP_PANES));
    Idle();
    EXPECT_EQ(view->PathBox(0)->Offered().value(0), q(SidePath("right")));
    EXPECT_EQ(view->PathBox(1)->Offered().value(0), q(SidePath("left")));

    // Shut down and dropped, so Open starts a new application, and the lists below must come from
    // what the old one stored.
    app->Shutdown();
    app.reset();
    CFolderCompareView* next = Open();
    // After the restart the left list still holds the left folder, the right folder that was
    // swapped into it, and left/sub, in that order.
    EXPECT_EQ(next->PathBox(0)->Offered().mid(0, 3),
              QStringList({q(SidePath("left")), q(SidePath("right")), q(SidePath("left", "sub"))}));
    EXPECT_EQ(next->PathBox(1)->Offered().mid(0, 2),
              QStringList({q(SidePath("right")), q(SidePath("left"))}));
}

TEST_F(FolderViewTest, BrowseStartsInTheTypedFolderOrElseInTheOneLastChosen)
{
    const auto q = [](const std::string& path) { return QString::fromStdString(path); };
    CFolderCompareView* view = Open();
    auto* frame = qobject_cast<CCompareFrame*>(Window().ActiveFrame());
    ASSERT_NE(frame, nullptr);
    QToolButton* browse = nullptr;
    // Browse is the "..." tool button beside the right path box.
    for (QToolButton* button : view->PathBox(1)->parentWidget()->findChildren<QToolButton*>())
        if (button->text() == "...")
            browse = button;
    ASSERT_NE(browse, nullptr);

    // The chooser will answer right/sub; the typed text is the right folder, so that is where it
    // starts.
    desktop.folder = q(SidePath("right", "sub"));
    browse->click();
    WaitForRun(view);
    EXPECT_EQ(desktop.folderStarts.value(0), q(SidePath("right")));
    EXPECT_EQ(ComparedPaths(*frame), std::make_pair(SidePath("left"), SidePath("right", "sub")));
    EXPECT_EQ(view->PathBox(1)->Offered().value(0), q(SidePath("right", "sub")));

    // With nothing typed the chooser starts where the last choice was; cancelling it, or
    // choosing the folder compared already, changes nothing.
    view->PathBox(1)->setEditText(QString());
    desktop.folder.clear();
    browse->click();
    // With the text cleared, the second chooser starts in right/sub, the folder chosen last.
    EXPECT_EQ(desktop.folderStarts.value(1), q(SidePath("right", "sub")));
    view->PathBox(1)->setEditText(q(SidePath("right", "sub")));
    desktop.folder = q(SidePath("right", "sub"));
    // Choosing the folder already compared starts no run.
    browse->click();
    EXPECT_FALSE(view->IsRunning());
    EXPECT_EQ(ComparedPaths(*frame), std::make_pair(SidePath("left"), SidePath("right", "sub")));
}
