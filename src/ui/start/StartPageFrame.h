// The start page's tabbed window: buttons for new comparisons beside the list of the
// comparison history. Titled "Start"; at most one is open.
#pragma once

#include "ui/app/AppletFrame.h"

class CHistoryCompareRecordList;
class CStartPageView;

class CStartPageFrame : public CAppletFrame {
    Q_OBJECT
public:
    explicit CStartPageFrame(const CHistoryCompareRecordList& history, QWidget* parent = nullptr);

    CStartPageView* View() const { return m_view; }

    int Kind() const override { return KIND_START_PAGE; }
    QString Title() const override { return tr("Start"); }

signals:
    // A button of the task panel: the command for the main window.
    void Command(CommandId id);

private:
    CStartPageView* m_view;
};
