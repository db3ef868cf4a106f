// The settings dialog: its tree, pages made when first shown and written back on OK only if
// they were, and number fields that keep their page shown until they hold a value they take.
#include "ui/settings/SettingsSheet.h"
#include "ScriptedSettingsChoosers.h"
#include "UiFixture.h"
#include "WidgetLookup.h"
#include "store/session/SessionFlags.h"
#include "store/settings/AppSettings.h"
#include "store/settings/FileCompareSettings.h"
#include "store/settings/FolderCompareSettings.h"
#include "store/settings/SwiftHexEditSettings.h"
#include "store/settings/TextCompareSettings.h"
#include "text/TextCompareDoc.h"
#include "ui/adapters/QtConvert.h"
#include "ui/app/CompareFrame.h"
#include "ui/app/MainFrame.h"
#include "ui/folder/FolderCompareModel.h"
#include "ui/folder/FolderCompareView.h"
#include "ui/hex/HexCompareObjectView.h"
#include "ui/hex/HexCompareView.h"
#include "ui/hex/SwiftHexEditView.h"
#include "ui/settings/IntegerField.h"
#include "ui/settings/SettingsChoosers.h"
#include "ui/settings/SettingsFolderCompareMethodsPage.h"
#include "ui/settings/SettingsFolderComparePage.h"
#include "ui/settings/SettingsGeneralPage.h"
#include "ui/text/TextCompareView.h"
#include "ui/text/TextEditFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// Answers the next message box and keeps its text.
void AnswerNextMessage(QString& text)
{
    // The callback is queued with a zero delay, so it runs inside the modal loop that the caller's
    // next call opens. It captures text by reference, so the caller's string must still exist when
    // that loop runs.
    QTimer::singleShot(0, [&text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // ASSERT_NE inside a lambda leaves only the lambda. With no modal box, the test records a
        // failure and text keeps its old value.
        ASSERT_NE(box, nullptr);
        text = box->text();
        // Accepting closes the box, which lets the call that showed it return so the caller can
        // check text.
        box->accept();
    });
}

// Builds sheets over three pages that write into this fixture's own settings objects, not the
// program's shared instances.
class SettingsSheetTest : public testing::Test {
protected:
    // The entries get the indices 0, 1 and 2 that ShowPage and Page take below. Each factory
    // captures this, so a page is bound to m_app, m_folder or m_choosers. A page is only
    // constructed when the sheet first needs it.
    std::vector<SETTINGS_PAGE_ENTRY> Entries()
    {
        return {
            {"General", "General", 0,
             [this](QWidget* parent) { return new CSettingsGeneralPage(m_app, parent); }},
            {"Folder Comparison", "Folder Comparison", 0,
             [this](QWidget* parent) {
                 // Only this page gets the scripted choosers.
                 return new CSettingsFolderComparePage(m_folder, m_choosers, parent);
             }},
            {"Methods", "Comparison Methods", 1,
             [this](QWidget* parent) {
                 // Both this page and the Folder Comparison page edit m_folder; the OK test relies
                 // on this one writing m_defaultMethods.
                 return new CSettingsFolderCompareMethodsPage(m_folder, parent);
             }},
        };
    }

    // Tests set fields here before building a sheet and read them after accept or reject.
    CAppSettings m_app;
    // Shared by the Folder Comparison and Methods entries.
    CFolderCompareSettings m_folder;
    CScriptedSettingsChoosers m_choosers;
};

// The tree's items in order, each indented by its depth.
QStringList TreeLines(QTreeWidget* tree)
{
    // QTreeWidgetItemIterator walks the tree in pre-order, so the list order is also the index
    // order that ShowPage takes.
    QStringList lines;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        // Depth counts parent links. A top item gets no indent, a child two spaces and a
        // grandchild four, as in "    Rules".
        int depth = 0;
        for (QTreeWidgetItem* parent = (*it)->parent(); parent; parent = parent->parent())
            ++depth;
        lines.append(QString(depth * 2, ' ') + (*it)->text(0));
        // Only items with children must be expanded; a leaf passes either way. The streamed line
        // names the item that failed.
        EXPECT_TRUE((*it)->childCount() == 0 || (*it)->isExpanded()) << lines.back().toStdString();
    }
    return lines;
}

TEST(ProgramSettingsPagesTest, TreeStartsOnGeneralWithEveryParentExpanded)
{
    CScriptedDesktop desktop;
    CScriptedSettingsChoosers choosers;
    CScriptedPrompt prompt;
    // ProgramSettingsPages builds the whole program's page list over scripted desktop, chooser and
    // prompt objects.
    CSettingsSheet sheet(ProgramSettingsPages(desktop, choosers, prompt));
    EXPECT_EQ(sheet.windowTitle(), "Options");
    EXPECT_EQ(TreeLines(sheet.Tree()),
              (QStringList{"General", "Folder Comparison", "  Methods", "  Filters", "  Presets",
                           "  Colors", "File Comparison", "  Text Comparison", "    Rules",
                           "    Presets", "  Hex Comparison", "  Colors", "Text Editor", "  Colors",
                           "Binary Editor", "  Colors", "Integration", "Misc"}));
    EXPECT_EQ(sheet.Tree()->currentItem()->text(0), "General");
    // Page 0 exists right after construction because General is current; index 2 (Methods) is
    // built only once shown.
    EXPECT_NE(sheet.Page(0), nullptr);
    EXPECT_EQ(sheet.Page(2), nullptr);
    // Every page can be made over the program's settings, with its caption.
    const int count = int(TreeLines(sheet.Tree()).size());
    // With 18 tree items, each index in turn is shown and so built. Caption gives the shown page's
    // caption, which can differ from its tree text: index 2 "Methods" has the caption "Comparison
    // Methods".
    QStringList captions;
    for (int index = 0; index < count; ++index) {
        sheet.ShowPage(index);
        EXPECT_NE(sheet.Page(index), nullptr) << index;
        captions.append(sheet.Caption());
    }
    EXPECT_EQ(captions,
              (QStringList{"General", "Folder Comparison", "Comparison Methods", "File Filters",
                           "Preset File Filters", "Colors", "File Comparison", "Text Comparison",
                           "Comparison Rules", "Preset Line Filters", "Hex Comparison", "Colors",
                           "Syntax Edit", "Colors", "Hex Edit", "Colors", "Integration",
                           "Misc Options"}));
}

TEST_F(SettingsSheetTest, OkWritesBackOnlyThePagesThatWereShown)
{
    // Two methods are set up front; the first sheet never shows page 2, so both must survive its
    // OK.
    m_folder.m_defaultMethods = FCM_TYPE | FCM_SIZE;
    m_app.m_autoPick = true;
    {
        // The braces end the first sheet before a second one with the same name is made.
        CSettingsSheet sheet(Entries());
        // No ShowPage is needed: General, page 0, is built as the first shown page.
        FindByText<QCheckBox>(sheet.Page(0), "Enable Auto&Pick")->setChecked(false);
        sheet.accept();
    }
    EXPECT_FALSE(m_app.m_autoPick);
    // The Methods page was never built, so its settings are untouched.
    EXPECT_EQ(m_folder.m_defaultMethods, FCM_TYPE | FCM_SIZE);

    CSettingsSheet sheet(Entries());
    // Showing index 2 builds the Methods page from m_folder, and accept then writes its boxes
    // back.
    sheet.ShowPage(2);
    ASSERT_NE(sheet.Page(2), nullptr);
    sheet.accept();
    // A method no box shows does not survive a page that was shown.
    EXPECT_EQ(m_folder.m_defaultMethods, FCM_SIZE);
}

TEST_F(SettingsSheetTest, CancelWritesNothing)
{
    m_app.m_showStartPage = true;
    CSettingsSheet sheet(Entries());
    FindByText<QCheckBox>(sheet.Page(0), "Show &start page")->setChecked(false);
    // Rejecting drops the edit made on the built page, so the setting stays true.
    sheet.reject();
    EXPECT_TRUE(m_app.m_showStartPage);
}

TEST_F(SettingsSheetTest, ANumberOutsideItsRangeKeepsThePageShown)
{
    // 10 lies inside the range the field accepts.
    m_app.m_maxComparisons = 10;
    CSettingsSheet sheet(Entries());
    // The sheet is shown so that isVisible can tell whether accept closed it.
    sheet.show();
    // The first integer field on General is the one that writes m_maxComparisons, as the last
    // checks show.
    CIntegerField* field = sheet.Page(0)->findChildren<CIntegerField*>().at(0);

    field->setText("ten");
    QString message;
    // The answer is queued before ShowPage, since leaving the page validates the field and shows
    // the message modally.
    AnswerNextMessage(message);
    // Validation fails, so the message appears, the tree stays on General, and page 2 is never
    // built.
    sheet.ShowPage(2);
    EXPECT_EQ(message, "Please enter an integer.");
    EXPECT_EQ(sheet.Tree()->currentItem()->text(0), "General");
    EXPECT_EQ(sheet.Page(2), nullptr);

    // 1001 is one above the bound of 1000 that the message states.
    field->setText("1001");
    AnswerNextMessage(message);
    // An out-of-range value makes accept show the range message and keep the sheet open; nothing
    // is written, so the value stays 10.
    sheet.accept();
    EXPECT_EQ(message, "Please enter an integer between 0 and 1000.");
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(m_app.m_maxComparisons, 10);

    // Spaces around the number are accepted, and 1000 is inside the inclusive range. No answer is
    // queued because no message is expected, and accept writes 1000.
    field->setText(" 1000 ");
    sheet.accept();
    EXPECT_EQ(m_app.m_maxComparisons, 1000);
}

TEST_F(SettingsSheetTest, HistoryMaskIsFolderComparisonsOrEverything)
{
    // With a mask of 3 the "folder comparisons only" box reads as checked.
    m_app.m_historyMask = 3;
    CSettingsSheet sheet(Entries());
    QCheckBox* onlyFolders = FindByText<QCheckBox>(sheet.Page(0), "&Save folder comparisons only");
    EXPECT_TRUE(onlyFolders->isChecked());
    // Unchecking writes the whole mask 0xFFFF, not 3 with a bit cleared.
    onlyFolders->setChecked(false);
    sheet.accept();
    EXPECT_EQ(m_app.m_historyMask, 0xFFFFu);
}

} // namespace

namespace {

QStringList ToolsMenu(CMainFrame& window)
{
    // Looks for the top-level menu titled "&Tools" and returns its entry texts with anything after
    // a tab cut off. It returns an empty list if no such menu exists.
    for (QAction* menu : window.menuBar()->actions())
        if (menu->text() == "&Tools" && menu->menu()) {
            QStringList entries;
            for (QAction* entry : menu->menu()->actions())
                entries.append(entry->text().section('\t', 0, 0));
            return entries;
        }
    return {};
}

TEST_F(UiTest, EveryKindOfWindowOpensTheSettingsFromItsToolsMenu)
{
    // Starts on the start page with no files, the first kind of window checked.
    Start({}, true);
    EXPECT_EQ(ToolsMenu(Window()), QStringList{"&Settings..."}) << "start page";
    for (CommandId kind : {ID_COMPARE_FOLDERS, ID_COMPARE_TEXT, ID_COMPARE_HEX}) {
        // Each command opens another kind of window. Idle runs pending events before its menu bar
        // is read.
        ASSERT_TRUE(Window().Dispatch(kind));
        Idle();
        EXPECT_EQ(ToolsMenu(Window()), QStringList{"&Settings..."}) << kind;
    }

    // The real sheet edits this shared instance, so its value is saved here and restored at the
    // end.
    CAppSettings& settings = CAppSettings::Instance();
    const bool autoPick = settings.m_autoPick;
    QString title;
    // Runs inside the modal loop that Dispatch opens. It flips the box rather than setting it, so
    // the check holds whichever value the instance starts with.
    QTimer::singleShot(0, [&title] {
        auto* sheet = qobject_cast<CSettingsSheet*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        title = sheet->windowTitle();
        QCheckBox* box = FindByText<QCheckBox>(sheet->Page(0), "Enable Auto&Pick");
        box->setChecked(!box->isChecked());
        sheet->accept();
    });
    EXPECT_TRUE(IsEnabled(ID_SETTINGS));
    EXPECT_TRUE(Window().Dispatch(ID_SETTINGS));
    EXPECT_EQ(title, "Options");
    // A changed value proves that OK wrote back to the shared instance.
    EXPECT_NE(settings.m_autoPick, autoPick);
    settings.m_autoPick = autoPick;
}

// Runs the settings dialog from the Tools command; `edit` changes its pages, then OK is pressed.
void EditSettings(CMainFrame& window, const std::function<void(CSettingsSheet&)>& edit)
{
    // Runs inside the modal loop that Dispatch opens; edit is copied in, and OK is pressed after
    // it returns.
    QTimer::singleShot(0, [edit] {
        auto* sheet = qobject_cast<CSettingsSheet*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        edit(*sheet);
        sheet->accept();
    });
    EXPECT_TRUE(window.Dispatch(ID_SETTINGS));
}

// The page under the top tree item `text`, shown.
CSettingsPage* ShowTopPage(CSettingsSheet& sheet, const QString& text)
{
    // index counts every item in pre-order, children included, so it matches ShowPage's numbering.
    // Only top-level items are compared, so a nested "Colors" is never picked.
    int index = 0;
    for (QTreeWidgetItemIterator it(sheet.Tree()); *it; ++it, ++index)
        if (!(*it)->parent() && (*it)->text(0) == text) {
            sheet.ShowPage(index);
            return sheet.Page(index);
        }
    // With no match, a failure is recorded and null is returned.
    ADD_FAILURE() << text.toStdString();
    return nullptr;
}

// The page of the tree item `text` under the top item `parent`, shown.
CSettingsPage* ShowChildPage(CSettingsSheet& sheet, const QString& parent, const QString& text)
{
    // Matches on the item's direct parent's text. Names such as "Colors" and "Presets" recur under
    // several parents, and "Rules" sits two levels down.
    int index = 0;
    for (QTreeWidgetItemIterator it(sheet.Tree()); *it; ++it, ++index)
        if ((*it)->parent() && (*it)->parent()->text(0) == parent && (*it)->text(0) == text) {
            sheet.ShowPage(index);
            return sheet.Page(index);
        }
    ADD_FAILURE() << text.toStdString();
    return nullptr;
}

TEST_F(UiTest, OkHandsTheNewValuesToTheOpenWindows)
{
    // Each side folder gets an a.bin, for the folder comparison opened below.
    for (const char* side : {"left", "right"}) {
        std::filesystem::create_directory(temp / side);
        temp.WriteFile(std::string(side) + "/a.bin", side);
    }
    CAppSettings& app = CAppSettings::Instance();
    CSwiftHexEditSettings& hex = CSwiftHexEditSettings::Instance();
    const bool longTitle = app.m_showLongTitle;
    const bool fileWatch = app.m_fileWatch;
    CTextCompareSettings& textSettings = CTextCompareSettings::Instance();
    const bool lineDifferences = textSettings.m_highlightLineDifferences;
    // Set true first so that turning it off in the dialog shows as a change.
    textSettings.m_highlightLineDifferences = true;
    const int rowSize = hex.m_rowSize;
    // Short titles and file watching are set before Start, so every window opened below starts
    // with short titles and is watched.
    app.m_showLongTitle = false;
    app.m_fileWatch = true;
    // Starts on a hex comparison of the two files. A folder comparison, a text editor and a text
    // comparison are then opened: four tabs, as checked later.
    Start({"-t:hex", temp / "left/a.bin", temp / "right/a.bin"});
    ASSERT_NE(OpenFolders(temp / "left", temp / "right"), nullptr);
    CTextEditFrame* editor =
        this->app->OpenTextEditorWindow(temp.WriteFile("edited.txt", "text\n"));
    ASSERT_NE(editor, nullptr);
    CTextCompareView& text = OpenTextFiles("one\n", "two\n");
    Idle();
    CHexCompareView* hexView = nullptr;
    // Takes the first compare frame whose view is a hex comparison; later frames are skipped once
    // hexView is set.
    for (CAppletFrame* frame : Window().Frames())
        if (auto* comparison = qobject_cast<CCompareFrame*>(frame); comparison && !hexView)
            hexView = dynamic_cast<CHexCompareView*>(comparison->View());
    ASSERT_NE(hexView, nullptr);
    EXPECT_TRUE(hexView->IsWatched(0) && hexView->IsWatched(1));
    EXPECT_TRUE(editor->Doc().IsWatched());
    // A nonzero watch id means the side is watched.
    EXPECT_NE(text.Doc().GetWatchId(0), 0u);
    EXPECT_TRUE(text.Doc().GetHighlightLineDifferences());
    for (const QString& title : TabTitles())
        EXPECT_FALSE(title.contains(QString::fromStdString(temp.Path()))) << title.toStdString();

    // All four edits go through one sheet. The second ShowTopPage for "Misc" returns the page
    // already built by the first, so both boxes are changed on the same page.
    EditSettings(Window(), [](CSettingsSheet& sheet) {
        FindByText<QCheckBox>(ShowTopPage(sheet, "Misc"), "Show &full path in window title")
            ->setChecked(true);
        FindByText<QCheckBox>(ShowTopPage(sheet, "Misc"),
                              "&Detect when file is changed outside the environment")
            ->setChecked(false);
        // The first integer field on the Binary Editor page sets the row size, as the pane check
        // below shows.
        ShowTopPage(sheet, "Binary Editor")->findChildren<CIntegerField*>().at(0)->setText("24");
        FindByText<QCheckBox>(ShowChildPage(sheet, "File Comparison", "Text Comparison"),
                              "Highlight &line differences with different colors")
            ->setChecked(false);
    });
    // Idle lets the new values reach the open windows before they are checked.
    Idle();
    EXPECT_FALSE(text.Doc().GetHighlightLineDifferences());
    EXPECT_FALSE(editor->Doc().IsWatched());
    // A watch id of 0 on both sides means the text comparison no longer watches either file.
    EXPECT_EQ(text.Doc().GetWatchId(0), 0u);
    EXPECT_EQ(text.Doc().GetWatchId(1), 0u);
    EXPECT_FALSE(hexView->IsWatched(0) || hexView->IsWatched(1));
    const QStringList titles = TabTitles();
    // The four tabs are the hex comparison, folder comparison, text editor and text comparison,
    // each now titled with its full path.
    EXPECT_EQ(titles.size(), 4);
    for (const QString& title : titles)
        EXPECT_TRUE(title.contains(QString::fromStdString(temp.Path()))) << title.toStdString();
    const QList<CSwiftHexEditView*> panes = Window().findChildren<CSwiftHexEditView*>();
    EXPECT_FALSE(panes.isEmpty());
    for (CSwiftHexEditView* pane : panes)
        EXPECT_EQ(pane->Options().rowSize, 24);

    // The shared settings go back to their saved values for later tests.
    app.m_showLongTitle = longTitle;
    app.m_fileWatch = fileWatch;
    textSettings.m_highlightLineDifferences = lineDifferences;
    hex.m_rowSize = rowSize;
}

// The colour button in the same row of the page's grid as the label `text`, in `column`.
CColorButton* ColourButtonBeside(QWidget* page, const QString& text, int column)
{
    QLabel* label = FindByText<QLabel>(page, text);
    QGridLayout* grid = nullptr;
    // Keeps the grid that holds the label. The loop does not stop, so if several grids hold it the
    // last one found is used.
    for (QGridLayout* candidate : page->findChildren<QGridLayout*>())
        if (label && candidate->indexOf(label) >= 0)
            grid = candidate;
    if (!grid)
        return nullptr;
    int row = 0, unused = 0;
    // Only the row is wanted; column and spans all go into one scratch variable.
    grid->getItemPosition(grid->indexOf(label), &row, &unused, &unused, &unused);
    QLayoutItem* item = grid->itemAtPosition(row, column);
    // Returns null when the cell is empty or holds something other than a colour button.
    return item ? qobject_cast<CColorButton*>(item->widget()) : nullptr;
}

TEST_F(UiTest, ANewFolderColourRepaintsTheRowsOfAnOpenFolderComparison)
{
    CFolderCompareSettings& colours = CFolderCompareSettings::Instance();
    // The whole settings object is copied so the end of the test can restore it.
    const CFolderCompareSettings kept = colours;
    for (const char* side : {"left", "right"}) {
        std::filesystem::create_directory(temp / side);
        temp.WriteFile(std::string(side) + "/diff.txt", side);
    }
    CFolderCompareView* view = OpenFolders(temp / "left", temp / "right");
    ASSERT_NE(view, nullptr);
    WaitForRun(view);
    const CFolderCompareModel& model = *view->Model();
    // Below the ".." row.
    const QModelIndex name = model.index(1, CFolderCompareModel::NAME);
    // The file on both sides has different content, so its row carries the "different" background.
    ASSERT_EQ(name.data().toString(), "diff.txt");
    const auto background = [&] { return name.data(Qt::BackgroundRole).value<QColor>(); };
    ASSERT_EQ(background(), ToQColor(colours.GetColor(CFolderCompareColors::BACKGROUND_DIFFERENT)));

    const COLORREF different = RGB(10, 200, 30);
    EditSettings(Window(), [&](CSettingsSheet& sheet) {
        CColorButton* button = ColourButtonBeside(
            ShowChildPage(sheet, "Folder Comparison", "Colors"), "Different:", 1);
        ASSERT_NE(button, nullptr);
        button->SetColor(different);
    });
    Idle();
    // After OK and Idle, the model's background for the open row returns the new colour without
    // the comparison being reopened.
    EXPECT_EQ(background(), ToQColor(different));
    colours = kept;
}

TEST_F(UiTest, HexDifferencesArePaintedInTheFileComparisonColoursChosenInTheSettings)
{
    CFileCompareSettings& colours = CFileCompareSettings::Instance();
    const CFileCompareSettings kept = colours;
    // "ABCD" against "AxC": offsets 0 and 2 match, offset 1 differs ('B' against 'x'), and offset
    // 3 ('D') has no partner on the right, so it counts as inserted.
    CHexCompareView* view =
        &StartHexComparison(temp.WriteFile("left.bin", "ABCD"), temp.WriteFile("right.bin", "AxC"));

    const COLORREF different = RGB(10, 200, 30), inserted = RGB(200, 10, 30);
    EditSettings(Window(), [&](CSettingsSheet& sheet) {
        const QList<CColorButton*> buttons =
            ShowChildPage(sheet, "File Comparison", "Colors")->findChildren<CColorButton*>();
        // At least four buttons are needed for index 3 to exist.
        ASSERT_GE(buttons.size(), 4);
        // After the fixed "Identical:" button: "Different:", "Trivial:", "Inserted:".
        buttons[1]->SetColor(different);
        // Index 3 is "Inserted:", following "Identical:", "Different:" and "Trivial:".
        buttons[3]->SetColor(inserted);
    });
    Idle();
    CSwiftHexEditView& pane = *view->Pane(0);
    // Grabbing paints the viewport into an image so pixel colours can be read.
    const QImage image = pane.viewport()->grab().toImage();
    const auto shown = [&](uint64_t offset) {
        // Samples one pixel inside the top-left corner of the byte's cell in the hex area.
        return image.pixelColor(pane.ByteRect(offset, HexArea::Hex).topLeft() + QPoint(1, 1));
    };
    EXPECT_EQ(shown(1), ToQColor(different));
    EXPECT_EQ(shown(3), ToQColor(inserted));
    // The saved colours are restored for later tests.
    colours = kept;
}

} // namespace
