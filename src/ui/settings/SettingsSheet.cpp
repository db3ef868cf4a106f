/*
 * Builds the Options dialog from a flat list of entries. depth turns the list into a tree, m_items
 * maps tree items back to entry indices, and m_pages holds a null for each entry until
 * OnItemChosen makes its page into the stack. Leaving a page goes through MayLeave, which refuses
 * while a number field or the page's own Problem objects. accept checks the page on show and then
 * saves each page that was made.
 */
#include "ui/settings/SettingsSheet.h"

#include "ui/settings/IntegerField.h"
#include "ui/settings/SettingsPage.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

CSettingsSheet::CSettingsSheet(std::vector<SETTINGS_PAGE_ENTRY> entries, QWidget* parent)
    : QDialog(parent), m_entries(std::move(entries)), m_pages(m_entries.size(), nullptr),
      m_tree(new QTreeWidget(this)), m_caption(new QLabel(this)), m_stack(new QStackedWidget(this))
{
    setWindowTitle(tr("Options"));
    m_tree->header()->hide();
    // parents holds the latest item at each depth; resizing to the entry's depth drops deeper
    // ones, so back() is its parent. For depths 0,1,1,0,1 the last item hangs under the second top
    // item.
    std::vector<QTreeWidgetItem*> parents;
    for (const SETTINGS_PAGE_ENTRY& entry : m_entries) {
        parents.resize(entry.depth);
        auto* item =
            entry.depth == 0 ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(parents.back());
        item->setText(0, entry.treeText);
        parents.push_back(item);
        m_items.push_back(item);
    }
    m_tree->expandAll();
    m_tree->resizeColumnToContents(0);
    // Wide enough for the widest text plus two indents.
    m_tree->setMinimumWidth(m_tree->columnWidth(0) + m_tree->indentation() * 2);
    // The whole tree shows, whatever the height of the page beside it.
    if (!m_items.empty())
        m_tree->setMinimumHeight(m_tree->visualItemRect(m_items.front()).height() *
                                     int(m_items.size()) +
                                 m_tree->frameWidth() * 2);

    QFont captionFont = m_caption->font();
    captionFont.setBold(true);
    m_caption->setFont(captionFont);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSettingsSheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* right = new QVBoxLayout;
    right->addWidget(m_caption);
    right->addWidget(m_stack, 1);
    auto* panes = new QHBoxLayout;
    panes->addWidget(m_tree);
    panes->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panes, 1);
    layout->addWidget(buttons);

    // Connected before the first item is selected, so that selection makes and shows the first
    // page, with a null previous item.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &CSettingsSheet::OnItemChosen);
    if (!m_items.empty())
        m_tree->setCurrentItem(m_items.front());
}

void CSettingsSheet::ShowPage(int index)
{
    m_tree->setCurrentItem(m_items[index]);
}

QString CSettingsSheet::Caption() const
{
    return m_caption->text();
}

int CSettingsSheet::IndexOf(const QTreeWidgetItem* item) const
{
    // An item that is not in the list gives m_items.size().
    return static_cast<int>(std::find(m_items.begin(), m_items.end(), item) - m_items.begin());
}

void CSettingsSheet::OnItemChosen(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    // The signal is blocked so that reselecting the previous item does not re-enter this method
    // and check again.
    if (previous && !MayLeave(IndexOf(previous))) {
        const QSignalBlocker blocker(m_tree);
        m_tree->setCurrentItem(previous);
        return;
    }
    const int index = IndexOf(current);
    // A page is made on its first visit and kept, with its edits, for the life of the dialog.
    if (!m_pages[index]) {
        m_pages[index] = m_entries[index].make(m_stack);
        m_stack->addWidget(m_pages[index]);
    }
    m_caption->setText(m_entries[index].caption);
    m_stack->setCurrentWidget(m_pages[index]);
}

bool CSettingsSheet::MayLeave(int index)
{
    // A page that was never made may always be left. Otherwise its number fields are checked
    // first, then its own Problem.
    CSettingsPage* page = m_pages[index];
    CIntegerField* field = page ? page->FirstInvalidField() : nullptr;
    if (!field) {
        const QString problem = page ? page->Problem() : QString();
        if (problem.isEmpty())
            return true;
        QMessageBox::warning(this, windowTitle(), problem);
        return false;
    }
    QMessageBox::warning(this, windowTitle(), field->Problem());
    // Focused with its text selected, so the user can type over the bad value.
    field->setFocus();
    field->selectAll();
    return false;
}

void CSettingsSheet::accept()
{
    // Only the page on show can hold a bad value: no other could be left with one.
    if (!MayLeave(IndexOf(m_tree->currentItem())))
        return;
    // Saves in entry order; pages never made are skipped, so their settings keep their stored
    // values.
    for (CSettingsPage* page : m_pages)
        if (page)
            page->Save();
    QDialog::accept();
}
