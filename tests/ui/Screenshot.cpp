// quorvane_screenshot OUTPUT.png [ARGUMENTS...]: starts the program's window on the
// arguments, lets it settle, saves a picture of it and quits without writing settings.
// QUORVANE_DARK=1 gives it a dark palette; QUORVANE_START_PAGE=1 closes the comparisons first
// (so they enter the history) and shows the start page; QUORVANE_EXPAND_ALL=1 expands every
// folder of the active comparison; QUORVANE_WINDOW_SIZE=WIDTHxHEIGHT sizes the window (1100x640
// otherwise); QUORVANE_COMMAND=NUMBER runs that command once the window has settled, and a
// dialog it opens (at once or after work on a worker; the window is pictured when none has
// opened within 20 s) is pictured instead of the window;
// QUORVANE_MENU=TITLE pictures the window on a 1366x768 screen with that menu open;
// QUORVANE_WIZARD_NEXT=N goes N pages on in a wizard so opened; QUORVANE_SETTINGS_PAGE=N shows
// page N of a settings dialog (or tab N of a tabbed sheet) so opened; QUORVANE_CLICK=TEXT then
// presses the dialog's button of that text and pictures the dialog it opens; QT_SCALE_FACTOR
// scales as usual.
#include "ui/adapters/DesktopServices.h"
#include "ui/adapters/QtPrompt.h"
#include "ui/app/MainFrame.h"
#include "ui/app/QuorvaneApp.h"
#include "ui/settings/SettingsSheet.h"
#include "ui/widgets/DarkPalette.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPalette>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTimer>
#include <QWizard>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int DIALOG_WAIT_MILLISECONDS = 20000;
constexpr int SETTLE_MILLISECONDS = 1000;

// The window on a 1366 by 768 screen with the menu bar's menu `title` (its text without '&')
// open under its entry, and the first submenu of that menu beside it: the picture of a menu
// that fits or does not.
void SaveMenuPicture(QMainWindow& window, const QString& title, const QString& output)
{
    constexpr int SCREEN_WIDTH = 1366, SCREEN_HEIGHT = 768;
    window.move(0, 0);
    window.resize(SCREEN_WIDTH, SCREEN_HEIGHT);
    QApplication::processEvents();
    QImage screen(SCREEN_WIDTH, SCREEN_HEIGHT, QImage::Format_ARGB32);
    screen.fill(Qt::black);
    QPainter painter(&screen);
    painter.drawPixmap(0, 0, window.grab());
    for (QAction* top : window.menuBar()->actions()) {
        if (!top->menu() || top->text().remove('&') != title)
            continue;
        QMenu* menu = top->menu();
        emit menu->aboutToShow();
        menu->adjustSize();
        const QPoint at = window.menuBar()->actionGeometry(top).bottomLeft();
        painter.drawPixmap(at, menu->grab());
        for (QAction* entry : menu->actions()) {
            if (!entry->menu())
                continue;
            emit entry->menu()->aboutToShow();
            entry->menu()->adjustSize();
            painter.drawPixmap(at + menu->actionGeometry(entry).topRight(), entry->menu()->grab());
            break;
        }
    }
    painter.setPen(Qt::red);
    painter.drawRect(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1);
    painter.end();
    screen.save(output);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: quorvane_screenshot OUTPUT.png [ARGUMENTS...]\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    QApplication::setApplicationDisplayName("Quorvane");
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    if (std::getenv("QUORVANE_DARK"))
        QApplication::setPalette(DarkPalette());
    CQtPrompt prompt;
    CQtDesktopServices desktop;
    CQuorvaneApp quorvane(prompt, desktop);
    if (!quorvane.Startup(arguments))
        return 1;
    CMainFrame* window = quorvane.MainFrame();
    window->showNormal();
    int width = 1100, height = 640;
    if (const char* size = std::getenv("QUORVANE_WINDOW_SIZE"))
        std::sscanf(size, "%dx%d", &width, &height);
    window->resize(width, height);
    if (std::getenv("QUORVANE_START_PAGE")) {
        window->CloseAllFrames(quorvane.StartPage());
        quorvane.OpenStartPage();
    }
    if (std::getenv("QUORVANE_EXPAND_ALL"))
        QTimer::singleShot(300, [&] { window->Dispatch(ID_EXPAND_ALL); });
    const char* command = std::getenv("QUORVANE_COMMAND");
    if (command)
        QTimer::singleShot(
            500, [&, id = std::atoi(command)] { window->Dispatch(static_cast<CommandId>(id)); });
    const char* next = std::getenv("QUORVANE_WIZARD_NEXT");
    int pagesToGo = next ? std::atoi(next) : 0;
    const char* settingsPage = std::getenv("QUORVANE_SETTINGS_PAGE");
    // A button of the dialog to press once it is shown (its text with '&'), for the dialog it
    // opens.
    const char* click = std::getenv("QUORVANE_CLICK");
    // A dialog may open only once the command's work on a worker has ended, and a wizard page
    // may fill itself on a worker: each gets time to settle before it is pictured.
    QDeadlineTimer deadline(DIALOG_WAIT_MILLISECONDS);
    QWidget* shown = nullptr;
    QTimer poll;
    poll.setInterval(SETTLE_MILLISECONDS);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (command && !dialog && !deadline.hasExpired())
            return;
        // A dialog just opened is pictured at the next look.
        if (std::exchange(shown, dialog) != dialog)
            return;
        if (auto* wizard = qobject_cast<QWizard*>(dialog); wizard && pagesToGo > 0) {
            --pagesToGo;
            wizard->next();
            return;
        }
        if (dialog && settingsPage) {
            // A page of the settings dialog, or a tab of a tabbed sheet.
            // Later, so a message the page shows as it is built is pictured in its stead.
            const int page = std::atoi(std::exchange(settingsPage, nullptr));
            if (auto* sheet = qobject_cast<CSettingsSheet*>(dialog))
                QTimer::singleShot(0, sheet, [sheet, page] { sheet->ShowPage(page); });
            else if (auto* tabs = dialog->findChild<QTabWidget*>())
                tabs->setCurrentIndex(page);
            return;
        }
        if (dialog && click) {
            const QString text = QString::fromUtf8(std::exchange(click, nullptr));
            for (auto* button : dialog->findChildren<QAbstractButton*>())
                if (button->text() == text && button->isVisible()) {
                    // The dialog it opens runs its own loop, in which the polling goes on.
                    QTimer::singleShot(0, button, &QAbstractButton::click);
                    return;
                }
        }
        poll.stop();
        if (const char* title = std::getenv("QUORVANE_MENU"); title && !dialog) {
            SaveMenuPicture(*window, QString::fromUtf8(title), output);
            QApplication::quit();
            return;
        }
        (dialog ? dialog : window)->grab().save(output);
        // A window with unsaved changes (a merge's text) goes without asking.
        if (!dialog)
            window->CloseWithoutQuestions();
        QApplication::quit();
    });
    QTimer::singleShot(500, &poll, qOverload<>(&QTimer::start));
    return QApplication::exec();
}
