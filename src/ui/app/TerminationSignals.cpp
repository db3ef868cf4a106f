#include "ui/app/TerminationSignals.h"

#include <QSocketNotifier>

#include <cassert>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The pipe's ends; -1 while no object watches. Only the handler reads them concurrently.
volatile sig_atomic_t g_writeEnd = -1;
int g_readEnd = -1;

void OnSignal(int signal)
{
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    // The write end does not block: a full pipe already holds a signal to act on.
    if (g_writeEnd >= 0) {
        [[maybe_unused]] const ssize_t written = write(g_writeEnd, &number, 1);
    }
    errno = savedErrno;
}

} // namespace

CTerminationSignals::CTerminationSignals(QObject* parent) : QObject(parent)
{
    assert(g_writeEnd < 0 && "one watcher of the termination signals at a time");
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    g_readEnd = ends[0];
    g_writeEnd = ends[1];
    m_notifier = new QSocketNotifier(g_readEnd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &CTerminationSignals::ReadPipe);
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted calls go on: a save under way finishes before the program ends.
    action.sa_flags = SA_RESTART;
    for (size_t index = 0; index < std::size(SIGNALS); ++index)
        sigaction(SIGNALS[index], &action, &m_previous[index]);
}

CTerminationSignals::~CTerminationSignals()
{
    if (!m_notifier)
        return;
    for (size_t index = 0; index < std::size(SIGNALS); ++index)
        sigaction(SIGNALS[index], &m_previous[index], nullptr);
    const int writeEnd = g_writeEnd;
    g_writeEnd = -1;
    close(writeEnd);
    delete m_notifier;
    m_notifier = nullptr;
    close(g_readEnd);
    g_readEnd = -1;
}

void CTerminationSignals::ReadPipe()
{
    unsigned char numbers[16];
    ssize_t count;
    while ((count = read(g_readEnd, numbers, sizeof numbers)) > 0)
        for (ssize_t index = 0; index < count; ++index)
            emit Received(numbers[index]);
}
