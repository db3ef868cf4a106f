/*
 * Frames drops every tracked window that has been destroyed, because its QPointer is then null.
 * MatchSession returns the first window still open whose session compares equal to the one given.
 */
#include "ui/app/CompareDocTemplate.h"

#include "store/session/CompareSession.h"
#include "ui/app/CompareFrame.h"

CCompareFrame* CCompareDocTemplate::MatchSession(const CCompareSession& session) const
{
    for (CCompareFrame* frame : Frames())
        if (frame->GetSession().Compare(session) == 0)
            return frame;
    return nullptr;
}

QList<CCompareFrame*> CCompareDocTemplate::Frames() const
{
    QList<CCompareFrame*> frames;
    for (const QPointer<CCompareFrame>& frame : m_frames)
        if (frame)
            frames.append(frame);
    return frames;
}
