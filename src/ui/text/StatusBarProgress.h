// The progress of a long task of a window in its frame's status bar: a text, a progress bar and
// a Stop button, shown only once the task has taken more than a moment, so that a quick one
// does not flicker.
#pragma once

#include "ui/app/AppletStatusBar.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QToolButton>

#include <cstdint>
#include <functional>

class QTimer;

// Owned by its user (no Qt parent). UI thread only. The task's range and position are read through
// the poll at each refresh, so a worker keeps them in atomics of its own and never touches the bar,
// which may go with its window at any time. Without a poll, or while the range is 0, the bar shows
// that the task is busy without saying how far it is.
class CStatusBarProgress : public QObject {
    Q_OBJECT
public:
    struct STATE {
        uint64_t range = 0;
        uint64_t position = 0;
    };
    using Poll = std::function<STATE()>;

    static constexpr int kDelayMs = 200;
    static constexpr int kRefreshMs = 100;

    // view: the window part whose frame's status bar shows the progress.
    CStatusBarProgress(QWidget* view, QString text, QString stopToolTip);
    ~CStatusBarProgress() override;

    // Shows the progress once the delay has passed, unless End comes first; a progress shown
    // already goes on with the new poll.
    void Start(Poll poll = {});
    void End();
    bool IsShown() const { return m_bar != nullptr; }

signals:
    void StopClicked();

private:
    void Refresh();
    CAppletStatusBar* FindStatusBar() const;

    QPointer<QWidget> m_view;
    QString m_text;
    QString m_stopToolTip;
    Poll m_poll;
    QTimer* m_timer;
    QPointer<CAppletStatusBar> m_bar; // set while the progress shows
    QPointer<QToolButton> m_stopButton;
};
