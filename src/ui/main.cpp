// quorvane: the desktop program. The arguments go to the program's own command line, not
// to Qt, which would take "-session", "-style" and "-platform" with the path after them;
// Qt's own options come by environment variables (QT_QPA_PLATFORM, QT_SCALE_FACTOR...).
#include "app/CommandLine.h"
#include "ui/adapters/DesktopColourScheme.h"
#include "ui/adapters/DesktopServices.h"
#include "ui/adapters/QtPrompt.h"
#include "ui/app/QuorvaneApp.h"
#include "ui/app/TerminationSignals.h"

#include <QApplication>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Answered on the terminal, before any window (or display) is needed.
    if (const auto answer = GetTerminalAnswer(arguments, QUORVANE_VERSION)) {
        std::fputs(answer->c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication application(qtArgc, qtArgv);
    // Qt sets the C locale from the environment; the core reads numbers and code pages by it.
    std::setlocale(LC_ALL, "");
    QApplication::setApplicationName("quorvane");
    QApplication::setApplicationDisplayName("Quorvane");
    QApplication::setApplicationVersion(QUORVANE_VERSION);
    QApplication::setDesktopFileName("quorvane");
    CDesktopColourScheme colourScheme;

    CQtPrompt prompt;
    CQtDesktopServices desktop;
    CQuorvaneApp quorvane(prompt, desktop);
    CTerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &CTerminationSignals::Received, &quorvane,
                     &CQuorvaneApp::EndBySignal);
    if (!quorvane.Startup(arguments))
        return 1;
    // A signal handled in a dialog's loop during start-up has ended the program already.
    const int result = quorvane.EndingSignal() != 0 ? 0 : QApplication::exec();
    quorvane.Shutdown();
    // As a shell reports a program killed by the signal, though this one ended cleanly.
    return quorvane.EndingSignal() != 0 ? 128 + quorvane.EndingSignal()
                                        : quorvane.ExitStatus(result);
}
