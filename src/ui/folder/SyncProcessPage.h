// The last page of the synchronisation wizard: the checked entries carried out on a worker,
// each logged with "OK" or "ERROR!", the action and the item at hand, and a bar over the
// entries. Without errors the wizard closes at the end; with errors it stays open with
// "Close" so that the log can be read.
#pragma once

#include <QWizardPage>

class CSyncWizard;
class QLabel;
class QListWidget;
class QProgressBar;

class CSyncProcessPage : public QWizardPage {
    Q_OBJECT
public:
    explicit CSyncProcessPage(CSyncWizard& wizard);

    // Starts the run.
    void initializePage() override;
    bool isComplete() const override { return false; }

    QListWidget* Log() const { return m_log; }
    QLabel* StatusText() const { return m_status; }
    QLabel* ItemText() const { return m_item; }
    bool IsRunning() const { return m_running; }

private:
    // The run's current text: the action and the item.
    void OnText(const QString& text);
    void OnLine(const QString& line);
    void OnRunEnded(int status);
    // Ends the page when its run could not start.
    void RefuseRun();

    CSyncWizard& m_wizard;
    QListWidget* m_log;
    QLabel* m_status;
    QLabel* m_item;
    QProgressBar* m_bar;
    bool m_running = false;
};
