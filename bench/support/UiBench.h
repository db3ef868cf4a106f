// What the window benchmarks share: the program started in its window as a user starts it
// (settings from the scratch home run.sh makes, every question answered with its default),
// and the clocks and figures they print.
#pragma once

#include "ScriptedPrompt.h"
#include "ui/adapters/DesktopServices.h"
#include "ui/app/MainFrame.h"
#include "ui/app/QuorvaneApp.h"

#include <QApplication>

#include <algorithm>
#include <ctime>
#include <vector>

// CPU time of the calling thread: the UI thread's own work, whatever else the machine runs.
inline double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The application, started, with its main window shown at 1100 x 700.
class CBenchProgram {
public:
    explicit CBenchProgram(char** argv)
        : m_application(m_argc, argv), m_quorvane(m_prompt, m_desktop)
    {
        m_started = m_quorvane.Startup({});
        if (m_started) {
            Window()->resize(1100, 700);
            Window()->show();
        }
    }

    bool Started() const { return m_started; }
    CQuorvaneApp& Quorvane() { return m_quorvane; }
    CMainFrame* Window() { return m_quorvane.MainFrame(); }

private:
    int m_argc = 1;
    QApplication m_application;
    CScriptedPrompt m_prompt;
    CQtDesktopServices m_desktop;
    CQuorvaneApp m_quorvane;
    bool m_started = false;
};
