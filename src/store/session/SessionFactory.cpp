/*
 * Maps a session type code to its class, and clones a session by building a new object of that
 * type and copying the source into it.
 */
#include "store/session/SessionFactory.h"

#include "store/session/FolderCompareSession.h"
#include "store/session/HexCompareSession.h"
#include "store/session/TextCompareSession.h"

std::unique_ptr<CCompareSession> NewSession(int32_t type)
{
    switch (type) {
    case ST_FOLDER_COMPARE:
        return std::make_unique<CFolderCompareSession>();
    case ST_TEXT_COMPARE:
        return std::make_unique<CTextCompareSession>();
    case ST_HEX_COMPARE:
        return std::make_unique<CHexCompareSession>();
    }
    // An unknown type code falls through to a null pointer, so CloneSession returns null for it as
    // well.
    return nullptr;
}

std::unique_ptr<CCompareSession> CloneSession(const CCompareSession& session)
{
    auto copy = NewSession(session.type);
    if (copy) {
        copy->CopyFrom(session);
        copy->lastCompareTime = session.lastCompareTime;
    }
    return copy;
}
