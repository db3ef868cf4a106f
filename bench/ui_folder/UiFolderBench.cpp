// ui_folder_bench LEFT RIGHT: opens a folder comparison of the whole two trees in the program's
// window (offscreen) and prints how the window keeps up: the longest pause of a UI-thread timer
// during the run, the first paint after it, model rows read per second over every role, and
// the paint time per page while scrolling through every row.
#include "../support/UiBench.h"
#include "store/session/FolderCompareSession.h"
#include "store/session/SessionFlags.h"
#include "ui/app/CompareFrame.h"
#include "ui/folder/FolderCompareModel.h"
#include "ui/folder/FolderCompareView.h"
#include "ui/folder/FolderTreeView.h"

#include <QElapsedTimer>
#include <QScrollBar>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Counts every row at every depth below `parent`, not `parent` itself. Only column 0 is taken as
// the parent of child rows.
int CountRows(const QAbstractItemModel& model, const QModelIndex& parent)
{
    int rows = model.rowCount(parent);
    for (int row = model.rowCount(parent) - 1; row >= 0; --row)
        rows += CountRows(model, model.index(row, 0, parent));
    return rows;
}

// Asks every cell at every depth for five roles and discards the answers, so the time is the
// model's own cost. Children are reached through column 0 only.
void ReadAllRoles(const QAbstractItemModel& model, const QModelIndex& parent)
{
    static const int roles[] = {Qt::DisplayRole, Qt::DecorationRole, Qt::BackgroundRole,
                                Qt::ForegroundRole, Qt::TextAlignmentRole};
    for (int row = 0; row < model.rowCount(parent); ++row) {
        for (int column = 0; column < model.columnCount(parent); ++column)
            for (int role : roles)
                model.index(row, column, parent).data(role);
        ReadAllRoles(model, model.index(row, 0, parent));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: ui_folder_bench LEFT RIGHT\n");
        return 2;
    }
    CBenchProgram program(argv);
    if (!program.Started())
        return 1;
    CMainFrame* window = program.Window();

    CFolderCompareSession session;
    session.objects[0].path = argv[1];
    session.objects[1].path = argv[2];
    // Subfolders are scanned too, so the comparison covers the whole two trees.
    session.options |= FCO_AUTO_SCAN_SUBFOLDERS;
    QElapsedTimer clock, sinceTick;
    qint64 longestPause = 0;
    QTimer tick;
    // Each tick records the time since the previous tick. With a 5 ms interval, a much larger
    // value means the UI thread did not run its event loop for that long.
    QObject::connect(&tick, &QTimer::timeout,
                     [&] { longestPause = std::max(longestPause, sinceTick.restart()); });
    clock.start();
    sinceTick.start();
    // The timer starts before the window opens, so an opening that blocks the thread shows up as a
    // pause.
    tick.start(5);
    CCompareFrame* frame = program.Quorvane().OpenSessionWindow(session);
    auto* view = frame ? qobject_cast<CFolderCompareView*>(frame->View()) : nullptr;
    if (!view)
        return 1;
    // Events are processed for up to 5 ms at a time so the ticks can fire. The 0.5 ms sleep
    // between calls also counts in the gaps the timer sees.
    while (view->IsRunning()) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(500);
    }
    tick.stop();
    // restart() returns the elapsed time and starts again, so each phase is timed on its own.
    // runTime includes opening the window.
    const qint64 runTime = clock.restart();
    for (CFolderTreeView* tree : {view->Tree(0), view->Tree(1)})
        tree->viewport()->repaint();
    const qint64 firstPaint = clock.restart();

    view->Tree(0)->expandAll();
    view->Tree(1)->expandAll();
    // Counting the rows happens before the clock is read, so expandTime includes it.
    const int rows = CountRows(*view->Model(), QModelIndex());
    const qint64 expandTime = clock.restart();
    ReadAllRoles(*view->Model(), QModelIndex());
    // At least 1 ms so the rows-per-second division below never divides by zero; 50,000 rows in
    // 250 ms print 200,000.
    const qint64 readTime = std::max<qint64>(1, clock.restart());

    QScrollBar* scroll = view->Tree(1)->verticalScrollBar();
    // A step of at least 1 keeps the loop moving. With maximum 1000 and step 40, values 0, 40, …
    // 1000 make 26 pages.
    const int pageStep = std::max(1, scroll->pageStep());
    int pages = 0;
    qint64 worstPage = 0;
    std::vector<double> pageWall, pageCpu;
    for (int value = 0; value <= scroll->maximum(); value += pageStep, ++pages) {
        QElapsedTimer page;
        page.start();
        const double cpu = ThreadCpuMs();
        scroll->setValue(value);
        // Only the right tree's scroll bar is moved, but both viewports are painted for each page.
        view->Tree(0)->viewport()->repaint();
        view->Tree(1)->viewport()->repaint();
        pageCpu.push_back(ThreadCpuMs() - cpu);
        // nsecsElapsed gives fractional milliseconds for the medians; worstPage uses whole
        // milliseconds.
        pageWall.push_back(static_cast<double>(page.nsecsElapsed()) / 1e6);
        worstPage = std::max(worstPage, page.elapsed());
    }
    // scrollTime also covers the bookkeeping around each page, so it can exceed the sum of
    // pageWall.
    const qint64 scrollTime = clock.restart();

    std::printf("rows: %d\n", rows);
    std::printf("run: %lld ms; longest pause of a UI timer during it: %lld ms\n",
                static_cast<long long>(runTime), static_cast<long long>(longestPause));
    std::printf("first paint after the run: %lld ms (goal 200)\n",
                static_cast<long long>(firstPaint));
    std::printf("expand all: %lld ms\n", static_cast<long long>(expandTime));
    std::printf("model: %.0f rows per second over all roles and columns\n",
                rows * 1000.0 / static_cast<double>(readTime));
    std::printf("scrolling: %d pages, %.1f ms per page, worst %lld ms (goal 16)\n", pages,
                pages ? static_cast<double>(scrollTime) / pages : 0.0,
                static_cast<long long>(worstPage));
    std::printf("scrolling: median page %.1f ms, median UI-thread CPU per page %.1f ms\n",
                Median(pageWall), Median(pageCpu));
    // Which pages miss the goal, and whether the UI thread or the machine spent the time.
    for (size_t page = 0; page < pageWall.size(); ++page) {
        // A page whose wall time is well above its UI-thread CPU time spent the difference outside
        // the UI thread.
        if (pageWall[page] > 16.0)
            std::printf("  page %zu: %.1f ms (UI-thread CPU %.1f ms)\n", page, pageWall[page],
                        pageCpu[page]);
    }
    window->hide();
    return 0;
}
