// The folder view's commands: one table says for each when it is enabled, whether it is
// checked and what it runs; the context menu and the display filter menu are made from it.
#include "ui/folder/FolderCompareView.h"

#include "fileops/CompareContents.h"
#include "fileops/CopyToFolder.h"
#include "fileops/ItemExecutor.h"
#include "fileops/SetAttributes.h"
#include "fileops/SetTime.h"
#include "folder/FolderCompareItem.h"
#include "folder/FolderDisplayFilter.h"
#include "platform/FileSystem.h"
#include "ui/adapters/QtConvert.h"
#include "ui/commands/CommandTable.h"
#include "ui/folder/FolderTreeView.h"

#include <QCursor>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QMenu>

namespace {

// The selection sets of the "Select Files" menu with their texts.
struct SELECTION_SET_ENTRY {
    // A menu label with an & mnemonic; it passes through tr when the Select Files submenu is
    // built.
    const char* text;
    SelectionSet set;
};
// The order here is the order of the entries in the Select Files submenu.
const SELECTION_SET_ENTRY SELECTION_SETS[] = {
    {"All &Files", SelectionSet::AllFiles},
    {"All &Different", SelectionSet::AllDifferent},
    {"All Different &But Orphans", SelectionSet::DifferentButOrphans},
    {"All &Orphans", SelectionSet::Orphans},
    {"&Left Orphans", SelectionSet::LeftOrphans},
    {"&Right Orphans", SelectionSet::RightOrphans},
    {"Left &Newer", SelectionSet::LeftNewer},
    {"Right Ne&wer", SelectionSet::RightNewer},
    {"Left Newer and Orphans", SelectionSet::LeftNewerAndOrphans},
    {"Right Newer and Orphans", SelectionSet::RightNewerAndOrphans},
};

// The display filter presets that are commands of their own.
struct PRESET_COMMAND {
    CommandId id;
    // The whole display filter word the command sets; its check mark comes from IsPresetChecked on
    // that same word.
    uint32_t word;
};
// Only these three presets get command ids; the Display Filters submenu lists every preset from
// DisplayFilterPresets on its own.
constexpr PRESET_COMMAND PRESET_COMMANDS[] = {
    {ID_SHOW_ALL, DF_ALL},
    {ID_SHOW_DIFFERENT_AND_ORPHANS, DF_DIFFERENT_AND_ORPHANS},
    {ID_SHOW_IDENTICAL, DF_IDENTICAL},
};

} // namespace

// Null while a run goes on, when there is no current item, or when the current row is the dots
// entry. The single-item commands below gate on this.
CFolderCompareItem* CFolderCompareView::ActionableItem() const
{
    if (m_run.IsRunning())
        return nullptr;
    CFolderCompareItem* current = CurrentItem();
    return current && !current->IsDots() ? current : nullptr;
}

void CFolderCompareView::BuildCommands()
{
    // Each entry pairs an enabled test, optionally a checked test, and a run action. The lambdas
    // capture this, so they hold only while the view lives.
    CCommandMap& map = m_commandMap;
    // Three guards shared by many commands below: no run; no run and a loaded root; no run and a
    // selection in the first tree's selection model.
    const auto idle = [this] { return !m_run.IsRunning(); };
    const auto idleWithRoot = [this] {
        return !m_run.IsRunning() && m_document.GetRoot() != nullptr;
    };
    const auto idleWithSelection = [this] {
        return !m_run.IsRunning() && m_trees[0]->selectionModel()->hasSelection();
    };

    // The runs over the tree.
    map.Add(ID_FOLDER_STOP,
            {.enabled = [this] { return m_run.IsRunning(); }, .run = [this] { Stop(); }});
    // Compare, Reload and the other run commands each hand StartRun a job that gets the document
    // and a stop flag.
    map.Add(ID_FOLDER_COMPARE,
            {.enabled = idle, .run = [this] {
                 StartRun([](CFolderCompareDoc& document, const std::atomic<bool>* stop) {
                     return document.Compare(ListingMode::Reuse, stop);
                 });
             }});
    map.Add(ID_RELOAD,
            {.enabled = idle, .run = [this] {
                 StartRun([](CFolderCompareDoc& document, const std::atomic<bool>* stop) {
                     return document.Reload(stop);
                 });
             }});
    map.Add(ID_COMPARISON_SETTINGS, {.enabled = idle, .run = [this] { ChangeSettings(); }});
    // StartRun's result decides whether m_run.after is set, so a run that did not start leaves no
    // expand pending.
    map.Add(ID_EXPAND_ALL,
            {.enabled = idle, .run = [this] {
                 // Everything listed is shown expanded once the run has ended.
                 if (StartRun([](CFolderCompareDoc& document, const std::atomic<bool>* stop) {
                         return document.ExpandAll(stop);
                     }))
                     m_run.after = AfterRun::ExpandAll;
             }});
    map.Add(ID_COLLAPSE_ALL, {.enabled = idle, .run = [this] { SetAllExpanded(false); }});
    // Unlike most runs, this one also needs a root. The report opens after the run through
    // AfterRun::OpenReport, and only when the run started.
    map.Add(ID_COMPARISON_REPORT,
            {.enabled = idleWithRoot, .run = [this] {
                 // Every folder is listed and compared first, so that the report is whole.
                 if (StartRun([](CFolderCompareDoc& document, const std::atomic<bool>* stop) {
                         return document.PrepareAll(stop);
                     }))
                     m_run.after = AfterRun::OpenReport;
             }});
    // One loop makes both selected-item commands: Rescan gives Reload Selected and Reuse gives
    // Recompare Selected.
    for (const ListingMode listing : {ListingMode::Reuse, ListingMode::Rescan}) {
        const CommandId id =
            listing == ListingMode::Rescan ? ID_RELOAD_SELECTED : ID_RECOMPARE_SELECTED;
        map.Add(id, {.enabled = idleWithSelection, .run = [this, listing] {
                         // SelectedItems is evaluated when the command runs, before StartRun, and
                         // the result is held by the job. The job keeps that list whatever happens
                         // to the selection later.
                         StartRun([items = SelectedItems(), listing](
                                      CFolderCompareDoc& document, const std::atomic<bool>* stop) {
                             return document.RefreshItems(items, listing, stop);
                         });
                     }});
    }

    // Synchronisation.
    for (const int side : {SIDE_RIGHT, SIDE_LEFT}) {
        // Each direction gets its own id and sync type. Its command is enabled only when
        // CanSynchronizeTo allows writing to that side.
        const CommandId id = side == SIDE_RIGHT ? ID_SYNCHRONIZE_TO_RIGHT : ID_SYNCHRONIZE_TO_LEFT;
        const SyncType type = side == SIDE_RIGHT ? SyncType::UpdateRight : SyncType::UpdateLeft;
        map.Add(id, {.enabled =
                         [this, side] {
                             return !m_run.IsRunning() && CanSynchronizeTo(m_document, side);
                         },
                     .run = [this, type] { StartSynchronization(type); }});
    }
    map.Add(ID_CUSTOM_SYNCHRONIZATION, {.enabled =
                                            [this] {
                                                // Some rule must be left that writes only to sides
                                                // that may be written.
                                                return !m_run.IsRunning() &&
                                                       (CanSynchronizeTo(m_document, SIDE_LEFT) ||
                                                        CanSynchronizeTo(m_document, SIDE_RIGHT));
                                            },
                                        .run = [this] { StartSynchronization(std::nullopt); }});

    // Moving through the rows and selecting them.
    map.Add(ID_NEXT_DIFFERENCE, {.enabled = idle, .run = [this] { GoToDifference(1); }});
    // 1 steps to the next difference and -1 to the previous one.
    map.Add(ID_PREVIOUS_DIFFERENCE, {.enabled = idle, .run = [this] { GoToDifference(-1); }});
    map.Add(ID_SELECT_ALL_FILES,
            {.enabled = idle, .run = [this] { SelectSet(SelectionSet::AllFiles); }});
    map.Add(ID_SELECT_ALL_DIFFERENT,
            {.enabled = idle, .run = [this] { SelectSet(SelectionSet::AllDifferent); }});
    map.Add(ID_INVERT_SELECTION, {.enabled = idle, .run = [this] { InvertSelection(); }});

    // Copy puts the paths of the selected items on the focused side on the clipboard, one a
    // line; the rows themselves are not text to cut, paste or undo.
    map.Add(ID_EDIT_COPY, {.enabled = idleWithSelection, .run = [this] { CopySelectedPaths(); }});
    // These edit commands are claimed by this view but always disabled and have no run action, so
    // QueryCommand reports them greyed and OnCommand runs nothing.
    for (CommandId id : {ID_EDIT_CUT, ID_EDIT_PASTE, ID_EDIT_UNDO, ID_EDIT_REDO})
        map.Add(id, {.enabled = [] { return false; }});

    // Rows by name and files by content, for the find tool bar's text.
    const auto idleWithFindText = [this] { return !m_run.IsRunning() && !FindBoxText().isEmpty(); };
    // Find only focuses the box. Find Next, Find Previous and Highlight All need non-empty find
    // text as well as idleness, and Find in Files needs a root.
    map.Add(ID_FIND, {.enabled = idle, .run = [this] { FocusFindBox(); }});
    map.Add(ID_FIND_NEXT, {.enabled = idleWithFindText, .run = [this] { FindName(1); }});
    map.Add(ID_FIND_PREVIOUS, {.enabled = idleWithFindText, .run = [this] { FindName(-1); }});
    map.Add(ID_HIGHLIGHT_ALL, {.enabled = idleWithFindText, .run = [this] { HighlightNames(); }});
    map.Add(ID_FIND_IN_FILES, {.enabled = idleWithRoot, .run = [this] { FindInFiles(); }});

    // What the rows show.
    map.Add(ID_MORE_DISPLAY_FILTERS, {.enabled = idle, .run = [this] { ShowDisplayFilterMenu(); }});
    // Each preset's check mark and action use the same word captured per command, so the mark
    // shows exactly when that preset is the active filter.
    for (const PRESET_COMMAND& preset : PRESET_COMMANDS)
        map.Add(preset.id,
                {.enabled = idle,
                 .checked =
                     [this, word = preset.word] {
                         return m_document.GetDisplayFilter().IsPresetChecked(word);
                     },
                 .run = [this, word = preset.word] { m_document.SetDisplayFilter(word); }});
    map.Add(ID_SUPPRESS_FILTERS,
            {.enabled = idle,
             .checked = [this] { return m_document.GetDisplayFilter().IsSuppressed(); },
             .run = [this] { m_document.ToggleSuppressFilters(); }});
    // Show Hidden is enabled whenever no run goes on, whether or not anything is hidden.
    map.Add(ID_SHOW_HIDDEN, {.enabled = idle, .run = [this] { m_document.ShowHiddenItems(); }});
    // Remove Record(s) takes the selected rows off the list as Hide does; the files stay.
    for (CommandId id : {ID_HIDE_SELECTED, ID_REMOVE_RECORDS})
        map.Add(id, {.enabled = idleWithSelection,
                     .run = [this] { m_document.HideItems(SelectedItems()); }});
    map.Add(ID_EXCLUDE_SELECTED, {.enabled = idleWithSelection,
                                  .run = [this] { m_document.ExcludeItems(SelectedItems()); }});

    // Opening the current pair.
    map.Add(ID_OPEN_SELECTED, {.enabled =
                                   [this] {
                                       // OnCommand re-runs this test just before the run action.
                                       // So when OpenItem is reached, CurrentItem is a non-dots
                                       // item with at least one side.
                                       const CFolderCompareItem* current = ActionableItem();
                                       return current && (current->SideExists(SIDE_LEFT) ||
                                                          current->SideExists(SIDE_RIGHT));
                                   },
                               .run = [this] { OpenItem(CurrentItem(), OpenKind::Automatic); }});
    for (const OpenKind kind : {OpenKind::Text, OpenKind::Hex})
        map.Add(kind == OpenKind::Text ? ID_OPEN_SELECTED_TEXT : ID_OPEN_SELECTED_HEX,
                {.enabled =
                     [this] {
                         // Text and hex opening are offered only for a file item.
                         const CFolderCompareItem* current = ActionableItem();
                         return current && current->IsFile();
                     },
                 .run = [this, kind] { OpenItem(CurrentItem(), kind); }});

    // The current item has a node on the side of the focused view.
    const auto currentOnFocusedSide = [this] {
        // Shared by Compare Selected To and Set As Base Folder: the current item must have a node
        // on the focused view's side.
        const CFolderCompareItem* current = ActionableItem();
        return current && current->HasSide(FocusedSide(SIDE_LEFT));
    };
    map.Add(ID_COMPARE_SELECTED_TO,
            {.enabled = currentOnFocusedSide, .run = [this] { CompareSelectedTo(); }});
    // Compare Side To ignores the run state; it is enabled whenever the focused side's session
    // path is an existing folder.
    map.Add(ID_COMPARE_SIDE_TO,
            {.enabled =
                 [this] {
                     return IsExistingFolder(
                         m_document.GetFolderSession().objects[FocusedSide(SIDE_LEFT)].path);
                 },
             .run = [this] { CompareSideTo(FocusedSide(SIDE_LEFT)); }});

    // File operations on the selected items.
    for (const bool advance : {false, true}) {
        // The side passed to RunCopy is the source, so Copy to Right passes SIDE_LEFT; the loop
        // makes both the plain and the advancing variants.
        map.Add(advance ? ID_COPY_TO_RIGHT_ADVANCE : ID_COPY_TO_RIGHT,
                {.enabled = idleWithSelection,
                 .run = [this, advance] { RunCopy(SIDE_LEFT, advance); }});
        map.Add(advance ? ID_COPY_TO_LEFT_ADVANCE : ID_COPY_TO_LEFT,
                {.enabled = idleWithSelection,
                 .run = [this, advance] { RunCopy(SIDE_RIGHT, advance); }});
    }
    // Quick merge mode has only checked and run entries; its state lives outside the view and
    // document.
    map.Add(ID_QUICK_MERGE_MODE,
            {.checked = [] { return IsQuickMergeMode(); }, .run = [] { ToggleQuickMergeMode(); }});
    map.Add(ID_MOVE_TO_RIGHT, {.enabled = idleWithSelection, .run = [this] {
                                   RunFileOperation(FileOperationKind::Move, SIDE_LEFT);
                               }});
    map.Add(ID_MOVE_TO_LEFT, {.enabled = idleWithSelection, .run = [this] {
                                  RunFileOperation(FileOperationKind::Move, SIDE_RIGHT);
                              }});
    // Delete Selected takes its side mask from the selected items through DeleteSideMask; the
    // fixed deletes below pass their own masks.
    map.Add(ID_DELETE_SELECTED, {.enabled = idleWithSelection, .run = [this] {
                                     RunFileOperation(FileOperationKind::Delete,
                                                      DeleteSideMask(SelectedItems()));
                                 }});
    // Both sets both mask bits, so one operation deletes the left and the right entries.
    const std::pair<CommandId, int> deletes[] = {{ID_DELETE_BOTH, SIDE_MASK_LEFT | SIDE_MASK_RIGHT},
                                                 {ID_DELETE_LEFT, SIDE_MASK_LEFT},
                                                 {ID_DELETE_RIGHT, SIDE_MASK_RIGHT}};
    for (const auto& [id, mask] : deletes)
        map.Add(id, {.enabled = idleWithSelection,
                     .run = [this, mask] { RunFileOperation(FileOperationKind::Delete, mask); }});
    // Copy to Folder and Set Time take the focused side; Set Attributes takes PaneMask(false), and
    // Compare Contents passes 0.
    map.Add(ID_COPY_TO_FOLDER, {.enabled = idleWithSelection, .run = [this] {
                                    RunFileOperation(std::make_shared<CCopyToFolder>(
                                        FocusedSide(SIDE_LEFT), &m_document, SelectedItems()));
                                }});
    map.Add(ID_SET_TIME, {.enabled = idleWithSelection, .run = [this] {
                              RunFileOperation(std::make_shared<CSetTime>(
                                  FocusedSide(SIDE_LEFT), &m_document, SelectedItems()));
                          }});
    map.Add(ID_SET_ATTRIBUTES, {.enabled = idleWithSelection, .run = [this] {
                                    RunFileOperation(std::make_shared<CSetAttributes>(
                                        PaneMask(false), &m_document, SelectedItems()));
                                }});
    // Enabled only when the current item exists on both sides, though the operation is built from
    // the whole selection.
    map.Add(ID_COMPARE_CONTENTS, {.enabled =
                                      [this] {
                                          const CFolderCompareItem* current = ActionableItem();
                                          return current && current->SideExists(SIDE_LEFT) &&
                                                 current->SideExists(SIDE_RIGHT);
                                      },
                                  .run =
                                      [this] {
                                          RunFileOperation(std::make_shared<CCompareContents>(
                                              0, &m_document, SelectedItems()));
                                      }});
    // Rename needs only an actionable item, which already implies no run.
    map.Add(ID_RENAME, {.enabled = [this] { return ActionableItem() != nullptr; },
                        .run = [this] { RunRename(); }});
    map.Add(ID_NEW_FOLDER, {.enabled = idleWithRoot, .run = [this] { RunNewFolder(); }});

    // The compared folders.
    map.Add(ID_SWAP_PANES, {.enabled = idleWithRoot, .run = [this] {
                                // After the swap, the remembered folders, the path bars and the
                                // SessionMoved listeners are updated in that order from the
                                // swapped session.
                                m_document.SwapPanes();
                                RememberFolders();
                                UpdatePathBars();
                                emit SessionMoved(m_document.GetFolderSession());
                            }});
    map.Add(ID_SET_AS_BASE_FOLDER,
            {.enabled = currentOnFocusedSide, .run = [this] { SetAsBaseFolder(); }});
    map.Add(ID_BROWSE_FOLDER,
            {.enabled = idle, .run = [this] { BrowseFolder(FocusedSide(SIDE_LEFT)); }});
    // Up One Level for both sides needs a parent on each side. The single-side commands below also
    // need that parent to be an existing directory.
    map.Add(ID_UP_ONE_LEVEL, {.enabled =
                                  [this] {
                                      return !m_run.IsRunning() && !SideParent(SIDE_LEFT).empty() &&
                                             !SideParent(SIDE_RIGHT).empty();
                                  },
                              .run = [this] { UpOneLevel(SIDE_MASK_LEFT | SIDE_MASK_RIGHT); }});
    for (const int side : {SIDE_LEFT, SIDE_RIGHT})
        map.Add(side == SIDE_LEFT ? ID_UP_ONE_LEVEL_LEFT : ID_UP_ONE_LEVEL_RIGHT,
                {.enabled =
                     [this, side] {
                         const std::string parent = SideParent(side);
                         return !m_run.IsRunning() && !parent.empty() &&
                                QFileInfo(PathToQString(parent)).isDir();
                     },
                 .run = [this, side] { UpOneLevel(SideMaskOf(side)); }});
}

// The bar and save handlers are asked first; the command map is asked only about ids that neither
// of them claims.
bool CFolderCompareView::QueryCommand(CommandId id, COMMAND_STATE& state)
{
    return QueryBarCommand(id, state) || QuerySaveCommand(id, state) ||
           m_commandMap.Query(id, state);
}

// Returns true for any claimed id, even a disabled one, so the caller stops looking; a disabled
// command runs nothing. An enabled id goes to the bar and save handlers first and reaches the map
// only when neither handles it.
bool CFolderCompareView::OnCommand(CommandId id)
{
    COMMAND_STATE state;
    if (!QueryCommand(id, state))
        return false;
    if (state.enabled && !OnBarCommand(id) && !OnSaveCommand(id))
        m_commandMap.Run(id);
    return true;
}

// Enabled and checked are read once, when the menu is built. Triggering still goes through
// OnCommand, which tests the state again.
QAction* CFolderCompareView::AddCommand(QMenu* menu, CommandId id)
{
    const COMMAND_INFO& info = GetCommandInfo(id);
    QAction* action = menu->addAction(tr(info.menuText));
    COMMAND_STATE state;
    QueryCommand(id, state);
    action->setEnabled(state.enabled);
    // Only a command whose state is checked becomes checkable here, so an unchecked toggle shows
    // no check mark.
    if (state.checked) {
        action->setCheckable(true);
        action->setChecked(true);
    }
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    return action;
}

// Toggles first, then presets after a separator. Each action's state is read as the menu is built,
// and triggering goes straight to the document rather than through OnCommand.
void CFolderCompareView::AddDisplayFilterMenu(QMenu* menu)
{
    const CFolderDisplayFilter& filter = m_document.GetDisplayFilter();
    for (const DISPLAY_FILTER_COMMAND& toggle : DisplayFilterToggles()) {
        QAction* action = menu->addAction(tr(toggle.text));
        action->setCheckable(true);
        action->setChecked(filter.IsToggleChecked(toggle.value));
        // Every filter entry is disabled while a run goes on, matching the idle guard of the
        // filter commands.
        action->setEnabled(!m_run.IsRunning());
        connect(action, &QAction::triggered, this,
                [this, bit = toggle.value] { m_document.ToggleDisplayFilter(bit); });
    }
    menu->addSeparator();
    for (const DISPLAY_FILTER_COMMAND& preset : DisplayFilterPresets()) {
        QAction* action = menu->addAction(tr(preset.text));
        action->setCheckable(true);
        action->setChecked(filter.IsPresetChecked(preset.value));
        action->setEnabled(!m_run.IsRunning());
        connect(action, &QAction::triggered, this,
                [this, word = preset.value] { m_document.SetDisplayFilter(word); });
    }
}

void CFolderCompareView::AddSelectionMenu(QMenu* menu)
{
    // The selection sets bypass the command map and call SelectSet directly; only Invert Selection
    // goes through AddCommand.
    for (const SELECTION_SET_ENTRY& entry : SELECTION_SETS) {
        QAction* action = menu->addAction(tr(entry.text));
        action->setEnabled(!m_run.IsRunning());
        connect(action, &QAction::triggered, this, [this, set = entry.set] { SelectSet(set); });
    }
    menu->addSeparator();
    AddCommand(menu, ID_INVERT_SELECTION);
}

QMenu* CFolderCompareView::MakeContextMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    QAction* compare = AddCommand(menu, ID_OPEN_SELECTED);
    // For a directory, the open entry is relabelled to say the pair is compared in a new tab.
    if (const CFolderCompareItem* current = CurrentItem(); current && current->IsDirectory())
        compare->setText(tr("Com&pare in New Tab"));
    for (CommandId id : {ID_OPEN_SELECTED_TEXT, ID_OPEN_SELECTED_HEX, ID_COMPARE_SELECTED_TO})
        AddCommand(menu, id);
    menu->addSeparator();
    for (CommandId id : {ID_RECOMPARE_SELECTED, ID_RELOAD_SELECTED})
        AddCommand(menu, id);
    menu->addSeparator();
    for (CommandId id :
         {ID_COPY_TO_RIGHT, ID_COPY_TO_LEFT, ID_COPY_TO_RIGHT_ADVANCE, ID_COPY_TO_LEFT_ADVANCE,
          ID_MOVE_TO_RIGHT, ID_MOVE_TO_LEFT, ID_DELETE_SELECTED, ID_DELETE_BOTH, ID_COPY_TO_FOLDER})
        AddCommand(menu, id);
    menu->addSeparator();
    for (CommandId id :
         {ID_RENAME, ID_SET_TIME, ID_SET_ATTRIBUTES, ID_NEW_FOLDER, ID_COMPARE_CONTENTS})
        AddCommand(menu, id);
    menu->addSeparator();
    AddCommand(menu, ID_SET_AS_BASE_FOLDER);
    // The three Up One Level commands are grouped in a submenu: left, right, then both.
    QMenu* up = menu->addMenu(tr("&Up One Level"));
    for (CommandId id : {ID_UP_ONE_LEVEL_LEFT, ID_UP_ONE_LEVEL_RIGHT, ID_UP_ONE_LEVEL})
        AddCommand(up, id);
    AddCommand(menu, ID_QUICK_MERGE_MODE);
    menu->addSeparator();
    AddSelectionMenu(menu->addMenu(tr("&Select Files")));
    AddDisplayFilterMenu(menu->addMenu(tr("Display &Filters")));
    for (CommandId id :
         {ID_HIDE_SELECTED, ID_EXCLUDE_SELECTED, ID_SHOW_HIDDEN, ID_SUPPRESS_FILTERS})
        AddCommand(menu, id);
    menu->addSeparator();
    for (CommandId id : {ID_EXPAND_ALL, ID_COLLAPSE_ALL})
        AddCommand(menu, id);
    // The menu is parented to `parent`, so Qt deletes it with that widget unless the caller
    // deletes it first.
    return menu;
}

void CFolderCompareView::ShowDisplayFilterMenu()
{
    // A stack menu shown modally at the cursor; exec returns once the user has chosen or dismissed
    // it, and the menu goes at the end of the scope.
    QMenu menu(this);
    AddDisplayFilterMenu(&menu);
    menu.exec(QCursor::pos());
}
