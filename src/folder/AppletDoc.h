// The base of every document the main window shows (comparisons and the start page): the one
// place where a document talks to its views, to the sink that shows its progress and to the
// prompt that asks its questions. Views are observers; the document never knows their kind.
#pragma once

#include "platform/Progress.h"
#include "platform/Prompt.h"

#include <string>
#include <vector>

// A view of a document. `hint` says what changed, in the numbers of the document's kind (0:
// everything); `hintObject` is the item it concerns, or null.
class IDocumentView {
public:
    virtual ~IDocumentView() = default;
    virtual void OnUpdate(IDocumentView* sender, int hint, void* hintObject) = 0;
};

// Views, sink and prompt are not owned and must be removed (or outlive the document).
// User-interface thread only, except where a derived document says otherwise.
class CAppletDoc {
public:
    CAppletDoc() = default;
    virtual ~CAppletDoc() = default;
    CAppletDoc(const CAppletDoc&) = delete;
    CAppletDoc& operator=(const CAppletDoc&) = delete;

    void AddView(IDocumentView* view);
    void RemoveView(IDocumentView* view);
    const std::vector<IDocumentView*>& GetViews() const { return m_views; }
    // Tells every view but `sender` of a change.
    virtual void UpdateAllViews(IDocumentView* sender, int hint = 0, void* hintObject = nullptr);
    // The base answers the plain title. `separator` null: the sides are joined by " : ".
    virtual std::string GetTitle(bool fullPaths, bool modifiedMarkers, const char* separator) const;
    void SetPlainTitle(const std::string& title) { m_title = title; }

    void SetPrompt(IPrompt* prompt) { m_prompt = prompt; }
    IPrompt* GetPrompt() const { return m_prompt; }
    // The status bar (or dialog) that shows the document's long work.
    void SetProgressSink(CProcessCallback2* sink) { m_progressSink = sink; }
    CProcessCallback2* GetProgressSink() const { return m_progressSink; }

private:
    std::vector<IDocumentView*> m_views;
    std::string m_title;
    IPrompt* m_prompt = nullptr;
    CProcessCallback2* m_progressSink = nullptr;
};
