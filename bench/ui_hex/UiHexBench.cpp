// ui_hex_bench LEFT RIGHT EQUAL_LEFT EQUAL_RIGHT: opens a hex comparison of two big files in
// the program's window (offscreen) and prints how the window keeps up: the time from opening
// to the first painted screen, the paint time per page of Page Down runs and after the thumb
// is dragged to 50 % and 100 %, the time per typed key with "AutoRecompare" on, and the longest
// gap of a 5 ms timer on the user-interface thread during a comparison pass and during a search
// of the whole file; then the pass time on the equal pair.
#include "../support/UiBench.h"
#include "hex/HexCompareDoc.h"
#include "store/session/HexCompareSession.h"
#include "ui/app/CompareFrame.h"
#include "ui/hex/HexCompareObjectView.h"
#include "ui/hex/HexCompareView.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// The longest time between two ticks of a 5 ms timer while `running` says the work goes on.
double LongestGap(const std::function<bool()>& running, int limitMs)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    timer.start(5);
    while (running() && clock.elapsed() < limitMs)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return double(longest);
}

// Everything that came of a step, painted.
void Settle(QWidget* window)
{
    QApplication::processEvents();
    window->repaint();
}

CHexCompareView* Open(CBenchProgram& program, const char* left, const char* right)
{
    CHexCompareSession session;
    session.objects[0].path = left;
    session.objects[1].path = right;
    CHexCompareView* view = nullptr;
    TIMES open;
    open.Measure([&] {
        CCompareFrame* frame = program.Quorvane().OpenSessionWindow(session);
        view = frame ? dynamic_cast<CHexCompareView*>(frame->View()) : nullptr;
        if (view)
            Settle(program.Window());
    });
    if (view)
        std::printf("open to the first painted screen: %.1f ms (CPU %.1f) (goal 100)\n",
                    open.wall[0], open.cpu[0]);
    return view;
}

void SendKey(QWidget* widget, int key, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: ui_hex_bench LEFT RIGHT EQUAL_LEFT EQUAL_RIGHT\n");
        return 2;
    }
    CBenchProgram program(argv);
    if (!program.Started())
        return 1;
    QWidget* window = program.Window();
    CHexCompareView* view = Open(program, argv[1], argv[2]);
    if (!view)
        return 1;
    std::printf("longest UI gap during the pass:    %.0f ms (goal 16)\n",
                LongestGap([view] { return view->IsComparing(); }, 120000));

    CHexCompareObjectView* pane = view->Pane(0);
    pane->setFocus();
    TIMES pages;
    for (int page = 0; page < 200; ++page)
        pages.Measure([&] {
            SendKey(pane, Qt::Key_PageDown);
            Settle(window);
        });
    pages.Print("Page Down");
    QScrollBar* scroll = pane->verticalScrollBar();
    TIMES jumps;
    for (const int percent : {50, 100})
        jumps.Measure([&] {
            scroll->setValue(int(qint64(scroll->maximum()) * percent / 100));
            Settle(window);
        });
    jumps.Print("thumb to 50 % and 100 %");

    // Typing with the comparison run again after every key.
    scroll->setValue(0);
    pane->SetCaret(4096);
    TIMES keys;
    for (int key = 0; key < 100; ++key)
        keys.Measure([&] {
            SendKey(pane, Qt::Key_A, "a");
            Settle(window);
        });
    keys.Print("typed key, AutoRecompare on");
    std::printf("longest UI gap during the pass:    %.0f ms (goal 16)\n",
                LongestGap([view] { return view->IsComparing(); }, 120000));

    // A search that finds nothing reads the whole file.
    pane->SetCaret(0);
    QElapsedTimer searchClock;
    searchClock.start();
    pane->Find("=no such text here", true);
    const double searchGap = LongestGap([pane] { return pane->IsSearching(); }, 600000);
    std::printf("search of the whole file:          %.0f ms, longest UI gap %.0f ms (goal 16)\n",
                double(searchClock.elapsed()), searchGap);

    // The pass on the equal pair; `cmp` on the same files is printed beside it by run.sh.
    CHexCompareView* equal = Open(program, argv[3], argv[4]);
    if (!equal)
        return 1;
    QElapsedTimer passClock;
    passClock.start();
    const double passGap = LongestGap([equal] { return equal->IsComparing(); }, 600000);
    std::printf("pass on the equal pair:            %.0f ms (%s), longest UI gap %.0f ms\n",
                double(passClock.elapsed()), equal->StateText().toUtf8().constData(), passGap);
    return 0;
}
