// main() of the widget tests: a QApplication on the offscreen platform (unless another is
// asked for), in a private settings home for the whole process.
#include "PrivateHome.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

namespace {

QtMessageHandler g_standardHandler = nullptr;

// The offscreen platform warns about every window operation it lacks; the rest is shown.
void FilterMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith("This plugin does not support"))
        g_standardHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    CPrivateHome home;
    setenv("XDG_RUNTIME_DIR", home.Path().c_str(), 0);
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    g_standardHandler = qInstallMessageHandler(FilterMessages);
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    QApplication::setApplicationDisplayName("Quorvane");
    return RUN_ALL_TESTS();
}
