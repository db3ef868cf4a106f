// The folder window's find commands over the find tool bar's text: rows by name, and the
// search of the listed files' contents on a worker.
#include "UiFixture.h"

#include "folder/FolderCompareItem.h"
#include "platform/Progress.h"
#include "ui/folder/FolderCompareModel.h"
#include "ui/folder/FolderCompareView.h"
#include "ui/folder/FolderTreeView.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <filesystem>

namespace {

// Sorted so that comparisons do not depend on the order in which the view hands back its selected
// items.
QStringList SelectedNames(CFolderCompareView& view)
{
    QStringList names;
    for (const CFolderCompareItem* item : view.SelectedItems())
        names.append(QString::fromStdString(item->GetName()));
    names.sort();
    return names;
}

// Empty unless exactly one row is selected, so a find that selected several rows or none never
// passes as a match by name.
QString CurrentName(CFolderCompareView& view)
{
    const std::vector<CFolderCompareItem*> items = view.SelectedItems();
    return items.size() == 1 ? QString::fromStdString(items[0]->GetName()) : QString();
}

} // namespace

class FolderFindTest : public UiTest {
protected:
    CFolderCompareView* Open()
    {
        // Of the files below, two names hold "notes" in either case: Beta-notes.md (both sides)
        // and delta-notes.txt (right only). Four files hold the needle text in their contents:
        // Beta-notes.md and zeta.bin on the left, gamma.txt and delta-notes.txt on the right.
        for (const char* side : {"left", "right"})
            std::filesystem::create_directories(temp / side);
        temp.WriteFile("left/alpha.txt", "nothing here\n");
        temp.WriteFile("right/alpha.txt", "nothing there\n");
        temp.WriteFile("left/Beta-notes.md", "the needle is here\n");
        temp.WriteFile("right/Beta-notes.md", "no\n");
        temp.WriteFile("left/gamma.txt", "no\n");
        temp.WriteFile("right/gamma.txt", "a NEEDLE on the right\n");
        temp.WriteFile("right/delta-notes.txt", "orphan with needle\n");
        // 3 << 20 is 3,145,728 bytes of 'x' ahead of the needle, so the match starts past the
        // first three megabytes.
        temp.WriteFile("left/zeta.bin", std::string(3 << 20, 'x') + "need" + "le");
        CFolderCompareView* view = OpenFolders(temp / "left", temp / "right");
        if (view)
            Window().ControlBarOf(ST_FOLDER_COMPARE).findText->clear();
        return view;
    }
    void SetFindText(const QString& text)
    {
        // The find commands take their text from this box in the tool bar, so setting it here is
        // how every test chooses what to look for.
        Window().ControlBarOf(ST_FOLDER_COMPARE).findText->setText(text);
        Idle();
    }
};

TEST_F(FolderFindTest, FindNextAndPreviousSelectTheRowsWhoseNamesHoldTheText)
{
    CFolderCompareView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(IsEnabled(ID_FIND_NEXT)); // nothing typed yet
    SetFindText("NOTES");
    ASSERT_TRUE(Window().Dispatch(ID_FIND_NEXT));
    const QString first = CurrentName(*view);
    ASSERT_TRUE(first.contains("notes", Qt::CaseInsensitive));
    ASSERT_TRUE(Window().Dispatch(ID_FIND_NEXT));
    const QString second = CurrentName(*view);
    EXPECT_TRUE(second.contains("notes", Qt::CaseInsensitive));
    EXPECT_NE(second, first);
    // Round the rows: the next after the last is the first again, and back.
    ASSERT_TRUE(Window().Dispatch(ID_FIND_NEXT));
    EXPECT_EQ(CurrentName(*view), first);
    ASSERT_TRUE(Window().Dispatch(ID_FIND_PREVIOUS));
    EXPECT_EQ(CurrentName(*view), second);

    // Highlight all selects every row whose name holds the text at once, here the two "notes"
    // rows.
    ASSERT_TRUE(Window().Dispatch(ID_HIGHLIGHT_ALL));
    EXPECT_EQ(SelectedNames(*view), (QStringList{"Beta-notes.md", "delta-notes.txt"}));

    // Nothing found: the selection stays.
    SetFindText("no such name");
    ASSERT_TRUE(Window().Dispatch(ID_FIND_NEXT));
    EXPECT_EQ(SelectedNames(*view), (QStringList{"Beta-notes.md", "delta-notes.txt"}));
}

TEST_F(FolderFindTest, FindInFilesSelectsExactlyTheRowsWhoseFilesHoldTheText)
{
    CFolderCompareView* view = Open();
    ASSERT_NE(view, nullptr);
    SetFindText("Needle");
    // 0 comes back from a search that ran to its end, whether or not anything was found, as the
    // second search shows.
    EXPECT_EQ(view->FindInFiles(), 0);
    // Either side, letters in either case, and a match past the first megabytes.
    EXPECT_EQ(SelectedNames(*view),
              (QStringList{"Beta-notes.md", "delta-notes.txt", "gamma.txt", "zeta.bin"}));

    SetFindText("not in any file");
    EXPECT_EQ(view->FindInFiles(), 0);
    EXPECT_TRUE(SelectedNames(*view).isEmpty());

    // Without a text, the find box takes the focus and nothing runs.
    SetFindText("");
    // The window is shown and made active first, since the focus checked below can only go to a
    // widget of a visible, active window.
    Window().show();
    QApplication::setActiveWindow(&Window());
    EXPECT_EQ(view->FindInFiles(), -1);
    Idle();
    EXPECT_TRUE(Window().ControlBarOf(ST_FOLDER_COMPARE).findText->hasFocus());
}

TEST_F(FolderFindTest, FindInFilesCanBeStopped)
{
    for (const char* side : {"left", "right"})
        std::filesystem::create_directories(temp / side);
    // Sparse files that take long to read through: the search is stopped well before.
    for (int index = 0; index < 16; ++index) {
        const std::string name = "big" + std::to_string(index);
        // Each left file is written as one byte and then grown to 4ull << 30 bytes (4 GiB), so the
        // 16 of them hold 64 GiB to read while taking almost no disk; the right copies are six
        // bytes each.
        std::filesystem::resize_file(temp.WriteFile("left/" + name, "x"), 4ull << 30);
        temp.WriteFile("right/" + name, "needle");
    }
    temp.WriteFile("left/small", "needle");
    CFolderCompareView* view = OpenFolders(temp / "left", temp / "right");
    ASSERT_NE(view, nullptr);
    SetFindText("needle");
    bool stopped = false;
    // Fires after 200 ms, while FindInFiles runs a modal dialog; rejecting that dialog is what
    // stops the search, and `stopped` records that there was a dialog to reject.
    QTimer::singleShot(200, [&stopped] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialog->reject();
            stopped = true;
        }
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(view->FindInFiles(), TASK_STOPPED);
    EXPECT_TRUE(stopped);
    // 20 seconds is far less than reading 64 GiB would take, so passing shows the worker stopped
    // instead of finishing.
    EXPECT_LT(clock.elapsed(), 20000);
    // A stopped search leaves no rows selected, small included.
    EXPECT_TRUE(SelectedNames(*view).isEmpty());
}
