// The status bar of a tabbed window: a message pane, a progress bar right of it for the long
// work of the window, and a highlighted document message. It is the window's progress sink.
#pragma once

#include "platform/Progress.h"

#include <QStatusBar>

#include <mutex>

class QLabel;
class QProgressBar;

// The CProcessCallback2 calls may come from any thread: each records the new state and, when
// no update is pending yet, queues one to the bar's thread, so a flood of positions from a
// worker costs one repaint per turn of the event loop and the worker never waits.
class CAppletStatusBar : public QStatusBar, public CProcessCallback2 {
    Q_OBJECT
public:
    // What the message pane shows when nothing else is to be said.
    static constexpr const char* IDLE_MESSAGE = " ";

    explicit CAppletStatusBar(QWidget* parent = nullptr);

    void Begin() override;
    void End() override;
    void SetRange(uint64_t total) override;
    void SetPosition(uint64_t done) override;
    void SetText(const std::string& text) override;

    // A document's message; shown white bold on navy while `highlighted`.
    void SetStatusText(const QString& text, bool highlighted);
    QString MessageText() const;
    bool IsHighlighted() const { return m_highlighted; }
    QProgressBar* ProgressBar() const { return m_progress; }

private:
    struct ProgressState {
        bool visible = false;
        uint64_t range = 0;
        uint64_t position = 0;
        QString text;
        bool textChanged = false;
    };
    template <class Change> void Update(Change change);
    void Apply();

    QLabel* m_message;
    QProgressBar* m_progress;
    bool m_highlighted = false;
    std::mutex m_mutex;
    ProgressState m_state;        // guarded by m_mutex
    bool m_updatePending = false; // guarded by m_mutex
};
