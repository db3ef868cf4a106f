// SIGTERM, SIGINT and SIGHUP (a session ending, kill, Ctrl+C in the terminal) turned into a Qt
// signal on the user-interface thread, so that the program can end as its Exit command does
// instead of dying with its settings and history unwritten.
#pragma once

#include <QObject>

#include <csignal>
#include <iterator>

class QSocketNotifier;

// One object at a time, made on the user-interface thread after the application object. The
// handler only writes the signal's number into a pipe (all a handler may safely do); the
// notifier reads it when the event loop runs, a nested one included. The handlers that were
// there before are restored when the object goes.
class CTerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit CTerminationSignals(QObject* parent = nullptr);
    ~CTerminationSignals() override;
    CTerminationSignals(const CTerminationSignals&) = delete;
    CTerminationSignals& operator=(const CTerminationSignals&) = delete;

    // False when the pipe could not be made: the signals then keep their default action.
    bool IsWatching() const { return m_notifier != nullptr; }

signals:
    // Once for each signal delivered.
    void Received(int signal);

private:
    void ReadPipe();

    static constexpr int SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};
    struct sigaction m_previous[std::size(SIGNALS)] = {};
    QSocketNotifier* m_notifier = nullptr;
};
