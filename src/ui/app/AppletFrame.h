// A tabbed window of the main window: a comparison or the start page. It has a title and a
// tool tip for its tab, its own status bar, and takes part in the command chain.
#pragma once

#include "ui/commands/CommandTarget.h"

#include <QWidget>

class CAppletStatusBar;
class QVBoxLayout;

class CAppletFrame : public QWidget, public ICommandTarget {
    Q_OBJECT
public:
    // The kind of the start page; comparisons use their session type.
    static constexpr int KIND_START_PAGE = 140;
    // A text editor of its own, which holds one file and no comparison.
    static constexpr int KIND_TEXT_EDITOR = 150;

    explicit CAppletFrame(QWidget* parent = nullptr);

    virtual int Kind() const = 0;
    // Caption and tab text.
    virtual QString Title() const = 0;
    // The tab's tool tip.
    virtual QString ToolTip() const { return Title(); }
    // Whether the tab's icon carries the difference marker: the comparison found differences.
    virtual bool ShowsDifferences() const { return false; }
    // The save-modified step before closing: asks about unsaved changes and saves what the
    // user wants saved. False when the user cancelled; the window then stays.
    virtual bool SaveModified() { return true; }
    // Called once, just before the window goes.
    virtual void OnClosing() {}

    CAppletStatusBar* StatusBar() const { return m_statusBar; }

    bool QueryCommand(CommandId id, COMMAND_STATE& state) override;
    // Handles nothing itself; it ends the highlighting of a document message, so a derived
    // frame calls it before its own handling.
    bool OnCommand(CommandId id) override;

    // The window's part of the command chain: the targets inside the window's content that
    // hold the keyboard focus (a comparison embedded in it, say), innermost first, and then
    // the window itself. A command they all leave goes on to the main window.
    bool QueryCommandChain(CommandId id, COMMAND_STATE& state);
    bool RouteCommand(CommandId id);

signals:
    // The title or tool tip changed; the tab follows.
    void TitleChanged();

protected:
    // Puts the window's content above its status bar; the frame takes ownership of both.
    void SetContent(QWidget* content, CAppletStatusBar* statusBar);

private:
    // The command targets between the focus widget and the content, innermost first; none
    // while the focus is elsewhere.
    QList<ICommandTarget*> FocusedTargets() const;
    void EndMessageHighlight();

    QVBoxLayout* m_layout;
    QWidget* m_content = nullptr;
    CAppletStatusBar* m_statusBar = nullptr;
};
