// The plan page of the synchronisation wizard: the files each side's list will copy or delete,
// computed on a worker with a progress bar, every row checked to start with, a count under
// each list that follows the checked rows, and the run's two options.
#pragma once

#include "fileops/SyncRun.h"

#include <QWizardPage>

class CSyncWizard;
class QCheckBox;
class QLabel;
class QProgressBar;
class QTreeWidget;
class QTreeWidgetItem;

// Each activation computes a new plan; leaving the page (Back) stops a plan still being
// computed, and it is thrown away. Next ("Synchronize") is enabled once the plan is shown.
class CSyncPreparePage : public QWizardPage {
    Q_OBJECT
public:
    explicit CSyncPreparePage(CSyncWizard& wizard);

    void initializePage() override;
    void cleanupPage() override;
    bool isComplete() const override;

    // The list of the entries of a side's files; a row's data is its index in the plan's
    // list of that side.
    QTreeWidget* List(int side) const { return m_lists[side]; }
    QLabel* CountLabel(int side) const { return m_counts[side]; }
    bool IsPlanning() const { return m_planning; }
    SYNC_OPTIONS Options() const;

private:
    void StartPlan();
    void OnPlanEnded(int status);
    void ShowPlan();
    void FillList(int side);
    void OnRowChanged(QTreeWidgetItem* row, int side);
    void ShowCounts();

    CSyncWizard& m_wizard;
    QTreeWidget* m_lists[2];
    QLabel* m_counts[2];
    QProgressBar* m_bar;
    QCheckBox* m_useTrash;
    QCheckBox* m_noConfirmation;
    // Set while this page's plan runs on the worker.
    bool m_planning = false;
    // Set when the page was entered again before the plan it left had stopped.
    bool m_planAgain = false;
    bool m_ready = false;
};
