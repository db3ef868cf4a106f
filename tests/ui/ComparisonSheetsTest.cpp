// The sheets that set up a new comparison or change an open one: the wizards' navigation,
// the Objects page's rows, which pages write back, and what a sheet refuses to close on.
#include "ui/sheets/ComparisonSheets.h"
#include "ScopedEnv.h"
#include "ScriptedPrompt.h"
#include "TempDir.h"
#include "UiFixture.h"
#include "WidgetLookup.h"
#include "store/persist/FilterHistory.h"
#include "store/persist/RecentFileList.h"
#include "store/persist/RecentPathLists.h"
#include "store/persist/RecentStringList.h"
#include "store/session/SessionFlags.h"
#include "ui/adapters/QtConvert.h"
#include "ui/sheets/ComparisonObjectsPage.h"
#include "ui/sheets/PresetPickDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWizard>

#include <filesystem>

#include <gtest/gtest.h>

namespace {

// Creates home/x for `~` expansion and two real folders a and b that tests use as comparison
// sides.
class ComparisonSheetsTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_temp.Path() + "/home/x");
        std::filesystem::create_directories(m_temp.Path() + "/a");
        std::filesystem::create_directories(m_temp.Path() + "/b");
    }

    // The path box of the row labelled `label`.
    static QComboBox* Row(QWidget* parent, const QString& label)
    {
        return FieldOfLabel<QComboBox>(parent, label);
    }
    // isVisible is false for every button of a hidden wizard, so tests show the wizard before
    // asking.
    static bool ButtonShown(QWizard* wizard, QWizard::WizardButton which)
    {
        return wizard->button(which)->isVisible();
    }

    CTempDir m_temp;
    CScopedEnv m_home{"HOME", m_temp.Path() + "/home"};
    CScriptedPrompt m_prompt;
    CScriptedDesktop m_desktop;
    // Records the left path each partnerOf call receives, so tests can count how often auto-pick
    // asked.
    std::vector<std::string> m_partnerAsked;
    SHEET_SERVICES m_services{.desktop = m_desktop,
                              .prompt = &m_prompt,
                              .partnerOf =
                                  [this](ObjectsKind, const std::string& left) {
                                      m_partnerAsked.push_back(left);
                                      return m_temp.Path() + "/b";
                                  },
                              .autoPick = true};
};

// The chooser page (id 0) has only Cancel; its buttons jump to text files (4), hex files (6) or
// folders (1). From 4, Back, Next and Finish are all shown and enabled, while hex's page 6 has
// Next disabled. Folders go 1 → 2 → 3, and Finish on page 3 closes the wizard with a folder
// session whose first path is a.
TEST_F(ComparisonSheetsTest, ComboWizardStartsWithoutButtonsAndJumpsToTheChosenKind)
{
    CComboComparisonWizard sheet(nullptr, m_services);
    QWizard* wizard = sheet.Wizard();
    wizard->show();
    EXPECT_EQ(wizard->currentId(), 0);
    EXPECT_EQ(wizard->windowTitle(), "Compare Wizard");
    for (auto which : {QWizard::BackButton, QWizard::NextButton, QWizard::FinishButton})
        EXPECT_FALSE(ButtonShown(wizard, which));
    EXPECT_TRUE(ButtonShown(wizard, QWizard::CancelButton));

    FindByText<QPushButton>(wizard->currentPage(), "Compare Files in Text")->click();
    EXPECT_EQ(wizard->currentId(), 4);
    EXPECT_EQ(wizard->windowTitle(), "Compare Files in Text");
    // The text-files page leads on to more pages, so Next is enabled here, unlike on the hex page.
    for (auto which : {QWizard::BackButton, QWizard::NextButton, QWizard::FinishButton}) {
        EXPECT_TRUE(ButtonShown(wizard, which));
        EXPECT_TRUE(wizard->button(which)->isEnabled());
    }
    EXPECT_EQ(wizard->button(QWizard::BackButton)->text(), "< &Back");
    EXPECT_EQ(wizard->button(QWizard::NextButton)->text(), "&Next >");
    EXPECT_EQ(wizard->button(QWizard::FinishButton)->text(), "&Finish");

    wizard->back();
    EXPECT_EQ(wizard->currentId(), 0);
    EXPECT_FALSE(ButtonShown(wizard, QWizard::BackButton));

    FindByText<QPushButton>(wizard->currentPage(), "Compare Files in Hex")->click();
    EXPECT_EQ(wizard->currentId(), 6);
    EXPECT_FALSE(wizard->button(QWizard::NextButton)->isEnabled());
    wizard->back();
    FindByText<QPushButton>(wizard->currentPage(), "Compare Folders")->click();
    EXPECT_EQ(wizard->currentId(), 1);
    Row(wizard->currentPage(), "&First Folder:")->setEditText(PathToQString(m_temp.Path() + "/a"));
    // Two next() calls move from page 1 through 2 to 3, the last folder page, where only Finish is
    // enabled.
    wizard->next();
    wizard->next();
    EXPECT_EQ(wizard->currentId(), 3);
    EXPECT_FALSE(wizard->button(QWizard::NextButton)->isEnabled());
    EXPECT_TRUE(wizard->button(QWizard::FinishButton)->isEnabled());
    wizard->button(QWizard::FinishButton)->click();
    EXPECT_FALSE(wizard->isVisible());
    ASSERT_NE(sheet.Session(), nullptr);
    EXPECT_EQ(sheet.Session()->type, ST_FOLDER_COMPARE);
    EXPECT_EQ(sheet.Session()->objects[0].path, m_temp.Path() + "/a");
}

// Swap exchanges the two path texts, but each read-only box stays with its row. Swapping twice
// restores the original order.
TEST_F(ComparisonSheetsTest, SwapExchangesTheTextsButNotTheReadOnlyBoxes)
{
    CTextCompareSession session;
    session.objects[0] = {.flags = OBJ_READ_ONLY, .path = "/one"};
    session.objects[1].path = "/two";
    CTextComparisonSettingsSheet sheet(CComparisonSettingsSheet::Mode::Wizard, &session, QString(),
                                       m_services);
    QWidget* page = sheet.Wizard()->page(0);
    QComboBox* first = Row(page, "&First File:");
    QComboBox* second = Row(page, "&Second File:");
    // The page's two checkboxes, in row order, are the read-only boxes of the first and second
    // file.
    const QList<QCheckBox*> readOnly = page->findChildren<QCheckBox*>();
    ASSERT_EQ(readOnly.size(), 2);

    QPushButton* swap = FindByText<QPushButton>(page, "S&wap");
    swap->click();
    EXPECT_EQ(first->currentText(), "/two");
    EXPECT_EQ(second->currentText(), "/one");
    EXPECT_TRUE(readOnly[0]->isChecked());
    EXPECT_FALSE(readOnly[1]->isChecked());
    swap->click();
    EXPECT_EQ(first->currentText(), "/one");
    EXPECT_EQ(second->currentText(), "/two");
    EXPECT_TRUE(readOnly[0]->isChecked());
    EXPECT_FALSE(readOnly[1]->isChecked());
}

// The test runs with auto-pick off, then on. Picking a from the First Folder drop-down replaces
// the typed "/typed" with partnerOf's answer, <temp>/b, only when auto-pick is on, and partnerOf
// is asked exactly once then and never when off.
TEST_F(ComparisonSheetsTest, AutoPickFillsTheSecondRowOnlyWhenOnAndOnlyFromTheDropDown)
{
    // Adds a to the first folder history so the first row's drop-down offers it.
    CRecentPathLists::Instance().Folders(0).Add(m_temp.Path() + "/a");
    for (bool autoPick : {false, true}) {
        m_services.autoPick = autoPick;
        m_partnerAsked.clear();
        CFolderComparisonSettingsSheet sheet(CComparisonSettingsSheet::Mode::Wizard, nullptr,
                                             QString(), m_services);
        QWidget* page = sheet.Wizard()->page(0);
        QComboBox* first = Row(page, "&First Folder:");
        QComboBox* second = Row(page, "&Second Folder:");
        second->setEditText("/typed");
        first->showPopup();
        const int index = first->findText(PathToQString(m_temp.Path() + "/a"));
        ASSERT_GE(index, 0);
        first->hidePopup();
        first->setCurrentIndex(index);
        // setCurrentIndex doesn't emit activated, so the pick is signalled by hand.
        emit first->activated(index);
        EXPECT_EQ(second->currentText(),
                  autoPick ? PathToQString(m_temp.Path() + "/b") : QString("/typed"))
            << autoPick;
        EXPECT_EQ(m_partnerAsked.size(), autoPick ? 1u : 0u);
    }
}

// A relative path and a plain file are both refused as the first folder. Accept returns false, the
// wizard stays open and one prompt quotes the typed text. `~/x` is accepted and becomes
// <temp>/home/x. A hex sheet refuses a folder with a prompt containing "is a folder".
TEST_F(ComparisonSheetsTest, TypedPathsExpandHomeAndRefuseRelativePathsAndWrongKinds)
{
    CFolderComparisonSettingsSheet sheet(CComparisonSettingsSheet::Mode::Wizard, nullptr, QString(),
                                         m_services);
    sheet.Wizard()->show();
    QWidget* page = sheet.Wizard()->currentPage();
    Row(page, "&Second Folder:")->setEditText(PathToQString(m_temp.Path() + "/b"));

    const std::string file = m_temp.WriteFile("plain.txt", "x");
    for (const std::string& typed : {std::string("relative/x"), file}) {
        Row(page, "&First Folder:")->setEditText(PathToQString(typed));
        // The prompt count before Accept, so the test can check that exactly one message was
        // shown.
        const size_t asked = m_prompt.Asked().size();
        EXPECT_FALSE(sheet.Accept());
        EXPECT_TRUE(sheet.Wizard()->isVisible());
        ASSERT_EQ(m_prompt.Asked().size(), asked + 1);
        EXPECT_NE(m_prompt.Asked().back().text.find(typed), std::string::npos)
            << m_prompt.Asked().back().text;
    }

    Row(page, "&First Folder:")->setEditText("~/x");
    EXPECT_TRUE(sheet.Accept());
    EXPECT_EQ(sheet.Session().objects[0].path, m_temp.Path() + "/home/x");
    EXPECT_EQ(sheet.Session().objects[1].path, m_temp.Path() + "/b");

    CHexComparisonSettingsSheet hex(CComparisonSettingsSheet::Mode::Wizard, nullptr, QString(),
                                    m_services);
    hex.Wizard()->show();
    Row(hex.Wizard()->currentPage(), "&First File:")
        ->setEditText(PathToQString(m_temp.Path() + "/a"));
    EXPECT_FALSE(hex.Accept());
    EXPECT_NE(m_prompt.Asked().back().text.find("is a folder"), std::string::npos);
}

// In Dialog mode the sheet has the tabs Folders, Filters and Methods. Only Filters is shown and
// edited, so Accept writes the exclude pattern but keeps methods and options as set. A rejected
// sheet never emits Accepted.
TEST_F(ComparisonSheetsTest, OnlyShownPagesWriteBackAndCancelKeepsNothing)
{
    CFolderCompareSession session;
    session.objects[0].path = m_temp.Path() + "/a";
    session.objects[1].path = m_temp.Path() + "/b";
    session.methods = FCM_TYPE | FCM_SIZE;
    session.options = 1;
    CFolderComparisonSettingsSheet sheet(CComparisonSettingsSheet::Mode::Dialog, &session,
                                         "Folder Comparison Settings - a : b", m_services);
    QDialog* window = sheet.Window();
    window->show();
    EXPECT_EQ(window->windowTitle(), "Folder Comparison Settings - a : b");
    auto* tabs = window->findChild<QTabWidget*>();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "Folders");
    EXPECT_EQ(tabs->tabText(1), "Filters");
    EXPECT_EQ(tabs->tabText(2), "Methods");
    tabs->setCurrentIndex(1);
    FieldOfLabel<QComboBox>(tabs->widget(1), "&Exclude:")->setEditText("*.o");
    ASSERT_TRUE(sheet.Accept());
    EXPECT_EQ(sheet.Session().filters.files.name.exclude, "*.o");
    EXPECT_EQ(sheet.Session().methods, FCM_TYPE | FCM_SIZE);
    EXPECT_EQ(sheet.Session().options, 1u);

    CFolderComparisonSettingsSheet cancelled(CComparisonSettingsSheet::Mode::Dialog, &session,
                                             QString(), m_services);
    bool accepted = false;
    QObject::connect(&cancelled, &CComparisonSettingsSheet::Accepted, [&] { accepted = true; });
    cancelled.Window()->show();
    cancelled.Window()->reject();
    EXPECT_FALSE(accepted);
}

// A bad pattern makes Accept fail, switches the sheet to the rules tab and shows a prompt quoting
// the pattern. A valid one is saved to the session and becomes the first entry of the shared
// line-filter history.
TEST_F(ComparisonSheetsTest, ABadLineFilterKeepsTheSheetOpenAndAGoodOneIsRememberedOnOk)
{
    CRecentStringList& recent = CFilterHistory::Instance().LineFilters();
    CTextCompareSession session;
    CTextComparisonSettingsSheet sheet(CComparisonSettingsSheet::Mode::Dialog, &session, QString(),
                                       m_services);
    sheet.Window()->show();
    auto* tabs = sheet.Window()->findChild<QTabWidget*>();
    tabs->setCurrentIndex(1);
    auto* filter = tabs->widget(1)->findChild<QComboBox*>();
    filter->setEditText("([a-z");
    // Moving to tab 0 first shows that the failed Accept switches back to the tab holding the bad
    // filter.
    tabs->setCurrentIndex(0);
    const size_t asked = m_prompt.Asked().size();
    EXPECT_FALSE(sheet.Accept());
    EXPECT_EQ(tabs->currentIndex(), 1);
    ASSERT_EQ(m_prompt.Asked().size(), asked + 1);
    EXPECT_NE(m_prompt.Asked().back().text.find("([a-z"), std::string::npos);

    filter->setEditText("^#sheet");
    EXPECT_TRUE(sheet.Accept());
    EXPECT_EQ(sheet.Session().lineFilter, "^#sheet");
    // Only front() is checked, because the shared history instance may already hold other entries.
    ASSERT_FALSE(recent.GetEntries().empty());
    EXPECT_EQ(recent.GetEntries().front(), "^#sheet");
}

// Finish is enabled from the start and Next only after Text is chosen, because only text goes on
// to the rules page. Choosing Hex and accepting gives a hex session that keeps the preset paths /l
// and /r.
TEST_F(ComparisonSheetsTest, FileWizardOffersTheRulesOnlyForTextAndEndsWithTheChosenKind)
{
    CTextCompareSession preset;
    preset.objects[0].path = "/l";
    preset.objects[1].path = "/r";
    CFileComparisonWizard sheet(&preset, true, m_services);
    QWizard* wizard = sheet.Wizard();
    wizard->show();
    EXPECT_EQ(wizard->windowTitle(), "Compare Files");
    EXPECT_FALSE(wizard->button(QWizard::NextButton)->isEnabled());
    EXPECT_TRUE(wizard->button(QWizard::FinishButton)->isEnabled());
    FindByText<QRadioButton>(wizard->currentPage(), "&Text")->click();
    EXPECT_TRUE(wizard->button(QWizard::NextButton)->isEnabled());
    EXPECT_EQ(Row(wizard->currentPage(), "&First File:")->currentText(), "/l");
    FindByText<QRadioButton>(wizard->currentPage(), "&Hex")->click();
    ASSERT_TRUE(sheet.Accept());
    EXPECT_EQ(sheet.Session().type, ST_HEX_COMPARE);
    EXPECT_EQ(sheet.Session().objects[1].path, "/r");
}

// A local file URL dropped on the second row's line edit is accepted on drag-enter and becomes
// that row's text, while the first row stays empty.
TEST_F(ComparisonSheetsTest, AFileDroppedOnARowBecomesItsPath)
{
    CTextComparisonSettingsSheet sheet(CComparisonSettingsSheet::Mode::Wizard, nullptr, QString(),
                                       m_services);
    sheet.Wizard()->show();
    QComboBox* second = Row(sheet.Wizard()->currentPage(), "&Second File:");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/dropped/file.txt")});
    QWidget* target = second->lineEdit();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_EQ(second->currentText(), "/dropped/file.txt");
    EXPECT_EQ(Row(sheet.Wizard()->currentPage(), "&First File:")->currentText(), "");
}

// The second row's Browse starts from the first row's text, since the second row is empty, and
// takes the desktop's chosen folder. A hex file Browse offers "All Files (*)" and puts the chosen
// file in the first row.
TEST_F(ComparisonSheetsTest, BrowseStartsFromTheRowOrTheOtherRowAndTakesTheChoice)
{
    CFolderComparisonSettingsSheet folders(CComparisonSettingsSheet::Mode::Wizard, nullptr,
                                           QString(), m_services);
    QWidget* page = folders.Wizard()->page(0);
    Row(page, "&First Folder:")->setEditText("/start");
    m_desktop.folder = "/chosen";
    const QList<QPushButton*> browse = [&] {
        QList<QPushButton*> found;
        for (QPushButton* button : page->findChildren<QPushButton*>())
            if (button->text() == "&Browse...")
                found.append(button);
        return found;
    }();
    ASSERT_EQ(browse.size(), 2);
    // browse[1] is the second row's button in child order.
    browse[1]->click();
    EXPECT_EQ(m_desktop.folderStarts, QStringList{"/start"});
    EXPECT_EQ(Row(page, "&Second Folder:")->currentText(), "/chosen");

    CHexComparisonSettingsSheet hex(CComparisonSettingsSheet::Mode::Wizard, nullptr, QString(),
                                    m_services);
    m_desktop.openFiles = {"/file"};
    QWidget* hexPage = hex.Wizard()->page(0);
    FindByText<QPushButton>(hexPage, "&Browse...")->click();
    EXPECT_EQ(m_desktop.openFilters.back(), "All Files (*)");
    EXPECT_EQ(Row(hexPage, "&First File:")->currentText(), "/file");
}

// The pick buttons on the filters page list what occurs in both chosen folders. File types include
// *.txt from the nested a/deep, and the folder list holds deep. The picked entry lands in the
// matching include row.
TEST_F(ComparisonSheetsTest, PickButtonsListWhatIsInUseInTheObjectsPageFolders)
{
    m_temp.WriteFile("a/x.c", "x");
    std::filesystem::create_directories(m_temp.Path() + "/a/deep");
    m_temp.WriteFile("a/deep/z.txt", "z");
    m_temp.WriteFile("b/y.h", "y");
    CFolderComparisonSettingsSheet sheet(CComparisonSettingsSheet::Mode::Wizard, nullptr, QString(),
                                         m_services);
    QWizard* wizard = sheet.Wizard();
    wizard->show();
    Row(wizard->currentPage(), "&First Folder:")->setEditText(PathToQString(m_temp.Path() + "/a"));
    Row(wizard->currentPage(), "&Second Folder:")->setEditText(PathToQString(m_temp.Path() + "/b"));
    wizard->next();
    QWidget* filters = wizard->currentPage();

    // Polls like WithSheet until the pick dialog is modal, records every listed entry, selects
    // `entry` and accepts. The first tool button whose tooltip matches is clicked.
    const auto pick = [&](const QString& toolTip, const QString& entry) {
        QStringList offered;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<CPresetPickDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            poll.stop();
            auto* list = dialog->findChild<QTreeWidget*>();
            for (int row = 0; row < list->topLevelItemCount(); ++row) {
                offered.append(list->topLevelItem(row)->text(0));
                if (offered.back() == entry)
                    list->setCurrentItem(list->topLevelItem(row));
            }
            dialog->accept();
        });
        poll.start(10);
        for (QToolButton* button : filters->findChildren<QToolButton*>())
            if (button->toolTip() == toolTip) {
                button->click();
                break;
            }
        // Sorted so the check doesn't depend on the dialog's listing order.
        offered.sort();
        return offered;
    };
    EXPECT_EQ(pick("Pick from file types in use", "*.h"), (QStringList{"*.c", "*.h", "*.txt"}));
    EXPECT_EQ(FieldOfLabel<QComboBox>(filters, "&Include:")->currentText(), "*.h");
    EXPECT_EQ(pick("Pick from folders in use", "deep"), QStringList{"deep"});
    EXPECT_EQ(FieldOfLabel<QComboBox>(filters, "I&nclude:")->currentText(), "deep");
}

} // namespace
