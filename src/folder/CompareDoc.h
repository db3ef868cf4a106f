// The base of the comparison documents (folder, text, hex): the session's two sides with their
// paths, read-only flags, untitled numbers and file watches, the title made of both sides, and
// the opening step they share.
#pragma once

#include "AppletDoc.h"
#include "CompareBuffer.h"
#include "platform/MessagePoster.h"
#include "store/session/CompareSession.h"

#include <cstdint>
#include <string>

// What the application keeps for all documents of a kind: the recent lists. The program's
// applets implement it; a document without a host keeps no recent lists.
class ICompareDocHost {
public:
    virtual ~ICompareDocHost() = default;
    // The recent pair list of the session type (folder, text, hex).
    virtual void AddRecentPair(int32_t sessionType, const std::string& left,
                               const std::string& right) = 0;
    // The recent path list of one side of the session type.
    virtual void AddRecentPath(int32_t sessionType, int side, const std::string& path) = 0;
};

// Hints every comparison document sends its views.
constexpr int HINT_TITLE = 1;  // the title or a side path changed
constexpr int HINT_STATUS = 2; // the buffer's phase or result changed

class CCompareDoc : public CAppletDoc {
public:
    CCompareDoc() = default;
    // Stops watching both sides.
    ~CCompareDoc() override;

    virtual CCompareSession* GetSession() { return nullptr; }
    const CCompareSession* GetSession() const
    {
        return const_cast<CCompareDoc*>(this)->GetSession();
    }
    virtual CCompareBuffer* GetCompareBuffer() { return nullptr; }
    virtual bool IsSideReadOnly(int side) const;
    virtual bool IsSideModified(int /*side*/) const { return false; }
    virtual std::string GetSidePath(int side) const;
    // A state for the derived documents; 0 in the base.
    virtual int GetDocState() const { return 0; }
    // The base does nothing; text and hex documents change the side's file.
    virtual void SetSidePath(int /*side*/, const std::string& /*path*/, bool /*addToRecent*/) {}
    // Setting makes the side's flags exactly OBJ_READ_ONLY; clearing removes only that bit.
    virtual void SetSideReadOnly(int side, bool readOnly);
    virtual bool SaveSide(int /*side*/) { return false; }
    // Watches the side's file when the setting "FileWatch" is on and the path exists; never
    // for a folder comparison or without a session or a watch target.
    virtual void StartWatch(int side);
    virtual void StopWatch(int side);
    // The opening step every kind shares: the pair goes to the recent pairs of its kind when
    // both paths are set. 0.
    virtual int OpenComparison(const CCompareSession& session);
    // Remembers the buffer's phase and result; a change with `notify` is sent to the views
    // as HINT_STATUS. `value` is for the derived documents.
    virtual void UpdateStatus(bool notify, int value);

    // "New %d" for an empty side, the whole path or its last component, "* " before a
    // modified side, joined by `separator` or " : ".
    std::string GetTitle(bool fullPaths, bool modifiedMarkers,
                         const char* separator) const override;

    void SetHost(ICompareDocHost* host) { m_host = host; }
    ICompareDocHost* GetHost() const { return m_host; }
    // Where the watch service posts QM_FILE_CHANGED for this document (its first view).
    void SetWatchTarget(IMessagePoster* target) { m_watchTarget = target; }
    uint32_t GetWatchId(int side) const { return m_watchIds[side]; }

protected:
    // Text and hex documents: stop watching, store the path, add it to the side's recent
    // list when asked (non-empty and existing), retitle, watch again.
    void ReplaceSidePath(int side, const std::string& path, bool addToRecent);

private:
    mutable int m_untitledNumbers[2] = {-1, -1};
    uint32_t m_watchIds[2] = {0, 0};
    int m_lastPhase = 0;
    int m_lastResult = 0;
    ICompareDocHost* m_host = nullptr;
    IMessagePoster* m_watchTarget = nullptr;
};
