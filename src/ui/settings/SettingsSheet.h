// "Options", the settings dialog: a tree of pages at the left, the chosen page with its
// caption at the right, "OK" and "Cancel". Pages are made when first shown; OK writes back
// every page made, in page order, Cancel none. A page with a number field that does not hold
// a value it takes cannot be left: the dialog says why and puts the focus on the field.
#pragma once

#include <QDialog>

#include <functional>
#include <vector>

class CSettingsPage;
class IDesktopServices;
class IPrompt;
class ISettingsChoosers;
class QLabel;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

struct SETTINGS_PAGE_ENTRY {
    QString treeText;
    QString caption;
    int depth; // 0 for a top item, 1 for its child, 2 for a grandchild
    std::function<CSettingsPage*(QWidget* parent)> make;
};

class CSettingsSheet : public QDialog {
    Q_OBJECT
public:
    CSettingsSheet(std::vector<SETTINGS_PAGE_ENTRY> entries, QWidget* parent = nullptr);

    // Shows the page of entry `index` (made now if it was not), as choosing its tree item does.
    void ShowPage(int index);
    // The page of entry `index`, or none while it was never shown.
    CSettingsPage* Page(int index) const { return m_pages[index]; }
    QTreeWidget* Tree() const { return m_tree; }
    // The caption over the page on show.
    QString Caption() const;

    void accept() override;

private:
    int IndexOf(const QTreeWidgetItem* item) const;
    void OnItemChosen(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    // True when the page of `index` may be left; else tells why and focuses the field.
    bool MayLeave(int index);

    std::vector<SETTINGS_PAGE_ENTRY> m_entries;
    std::vector<CSettingsPage*> m_pages;
    std::vector<QTreeWidgetItem*> m_items;
    QTreeWidget* m_tree;
    QLabel* m_caption;
    QStackedWidget* m_stack;
};

// The program's pages over its settings objects, in tree order; `desktop` answers their file
// choosers, `choosers` their font and colour choosers, `prompt` tells what failed; all must
// outlive the dialog.
std::vector<SETTINGS_PAGE_ENTRY> ProgramSettingsPages(IDesktopServices& desktop,
                                                      ISettingsChoosers& choosers, IPrompt& prompt);
