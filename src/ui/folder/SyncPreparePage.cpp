/*
 * The wizard page that computes the synchronisation plan on the wizard's worker each time it is
 * shown, then lists each side's candidates with check boxes. initializePage resets the page and
 * starts a plan, or marks one to run again if the last plan is still stopping; cleanupPage asks a
 * running plan to stop. OnPlanEnded restarts or shows the plan, and ShowPlan fills the lists and
 * counts and sets m_ready, which enables Synchronize. A checked or unchecked row writes into the
 * plan's entry and refreshes the counts.
 */
#include "ui/folder/SyncPreparePage.h"

#include "folder/FolderCompareDoc.h"
#include "ui/adapters/QtConvert.h"
#include "ui/adapters/TaskWorker.h"
#include "ui/folder/SyncWizard.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

CSyncPreparePage::CSyncPreparePage(CSyncWizard& wizard) : m_wizard(wizard)
{
    setObjectName("syncPreparePage");
    // As a commit page, once Synchronize is pressed the wizard cannot go back to earlier pages.
    setCommitPage(true);
    setButtonText(QWizard::CommitButton, tr("Synchronize"));
    auto* layout = new QVBoxLayout(this);
    auto* lists = new QGridLayout;
    for (int side = 0; side < 2; ++side) {
        QTreeWidget* list = m_lists[side] = new QTreeWidget(this);
        list->setObjectName(side == SIDE_LEFT ? "leftSyncList" : "rightSyncList");
        list->setColumnCount(1);
        list->setRootIsDecorated(false);
        list->setUniformRowHeights(true);
        list->setHeaderLabel(PathToQString(wizard.Document().GetSidePath(side)));
        // The end of a long path says more than its start.
        list->header()->setTextElideMode(Qt::ElideLeft);
        list->setTextElideMode(Qt::ElideLeft);
        // The minimum width is about 36 average characters.
        list->setMinimumWidth(fontMetrics().averageCharWidth() * 36);
        // The captured side tells OnRowChanged which plan list the row belongs to.
        connect(list, &QTreeWidget::itemChanged, this,
                [this, side](QTreeWidgetItem* row) { OnRowChanged(row, side); });
        lists->addWidget(list, 0, side);
        m_counts[side] = new QLabel(this);
        m_counts[side]->setObjectName(side == SIDE_LEFT ? "leftSyncCount" : "rightSyncCount");
        lists->addWidget(m_counts[side], 1, side);
    }
    layout->addLayout(lists, 1);
    m_bar = new QProgressBar(this);
    m_bar->setTextVisible(false);
    layout->addWidget(m_bar);
    m_useTrash = new QCheckBox(tr("&Use recycle bin if possible"), this);
    // Both options start checked; Options reads them when asked.
    m_useTrash->setChecked(true);
    m_noConfirmation = new QCheckBox(tr("&No confirmation"), this);
    m_noConfirmation->setChecked(true);
    layout->addWidget(m_useTrash);
    layout->addWidget(m_noConfirmation);
}

SYNC_OPTIONS CSyncPreparePage::Options() const
{
    SYNC_OPTIONS options;
    options.useTrash = m_useTrash->isChecked();
    options.noConfirmation = m_noConfirmation->isChecked();
    return options;
}

void CSyncPreparePage::initializePage()
{
    // m_ready stays false until a plan is shown, which keeps Synchronize disabled.
    m_ready = false;
    for (int side = 0; side < 2; ++side) {
        m_lists[side]->clear();
        m_counts[side]->hide();
        // Blue for the rules that only copy, red for the mirrors, which also delete.
        const bool deletes =
            m_wizard.Type() == SyncType::MirrorRight || m_wizard.Type() == SyncType::MirrorLeft;
        QPalette palette = m_counts[side]->palette();
        palette.setColor(
            QPalette::WindowText,
            CSyncWizard::MarkColour(deletes ? SyncMark::Warning : SyncMark::Note, palette));
        m_counts[side]->setPalette(palette);
    }
    // Busy until the plan says how many candidates there are.
    m_bar->setRange(0, 0);
    m_bar->show();
    if (m_planning)
        m_planAgain = true; // the plan of the last visit is still stopping
    else
        StartPlan();
    // Tells the wizard that isComplete may now be false.
    emit completeChanged();
}

void CSyncPreparePage::cleanupPage()
{
    // Leaving the page cancels a pending restart. A running plan is asked to stop and still ends
    // in OnPlanEnded.
    m_planAgain = false;
    if (m_planning)
        m_wizard.Worker().RequestStop();
}

bool CSyncPreparePage::isComplete() const
{
    return m_ready;
}

void CSyncPreparePage::StartPlan()
{
    CFolderCompareItem* root = m_wizard.Document().GetRoot();
    // The rows of the window: what its display filter shows, hidden and excluded items not.
    SyncRowTest isRow = [filter = m_wizard.Document().GetDisplayFilter()](
                            const CFolderCompareItem& item) { return filter.IsVisible(item); };
    // The task holds the plan by pointer and the root, type and row test by value. Its returned
    // value goes to RunTask.
    auto task = [plan = &m_wizard.Plan(), root, type = m_wizard.Type(),
                 isRow](const CProgress& progress) {
        return plan->Compute(*root, type, isRow, /*project=*/false, progress);
    };
    // m_planning is true only when RunTask started the task. OnPlanEnded then receives its status.
    m_planning = m_wizard.RunTask(task, m_bar, [this](int status) { OnPlanEnded(status); });
    if (!m_planning) {
        // No thread to be had: the plan is made here, as it would be there.
        task(CProgress());
        ShowPlan();
    }
}

void CSyncPreparePage::OnPlanEnded(int status)
{
    // This is cleared first so that a StartPlan below can set it again.
    m_planning = false;
    // A closing wizard gets nothing more from this page.
    if (m_wizard.IsClosing())
        return;
    // std::exchange reads the flag and resets it. If the user leaves and comes back while a plan
    // runs, the old plan stops and a fresh one starts instead of its stopped result being shown.
    if (std::exchange(m_planAgain, false)) {
        StartPlan();
        return;
    }
    // A plan stopped because the page was left is of no use.
    if (status == 0 && m_wizard.currentPage() == this)
        ShowPlan();
}

void CSyncPreparePage::ShowPlan()
{
    FillList(SIDE_LEFT);
    FillList(SIDE_RIGHT);
    m_bar->hide();
    ShowCounts();
    for (QLabel* count : m_counts)
        count->show();
    m_ready = true;
    emit completeChanged();
}

void CSyncPreparePage::FillList(int side)
{
    QTreeWidget* list = m_lists[side];
    // Row i of the list stands for entries[i] of this side's plan list.
    const std::vector<SYNC_ENTRY>& entries = m_wizard.Plan().List(side);
    const QIcon icon =
        QIcon::fromTheme("text-x-generic", style()->standardIcon(QStyle::SP_FileIcon));
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(entries.size()));
    for (size_t index = 0; index < entries.size(); ++index) {
        auto* row =
            new QTreeWidgetItem({PathToQString(CSyncPlan::EntryText(*entries[index].item))});
        row->setIcon(0, icon);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, entries[index].checked ? Qt::Checked : Qt::Unchecked);
        // The row stores its entry's index, so OnRowChanged finds the entry without searching.
        row->setData(0, Qt::UserRole, qulonglong(index));
        rows.append(row);
    }
    // Signals are blocked while the rows are added, so OnRowChanged does not run for the check
    // states that are set while filling.
    const QSignalBlocker quiet(list);
    list->addTopLevelItems(rows);
    // When the rule takes no action on this side, its list is shown but disabled.
    list->setEnabled(GetListAction(m_wizard.Type(), side) != SyncAction::None);
}

void CSyncPreparePage::OnRowChanged(QTreeWidgetItem* row, int side)
{
    std::vector<SYNC_ENTRY>& entries = m_wizard.Plan().List(side);
    // itemChanged fires for any change to a row. Rows that arrive while a plan is being computed,
    // or whose index is out of range, are ignored.
    const size_t index = row->data(0, Qt::UserRole).toULongLong();
    if (m_planning || index >= entries.size())
        return;
    // The row's check state goes straight into the plan entry, and the counts are written again.
    entries[index].checked = row->checkState(0) == Qt::Checked;
    ShowCounts();
}

void CSyncPreparePage::ShowCounts()
{
    for (int side = 0; side < 2; ++side)
        m_counts[side]->setText(ToQString(m_wizard.Plan().CountText(side)));
}
