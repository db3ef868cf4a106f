/*
 * Routes the commands that every text pane shares, whether it sits in a one-pane editor or is the
 * active pane of a comparison. The constructor makes the search commands as a child of the window
 * and fills a command map with enable, check and run callbacks. Each callback asks the host for
 * its pane only when it runs, so the map follows whichever pane the host names at that moment.
 * QueryCommand and OnCommand try the view options, then the map, then the pane's own editing
 * commands, and stop at the first that claims the id.
 */
#include "ui/text/TextPaneCommands.h"

#include "ui/app/MainFrame.h"
#include "ui/text/PaneHtmlExport.h"
#include "ui/text/SwiftTextEditView.h"
#include "ui/text/TextSearchCommands.h"
#include "ui/text/TextViewOptions.h"

#include <QLineEdit>

CTextPaneCommands::CTextPaneCommands(QWidget* window, int controlBarKind,
                                     ITextPaneCommandHost& host, CTextViewOptions& viewOptions,
                                     IPrompt* prompt, IDesktopServices& desktop)
    : m_window(window), m_host(host), m_viewOptions(viewOptions), m_prompt(prompt),
      m_desktop(desktop),
      m_search(new CTextSearchCommands(
          prompt,
          [window, controlBarKind]() -> QLineEdit* {
              // The find box is looked up through the top-level window on each call. When that
              // window is not a CMainFrame, the search gets null.
              auto* main = qobject_cast<CMainFrame*>(window->window());
              return main ? main->ControlBarOf(controlBarKind).findText : nullptr;
          },
          window))
{
    BuildCommands();
}

void CTextPaneCommands::BuildCommands()
{
    CCommandMap& map = m_commandMap;
    // This helper asks the host again on every call instead of capturing a pane, so a command acts
    // on the pane that is current when it is queried or run.
    const auto pane = [this]() -> CSwiftTextEditView& { return m_host.CommandPane(); };
    const auto hasSelection = [pane] { return pane().HasSelection(); };
    const auto editable = [pane] { return pane().IsEditable(); };

    map.Add(ID_EDIT_UNDO,
            {.enabled = [pane] { return pane().CanUndo(); }, .run = [pane] { pane().Undo(); }});
    map.Add(ID_EDIT_REDO,
            {.enabled = [pane] { return pane().CanRedo(); }, .run = [pane] { pane().Redo(); }});
    // Cut needs both a selection and an editable pane, while Copy needs only the selection and
    // Paste only an editable pane.
    map.Add(ID_EDIT_CUT,
            {.enabled = [pane] { return pane().HasSelection() && pane().IsEditable(); },
             .run = [pane] { pane().Cut(); }});
    map.Add(ID_EDIT_COPY, {.enabled = hasSelection, .run = [pane] { pane().Copy(); }});
    map.Add(ID_EDIT_PASTE, {.enabled = editable, .run = [pane] { pane().Paste(); }});

    map.Add(ID_FIND, {.run = [this, pane] { m_search->Find(&pane()); }});
    // The first pass registers the forward pair, ID_FIND_NEXT and ID_FIND_NEXT_SELECTED, and the
    // second pass the backward pair. Each lambda keeps its own copy of previous.
    for (const bool previous : {false, true}) {
        map.Add(previous ? ID_FIND_PREVIOUS : ID_FIND_NEXT,
                {.run = [this, pane, previous] { m_search->FindNext(&pane(), previous); }});
        map.Add(previous ? ID_FIND_PREVIOUS_SELECTED : ID_FIND_NEXT_SELECTED,
                {.enabled = hasSelection,
                 .run = [this, pane, previous] { m_search->FindSelected(&pane(), previous); }});
    }
    map.Add(ID_REPLACE, {.enabled = editable, .run = [this, pane] { m_search->Replace(&pane()); }});
    map.Add(ID_HIGHLIGHT_ALL, {.run = [this, pane] { m_search->HighlightAll(&pane()); }});

    // Each export builds a fresh CPaneHtmlExport and passes the host's path, which the exported
    // page uses for its title and name.
    map.Add(
        ID_EXPORT_HTML, {.run = [this, pane] {
            CPaneHtmlExport(m_desktop, m_prompt).Save(pane(), m_host.CommandPanePath(), m_window);
        }});
    map.Add(ID_EXPORT_PREVIEW, {.run = [this, pane] {
                CPaneHtmlExport(m_desktop, m_prompt)
                    .Preview(pane(), m_host.CommandPanePath(), m_window);
            }});
    // The toggle goes through the host rather than the pane, so the new value reaches every pane
    // of the window. The check mark still reads the current pane.
    map.Add(ID_WRAP_LINES, {.checked = [pane] { return pane().WrapLines(); },
                            .run = [this, pane] { m_host.SetWrapLines(!pane().WrapLines()); }});
}

bool CTextPaneCommands::QueryCommand(CommandId id, COMMAND_STATE& state) const
{
    // Because || short-circuits, an id that the view options claim is never seen by the map or the
    // pane.
    return m_viewOptions.QueryCommand(id, state) || m_commandMap.Query(id, state) ||
           m_host.CommandPane().QueryEditCommand(id, state);
}

bool CTextPaneCommands::OnCommand(CommandId id)
{
    // Running uses the same order as querying, so the handler that reported a command's state is
    // the one that runs it.
    return m_viewOptions.OnCommand(id) || m_commandMap.Run(id) ||
           m_host.CommandPane().OnEditCommand(id);
}
