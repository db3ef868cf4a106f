// The view options of the two panes of a text comparison: those of every text pane, with the
// whitespace and line-end marks kept by the comparison document, and the language given to
// both sides (a comparison that ignores comments compares again).
#pragma once

#include "ui/text/TextViewOptions.h"

#include <array>

class CTextCompareDoc;

class CTextPaneOptions : public CTextViewOptions {
public:
    CTextPaneOptions(CTextCompareDoc& doc, std::array<CSwiftTextEditView*, 2> panes);

    // The panes show the document's choice of whitespace and line-end marks.
    void ApplyDocumentMarks();

protected:
    // The left side's, whichever buffer the panes show.
    const CTextSyntax* Language() const override;
    bool IsMarkShown(ViewMark mark) const override;
    void ToggleTextMark(ViewMark mark) override;
    // Both sides take the language of that index of the syntax factory.
    void SetLanguage(int index) override;

private:
    CTextCompareDoc& m_doc;
};
