// The start page's tabbed window: the navigation bar with buttons for new comparisons beside
// the list of the comparison history, over its status bar. Titled "Start"; at most one is
// open. Which bars show is the start page's setting.
#pragma once

#include "ui/app/AppletFrame.h"

class CHistoryCompareRecordList;
class CStartPageStatusBar;
class CStartPageView;

class CStartPageFrame : public CAppletFrame {
    Q_OBJECT
public:
    explicit CStartPageFrame(CHistoryCompareRecordList& history, QWidget* parent = nullptr);

    CStartPageView* View() const { return m_view; }
    CStartPageStatusBar* PageStatusBar() const { return m_statusBar; }
    QWidget* NavigationBar() const { return m_navigationBar; }

    int Kind() const override { return KIND_START_PAGE; }
    QString Title() const override { return tr("Start"); }

    // The bars and the history list's commands; the list's also while the focus is in the
    // main window's find box.
    bool QueryCommand(CommandId id, COMMAND_STATE& state) override;
    bool OnCommand(CommandId id) override;

    // Shows the bars as the settings say.
    void ApplyBarSettings();

signals:
    // A button of the task panel: the command for the main window.
    void Command(CommandId id);

private:
    void UpdateCounts();

    CStartPageView* m_view;
    CStartPageStatusBar* m_statusBar;
    QWidget* m_navigationBar;
};
