// What the window benchmarks share: the program started in its window as a user starts it
// (settings from the scratch home run.sh makes, every question answered with its default),
// and the clocks and figures they print.
#pragma once

#include "ScriptedPrompt.h"
#include "ui/adapters/DesktopServices.h"
#include "ui/app/MainFrame.h"
#include "ui/app/QuorvaneApp.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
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

// Wall and UI-thread CPU times of a series of steps, in milliseconds.
struct TIMES {
    std::vector<double> wall;
    std::vector<double> cpu;

    void Measure(const std::function<void()>& step)
    {
        QElapsedTimer clock;
        clock.start();
        const double cpu0 = ThreadCpuMs();
        step();
        cpu.push_back(ThreadCpuMs() - cpu0);
        wall.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    void Print(const char* what, int goal = 16) const
    {
        std::printf("%-34s %4zu x: median %6.2f ms (CPU %6.2f), worst %7.2f ms (CPU %7.2f)"
                    " (goal %d)\n",
                    what, wall.size(), Median(wall), Median(cpu),
                    wall.empty() ? 0.0 : *std::max_element(wall.begin(), wall.end()),
                    cpu.empty() ? 0.0 : *std::max_element(cpu.begin(), cpu.end()), goal);
    }
};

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
