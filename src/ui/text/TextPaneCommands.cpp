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
              auto* main = qobject_cast<CMainFrame*>(window->window());
              return main ? main->ControlBarOf(controlBarKind).findText : nullptr;
          },
          window))
{
}

bool CTextPaneCommands::QueryCommand(CommandId id, COMMAND_STATE& state) const
{
    if (m_viewOptions.QueryCommand(id, state))
        return true;
    const CSwiftTextEditView& pane = m_host.CommandPane();
    switch (id) {
    case ID_EDIT_UNDO:
        state.enabled = pane.CanUndo();
        return true;
    case ID_EDIT_REDO:
        state.enabled = pane.CanRedo();
        return true;
    case ID_EDIT_CUT:
        state.enabled = pane.HasSelection() && pane.IsEditable();
        return true;
    case ID_EDIT_COPY:
    case ID_FIND_NEXT_SELECTED:
    case ID_FIND_PREVIOUS_SELECTED:
        state.enabled = pane.HasSelection();
        return true;
    case ID_EDIT_PASTE:
    case ID_REPLACE:
        state.enabled = pane.IsEditable();
        return true;
    case ID_WRAP_LINES:
        state.checked = pane.WrapLines();
        return true;
    case ID_FIND:
    case ID_FIND_NEXT:
    case ID_FIND_PREVIOUS:
    case ID_HIGHLIGHT_ALL:
    case ID_EXPORT_HTML:
    case ID_EXPORT_PREVIEW:
        return true;
    default:
        return pane.QueryEditCommand(id, state);
    }
}

bool CTextPaneCommands::OnCommand(CommandId id)
{
    if (m_viewOptions.OnCommand(id))
        return true;
    CSwiftTextEditView& pane = m_host.CommandPane();
    switch (id) {
    case ID_EDIT_UNDO:
        pane.Undo();
        return true;
    case ID_EDIT_REDO:
        pane.Redo();
        return true;
    case ID_EDIT_CUT:
        pane.Cut();
        return true;
    case ID_EDIT_COPY:
        pane.Copy();
        return true;
    case ID_EDIT_PASTE:
        pane.Paste();
        return true;
    case ID_FIND:
        m_search->Find(&pane);
        return true;
    case ID_FIND_NEXT:
    case ID_FIND_PREVIOUS:
        m_search->FindNext(&pane, id == ID_FIND_PREVIOUS);
        return true;
    case ID_FIND_NEXT_SELECTED:
    case ID_FIND_PREVIOUS_SELECTED:
        m_search->FindSelected(&pane, id == ID_FIND_PREVIOUS_SELECTED);
        return true;
    case ID_REPLACE:
        m_search->Replace(&pane);
        return true;
    case ID_HIGHLIGHT_ALL:
        m_search->HighlightAll(&pane);
        return true;
    case ID_EXPORT_HTML:
        CPaneHtmlExport(m_desktop, m_prompt).Save(pane, m_host.CommandPanePath(), m_window);
        return true;
    case ID_EXPORT_PREVIEW:
        CPaneHtmlExport(m_desktop, m_prompt).Preview(pane, m_host.CommandPanePath(), m_window);
        return true;
    case ID_WRAP_LINES:
        m_host.SetWrapLines(!pane.WrapLines());
        return true;
    default:
        return pane.OnEditCommand(id);
    }
}
