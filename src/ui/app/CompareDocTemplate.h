// The tabbed windows of one comparison kind: which are open, which of them holds a given
// session, and the menu resource of the kind.
#pragma once

#include "ui/app/CompareFrame.h"

#include <QList>
#include <QPointer>

class CCompareSession;

class CCompareDocTemplate {
public:
    CCompareDocTemplate(int sessionType, int resourceId)
        : m_sessionType(sessionType), m_resourceId(resourceId)
    {
    }

    int SessionType() const { return m_sessionType; }
    // Chooses the menus and shortcuts while a window of the kind is active.
    int ResourceId() const { return m_resourceId; }

    void Add(CCompareFrame* frame) { m_frames.append(frame); }
    void Remove(CCompareFrame* frame) { m_frames.removeAll(frame); }
    // The first open window whose session is equal to `session`, or none.
    CCompareFrame* MatchSession(const CCompareSession& session) const;
    QList<CCompareFrame*> Frames() const;

private:
    int m_sessionType;
    int m_resourceId;
    QList<QPointer<CCompareFrame>> m_frames;
};
