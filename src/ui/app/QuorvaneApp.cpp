/*
 * Runs the application: it loads the settings groups and the history at start, builds the main
 * window, opens the start page, the command line's comparisons and the last comparisons, and
 * writes everything back at shutdown. Comparison windows open through one document template per
 * kind, which finds an already open window for the same session, and each view comes from a
 * factory registered for its kind. Opening a window records recent comparison files and file or
 * folder pairs, and closing one records it in the history. As the last link of the main window's
 * command chain it enables and runs the program-wide commands, and a termination signal closes
 * open menus and dialogs before the windows.
 */
#include "ui/app/QuorvaneApp.h"
#include "ui/app/WebAddresses.h"

#include "app/AppFolders.h"
#include "app/CommandLine.h"
#include "app/ProcessCommandLine.h"
#include "platform/Prompt.h"
#include "platform/Registry.h"
#include "store/persist/ComparisonFileIO.h"
#include "store/persist/FilterHistory.h"
#include "store/persist/RecentListSections.h"
#include "store/persist/RecentPathLists.h"
#include "store/persist/SearchHistory.h"
#include "store/session/SessionFactory.h"
#include "store/settings/AppSettings.h"
#include "store/settings/ExternalTool.h"
#include "store/settings/FileCompareSettings.h"
#include "store/settings/FolderCompareSettings.h"
#include "store/settings/HexCompareSettings.h"
#include "store/settings/SettingsBatch.h"
#include "store/settings/SettingsStore.h"
#include "store/settings/StartPageSettings.h"
#include "store/settings/SwiftHexEditSettings.h"
#include "store/settings/SwiftTextEditSettings.h"
#include "store/settings/TextCompareSettings.h"
#include "ui/adapters/DesktopServices.h"
#include "ui/adapters/QtConvert.h"
#include "ui/adapters/QtDisplayMetrics.h"
#include "ui/app/CompareFrame.h"
#include "ui/app/ComparisonView.h"
#include "ui/app/MainFrame.h"
#include "ui/folder/FolderCompareView.h"
#include "ui/hex/HexCompareView.h"
#include "ui/hex/SwiftHexEditView.h"
#include "ui/merge/MergeFrame.h"
#include "ui/settings/SettingsChoosers.h"
#include "ui/settings/SettingsSheet.h"
#include "ui/sheets/ComparisonSheets.h"
#include "ui/start/StartPageFrame.h"
#include "ui/start/StartPageView.h"
#include "ui/text/SwiftTextEditView.h"
#include "ui/text/TextCompareView.h"
#include "ui/text/TextEditFrame.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>

namespace {

// The menu and shortcut resources of the window kinds.
constexpr int RESOURCE_FOLDER = 121;
constexpr int RESOURCE_TEXT = 122;
constexpr int RESOURCE_HEX = 123;

// How soon a signal's ending looks again whether the dialog it closed has gone: a progress
// dialog waits for its task to stop.
constexpr int SIGNAL_RETRY_MS = 50;

// The settings section of the recent comparison files, whose entries are named by the "File%d"
// pattern.
const char* const RECENT_COMPARISON_FILES = "Recent File List";

CAppSettings& Settings()
{
    return CAppSettings::Instance();
}

} // namespace

// The recent lists start with default sizes here; LoadSettings rebuilds them with the user's
// maximums before reading them.
CQuorvaneApp::CQuorvaneApp(IPrompt& prompt, IDesktopServices& desktop)
    : m_prompt(prompt), m_desktop(desktop),
      m_userData(CAppFolders::GetUserDataPath(), CAppFolders::GetHistoryPath()),
      m_filePairs{{RECENT_TEXT_PAIRS, CAppSettings::DEFAULT_MAX_PAIRS},
                  {RECENT_HEX_PAIRS, CAppSettings::DEFAULT_MAX_PAIRS}},
      m_recentComparisonFiles(RECENT_COMPARISON_FILES, "File%d", CAppSettings::DEFAULT_MAX_FILES)
{
    // One template per kind, each with its resource number; TemplateOf returns null for any other
    // session type, so such a session never opens a window.
    m_templates.emplace(ST_FOLDER_COMPARE, CCompareDocTemplate(ST_FOLDER_COMPARE, RESOURCE_FOLDER));
    m_templates.emplace(ST_TEXT_COMPARE, CCompareDocTemplate(ST_TEXT_COMPARE, RESOURCE_TEXT));
    m_templates.emplace(ST_HEX_COMPARE, CCompareDocTemplate(ST_HEX_COMPARE, RESOURCE_HEX));
    // Each factory makes the view for its kind when a comparison frame opens a session, and all of
    // them share the prompt and desktop services.
    m_views.Register(ST_TEXT_COMPARE, [this](QWidget* parent) {
        return new CTextCompareView(*this, &m_prompt, m_desktop, parent);
    });
    m_views.Register(ST_HEX_COMPARE, [this](QWidget* parent) {
        return new CHexCompareView(m_prompt, m_desktop, parent, this);
    });
    m_views.Register(ST_FOLDER_COMPARE, [this](QWidget* parent) {
        return new CFolderCompareView(*this, m_prompt, m_desktop, parent);
    });
    // AutoPick in the sheets: the right folder last compared with a left one.
    SetProgramPartnerLookup([this](ObjectsKind kind, const std::string& left) {
        // Folders ask the folder pair list; file pairs keep two lists, hex at index 1 and every
        // other kind at index 0, so a hex pair never suggests a text partner.
        std::string partner;
        if (kind == ObjectsKind::Folders)
            m_folderPairs.FindPartner(left, 0, false, partner);
        else
            partner = m_filePairs[kind == ObjectsKind::Hex ? 1 : 0].FindPartner(left, 0, false);
        return partner;
    });
    // Several history changes in one pass of the event loop schedule a single relist, because the
    // flag stays set until the queued call runs.
    m_userData.SetHistoryChangedHandler([this] {
        // The start page lists the history again once the event loop is idle.
        if (m_historyChanged)
            return;
        m_historyChanged = true;
        QTimer::singleShot(0, this, [this] {
            m_historyChanged = false;
            if (m_startPage)
                m_startPage->View()->Relist();
        });
    });
}

CQuorvaneApp::~CQuorvaneApp()
{
    // The lookup captures this; clearing it keeps the sheets from calling into a destroyed
    // application.
    SetProgramPartnerLookup(nullptr);
}

// Settings load before the main window is built, and the start page opens before any comparison,
// so it becomes the first tab. The window is placed and shown only after the command line has been
// processed. Returns false when ProcessCommandLine fails.
bool CQuorvaneApp::Startup(const std::vector<std::string>& arguments)
{
    // While this is set, a signal only records itself, and the closing waits for the end of
    // Startup.
    m_starting = true;
    LoadSettings();
    CreateMainFrame();
    if (Settings().m_showStartPage)
        OpenStartPage();
    CCommandLine commandLine;
    commandLine.ParseCommandLine(arguments);
    // One path to compare (the file manager's "Compare to..."): the user picks the other side
    // in the wizard of its kind, once the window is up.
    if (commandLine.command == CMD_COMPARE && commandLine.pathCount == 1 &&
        commandLine.errors.empty()) {
        // The wizard runs from the event loop, after Startup has returned and the main window is
        // shown.
        if (std::shared_ptr<CCompareSession> preset = commandLine.BuildSession())
            QTimer::singleShot(0, this, [this, preset] {
                const SHEET_SERVICES services = ProgramSheetServices(m_desktop, &m_prompt);
                std::unique_ptr<CCompareSession> session =
                    preset->type == ST_FOLDER_COMPARE
                        ? RunComparisonWizard(*preset, services, m_mainFrame.get())
                        : RunFileComparisonWizard(*preset, preset->type == ST_HEX_COMPARE, services,
                                                  m_mainFrame.get());
                if (session)
                    OpenSession(*session, std::string());
            });
        // Handled here, so ProcessCommandLine must not open the comparison a second time.
        commandLine.command = CMD_NONE;
    }
    if (!ProcessCommandLine(commandLine, *this, &m_prompt)) {
        m_starting = false;
        return false;
    }
    m_mainFrame->ApplyPlacement();
    // A merge for version control opens alone.
    if (commandLine.command != CMD_MERGE)
        OpenLastComparisons();
    m_mainFrame->UpdateCommandStates();
    m_starting = false;
    // A signal that came while the windows were opening ends the program now they are open.
    if (m_endingSignal != 0 && !m_signalRetryPending)
        CloseForSignal();
    return true;
}

void CQuorvaneApp::LoadSettings()
{
    // Defaults derived from the screen need the real screen before any settings exist.
    SetDisplayMetrics(std::make_shared<CQtDisplayMetrics>());
    CSettingsStore& store = CSettingsStore::User();
    // A damaged settings file is set aside when the settings are first written; the registry
    // tells the user then, once, naming the kept copy.
    store.Registry().SetPrompt(&m_prompt);
    CAppSettings& settings = Settings();
    settings.Load(store);
    m_folderPairs.SetMaximumCount(settings.m_maxPairs);
    m_userData.Load(settings, m_folderPairs);
    // Rebuilt with the loaded maximum before reading, so the list is read with the user's size and
    // not the default.
    m_recentComparisonFiles =
        CRecentFileList(RECENT_COMPARISON_FILES, "File%d", settings.m_maxFiles);
    m_recentComparisonFiles.Read(store);
    // Index 0 holds text pairs and index 1 hex pairs, the same split that the partner lookup and
    // OpenSessionWindow use.
    m_filePairs[0] = CRecentFilePairList(RECENT_TEXT_PAIRS, settings.m_maxPairs);
    m_filePairs[1] = CRecentFilePairList(RECENT_HEX_PAIRS, settings.m_maxPairs);
    for (CRecentFilePairList& pairs : m_filePairs)
        pairs.Read(store);
    CSwiftTextEditSettings::Instance().Load(store);
    CSearchHistory::Instance().Load(store, settings.m_maxMRU);
    CSwiftHexEditSettings::Instance().Load(store);
    CFileCompareSettings::Instance().Load(store);
    CStartPageSettings::Instance().Load(store);
    CFolderCompareSettings::Instance().Load(store);
    CRecentPathLists::Instance().Load(store, settings.m_maxMRU);
    CFilterHistory::Instance().Load(store, settings.m_maxMRU);
    CTextCompareSettings::Instance().Load(store);
    CHexCompareSettings::Instance().Load(store);
}

// File watching follows the program setting on both sides. Highlighting is a toggle, so it is
// flipped only when it differs from the setting, and the detail level is set only when it changes.
void CQuorvaneApp::ApplyTextComparisonSettings(CTextCompareDoc& doc)
{
    for (int side = 0; side < 2; ++side)
        Settings().m_fileWatch ? doc.StartWatch(side) : doc.StopWatch(side);
    const CTextCompareSettings& settings = CTextCompareSettings::Instance();
    if (doc.GetHighlightLineDifferences() != settings.m_highlightLineDifferences)
        doc.ToggleHighlightLineDifferences();
    if (doc.GetDetailLevel() != settings.m_detailLevel)
        doc.SetDetailLevel(settings.m_detailLevel);
}

// Runs after the settings sheet is accepted: frames take the long-title choice and their file
// watching, editing panes anywhere in the main window read their settings again, and every widget
// is asked to repaint.
void CQuorvaneApp::ApplySettings()
{
    const CAppSettings& settings = Settings();
    m_userData.GetHistory().SetMaximumCount(settings.m_maxComparisons);
    m_folderPairs.SetMaximumCount(settings.m_maxPairs);
    // Comparison views other than text and hex only take the title change here; folder views are
    // reached by the child search below.
    for (CAppletFrame* frame : m_mainFrame->Frames()) {
        if (auto* comparison = qobject_cast<CCompareFrame*>(frame)) {
            comparison->SetLongTitle(settings.m_showLongTitle);
            if (auto* text = dynamic_cast<CTextCompareView*>(comparison->View()))
                ApplyTextComparisonSettings(text->Doc());
            else if (auto* hex = dynamic_cast<CHexCompareView*>(comparison->View()))
                hex->UpdateFileWatch();
        } else if (auto* editor = qobject_cast<CTextEditFrame*>(frame)) {
            editor->SetLongTitle(settings.m_showLongTitle);
            editor->Doc().UpdateFileWatch();
        }
    }
    for (CSwiftTextEditView* pane : m_mainFrame->findChildren<CSwiftTextEditView*>())
        pane->ApplyEditorSettings();
    for (CSwiftHexEditView* pane : m_mainFrame->findChildren<CSwiftHexEditView*>())
        pane->ApplySettings();
    for (CFolderCompareView* folder : m_mainFrame->findChildren<CFolderCompareView*>())
        folder->ApplySettings();
    // Colours are read as the views paint.
    for (QWidget* widget : m_mainFrame->findChildren<QWidget*>())
        widget->update();
}

// The recent-files menu is refilled each time it opens, so it shows the list as it is at that
// moment; dropped files open only when they are comparison files.
void CQuorvaneApp::CreateMainFrame()
{
    m_mainFrame = std::make_unique<CMainFrame>(Settings(), *this);
    connect(m_mainFrame.get(), &CMainFrame::FrameClosing, this, &CQuorvaneApp::OnFrameClosing);
    auto* recent = new QMenu(tr("Recent &Comparison Files"), m_mainFrame.get());
    connect(recent, &QMenu::aboutToShow, this, [this, recent] { FillRecentFilesMenu(recent); });
    m_mainFrame->SetRecentFilesMenu(recent);
    connect(m_mainFrame.get(), &CMainFrame::FilesDropped, this, [this](const QStringList& paths) {
        for (const QString& path : paths)
            OpenDocumentFile(QStringToPath(path));
    });
}

// The history is searched from index 0, and the first record of each wanted kind opens. Example:
// history [text, folder, hex] with both options on opens the folder record at index 1, then the
// text record at index 0, and the hex record stays closed.
void CQuorvaneApp::OpenLastComparisons()
{
    const CAppSettings& settings = Settings();
    const CHistoryCompareRecordList& history = m_userData.GetHistory();
    const auto openFirst = [&](auto matches) {
        for (int index = 0; index < history.GetCount(); ++index) {
            if (matches(history.GetAt(index).type)) {
                OpenSessionWindow(history.GetAt(index));
                return;
            }
        }
    };
    if (settings.m_loadLastFolderComparison)
        openFirst([](int type) { return type == ST_FOLDER_COMPARE; });
    if (settings.m_loadLastFileComparison)
        openFirst([](int type) { return type == ST_TEXT_COMPARE || type == ST_HEX_COMPARE; });
}

// Runs once, and later calls return at once. The settings groups and recent lists are written
// inside one batch and committed together; the history is merged and the user data saved after the
// batch.
void CQuorvaneApp::Shutdown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    // A hidden window's geometry is not recorded, so the placement that was last recorded stays.
    if (m_mainFrame && m_mainFrame->isVisible())
        m_mainFrame->RecordPlacement();
    CSettingsStore& store = CSettingsStore::User();
    {
        CSettingsBatch batch(store);
        CStartPageSettings::Instance().Save(store);
        CRecentPathLists::Instance().Save(store);
        CFilterHistory::Instance().Save(store);
        CFolderCompareSettings::Instance().Save(store);
        CTextCompareSettings::Instance().Save(store);
        CHexCompareSettings::Instance().Save(store);
        CFileCompareSettings::Instance().Save(store);
        CSwiftTextEditSettings::Instance().Save(store);
        CSearchHistory::Instance().Save(store);
        CSwiftHexEditSettings::Instance().Save(store);
        Settings().Save(store);
        m_recentComparisonFiles.Write(store);
        for (const CRecentFilePairList& pairs : m_filePairs)
            pairs.Write(store);
        batch.Commit();
    }
    // Another program may have quit since start-up: keep what it recorded.
    m_userData.GetHistory().MergeFile();
    m_userData.Save(m_folderPairs);
}

// Only the first signal is kept; later ones are ignored while it is being handled.
void CQuorvaneApp::EndBySignal(int signal)
{
    if (m_endingSignal != 0)
        return;
    m_endingSignal = signal;
    CloseForSignal();
}

void CQuorvaneApp::CloseForSignal()
{
    // A menu or a dialog runs an event loop of its own, with code waiting for its answer. It
    // is closed with its safe answer, and the windows close once that code has run on.
    m_signalRetryPending = false;
    // A popup is checked before a modal dialog. One widget is closed per pass, and the call
    // repeats every SIGNAL_RETRY_MS until neither kind is open.
    QWidget* open = QApplication::activePopupWidget();
    if (!open)
        open = QApplication::activeModalWidget();
    if (open) {
        // Rejecting ends a dialog's waiting loop with its cancel result; any other widget is
        // simply closed.
        if (auto* dialog = qobject_cast<QDialog*>(open))
            dialog->reject();
        else
            open->close();
        m_signalRetryPending = true;
        QTimer::singleShot(SIGNAL_RETRY_MS, this, &CQuorvaneApp::CloseForSignal);
        return;
    }
    // During Startup the windows are still opening; Startup calls this again at its end.
    if (m_starting)
        return;
    m_mainFrame->CloseWithoutQuestions();
    QApplication::quit();
}

CCompareDocTemplate* CQuorvaneApp::TemplateOf(int sessionType)
{
    auto found = m_templates.find(sessionType);
    return found == m_templates.end() ? nullptr : &found->second;
}

// An open window that shows the same session is activated and returned instead of opening a second
// one. A new window that fails to open is deleted and null is returned, and only a window that
// opened is recorded in the recent lists and added as a tab.
CCompareFrame* CQuorvaneApp::OpenSessionWindow(const CCompareSession& session,
                                               const std::string& comparisonFile)
{
    CCompareDocTemplate* docTemplate = TemplateOf(session.type);
    if (!docTemplate)
        return nullptr;
    if (CCompareFrame* open = docTemplate->MatchSession(session)) {
        m_mainFrame->ActivateFrame(open);
        return open;
    }
    auto* frame = new CCompareFrame(m_views, m_prompt, m_desktop);
    frame->SetLongTitle(Settings().m_showLongTitle);
    if (frame->Open(session, comparisonFile) != 0) {
        delete frame;
        return nullptr;
    }
    // Saving the window's comparison file later also puts that file into the recent list.
    connect(frame, &CCompareFrame::ComparisonFileSaved, this,
            [this](const std::string& path) { m_recentComparisonFiles.Add(path); });
    if (!comparisonFile.empty())
        m_recentComparisonFiles.Add(comparisonFile);
    // A pair is remembered only when both sides have paths, so a session with a side left empty
    // adds nothing.
    if (session.HasPath(0) && session.HasPath(1)) {
        if (session.type == ST_FOLDER_COMPARE)
            m_folderPairs.Add(session.objects[0].path, session.objects[1].path);
        else
            m_filePairs[session.type == ST_HEX_COMPARE ? 1 : 0].Add(session.objects[0].path,
                                                                    session.objects[1].path);
    }
    docTemplate->Add(frame);
    m_mainFrame->AddFrame(frame);
    return frame;
}

// A load error is shown and nothing opens. A file with one session binds its window to the path,
// while with several sessions each window opens unbound. The path joins the recent list when the
// last session's window opened.
CCompareFrame* CQuorvaneApp::OpenComparisonFile(const std::string& path)
{
    std::vector<std::unique_ptr<CCompareSession>> sessions;
    std::string errorText;
    if (CComparisonFileIO::Load(path, sessions, &errorText) != 0) {
        ::ShowError(&m_prompt, errorText);
        return nullptr;
    }
    CCompareFrame* last = nullptr;
    for (const auto& session : sessions)
        last = OpenSessionWindow(*session, sessions.size() == 1 ? path : std::string());
    if (last)
        m_recentComparisonFiles.Add(path);
    return last;
}

// An editor already open on the same path is activated instead; the paths are compared as exact
// strings.
CTextEditFrame* CQuorvaneApp::OpenTextEditorWindow(const std::string& path)
{
    for (CAppletFrame* open : m_mainFrame->Frames()) {
        auto* editor = qobject_cast<CTextEditFrame*>(open);
        if (editor && editor->Doc().GetPath() == path) {
            m_mainFrame->ActivateFrame(editor);
            return editor;
        }
    }
    auto* frame = new CTextEditFrame(m_prompt, m_desktop);
    frame->SetLongTitle(Settings().m_showLongTitle);
    if (frame->Open(path) != 0) {
        delete frame;
        return nullptr;
    }
    // A request to edit the partner file opens or activates that file's editor and sets its cursor
    // to a value-initialised position.
    connect(frame, &CTextEditFrame::OpenEditorRequested, this, [this](const std::string& partner) {
        if (CTextEditFrame* opened = OpenTextEditorWindow(partner))
            opened->Pane()->SetCursor(TEXTPOS{});
    });
    m_mainFrame->AddFrame(frame);
    frame->setFocus();
    return frame;
}

// Only one start page exists: a second request activates it.
void CQuorvaneApp::OpenStartPage()
{
    if (m_startPage) {
        m_mainFrame->ActivateFrame(m_startPage);
        return;
    }
    m_startPage = new CStartPageFrame(m_userData.GetHistory());
    connect(m_startPage->View(), &CStartPageView::OpenRecord, this,
            [this](const CCompareSession& session) { OpenSessionWindow(session); });
    connect(m_startPage->View(), &CStartPageView::SettingsRequested, this,
            &CQuorvaneApp::EditRecordSettings);
    // Commands from the start page go along the main window's command chain, the same way as menu
    // commands.
    connect(m_startPage, &CStartPageFrame::Command, m_mainFrame.get(), &CMainFrame::Dispatch);
    m_mainFrame->AddFrame(m_startPage);
}

// record must not be null. The settings are edited on a copy, and the history record is replaced
// and the start page relisted only when the sheet was accepted.
void CQuorvaneApp::EditRecordSettings(const CCompareSession* record)
{
    const std::unique_ptr<CCompareSession> edited = CloneSession(*record);
    if (!EditSessionSettings(*edited, ProgramSheetServices(m_desktop, &m_prompt),
                             m_mainFrame.get()))
        return;
    m_userData.GetHistory().Replace(record, *edited);
    if (m_startPage)
        m_startPage->View()->Relist();
}

// Runs before a window goes. Only comparison windows matter here: the template forgets the window,
// so MatchSession no longer returns it, and its session is recorded in the history.
void CQuorvaneApp::OnFrameClosing(CAppletFrame* frame)
{
    auto* compareFrame = qobject_cast<CCompareFrame*>(frame);
    if (!compareFrame)
        return;
    if (CCompareDocTemplate* docTemplate = TemplateOf(compareFrame->Kind()))
        docTemplate->Remove(compareFrame);
    m_userData.RecordComparison(compareFrame->GetSession(), Settings());
}

void CQuorvaneApp::OpenSession(const CCompareSession& session, const std::string& comparisonFile)
{
    OpenSessionWindow(session, comparisonFile);
}

// Files that are not comparison files, such as dropped ordinary files, are ignored.
void CQuorvaneApp::OpenDocumentFile(const std::string& path)
{
    if (CComparisonFileIO::IsComparisonFile(path))
        OpenComparisonFile(path);
}

// paths must hold at least three entries, and the first three are the merge inputs. A window that
// fails to open is deleted, and null is returned.
CMergeFrame* CQuorvaneApp::OpenMergeWindow(const std::vector<std::string>& paths,
                                           const std::string& output)
{
    auto* frame = new CMergeFrame(m_prompt);
    const std::string inputs[3] = {paths[0], paths[1], paths[2]};
    if (frame->Open(inputs, output) != 0) {
        delete frame;
        return nullptr;
    }
    m_mainFrame->AddFrame(frame);
    frame->Pane(kMergedPane)->setFocus();
    return frame;
}

void CQuorvaneApp::OpenMerge(const std::vector<std::string>& paths, const std::string& output)
{
    // Set before opening, so ExitStatus reports the merge's result even when the window cannot
    // open.
    m_commandLineMerge = true;
    CMergeFrame* frame = OpenMergeWindow(paths, output);
    if (!frame) {
        // Nothing to merge in: the program ends with the failure's status.
        QTimer::singleShot(0, m_mainFrame.get(), [this] { m_mainFrame->close(); });
        return;
    }
    // Whether the merge was resolved is kept for the exit status; the main window closes on the
    // next pass of the event loop, after this signal has been handled.
    connect(frame, &CMergeFrame::Closing, this, [this](bool resolved) {
        m_mergeResolved = resolved;
        QTimer::singleShot(0, m_mainFrame.get(), [this] { m_mainFrame->close(); });
    });
}

// For a command-line merge the process status is 0 when the merge was resolved and 1 otherwise; in
// any other run it is the event loop's result.
int CQuorvaneApp::ExitStatus(int loopResult) const
{
    if (!m_commandLineMerge)
        return loopResult;
    return m_mergeResolved ? 0 : 1;
}

// With no external editor configured, the built-in editor window opens; otherwise the configured
// command runs on the file, and a failure is shown.
void CQuorvaneApp::OpenTextEditor(const std::string& path)
{
    const std::string& external = Settings().m_externalTextEditor;
    if (external.empty()) {
        OpenTextEditorWindow(path);
        return;
    }
    // The user's own editor instead, on the one file.
    const CExternalTool editor{"External Text Editor", std::string(), external, "%1"};
    std::string errorText;
    if (editor.Run(path, std::string(), errorText) != 0)
        ::ShowError(&m_prompt, errorText);
}

void CQuorvaneApp::ShowHelpTopic(const std::string& topic)
{
    ShowHelp(topic);
}

// An empty topic opens the main help file. The main help file must exist as well as the topic's
// file; a missing file, an empty path or a failed open all show the same error.
void CQuorvaneApp::ShowHelp(const std::string& topic)
{
    const std::string path =
        topic.empty() ? CAppFolders::GetHelpFilePath() : CAppFolders::GetHelpTopicPath(topic);
    if (path.empty() || !QFileInfo::exists(PathToQString(CAppFolders::GetHelpFilePath())) ||
        !QFileInfo::exists(PathToQString(path)) ||
        !m_desktop.OpenUrl(QUrl::fromLocalFile(PathToQString(path))))
        ::ShowError(&m_prompt, "Help file is missing!");
}

void CQuorvaneApp::OpenWebPage(const QString& url)
{
    if (!m_desktop.OpenUrl(QUrl(url)))
        ::ShowError(&m_prompt, ToUtf8(tr("No program could open %1. Open it in your web browser "
                                         "or mail program yourself.")
                                          .arg(url)));
}

// Entries with an empty path are skipped, but the numbering keeps the list index, so index 0 shows
// as &1. Choosing an entry that no longer opens removes it from the list.
void CQuorvaneApp::FillRecentFilesMenu(QMenu* menu)
{
    menu->clear();
    for (int index = 0; index < m_recentComparisonFiles.GetSize(); ++index) {
        const std::string path = m_recentComparisonFiles[index];
        if (path.empty())
            continue;
        const QString text = QString("&%1 %2").arg(index + 1).arg(
            PathToQString(m_recentComparisonFiles.GetDisplayName(index)));
        connect(menu->addAction(text), &QAction::triggered, this, [this, path] {
            if (OpenComparisonFile(path))
                return;
            // The list is searched by path when the entry is clicked, since its order may have
            // changed after the menu was built.
            for (int entry = 0; entry < m_recentComparisonFiles.GetSize(); ++entry)
                if (m_recentComparisonFiles[entry] == path) {
                    m_recentComparisonFiles.Remove(entry);
                    break;
                }
        });
    }
    // An empty list shows a disabled "(none)" entry, so the submenu never opens empty.
    if (menu->isEmpty())
        menu->addAction(tr("(none)"))->setEnabled(false);
}

void CQuorvaneApp::OpenComparisonFiles()
{
    const QStringList paths = m_desktop.ChooseOpenFiles(
        m_mainFrame.get(), tr("Open Comparison File"), COMPARISON_FILE_FILTER);
    // The wait cursor covers the loading of all the chosen files; when none is chosen it is only
    // set and restored.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (const QString& path : paths)
        OpenComparisonFile(QStringToPath(path));
    QApplication::restoreOverrideCursor();
}

// The commands this application handles whatever window is active; any other command returns false
// and is left unhandled by this link.
bool CQuorvaneApp::QueryCommand(CommandId id, COMMAND_STATE& state)
{
    switch (id) {
    case ID_FILE_SAVE_ALL:
    case ID_NEW_COMPARISON:
    case ID_COMPARE_FOLDERS:
    case ID_COMPARE_TEXT:
    case ID_COMPARE_HEX:
    case ID_OPEN_COMPARISON_FILE:
    case ID_OPEN_START_PAGE:
    case ID_SETTINGS:
    case ID_APP_EXIT:
    case ID_APP_ABOUT:
    case ID_HELP_CONTENTS:
    case ID_HELP_KEYBOARD_SHORTCUTS:
    case ID_HELP_COMMAND_LINE:
        state.enabled = true;
        return true;
    case ID_HELP_CHECK_UPDATES:
    case ID_HELP_HOME_PAGE:
    case ID_HELP_SUBMIT_QUESTIONS:
        // The web commands are enabled only when their address has at least one character.
        state.enabled = *WebAddressOf(id) != 0;
        return true;
    default:
        return false;
    }
}

bool CQuorvaneApp::OnCommand(CommandId id)
{
    switch (id) {
    // Comparison sides are found through the templates, and each modified side is saved; text
    // editors and merges are found among the main window's tabs.
    case ID_FILE_SAVE_ALL:
        for (auto& [type, docTemplate] : m_templates)
            for (CCompareFrame* frame : docTemplate.Frames())
                for (int side = 0; side < 2; ++side)
                    if (frame->View()->IsSideModified(side))
                        frame->View()->SaveSide(side);
        for (CAppletFrame* frame : m_mainFrame->Frames()) {
            if (auto* editor = qobject_cast<CTextEditFrame*>(frame);
                editor && editor->Doc().IsModified())
                editor->OnCommand(ID_FILE_SAVE);
            // A merge asks first when conflicts are left.
            if (auto* merge = qobject_cast<CMergeFrame*>(frame); merge && merge->Doc().IsModified())
                merge->Save();
        }
        return true;
    case ID_NEW_COMPARISON: {
        CComboComparisonWizard wizard(nullptr, ProgramSheetServices(m_desktop, &m_prompt),
                                      m_mainFrame.get());
        if (wizard.Run() && wizard.Session() != nullptr)
            OpenSession(*wizard.Session(), std::string());
        return true;
    }
    case ID_COMPARE_FOLDERS:
        // Each of these opens a window on a new session of its kind through OpenSessionWindow, so
        // an open window that matches it is reused.
        OpenSessionWindow(*NewSession(ST_FOLDER_COMPARE));
        return true;
    case ID_COMPARE_TEXT:
        OpenSessionWindow(*NewSession(ST_TEXT_COMPARE));
        return true;
    case ID_COMPARE_HEX:
        OpenSessionWindow(*NewSession(ST_HEX_COMPARE));
        return true;
    case ID_OPEN_COMPARISON_FILE:
        OpenComparisonFiles();
        return true;
    case ID_OPEN_START_PAGE:
        OpenStartPage();
        return true;
    case ID_SETTINGS: {
        CQtSettingsChoosers choosers;
        // Settings changes reach the open windows only when the sheet is accepted.
        CSettingsSheet sheet(ProgramSettingsPages(m_desktop, choosers, m_prompt),
                             m_mainFrame.get());
        if (sheet.exec() == QDialog::Accepted)
            ApplySettings();
        return true;
    }
    case ID_APP_EXIT:
        // Exit goes through the main window's close, the same way as closing the window itself.
        m_mainFrame->close();
        return true;
    case ID_APP_ABOUT: {
        PromptMessage about;
        about.text = "Quorvane " QUORVANE_VERSION "\nCompares, merges and synchronises folders "
                     "and files, two at a time.\nQt " +
                     std::string(qVersion()) + ".";
        about.icon = PromptIcon::Information;
        Ask(&m_prompt, about);
        return true;
    }
    case ID_HELP_CONTENTS:
        ShowHelp(std::string());
        return true;
    case ID_HELP_KEYBOARD_SHORTCUTS:
        ShowHelp("::/keyboard_shortcuts.html");
        return true;
    case ID_HELP_COMMAND_LINE:
        ShowHelp("::/command_line.html");
        return true;
    case ID_HELP_CHECK_UPDATES:
    case ID_HELP_HOME_PAGE:
    case ID_HELP_SUBMIT_QUESTIONS:
        if (*WebAddressOf(id))
            OpenWebPage(QString::fromUtf8(WebAddressOf(id)));
        return true;
    default:
        return false;
    }
}
