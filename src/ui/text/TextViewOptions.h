// The view options of text panes shown alike: line numbers, margin, change marks, whitespace
// and line-end marks, syntax colouring and the language. Each command changes every pane and
// the editor setting that keeps it; a comparison keeps some of them in its document instead.
#pragma once

#include "text/TextSyntax.h"
#include "ui/commands/CommandTarget.h"
#include "ui/text/SwiftTextEditView.h"

#include <vector>

class CTextViewOptions {
public:
    // The panes must outlive the object; the first one's state is the state shown.
    explicit CTextViewOptions(std::vector<CSwiftTextEditView*> panes);
    virtual ~CTextViewOptions() = default;
    CTextViewOptions(const CTextViewOptions&) = delete;
    CTextViewOptions& operator=(const CTextViewOptions&) = delete;

    // False for a command that is not a view option.
    bool QueryCommand(CommandId id, COMMAND_STATE& state) const;
    bool OnCommand(CommandId id);

protected:
    // The language of the text shown (null: plain text); by default the first pane's.
    virtual const CTextSyntax* Language() const;
    // Whitespace or line-end marks: whether they show, and switching them. By default the
    // panes' own marks, kept in the editor settings.
    virtual bool IsMarkShown(ViewMark mark) const;
    virtual void ToggleTextMark(ViewMark mark);
    // Gives every pane's text the language of that index of the syntax factory.
    virtual void SetLanguage(int index);

    const std::vector<CSwiftTextEditView*>& Panes() const { return m_panes; }

private:
    // Shows or hides a mark in every pane as the first one did not, and keeps that in `setting`.
    void ToggleMark(ViewMark mark, bool& setting);

    std::vector<CSwiftTextEditView*> m_panes;
};
