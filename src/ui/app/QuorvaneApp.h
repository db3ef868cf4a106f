// The application object: reads every settings object at start-up in a fixed order, builds
// the main window, acts on the command line, routes sessions to comparison windows, and
// writes the settings and the user data back once at exit.
#pragma once

#include "app/ApplicationHost.h"
#include "store/persist/RecentFileList.h"
#include "store/persist/RecentFilePairList.h"
#include "store/persist/RecentPathPairList.h"
#include "store/persist/UserData.h"
#include "ui/app/CompareDocTemplate.h"
#include "ui/app/ViewFactory.h"
#include "ui/commands/CommandTarget.h"
#include "ui/start/StartPageFrame.h"

#include <QObject>
#include <QPointer>

#include <map>
#include <memory>
#include <string>
#include <vector>

class CAppletFrame;
class CCompareFrame;
class CMainFrame;
class CTextCompareDoc;
class CTextEditFrame;
class CMergeFrame;
class IDesktopServices;
class IPrompt;
class QMenu;

// UI thread only. The prompt and desktop services must outlive the object.
class CQuorvaneApp : public QObject, public IApplicationHost, public ICommandTarget {
    Q_OBJECT
public:
    CQuorvaneApp(IPrompt& prompt, IDesktopServices& desktop);
    ~CQuorvaneApp() override;

    // The start-up sequence with the program's arguments (without the program name). False
    // when the program is to end at once.
    bool Startup(const std::vector<std::string>& arguments);
    // Writes every settings object in one registry write, then the user data. Once.
    void Shutdown();
    // Ends the program as Exit does, for a signal (the session ending, kill): nothing is asked
    // and no document is saved; the windows close and record their sessions, and the event
    // loop ends so that Shutdown writes the settings and the user data. A menu or dialog open
    // at the time is closed first with its safe answer; during start-up the windows close
    // once it has opened them. Later signals change nothing.
    void EndBySignal(int signal);
    // The signal the program is ending for; 0 when none.
    int EndingSignal() const { return m_endingSignal; }

    // Opens a comparison window for the session, or activates the open one with an equal
    // session; none when the session's kind is unknown or its window could not open.
    CCompareFrame* OpenSessionWindow(const CCompareSession& session,
                                     const std::string& comparisonFile = std::string());
    // Paths are the file system's bytes, which a QString cannot always hold.
    // Opens every session of a comparison file; the last window opened, or none. A file that
    // cannot be read shows the reader's message and opens nothing.
    CCompareFrame* OpenComparisonFile(const std::string& path);
    // Opens a file in a text editor window of its own, or activates the open one that has
    // it; none when the file cannot be edited as text (the user was told).
    CTextEditFrame* OpenTextEditorWindow(const std::string& path);
    // Opens the three-way merge window on LOCAL, BASE and REMOTE saving to `output`; none when
    // a file could not be read (the user was told). Merges are not recorded in the history.
    CMergeFrame* OpenMergeWindow(const std::vector<std::string>& paths, const std::string& output);
    // What the program exits with after its event loop gave `loopResult`: for a merge asked
    // for on the command line, 0 when the window saved the merged text with no conflict left
    // and 1 otherwise, as version control reads a merge tool's status.
    int ExitStatus(int loopResult) const;
    // Opens the start page, or activates it when it is open.
    void OpenStartPage();

    CMainFrame* MainFrame() const { return m_mainFrame.get(); }
    CStartPageFrame* StartPage() const { return m_startPage; }
    CViewFactory& Views() { return m_views; }
    CUserData& UserData() { return m_userData; }
    const CRecentFileList& RecentComparisonFiles() const { return m_recentComparisonFiles; }

    // IApplicationHost
    void OpenSession(const CCompareSession& session, const std::string& comparisonFile) override;
    void OpenDocumentFile(const std::string& path) override;
    // The internal editor, or the program of the "ExternalTextEditor" setting when it is set.
    void OpenTextEditor(const std::string& path) override;
    void ShowHelpTopic(const std::string& topic) override;
    // The merge of the command line: the program ends when its window closes.
    void OpenMerge(const std::vector<std::string>& paths, const std::string& output) override;

    bool QueryCommand(CommandId id, COMMAND_STATE& state) override;
    bool OnCommand(CommandId id) override;

private:
    void LoadSettings();
    // The open windows and lists take the settings the settings dialog changed.
    void ApplySettings();
    // A text comparison takes the file watching and the line-difference display of the
    // settings.
    void ApplyTextComparisonSettings(CTextCompareDoc& doc);
    void CreateMainFrame();
    void OpenLastComparisons();
    // "Comparison Settings..." of a history record on the start page.
    void EditRecordSettings(const CCompareSession* record);
    void OnFrameClosing(CAppletFrame* frame);
    void CloseForSignal();
    CCompareDocTemplate* TemplateOf(int sessionType);
    void OpenComparisonFiles();
    // Opens a help file or topic in the browser, or says that the help is missing.
    void ShowHelp(const std::string& topic);
    void OpenWebPage(const QString& url);
    // The entries of the recent comparison files; one that no longer opens is dropped.
    void FillRecentFilesMenu(QMenu* menu);

    IPrompt& m_prompt;
    IDesktopServices& m_desktop;
    CViewFactory m_views;
    CUserData m_userData;
    CRecentPathPairList m_folderPairs;
    // The file pairs compared lately as text (0) and as bytes (1), for AutoPick.
    CRecentFilePairList m_filePairs[2];
    CRecentFileList m_recentComparisonFiles;
    std::map<int, CCompareDocTemplate> m_templates;
    std::unique_ptr<CMainFrame> m_mainFrame;
    QPointer<CStartPageFrame> m_startPage;
    bool m_historyChanged = false;
    bool m_shutDown = false;
    bool m_starting = false;
    int m_endingSignal = 0;
    bool m_signalRetryPending = false;
    // A merge was asked for on the command line, and whether its window saved it resolved.
    bool m_commandLineMerge = false;
    bool m_mergeResolved = false;
};
