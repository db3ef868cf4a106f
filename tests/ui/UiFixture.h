// The application as the widget tests run it: a scripted prompt, scripted file choosers and
// URL handler, the process's private registry and XDG folders, and a temporary folder.
#pragma once

#include "ScopedEnv.h"
#include "ScriptedPrompt.h"
#include "TempDir.h"
#include "store/session/TextCompareSession.h"
#include "ui/adapters/DesktopServices.h"
#include "ui/app/MainFrame.h"
#include "ui/app/QuorvaneApp.h"
#include "ui/text/TextCompareView.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <deque>
#include <memory>

class CScriptedDesktop : public IDesktopServices {
public:
    QStringList ChooseOpenFiles(QWidget*, const QString&, const QString& filter,
                                const QString& start = QString()) override
    {
        openFilters.append(filter);
        openStarts.append(start);
        return openFiles;
    }
    QString ChooseSaveFile(QWidget*, const QString&, const QString&, const QString&,
                           const QString& proposedName) override
    {
        proposedSaveNames.append(proposedName);
        return saveFile;
    }
    QString ChooseFolder(QWidget*, const QString&, const QString& start) override
    {
        folderStarts.append(start);
        return folder;
    }
    bool OpenUrl(const QUrl& url) override
    {
        openedUrls.append(url);
        return urlHandlerPresent;
    }

    QStringList openFiles;
    QStringList openFilters;
    QStringList openStarts;
    QString saveFile;
    QStringList proposedSaveNames;
    QString folder;
    QStringList folderStarts;
    QList<QUrl> openedUrls;
    bool urlHandlerPresent = true;
};

class CFolderCompareView;
class CHexCompareView;
class CSwiftTextEditBuffer;

// The whole text of a buffer, each line with its own terminator and no filler lines.
std::string AllText(const CSwiftTextEditBuffer& buffer);

class UiTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts the application on the arguments; the start page stays closed unless asked.
    void Start(const std::vector<std::string>& arguments = {}, bool startPage = false);
    CMainFrame& Window() { return *app->MainFrame(); }
    QStringList TabTitles() const;
    // Runs the event loop until it is idle.
    static void Idle();
    // The text comparison of two files holding `left` and `right` (left.EXT and right.EXT) in
    // the shown window, which is started first when it is not yet.
    CTextCompareView& OpenTextFiles(const std::string& left, const std::string& right,
                                    const std::string& extension = "txt");
    CTextCompareView& OpenTextSession(const CTextCompareSession& session);
    // The hex comparison of two files as the command line opens it, the program started on
    // it, once its first pass has ended.
    CHexCompareView& StartHexComparison(const std::string& leftPath, const std::string& rightPath);
    // The folder comparison of two folders in the shown window, which is started first when it
    // is not yet, once its first run has ended; null when it did not open.
    CFolderCompareView* OpenFolders(const std::string& left, const std::string& right);
    // Runs the event loop until the comparison's run has ended, a minute at most.
    static void WaitForRun(CFolderCompareView* view);
    // A command's state as the window's menus show it.
    bool IsEnabled(CommandId id);
    bool IsChecked(CommandId id);

    CTempDir temp;
    // Each test's own user data and history.
    CScopedEnv dataHome{"XDG_DATA_HOME", temp.Path()};
    CScriptedPrompt prompt;
    // The prompt the application is started with when not `prompt`.
    IPrompt* appPrompt = nullptr;
    CScriptedDesktop desktop;
    std::unique_ptr<CQuorvaneApp> app;
};

// A test that changes the text or the hex comparison settings: it starts from their defaults
// and leaves them so, also in what the program stores when it exits.
class ComparisonSettingsTest : public UiTest {
protected:
    void SetUp() override;
    void TearDown() override;
};
