// A list of entries a settings page edits (external tools, preset filters): columns with
// their widths, "Add...", "Edit..." (also a double click) and "Delete". Add and Edit open the
// entry's dialog; an entry whose required parts are empty is silently not taken. Edit and
// Delete are enabled while an entry is selected; Delete removes every selected entry.
#pragma once

#include "ui/settings/EntryDialog.h"

#include <QWidget>

#include <optional>
#include <vector>

class IDesktopServices;
class QPushButton;
class QTreeWidget;

struct ENTRY_LIST_COLUMN {
    QString title;
    int width;
};

struct ENTRY_FORM {
    QString title;
    std::vector<ENTRY_FIELD> fields;
    std::vector<int> required; // the fields that must not be empty
    ENTRY_CHECK check;         // refuses values the entry cannot hold; empty: none
};

class CEntryList : public QWidget {
    Q_OBJECT
public:
    // The list shows the first columns.size() parts of each entry.
    CEntryList(const std::vector<ENTRY_LIST_COLUMN>& columns, ENTRY_FORM form,
               IDesktopServices* desktop, QWidget* parent = nullptr);

    void SetEntries(const std::vector<QStringList>& entries);
    std::vector<QStringList> Entries() const;
    QTreeWidget* List() const { return m_list; }

private:
    void Add();
    void Edit();
    void Delete();
    void UpdateButtons();
    // The entry from the form, or nothing when it was cancelled or lacks a required part.
    std::optional<QStringList> AskEntry(const QStringList& values);
    void Show(QTreeWidgetItem* item, const QStringList& entry);

    ENTRY_FORM m_form;
    IDesktopServices* m_desktop;
    int m_columnCount;
    QTreeWidget* m_list;
    QPushButton* m_edit;
    QPushButton* m_delete;
};
