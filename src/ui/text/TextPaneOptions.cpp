#include "TextPaneOptions.h"

#include "store/settings/SwiftTextEditSettings.h"
#include "syntax/SyntaxParserFactory.h"
#include "text/TextCompareDoc.h"

CTextPaneOptions::CTextPaneOptions(CTextCompareDoc& doc, std::array<CSwiftTextEditView*, 2> panes)
    : m_doc(doc), m_panes(panes)
{
    ApplyDocumentMarks();
}

void CTextPaneOptions::ApplyDocumentMarks()
{
    for (CSwiftTextEditView* pane : m_panes) {
        pane->SetViewMark(ViewMark::Whitespace, m_doc.GetShowWhitespace());
        pane->SetViewMark(ViewMark::LineEndings, m_doc.GetShowLineEndings());
    }
}

bool CTextPaneOptions::QueryCommand(CommandId id, COMMAND_STATE& state) const
{
    const CSwiftTextEditView& left = *m_panes[0];
    const CSyntaxParserFactory& factory = CSyntaxParserFactory::Instance();
    const auto& syntax = m_doc.GetSideBuffer(0).GetSyntax();
    const int language = syntax ? factory.IndexOf(syntax.get()) : 0;
    if (id >= ID_SYNTAX_NONE && id < ID_SYNTAX_NONE + kSyntaxCommandCount) {
        const int index = id - ID_SYNTAX_NONE;
        state.enabled = factory.GetCount() > 1 && index < factory.GetCount();
        state.checked = state.enabled && index == language;
        return true;
    }
    // Numbers and change marks live in the margin: they are switched while it shows.
    const bool margin = left.ViewMarkShown(ViewMark::Margin);
    switch (id) {
    case ID_SHOW_MARGIN:
        state.checked = margin;
        return true;
    case ID_SHOW_LINE_NUMBERS:
        state.enabled = margin;
        state.checked = left.ViewMarkShown(ViewMark::LineNumbers);
        return true;
    case ID_SHOW_CHANGE_MARKS:
        state.enabled = margin;
        state.checked = left.ViewMarkShown(ViewMark::ChangeMarks);
        return true;
    case ID_SHOW_WHITESPACE:
        state.checked = m_doc.GetShowWhitespace();
        return true;
    case ID_SHOW_LINE_ENDINGS:
        state.checked = m_doc.GetShowLineEndings();
        return true;
    case ID_HIGHLIGHT_SYNTAX:
        state.enabled = language > 0;
        state.checked = CSwiftTextEditSettings::Instance().m_highlightSyntax;
        return true;
    default:
        return false;
    }
}

bool CTextPaneOptions::OnCommand(CommandId id)
{
    COMMAND_STATE state;
    if (!QueryCommand(id, state))
        return false;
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
        m_doc.ToggleShowWhitespace();
        ApplyDocumentMarks();
        break;
    case ID_SHOW_LINE_ENDINGS:
        m_doc.ToggleShowLineEndings();
        ApplyDocumentMarks();
        break;
    case ID_HIGHLIGHT_SYNTAX:
        settings.m_highlightSyntax = !settings.m_highlightSyntax;
        for (CSwiftTextEditView* pane : m_panes)
            pane->viewport()->update();
        break;
    default:
        SetLanguage(id - ID_SYNTAX_NONE);
        break;
    }
    return true;
}

void CTextPaneOptions::ToggleMark(ViewMark mark, bool& setting)
{
    setting = !m_panes[0]->ViewMarkShown(mark);
    for (CSwiftTextEditView* pane : m_panes)
        pane->SetViewMark(mark, setting);
}

void CTextPaneOptions::SetLanguage(int index)
{
    const auto parser = CSyntaxParserFactory::Instance().GetByIndex(index);
    for (int side = 0; side < 2; ++side) {
        m_doc.GetSideBuffer(side).SetSyntax(parser);
        CGhostTextEditBuffer& shown = m_doc.GetShownBuffer(side);
        if (&shown != &m_doc.GetSideBuffer(side))
            shown.SetSyntax(parser);
    }
    // Comments are told apart by the language.
    if (m_doc.IsRuleChecked(ID_IGNORE_COMMENTS))
        m_doc.Recompare(true);
}
