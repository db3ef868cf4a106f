// The commands a text pane answers the same way wherever it stands, in an editor window of one
// pane or as the active pane of a comparison: the clipboard, undo and redo of its own buffer,
// find and replace, the HTML export, wrapping, the view options and the pane's editing
// commands. A window answers what differs first (a comparison's undo across its panes, its
// Go to, printing) and leaves the rest to this.
#pragma once

#include "ui/commands/CommandMap.h"

#include <string>

class CSwiftTextEditView;
class CTextSearchCommands;
class CTextViewOptions;
class IDesktopServices;
class IPrompt;
class QWidget;

// What the window tells the commands about itself.
class ITextPaneCommandHost {
public:
    virtual ~ITextPaneCommandHost() = default;
    // The pane the commands act on (the one that last had the focus).
    virtual CSwiftTextEditView& CommandPane() const = 0;
    // The file the pane shows (empty for none): the exported page's title and name.
    virtual std::string CommandPanePath() const = 0;
    // Long lines on several rows in every pane of the window, remembered for the language.
    virtual void SetWrapLines(bool wrap) = 0;
};

// UI thread only. The host, the view options, the prompt and the desktop services must
// outlive the object; the find and replace commands are made with it, as a child of `window`.
class CTextPaneCommands {
public:
    // `controlBarKind` names the main window's tool bar whose find box Find Next reads.
    CTextPaneCommands(QWidget* window, int controlBarKind, ITextPaneCommandHost& host,
                      CTextViewOptions& viewOptions, IPrompt* prompt, IDesktopServices& desktop);
    CTextPaneCommands(const CTextPaneCommands&) = delete;
    CTextPaneCommands& operator=(const CTextPaneCommands&) = delete;

    // False for a command no text pane knows.
    bool QueryCommand(CommandId id, COMMAND_STATE& state) const;
    bool OnCommand(CommandId id);

    CTextSearchCommands& Search() const { return *m_search; }

private:
    void BuildCommands();

    QWidget* m_window;
    ITextPaneCommandHost& m_host;
    CTextViewOptions& m_viewOptions;
    IPrompt* m_prompt;
    IDesktopServices& m_desktop;
    CTextSearchCommands* m_search; // a child of the window
    // Those the view options and the pane's own editing commands leave.
    CCommandMap m_commandMap;
};
