/*
 * Shows entries in a flat QTreeWidget whose items each keep the whole entry as a string list under
 * column 0's user role, with the columns showing its first parts. Add and Edit run the form
 * through AskEntry and write accepted values back with Show; Entries() reads the stored lists in
 * row order, so parts beyond the visible columns survive. UpdateButtons ties Edit and Delete to
 * the selection.
 */
#include "ui/settings/EntryList.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Each entry keeps all its parts in the item, the columns show the first of them.
constexpr int ENTRY_ROLE = Qt::UserRole;

} // namespace

CEntryList::CEntryList(const std::vector<ENTRY_LIST_COLUMN>& columns, ENTRY_FORM form,
                       IDesktopServices* desktop, QWidget* parent)
    : QWidget(parent), m_form(std::move(form)), m_desktop(desktop),
      m_columnCount(static_cast<int>(columns.size())), m_list(new QTreeWidget(this)),
      m_edit(new QPushButton(tr("&Edit..."), this)), m_delete(new QPushButton(tr("&Delete"), this))
{
    m_list->setRootIsDecorated(false);
    // Several entries can be selected at once, and Delete removes them together.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QStringList titles;
    for (const ENTRY_LIST_COLUMN& column : columns)
        titles.append(column.title);
    m_list->setHeaderLabels(titles);
    for (int index = 0; index < m_columnCount; ++index)
        m_list->header()->resizeSection(index, columns[index].width);

    auto* add = new QPushButton(tr("&Add..."), this);
    connect(add, &QPushButton::clicked, this, &CEntryList::Add);
    connect(m_edit, &QPushButton::clicked, this, &CEntryList::Edit);
    connect(m_delete, &QPushButton::clicked, this, &CEntryList::Delete);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &CEntryList::Edit);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CEntryList::UpdateButtons);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {add, m_edit, m_delete})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    // The list starts empty, so Edit and Delete start disabled.
    UpdateButtons();
}

void CEntryList::SetEntries(const std::vector<QStringList>& entries)
{
    m_list->clear();
    for (const QStringList& entry : entries)
        Show(new QTreeWidgetItem(m_list), entry);
    UpdateButtons();
}

std::vector<QStringList> CEntryList::Entries() const
{
    std::vector<QStringList> entries;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row)
        entries.push_back(m_list->topLevelItem(row)->data(0, ENTRY_ROLE).toStringList());
    return entries;
}

void CEntryList::Show(QTreeWidgetItem* item, const QStringList& entry)
{
    // Stops at the shorter of the columns and the entry: with 2 columns an entry of 3 parts shows
    // parts 0 and 1, while the whole entry goes into the role.
    for (int column = 0; column < m_columnCount && column < entry.size(); ++column)
        item->setText(column, entry[column]);
    item->setData(0, ENTRY_ROLE, entry);
}

std::optional<QStringList> CEntryList::AskEntry(const QStringList& values)
{
    CEntryDialog dialog(m_form.title, m_form.fields, values, m_desktop, window(), m_form.check);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    QStringList entry = dialog.Values();
    // Values() has one part per form field, so each required index must be below the field count;
    // a part of only spaces counts as empty, and the entry is dropped with no message.
    for (int required : m_form.required)
        if (entry[required].trimmed().isEmpty())
            return std::nullopt;
    return entry;
}

void CEntryList::Add()
{
    if (const std::optional<QStringList> entry = AskEntry({})) {
        auto* item = new QTreeWidgetItem(m_list);
        Show(item, *entry);
        m_list->setCurrentItem(item);
    }
}

void CEntryList::Edit()
{
    QTreeWidgetItem* item = m_list->currentItem();
    // A current item that is not selected is not edited.
    if (!item || !item->isSelected())
        return;
    // Cancelling or a missing required part leaves the item as it was.
    if (const std::optional<QStringList> entry = AskEntry(item->data(0, ENTRY_ROLE).toStringList()))
        Show(item, *entry);
}

void CEntryList::Delete()
{
    qDeleteAll(m_list->selectedItems());
    UpdateButtons();
}

void CEntryList::UpdateButtons()
{
    const bool selected = !m_list->selectedItems().isEmpty();
    m_edit->setEnabled(selected);
    m_delete->setEnabled(selected);
}
