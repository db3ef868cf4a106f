// quorvane_merge_script [ARGUMENTS...]: the program as version control starts it for a merge,
// with a user who takes REMOTE in every changed chunk, saves and closes the window. It starts
// the window on the arguments as the program does and exits with the program's status, so
// that end-to-end tests run the real merge window without a person. Not part of the program.
#include "ui/adapters/DesktopServices.h"
#include "ui/adapters/QtPrompt.h"
#include "ui/app/MainFrame.h"
#include "ui/app/QuorvaneApp.h"
#include "ui/merge/MergeFrame.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    CQtPrompt prompt;
    CQtDesktopServices desktop;
    CQuorvaneApp quorvane(prompt, desktop);
    if (!quorvane.Startup(arguments))
        return 1;
    QTimer::singleShot(0, [&quorvane] {
        CMainFrame* window = quorvane.MainFrame();
        bool merged = false;
        for (CAppletFrame* frame : window->Frames()) {
            auto* merge = qobject_cast<CMergeFrame*>(frame);
            if (!merge)
                continue;
            merged = true;
            CMergeDoc& doc = merge->Doc();
            for (int chunk = 0; chunk < doc.ChunkCount(); ++chunk)
                if (doc.Chunks()[size_t(chunk)].kind != MergeChunkKind::Unchanged)
                    merge->Take(chunk, MergeTake::Remote);
            if (!merge->Save())
                std::fprintf(stderr, "quorvane_merge_script: the merge was not saved\n");
            window->CloseFrame(merge);
        }
        if (!merged) {
            std::fprintf(stderr, "quorvane_merge_script: no merge window opened\n");
            QApplication::exit(1);
        }
    });
    const int result = QApplication::exec();
    quorvane.Shutdown();
    return quorvane.ExitStatus(result);
}
