/*
 * Keeps the document's list of views, with no nulls or duplicates, and tells every view but the
 * sender of a change, walking a snapshot of the list so that views can detach while being told.
 */
#include "AppletDoc.h"

#include <algorithm>

void CAppletDoc::AddView(IDocumentView* view)
{
    if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void CAppletDoc::RemoveView(IDocumentView* view)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

void CAppletDoc::UpdateAllViews(IDocumentView* sender, int hint, void* hintObject)
{
    // A view may detach itself while it is told; walk a copy.
    const std::vector<IDocumentView*> views = m_views;
    for (IDocumentView* view : views)
        if (view != sender)
            view->OnUpdate(sender, hint, hintObject);
}

std::string CAppletDoc::GetTitle(bool, bool, const char*) const
{
    return m_title;
}
