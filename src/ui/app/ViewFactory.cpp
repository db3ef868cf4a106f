/*
 * Finds the maker registered for the session type and calls it; an unregistered type gets a
 * placeholder view.
 */
#include "ui/app/ViewFactory.h"

#include "ui/app/PlaceholderView.h"

CComparisonView* CViewFactory::Create(int sessionType, QWidget* parent) const
{
    if (auto found = m_makers.find(sessionType); found != m_makers.end())
        return found->second(parent);
    return new CPlaceholderView(parent);
}
