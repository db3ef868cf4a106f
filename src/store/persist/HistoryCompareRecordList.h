// The comparison history: copies of the sessions of closed comparisons, newest first, kept
// in a comparison file and listed on the start page grouped by age.
#pragma once

#include "store/session/CompareSession.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Owns its records; indices are 0-based, 0 the newest. Used from the UI thread only. The
// list may grow past its maximum while the program runs; the file is cut to it on Save.
class CHistoryCompareRecordList {
public:
    // Start-page groups of GetAgeGroup; titles from GetGroupTitle.
    static constexpr int GROUP_ALL = 0;
    static constexpr int GROUP_TODAY = 1; // GROUP_TODAY + d: recorded d days ago, d = 0..6
    static constexpr int GROUP_OLDER = 8;
    static constexpr int GROUP_UNKNOWN = 9;

    // Remembers the file and the maximum, then appends the sessions the file holds. 0, or -1
    // when the file is missing or not a comparison file (the list then holds what it held).
    int Load(const std::string& filePath, int maximumCount);
    // Writes the first records, at most the maximum, to the file Load remembered; a file
    // there that is not a comparison file of this version is first kept aside, not lost.
    // 0, or -1 when no file was loaded or the write failed (the previous file is then intact).
    int Save() const;
    // Takes in what another process recorded in the file since Load, so that two programs
    // quitting in turn keep both their histories: each record of the file stamped at or after
    // the time of Load that no record here describes (Compare) joins the list by its time.
    // Older records of the file stay out, so a record removed here does not come back, and so
    // does a record of the file that describes one removed here (Remove, Clear) and is not
    // newer than that removal. 0, or -1 when the file cannot be read (the list is then
    // unchanged).
    int MergeFile();

    // Records the session of a closed comparison, stamped with the current time. Skipped (0)
    // when `historyMask` leaves out its kind or either path no longer exists. An earlier
    // record of the same comparison (Compare, or with `noDuplicatePairs` IsSamePair with
    // either order) takes the session's settings and moves to the front; otherwise a copy is
    // put first. 1 when the history changed.
    int Add(const CCompareSession& session, uint32_t historyMask, bool noDuplicatePairs);
    // 0, or -1 for an index outside the list.
    int Remove(int index);
    // Removes the record itself, wherever it stands now. 0, or -1 when it is not in the list.
    int Remove(const CCompareSession* record);
    // Removes every record.
    void Clear();
    // Gives `record` the paths and settings of `edited`, in its place in the list; the record
    // as it was counts as removed, so the merge at exit does not bring it back. 0, or -1 when
    // the list does not hold `record`.
    int Replace(const CCompareSession* record, const CCompareSession& edited);

    int GetCount() const { return static_cast<int>(m_records.size()); }
    const CCompareSession& GetAt(int index) const { return *m_records[static_cast<size_t>(index)]; }
    const std::string& GetFilePath() const { return m_filePath; }
    int GetMaximumCount() const { return m_maximumCount; }
    // The number of records Save keeps from now on; a negative count keeps none.
    void SetMaximumCount(int count) { m_maximumCount = count < 0 ? 0 : count; }

    // The group of a record made at `recordTime`, counted in local calendar days before the
    // day of `now`: GROUP_TODAY + d for d = 0..6, GROUP_OLDER for older or later records,
    // GROUP_UNKNOWN for time 0.
    static int GetAgeGroup(int64_t recordTime, int64_t now);
    // The group's title, with the date of its day ("%A %Y-%m-%d") for the seven day groups.
    static std::string GetGroupTitle(int group, int64_t now);

private:
    // A record removed while the program runs, kept so that MergeFile leaves it out.
    struct REMOVED_RECORD {
        std::unique_ptr<CCompareSession> record;
        int64_t time; // seconds since 1970 of the removal
    };

    void KeepRemoved(std::unique_ptr<CCompareSession> record);
    bool WasRemoved(const CCompareSession& onDisk) const;

    std::vector<std::unique_ptr<CCompareSession>> m_records;
    std::vector<REMOVED_RECORD> m_removed;
    std::string m_filePath;
    int m_maximumCount = 0;
    int64_t m_loadTime = 0; // seconds since 1970 when Load ran
};
