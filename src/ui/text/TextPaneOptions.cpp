/*
 * Fits CTextViewOptions to a comparison document. The whitespace and line-end marks and the
 * language are kept in CTextCompareDoc, and this class pushes them into both panes. Toggling a
 * mark changes the document first and then reapplies the marks to every pane, so the two panes
 * stay alike.
 */
#include "ui/text/TextPaneOptions.h"

#include "syntax/SyntaxParserFactory.h"
#include "text/TextCompareDoc.h"

CTextPaneOptions::CTextPaneOptions(CTextCompareDoc& doc, std::array<CSwiftTextEditView*, 2> panes)
    : CTextViewOptions({panes[0], panes[1]}), m_doc(doc)
{
    // The panes start with the document's marks rather than their own.
    ApplyDocumentMarks();
}

void CTextPaneOptions::ApplyDocumentMarks()
{
    for (CSwiftTextEditView* pane : Panes()) {
        pane->SetViewMark(ViewMark::Whitespace, m_doc.GetShowWhitespace());
        pane->SetViewMark(ViewMark::LineEndings, m_doc.GetShowLineEndings());
    }
}

const CTextSyntax* CTextPaneOptions::Language() const
{
    return m_doc.GetSideBuffer(0).GetSyntax().get();
}

bool CTextPaneOptions::IsMarkShown(ViewMark mark) const
{
    return mark == ViewMark::Whitespace ? m_doc.GetShowWhitespace() : m_doc.GetShowLineEndings();
}

void CTextPaneOptions::ToggleTextMark(ViewMark mark)
{
    if (mark == ViewMark::Whitespace)
        m_doc.ToggleShowWhitespace();
    else
        m_doc.ToggleShowLineEndings();
    ApplyDocumentMarks();
}

void CTextPaneOptions::SetLanguage(int index)
{
    // One parser is fetched and given to every buffer of both sides, so all of them highlight with
    // the same language.
    const auto parser = CSyntaxParserFactory::Instance().GetByIndex(index);
    for (int side = 0; side < 2; ++side) {
        m_doc.GetSideBuffer(side).SetSyntax(parser);
        CGhostTextEditBuffer& shown = m_doc.GetShownBuffer(side);
        // When a side shows a buffer other than its side buffer, that shown buffer is given the
        // parser as well.
        if (&shown != &m_doc.GetSideBuffer(side))
            shown.SetSyntax(parser);
    }
    // Comments are told apart by the language.
    if (m_doc.IsRuleChecked(ID_IGNORE_COMMENTS))
        m_doc.Recompare(true);
}
