// The comparison history: adding with its mask and duplicate rule, the file, and the age
// groups of the start page.
#include "HistoryCompareRecordList.h"

#include "ComparisonFileIO.h"
#include "platform/FileSystem.h"
#include "platform/LocalTime.h"
#include "store/internal/XmlFile.h"
#include "store/session/SessionFactory.h"
#include "store/settings/AppSettings.h"

#include <algorithm>
#include <ctime>
#include <typeinfo>

namespace {

// The history-mask bit that lets a kind of comparison into the history; 0 for none.
uint32_t HistoryBit(int32_t type)
{
    // Any other kind returns 0, so the mask test in Add fails for it whatever the mask holds.
    switch (type) {
    case ST_FOLDER_COMPARE:
        return CAppSettings::HISTORY_FOLDER;
    case ST_TEXT_COMPARE:
        return CAppSettings::HISTORY_TEXT;
    case ST_HEX_COMPARE:
        return CAppSettings::HISTORY_HEX;
    }
    return 0;
}

bool PathExists(const std::string& path)
{
    // A path counts as existing when GetFindData succeeds for it; the found data itself is not
    // used.
    FINDDATA data;
    return GetFindData(path, data);
}

// Days since 1970-01-01 of the local calendar date at `time` (Hinnant's days_from_civil).
int64_t LocalDayNumber(int64_t time)
{
    time_t seconds = static_cast<time_t>(time);
    struct tm local {};
    localtime_r(&seconds, &local);
    // January and February count as months 13 and 14 of the year before. This puts a leap day last
    // in its year. Worked example for 1970-01-01: year 1969, era 4, yearOfEra 369, dayOfYear 306,
    // dayOfEra 135080, and 4 * 146097 + 135080 - 719468 = 0.
    int64_t year = local.tm_year + 1900 - (local.tm_mon < 2);
    // Subtracting 399 first makes the division round down for negative years, so each era starts
    // on a multiple of 400.
    int64_t era = (year >= 0 ? year : year - 399) / 400;
    int64_t yearOfEra = year - era * 400;
    int64_t month = local.tm_mon + 1;
    int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + local.tm_mday - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

} // namespace

int CHistoryCompareRecordList::Load(const std::string& filePath, int maximumCount)
{
    m_filePath = filePath;
    m_maximumCount = maximumCount;
    // This is stamped before the file is read. MergeFile later takes only file records stamped at
    // or after it.
    m_loadTime = static_cast<int64_t>(time(nullptr));
    // The sessions are appended after whatever m_records already holds; nothing is cleared first.
    return CComparisonFileIO::Load(filePath, m_records);
}

int CHistoryCompareRecordList::MergeFile()
{
    std::vector<std::unique_ptr<CCompareSession>> onDisk;
    if (m_filePath.empty() || CComparisonFileIO::Load(m_filePath, onDisk) != 0)
        return -1;
    for (auto& record : onDisk) {
        // Records older than Load were already in the file when this process read it, so they are
        // either here already or were removed here.
        if (record->lastCompareTime < m_loadTime || WasRemoved(*record))
            continue;
        const bool known = std::any_of(m_records.begin(), m_records.end(),
                                       [&](const auto& own) { return own->Compare(*record) == 0; });
        if (known)
            continue;
        // Newest first: before the first record that is older.
        auto at = std::find_if(m_records.begin(), m_records.end(), [&](const auto& own) {
            return own->lastCompareTime < record->lastCompareTime;
        });
        m_records.insert(at, std::move(record));
    }
    return 0;
}

int CHistoryCompareRecordList::Save() const
{
    // A nonzero result from keeping the existing file aside stops the save before anything is
    // written.
    if (m_filePath.empty() ||
        KeepUnreadableFileAside(m_filePath, "Sessions", CComparisonFileIO::FILE_VERSION,
                                CComparisonFileIO::MAX_FILE_SIZE) != 0)
        return -1;
    // These are pointers that do not own; the list keeps ownership. CComparisonFileIO::Save cuts
    // the output to m_maximumCount.
    std::vector<const CCompareSession*> sessions;
    for (const auto& record : m_records)
        sessions.push_back(record.get());
    return CComparisonFileIO::Save(m_filePath, sessions, m_maximumCount);
}

int CHistoryCompareRecordList::Add(const CCompareSession& session, uint32_t historyMask,
                                   bool noDuplicatePairs)
{
    if ((historyMask & HistoryBit(session.type)) == 0)
        return 0;
    if (!PathExists(session.objects[0].path) || !PathExists(session.objects[1].path))
        return 0;
    auto matches = [&](const std::unique_ptr<CCompareSession>& record) {
        // With noDuplicatePairs set, only the pair of paths has to match. Otherwise the whole
        // session must match under Compare.
        return noDuplicatePairs ? session.IsSamePair(*record, true) == 0
                                : session.Compare(*record) == 0;
    };
    // Only the three kinds above are recorded, each with its own class, so that a record can
    // take the session's settings; a session that claims another kind's type is not recorded.
    auto sameClass = [&](const CCompareSession* record) {
        return record && typeid(*record) == typeid(session);
    };
    auto found = std::find_if(m_records.begin(), m_records.end(), matches);
    if (found == m_records.end()) {
        // A new record is built from the type number. It must be the same dynamic class as the
        // session so that CopyFrom can take every setting.
        auto fresh = NewSession(session.type);
        if (!sameClass(fresh.get()))
            return 0;
        // Inserted at the front, so the rotate below leaves the order as it is.
        found = m_records.insert(m_records.begin(), std::move(fresh));
    } else if (!sameClass(found->get())) {
        return 0;
    }
    CCompareSession* record = found->get();
    record->CopyFrom(session);
    // Stamped after CopyFrom, so any time copied from the session is replaced by the current time.
    record->lastCompareTime = static_cast<int64_t>(time(nullptr));
    // This moves the found record to the front and shifts the records before it down by one.
    // Example: [A, B, C] with C found becomes [C, A, B].
    std::rotate(m_records.begin(), found, found + 1);
    return 1;
}

int CHistoryCompareRecordList::Remove(int index)
{
    if (index < 0 || index >= GetCount())
        return -1;
    auto at = m_records.begin() + index;
    // The record is moved into the removed list first; erase then drops the slot, which now holds
    // only an empty pointer.
    KeepRemoved(std::move(*at));
    m_records.erase(at);
    return 0;
}

int CHistoryCompareRecordList::Remove(const CCompareSession* record)
{
    auto found = std::find_if(m_records.begin(), m_records.end(),
                              [&](const auto& own) { return own.get() == record; });
    // Goes through the index overload so that the removal is recorded for MergeFile.
    return found == m_records.end() ? -1 : Remove(static_cast<int>(found - m_records.begin()));
}

int CHistoryCompareRecordList::Replace(const CCompareSession* record, const CCompareSession& edited)
{
    auto found = std::find_if(m_records.begin(), m_records.end(),
                              [&](const auto& own) { return own.get() == record; });
    if (found == m_records.end())
        return -1;
    // A clone of the old state is kept as removed. The record is then edited in place, so pointers
    // to it stay valid.
    KeepRemoved(CloneSession(**found));
    (*found)->CopyFrom(edited);
    return 0;
}

void CHistoryCompareRecordList::Clear()
{
    for (auto& record : m_records)
        KeepRemoved(std::move(record));
    m_records.clear();
}

void CHistoryCompareRecordList::KeepRemoved(std::unique_ptr<CCompareSession> record)
{
    // The removal time lets WasRemoved still accept a file record that another process recorded
    // again later.
    m_removed.push_back({std::move(record), static_cast<int64_t>(time(nullptr))});
}

bool CHistoryCompareRecordList::WasRemoved(const CCompareSession& onDisk) const
{
    return std::any_of(m_removed.begin(), m_removed.end(), [&](const REMOVED_RECORD& removed) {
        // A file record stamped after the removal is not treated as removed, even when it
        // describes the same comparison.
        return onDisk.lastCompareTime <= removed.time && removed.record->Compare(onDisk) == 0;
    });
}

int CHistoryCompareRecordList::GetAgeGroup(int64_t recordTime, int64_t now)
{
    if (recordTime == 0)
        return GROUP_UNKNOWN;
    int64_t days = LocalDayNumber(now) - LocalDayNumber(recordTime);
    // Example: a record two local days before now gives days = 2, which is GROUP_TODAY + 2, titled
    // "2 days ago". A negative count (a future time) falls into GROUP_OLDER.
    return days >= 0 && days <= 6 ? GROUP_TODAY + static_cast<int>(days) : GROUP_OLDER;
}

std::string CHistoryCompareRecordList::GetGroupTitle(int group, int64_t now)
{
    static const char* const titles[] = {
        "History Records",      "Today - %s",      "Yesterday - %s",  "2 days ago - %s",
        "3 days ago - %s",      "4 days ago - %s", "5 days ago - %s", "6 days ago - %s",
        "More than 6 days ago", "Unknown"};
    if (group < 0 || group > GROUP_UNKNOWN)
        return std::string();
    std::string title = titles[group];
    // Only the seven day groups have a "%s" in their title. Their date is today's date moved back
    // by group - GROUP_TODAY days.
    if (group >= GROUP_TODAY && group < GROUP_OLDER) {
        time_t seconds = static_cast<time_t>(now);
        struct tm today {};
        localtime_r(&seconds, &today);
        int64_t day = LocalMidnight(today.tm_year + 1900, today.tm_mon + 1,
                                    today.tm_mday - (group - GROUP_TODAY));
        title.replace(title.find("%s"), 2, FormatLocalTime(day, "%A %Y-%m-%d"));
    }
    return title;
}
