// The main window: one tab per open window (comparisons and the start page), the menu bar
// and the control bars of the active kind, the status bar, full-screen mode, and the chain
// along which commands travel to the window, the main window and the application.
#pragma once

#include "ui/commands/CommandTarget.h"
#include "ui/widgets/ControlBar.h"

#include <QMainWindow>
#include <QPointer>

#include <map>
#include <span>

class CAppSettings;
class CAppletFrame;
class QMenu;
class QTabWidget;
class QToolButton;

class CMainFrame : public QMainWindow, public ICommandTarget {
    Q_OBJECT
public:
    // The kind shown while no comparison is active.
    static constexpr int KIND_NONE = -1;

    // `application` is the last link of the command chain; both must outlive the window.
    CMainFrame(CAppSettings& settings, ICommandTarget& application);
    ~CMainFrame() override;

    // Adds the window as the last tab and activates it; the main window owns it from now on.
    void AddFrame(CAppletFrame* frame);
    void ActivateFrame(CAppletFrame* frame);
    CAppletFrame* ActiveFrame() const;
    QList<CAppletFrame*> Frames() const;
    // Closes one window: its save-modified step first when `askToSave`. False when the user
    // cancelled; the window then stays.
    bool CloseFrame(CAppletFrame* frame, bool askToSave = true);
    // Closes every window but `except` (none: all), each after its save-modified step, in
    // tab order. Stops at the first that is cancelled; it and the ones after it stay.
    bool CloseAllFrames(CAppletFrame* except = nullptr);
    // Closes the main window as Exit does but asks nothing and saves no document: every
    // window closes (recording its session) with its changes unsaved.
    void CloseWithoutQuestions();

    // Sends a command along the chain; false when no one handled it.
    bool Dispatch(CommandId id);
    // Asks the chain for every command's state and sets the actions. Also runs by itself at
    // idle after commands, tab and focus changes.
    void UpdateCommandStates();
    QAction* Action(CommandId id) const;
    // Whether a link of the chain knows the command in the active window, enabled or not.
    bool IsHandled(CommandId id);

    // Size, position, maximised and full-screen state from the settings; shows the window.
    void ApplyPlacement();
    // Records the placement in the settings, unless the window is minimised.
    void RecordPlacement();
    void SetFullScreen(bool fullScreen);
    bool IsFullScreen() const { return m_fullScreen.active; }

    int ActiveKind() const { return m_activeKind; }
    const CControlBar& ControlBarOf(int kind) const;
    QTabWidget* Tabs() const { return m_tabs; }
    // A text for the main status bar.
    void ShowStatusText(const QString& text);
    // Puts the application's menu of recent comparison files into every "Session" menu,
    // before its last entry (Exit).
    void SetRecentFilesMenu(QMenu* menu);

    bool QueryCommand(CommandId id, COMMAND_STATE& state) override;
    bool OnCommand(CommandId id) override;

signals:
    // A window is about to go; a comparison records its session now.
    void FrameClosing(CAppletFrame* frame);
    // Local files dropped on the window.
    void FilesDropped(const QStringList& paths);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Drawn icons follow a change of the palette (a switch to a dark scheme).
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Menu prompts go to the active window's own status bar, if there is one.
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct FullScreenState {
        bool active = false;
        QRect normalGeometry;
        bool wasMaximized = false;
        QToolButton* bar = nullptr;
    };

    void CreateActions();
    // "&Syntax Type": "&None" and one item per language of the syntax factory.
    void CreateSyntaxMenu();
    void UpdateIcons();
    void CreateControlBars();
    void CreateMenus();
    // The menus of a text editor of its own.
    void CreateEditorMenus();
    // The menus of the three-way merge window.
    void CreateMergeMenus();
    // The "&Tools", "&Window" and "&Help" menus every kind of window ends with.
    void AddCommonMenus(int kind);
    QMenu* AddMenu(int kind, const QString& title, std::initializer_list<int> commands);
    QMenu* AddSubmenu(QMenu* menu, const QString& title, std::initializer_list<int> commands);
    // The folder window's "&Folder" and the text window's "&Text" menus.
    void AddFolderMenu(int kind);
    void AddTextMenu(int kind);
    void AddHexMenu(int kind);
    // The text panes' editing commands, grouped, at the end of an "&Edit" menu.
    void AddTextEditItems(QMenu* edit);
    // Appends the commands (SEPARATOR for a line) to a menu.
    void AddItems(QMenu* menu, std::span<const int> commands);
    void ShowMenusOf(int kind);
    void SetActiveKind(int kind);
    void ApplyBarSettings();
    void OnTabChanged();
    void OnTabContextMenu(const QPoint& position);
    void FillTabListMenu(QMenu* menu) const;
    QMenu* StripMenu();
    QMenu* TabMenu(int kind);
    void UpdateTab(CAppletFrame* frame);
    void UpdateCaption();
    void ScheduleUpdate();
    bool QueryCommandAlongChain(CommandId id, COMMAND_STATE& state);
    // Escape: leaves the find box for the window, else closes the active comparison as
    // "EscToClose" wants it (never the start page or the last tab), else leaves full-screen
    // mode; true when consumed.
    bool HandleEscape();

    CAppSettings& m_settings;
    ICommandTarget& m_application;
    QTabWidget* m_tabs;
    std::map<int, QAction*> m_actions;
    std::map<int, CControlBar> m_controlBars;
    std::map<int, QList<QMenu*>> m_menus;
    std::map<int, QMenu*> m_tabMenus;
    QMenu* m_stripMenu = nullptr;
    QMenu* m_tabListMenu = nullptr;
    QMenu* m_syntaxMenu = nullptr;
    QList<QMenu*> m_sessionMenus;
    int m_activeKind = KIND_NONE;
    int m_menuKind = 0;
    FullScreenState m_fullScreen;
    // The widget inside the windows that last had the focus, for Escape from the find box.
    QPointer<QWidget> m_contentFocus;
    bool m_updatePending = false;
    bool m_closingWithoutQuestions = false;
};
