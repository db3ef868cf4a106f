// ui_merge_bench LOCAL BASE REMOTE: opens the merge window on the three files in the program's
// window (offscreen) and prints the time to the first painted screen, the paint time of a page
// of scrolling, a move to the next conflict and a take, each in wall and UI-thread CPU time.
#include "../support/UiBench.h"
#include "ui/merge/MergeFrame.h"

#include <QElapsedTimer>
#include <QScrollBar>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Wall and UI-thread CPU milliseconds of one step, with everything it caused painted.
std::pair<double, double> Timed(QWidget* window, const std::function<void()>& step)
{
    QElapsedTimer clock;
    clock.start();
    const double cpu = ThreadCpuMs();
    step();
    QApplication::processEvents();
    window->repaint();
    return {static_cast<double>(clock.nsecsElapsed()) / 1e6, ThreadCpuMs() - cpu};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: ui_merge_bench LOCAL BASE REMOTE\n");
        return 2;
    }
    CBenchProgram program(argv);
    if (!program.Started())
        return 1;
    CMainFrame* window = program.Window();
    QApplication::processEvents();
    CMergeFrame* frame = nullptr;
    const auto [openWall, openCpu] = Timed(window, [&] {
        frame = program.Quorvane().OpenMergeWindow({argv[1], argv[2], argv[3]},
                                                   std::string(argv[1]) + ".merged");
    });
    if (!frame)
        return 1;
    std::printf("lines: %d, chunks: %d, conflicts: %d\n",
                frame->Doc().Buffer(kMergedPane).GetLineCount(), frame->Doc().ChunkCount(),
                frame->Doc().UnresolvedCount());
    std::printf("%-30s %9.1f ms (CPU %9.1f) (goal 2000)\n", "first screen", openWall, openCpu);

    std::vector<double> pages, pagesCpu, steps, stepsCpu;
    QScrollBar* scroll = frame->Pane(kMergedPane)->verticalScrollBar();
    for (int page = 0; page < 50; ++page) {
        const auto [wall, cpu] = Timed(window, [&] {
            scroll->setValue(scroll->value() + frame->Pane(kMergedPane)->VisibleLineCount());
        });
        pages.push_back(wall);
        pagesCpu.push_back(cpu);
    }
    for (int step = 0; step < 20; ++step) {
        const auto [wall, cpu] = Timed(window, [&] {
            frame->OnCommand(ID_MERGE_NEXT_CONFLICT);
            frame->OnCommand(ID_MERGE_TAKE_LOCAL_THEN_REMOTE);
        });
        steps.push_back(wall);
        stepsCpu.push_back(cpu);
    }
    std::printf("%-30s %9.1f ms (CPU %9.1f) median (goal 16)\n", "page of scrolling", Median(pages),
                Median(pagesCpu));
    std::printf("%-30s %9.1f ms (CPU %9.1f) median (goal 100)\n", "next conflict and take",
                Median(steps), Median(stepsCpu));
    frame->Doc().Merged().SetModified(false);
    return 0;
}
