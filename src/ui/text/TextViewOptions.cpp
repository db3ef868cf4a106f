/*
 * Maps the view-option commands onto a set of text panes. QueryCommand reads each option's state
 * from the first pane, its buffer's syntax and the editor settings. OnCommand runs QueryCommand
 * first and acts only on a command it knows that is enabled. A toggle sets every pane to the
 * opposite of the first pane's state and stores the result in its setting, while a language
 * command gives every pane's buffer one parser from the syntax factory.
 */
#include "ui/text/TextViewOptions.h"

#include "store/settings/SwiftTextEditSettings.h"
#include "syntax/SyntaxParserFactory.h"
#include "text/SwiftTextEditBuffer.h"

CTextViewOptions::CTextViewOptions(std::vector<CSwiftTextEditView*> panes)
    : m_panes(std::move(panes))
{
}

bool CTextViewOptions::QueryCommand(CommandId id, COMMAND_STATE& state) const
{
    // The panes vector must not be empty, since front() is read here without a check.
    const CSwiftTextEditView& first = *m_panes.front();
    const CSyntaxParserFactory& factory = CSyntaxParserFactory::Instance();
    const CTextSyntax* syntax = Language();
    // A text without syntax counts as index 0, so it matches the command at ID_SYNTAX_NONE itself.
    const int language = syntax ? factory.IndexOf(syntax) : 0;
    // The syntax commands form one contiguous block. For example, ID_SYNTAX_NONE + 3 is factory
    // index 3: it is enabled only when the factory holds more than one entry and at least four,
    // and checked when index 3 is the current language.
    if (id >= ID_SYNTAX_NONE && id < ID_SYNTAX_NONE + kSyntaxCommandCount) {
        const int index = id - ID_SYNTAX_NONE;
        state.enabled = factory.GetCount() > 1 && index < factory.GetCount();
        state.checked = state.enabled && index == language;
        return true;
    }
    // Numbers and change marks live in the margin: they are switched while it shows.
    const bool margin = first.ViewMarkShown(ViewMark::Margin);
    switch (id) {
    case ID_SHOW_MARGIN:
        state.checked = margin;
        return true;
    case ID_SHOW_LINE_NUMBERS:
        state.enabled = margin;
        state.checked = first.ViewMarkShown(ViewMark::LineNumbers);
        return true;
    case ID_SHOW_CHANGE_MARKS:
        state.enabled = margin;
        state.checked = first.ViewMarkShown(ViewMark::ChangeMarks);
        return true;
    case ID_SHOW_WHITESPACE:
        state.checked = IsMarkShown(ViewMark::Whitespace);
        return true;
    case ID_SHOW_LINE_ENDINGS:
        state.checked = IsMarkShown(ViewMark::LineEndings);
        return true;
    case ID_HIGHLIGHT_SYNTAX:
        // Colouring is offered only for a text whose language index is above 0, though the setting
        // it flips is shared by all editors.
        state.enabled = language > 0;
        state.checked = CSwiftTextEditSettings::Instance().m_highlightSyntax;
        return true;
    default:
        return false;
    }
}

bool CTextViewOptions::OnCommand(CommandId id)
{
    COMMAND_STATE state;
    if (!QueryCommand(id, state))
        return false;
    // A known but disabled command is still reported as handled, so it is not passed on to another
    // command target.
    if (!state.enabled)
        return true;
    CSwiftTextEditSettings& settings = CSwiftTextEditSettings::Instance();
    switch (id) {
    case ID_SHOW_MARGIN:
        ToggleMark(ViewMark::Margin, settings.m_showIndicatorMargin);
        break;
    case ID_SHOW_LINE_NUMBERS:
        ToggleMark(ViewMark::LineNumbers, settings.m_showLineNumbers);
        break;
    case ID_SHOW_CHANGE_MARKS:
        ToggleMark(ViewMark::ChangeMarks, settings.m_trackChanges);
        break;
    case ID_SHOW_WHITESPACE:
        ToggleTextMark(ViewMark::Whitespace);
        break;
    case ID_SHOW_LINE_ENDINGS:
        ToggleTextMark(ViewMark::LineEndings);
        break;
    case ID_HIGHLIGHT_SYNTAX:
        settings.m_highlightSyntax = !settings.m_highlightSyntax;
        // Only the setting changes here, so each pane's viewport is asked to repaint.
        for (CSwiftTextEditView* pane : m_panes)
            pane->viewport()->update();
        break;
    default:
        // Only the syntax commands get here, because QueryCommand returns true for no other id
        // outside the cases above.
        SetLanguage(id - ID_SYNTAX_NONE);
        break;
    }
    return true;
}

const CTextSyntax* CTextViewOptions::Language() const
{
    const CSwiftTextEditBuffer* buffer = m_panes.front()->Buffer();
    return buffer ? buffer->GetSyntax().get() : nullptr;
}

bool CTextViewOptions::IsMarkShown(ViewMark mark) const
{
    return m_panes.front()->ViewMarkShown(mark);
}

void CTextViewOptions::ToggleTextMark(ViewMark mark)
{
    CSwiftTextEditSettings& settings = CSwiftTextEditSettings::Instance();
    ToggleMark(mark, mark == ViewMark::Whitespace ? settings.m_showWhitespace
                                                  : settings.m_showLineEndings);
}

void CTextViewOptions::SetLanguage(int index)
{
    const auto parser = CSyntaxParserFactory::Instance().GetByIndex(index);
    for (CSwiftTextEditView* pane : m_panes) {
        pane->Buffer()->SetSyntax(parser);
        pane->viewport()->update();
    }
}

void CTextViewOptions::ToggleMark(ViewMark mark, bool& setting)
{
    // Panes that disagree all end up as the opposite of the first one. For example, if the first
    // pane shows the mark and the second hides it, both end up hidden and the setting becomes
    // false.
    setting = !m_panes.front()->ViewMarkShown(mark);
    for (CSwiftTextEditView* pane : m_panes)
        pane->SetViewMark(mark, setting);
}
