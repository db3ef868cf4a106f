// The view options of the two panes of a text comparison: line numbers, margin, change marks,
// whitespace and line-end marks, syntax colouring and the language. Each command changes both
// panes alike and the editor setting that keeps it.
#pragma once

#include "CommandTarget.h"
#include "SwiftTextEditView.h"

#include <array>

class CTextCompareDoc;

class CTextPaneOptions {
public:
    CTextPaneOptions(CTextCompareDoc& doc, std::array<CSwiftTextEditView*, 2> panes);

    // The panes show the document's choice of whitespace and line-end marks.
    void ApplyDocumentMarks();
    // False for a command that is not a view option.
    bool QueryCommand(CommandId id, COMMAND_STATE& state) const;
    bool OnCommand(CommandId id);

private:
    // Both sides take the language of that index of the syntax factory.
    void SetLanguage(int index);
    // Shows or hides a mark in both panes as the left one did not, and keeps that in `setting`.
    void ToggleMark(ViewMark mark, bool& setting);

    CTextCompareDoc& m_doc;
    std::array<CSwiftTextEditView*, 2> m_panes;
};
