// ui_text_bench LEFT RIGHT: opens a text comparison of two big files in the program's window
// (offscreen) and prints how the window keeps up: the time to the first painted screen, the
// paint time per page while scrolling and after a jump to the end, the time per typed key and
// per Enter, each with the lines as they are and wrapped, the time to wrap them and to narrow
// the window, and the time of a Replace All of many matches made in the window.
// ui_text_bench --long-line LEFT RIGHT: the same window on a pair of files of one long line
// each: the time to the first painted screen, the caret to the line's end and back, a step
// along it, a page sideways in the pane and in the detail pane, a typed key, and the peak
// memory of the process against the size of the two files.
#include "../support/UiBench.h"
#include "store/session/TextCompareSession.h"
#include "text/SwiftTextEditBuffer.h"
#include "text/TextReplacer.h"
#include "ui/app/CompareFrame.h"
#include "ui/text/TextCompareDetailsWnd.h"
#include "ui/text/TextCompareObjectView.h"
#include "ui/text/TextCompareView.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScrollBar>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

void SendKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = {},
             const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

// Everything that came of a step, painted: the step's own cost as the user waits for it.
void Settle(QWidget* window)
{
    QApplication::processEvents();
    window->repaint();
}

void MeasureWindow(const char* mode, CTextCompareView& view, QWidget* window)
{
    CTextCompareObjectView* pane = view.Pane(0);
    QScrollBar* scroll = pane->verticalScrollBar();
    pane->setFocus();
    TIMES pages;
    const int pageStep = std::max(1, scroll->pageStep());
    // Pages spread over the whole text, as dragging the scroll box does, and a run of
    // consecutive ones, as Page Down does.
    for (int page = 0; page < 100; ++page)
        pages.Measure([&] {
            scroll->setValue(int(int64_t(scroll->maximum()) * page / 100));
            Settle(window);
        });
    for (int page = 0; page < 100; ++page)
        pages.Measure([&] {
            scroll->setValue(scroll->value() + pageStep);
            Settle(window);
        });
    TIMES end;
    for (int jump = 0; jump < 5; ++jump) {
        end.Measure([&] {
            SendKey(pane, Qt::Key_End, Qt::ControlModifier);
            Settle(window);
        });
        SendKey(pane, Qt::Key_Home, Qt::ControlModifier);
        Settle(window);
    }
    // Typing in the middle of the text, then Enter there.
    pane->SetCursor(TEXTPOS{pane->Buffer()->GetLineCount() / 2, 3});
    Settle(window);
    TIMES keys, enters;
    for (int key = 0; key < 100; ++key)
        keys.Measure([&] {
            SendKey(pane, Qt::Key_A, {}, QStringLiteral("a"));
            Settle(window);
        });
    for (int key = 0; key < 20; ++key)
        enters.Measure([&] {
            SendKey(pane, Qt::Key_Return, {}, QStringLiteral("\r"));
            Settle(window);
        });
    TIMES joins;
    for (int key = 0; key < 20; ++key)
        joins.Measure([&] {
            SendKey(pane, Qt::Key_Backspace, {}, QStringLiteral("\b"));
            Settle(window);
        });
    std::printf("-- %s\n", mode);
    pages.Print("page while scrolling:");
    end.Print("jump to the end:");
    keys.Print("typed key:");
    enters.Print("Enter:");
    joins.Print("Backspace joining lines:");
}

CTextCompareView* OpenTimed(CBenchProgram& program, const char* left, const char* right)
{
    CTextCompareSession session;
    session.objects[0].path = left;
    session.objects[1].path = right;
    TIMES open;
    CTextCompareView* view = nullptr;
    open.Measure([&] {
        CCompareFrame* frame = program.Quorvane().OpenSessionWindow(session);
        view = frame ? qobject_cast<CTextCompareView*>(frame->View()) : nullptr;
        if (view)
            Settle(program.Window());
    });
    if (view)
        std::printf("open to the first painted screen: %.0f ms (CPU %.0f)\n", open.wall[0],
                    open.cpu[0]);
    return view;
}

double FileMegabytes(const char* path)
{
    struct stat status {};
    return stat(path, &status) == 0 ? double(status.st_size) / (1 << 20) : 0.0;
}

int LongLine(CBenchProgram& program, const char* left, const char* right)
{
    CMainFrame* window = program.Window();
    CTextCompareView* view = OpenTimed(program, left, right);
    if (!view)
        return 1;
    CTextCompareObjectView* pane = view->Pane(0);
    std::printf("line lengths: %d and %d bytes\n", pane->Buffer()->GetLineLength(0),
                view->Pane(1)->Buffer()->GetLineLength(0));
    pane->setFocus();
    TIMES ends, homes, steps, pages, detailPages, keys;
    for (int jump = 0; jump < 5; ++jump) {
        ends.Measure([&] {
            SendKey(pane, Qt::Key_End);
            Settle(window);
        });
        for (int step = 0; step < 10; ++step)
            steps.Measure([&] {
                SendKey(pane, Qt::Key_Left);
                Settle(window);
            });
        homes.Measure([&] {
            SendKey(pane, Qt::Key_Home);
            Settle(window);
        });
    }
    // Pages sideways through the middle of the line.
    QScrollBar* across = pane->horizontalScrollBar();
    across->setValue(across->maximum() / 2);
    Settle(window);
    for (int page = 0; page < 20; ++page)
        pages.Measure([&] {
            across->setValue(across->value() + across->pageStep());
            Settle(window);
        });
    QScrollBar* detailAcross = view->Details()->horizontalScrollBar();
    for (int page = 0; page < 20; ++page)
        detailPages.Measure([&] {
            detailAcross->setValue(detailAcross->maximum() / 20 * page);
            Settle(window);
        });
    pane->SetCursor(TEXTPOS{0, 10});
    Settle(window);
    // BENCH_KEYS keys are typed (default 3); more give a profiler something to see.
    const char* keyCount = std::getenv("BENCH_KEYS");
    const int typed = keyCount ? std::max(1, std::atoi(keyCount)) : 3;
    for (int key = 0; key < typed; ++key)
        keys.Measure([&] {
            SendKey(pane, Qt::Key_A, {}, QStringLiteral("a"));
            Settle(window);
        });
    // The same line wrapped: turning wrapping on, pages down through it, its end and back,
    // and a key typed.
    TIMES wrapOn, wrapPages, wrapEnds, wrapHomes, wrapKeys;
    wrapOn.Measure([&] {
        view->SetWrapLines(true);
        Settle(window);
    });
    for (int page = 0; page < 20; ++page)
        wrapPages.Measure([&] {
            SendKey(pane, Qt::Key_PageDown);
            Settle(window);
        });
    for (int jump = 0; jump < 5; ++jump) {
        wrapEnds.Measure([&] {
            SendKey(pane, Qt::Key_End);
            Settle(window);
        });
        wrapHomes.Measure([&] {
            SendKey(pane, Qt::Key_Home);
            Settle(window);
        });
    }
    pane->SetCursor(TEXTPOS{0, 20});
    Settle(window);
    for (int key = 0; key < typed; ++key)
        wrapKeys.Measure([&] {
            SendKey(pane, Qt::Key_A, {}, QStringLiteral("a"));
            Settle(window);
        });
    view->SetWrapLines(false);
    Settle(window);
    ends.Print("End (the line's end):", 100);
    steps.Print("Left at the end:", 100);
    homes.Print("Home:", 100);
    pages.Print("page sideways:", 100);
    detailPages.Print("detail pane scrolled along:", 100);
    keys.Print("typed key (compares again):", 100);
    wrapOn.Print("wrapped: wrapping turned on:", 100);
    wrapPages.Print("wrapped: Page Down:", 100);
    wrapEnds.Print("wrapped: End (the line's last row):", 100);
    wrapHomes.Print("wrapped: Home:", 100);
    wrapKeys.Print("wrapped: typed key:", 100);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double files = FileMegabytes(left) + FileMegabytes(right);
    const double peak = double(usage.ru_maxrss) / 1024;
    std::printf("peak memory: %.0f MB for %.0f MB of files (%.1f x)\n", peak, files,
                files > 0 ? peak / files : 0.0);
    window->hide();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bool longLine = argc == 4 && std::string(argv[1]) == "--long-line";
    if (argc != 3 && !longLine) {
        std::fprintf(stderr, "usage: ui_text_bench [--long-line] LEFT RIGHT\n");
        return 2;
    }
    CBenchProgram program(argv);
    if (!program.Started())
        return 1;
    if (longLine)
        return LongLine(program, argv[2], argv[3]);
    CMainFrame* window = program.Window();
    CTextCompareView* view = OpenTimed(program, argv[1], argv[2]);
    if (!view)
        return 1;
    std::printf("lines: %d and %d\n", view->Pane(0)->Buffer()->GetLineCount(),
                view->Pane(1)->Buffer()->GetLineCount());
    MeasureWindow("lines as they are", *view, window);

    TIMES wrap, narrow;
    wrap.Measure([&] {
        view->SetWrapLines(true);
        Settle(window);
    });
    narrow.Measure([&] {
        window->resize(800, 700);
        Settle(window);
    });
    std::printf("wrapping the lines: %.1f ms (CPU %.1f); narrowing the window: %.1f ms "
                "(CPU %.1f)\n",
                wrap.wall[0], wrap.cpu[0], narrow.wall[0], narrow.cpu[0]);
    MeasureWindow("lines wrapped", *view, window);
    view->SetWrapLines(false);
    Settle(window);

    // Replace All in the left pane, the edits made on behalf of the pane as the Replace
    // dialog makes them; the search is timed apart from the edits.
    CTextCompareObjectView* pane = view->Pane(0);
    CTextSearcher searcher;
    std::string error;
    searcher.SetPattern("value7 =", FIND_MATCH_CASE, error);
    const CTextReplacement replacement("seven =", false);
    const TEXT_SPAN whole{TEXTPOS{0, 0}, TEXTPOS{pane->Buffer()->GetLineCount() - 1, 0}};
    REPLACE_PLAN plan;
    TIMES search, apply;
    search.Measure([&] {
        CTextReplacer::PlanReplaceAll(*pane->Buffer(), searcher, replacement, TEXTPOS{0, 0}, whole,
                                      true, plan, error);
    });
    int count = 0;
    apply.Measure([&] {
        CTextReplacer(*pane->Buffer(), pane).ApplyPlan(plan, count);
        Settle(window);
    });
    std::printf("Replace All: %d matches; search %.0f ms (CPU %.0f); edits in the window %.0f ms "
                "(CPU %.0f), %.1f us per match\n",
                count, search.wall[0], search.cpu[0], apply.wall[0], apply.cpu[0],
                count ? apply.wall[0] * 1000.0 / count : 0.0);
    window->hide();
    return 0;
}
