// A long task as a progress window runs it: its title, message and style, the task function
// given the progress sink and the stop flag, and the message posted to the window when the
// task has ended. The window chooses the thread (a worker) and shows what the sink reports.
#pragma once

#include "platform/MessagePoster.h"
#include "platform/Progress.h"

#include <functional>
#include <string>

// Posted to the receiver when a task has ended; value: 0 when it finished, 1 when it was
// stopped or failed (the window then closes as cancelled).
constexpr uint32_t QM_TASK_DONE = 23537;

// Style bits of the progress window.
constexpr int PROCESS_PROGRESS_BAR = 1;
constexpr int PROCESS_ANIMATION = 2; // dropped when the bar is shown
constexpr int PROCESS_CANCEL_BUTTON = 4;

class CProcessTask {
public:
    using Task = std::function<int(const CProgress& progress)>;

    CProcessTask(Task task, std::string title, std::string message, int style,
                 IMessagePoster* receiver = nullptr);

    // Runs the task on the calling thread and posts QM_TASK_DONE; the task's result.
    int Run(const CProgress& progress);

    const std::string& GetTitle() const { return m_title; }
    const std::string& GetMessage() const { return m_message; }
    int GetStyle() const { return m_style; }
    bool ShowsProgressBar() const { return (m_style & PROCESS_PROGRESS_BAR) != 0; }

private:
    Task m_task;
    std::string m_title;
    std::string m_message;
    int m_style;
    IMessagePoster* m_receiver;
};
