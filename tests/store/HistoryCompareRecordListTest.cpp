// The comparison history: which comparisons enter it, how repeats merge, its file with its
// limit, and the age groups of the start page.
#include "store/persist/HistoryCompareRecordList.h"
#include "platform/LocalTime.h"
#include "store/persist/ComparisonFileIO.h"
#include "store/session/FolderCompareSession.h"
#include "store/session/HexCompareSession.h"
#include "store/session/TextCompareSession.h"
#include "store/settings/AppSettings.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Setting all low 16 bits lets each session kind used here into the history, in tests that are not
// about the mask.
constexpr uint32_t kAllKinds = 0xFFFF;

// Builds a session of the given type with left and right paths. The if constexpr gives rules only
// to text sessions, so the other session types need no rules member.
template <class Session>
Session MakeSession(const std::string& left, const std::string& right, uint32_t rules = 0)
{
    Session session;
    session.objects[0].path = left;
    session.objects[1].path = right;
    if constexpr (std::is_same_v<Session, CTextCompareSession>)
        session.rules = rules;
    return session;
}

// Both files really exist, because Add refuses a comparison whose file is missing. Lefts maps each
// record's left path to "a" or "b", in index order, newest first.
class HistoryTest : public testing::Test {
protected:
    HistoryTest()
    {
        m_a = m_dir.WriteFile("a.txt", "a");
        m_b = m_dir.WriteFile("b.txt", "b");
    }

    std::vector<std::string> Lefts(const CHistoryCompareRecordList& history) const
    {
        std::vector<std::string> lefts;
        for (int i = 0; i < history.GetCount(); ++i)
            lefts.push_back(history.GetAt(i).objects[0].path == m_a ? "a" : "b");
        return lefts;
    }

    CTempDir m_dir;
    std::string m_a;
    std::string m_b;
};

// Without noDuplicatePairs, a record repeats only when paths, side order and rules all match. Row
// one (a1, b1, a1) moves a to the front, giving {a, b}, while a2 in row two is new, giving {a, b,
// a}. With noDuplicatePairs, the same two files in either order and with any rules count as a
// repeat. The front record then takes the newest rules, as in {b} with rules 3.
TEST_F(HistoryTest, ARepeatedComparisonMovesToTheFrontWithTheNewSettings)
{
    struct Added {
        bool leftIsA;
        uint32_t rules;
    };
    const struct {
        const char* label;
        bool noDuplicatePairs;
        std::vector<Added> added;
        std::vector<std::string> lefts; // of the records afterwards, newest first
        uint32_t frontRules;
    } rows[] = {
        {"the same comparison again", false, {{true, 1}, {false, 1}, {true, 1}}, {"a", "b"}, 1},
        {"other rules make another comparison",
         false,
         {{true, 1}, {false, 1}, {true, 2}},
         {"a", "b", "a"},
         2},
        {"sides swapped make another comparison", false, {{true, 1}, {false, 3}}, {"b", "a"}, 3},
        {"one record per pair: other rules", true, {{true, 1}, {true, 2}}, {"a"}, 2},
        {"one record per pair: sides swapped", true, {{true, 1}, {false, 3}}, {"b"}, 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        CHistoryCompareRecordList history;
        // The time is taken before the adds, so lastCompareTime >= before shows that Add stamps
        // the current time on the record it moves.
        int64_t before = time(nullptr);
        for (const Added& added : row.added) {
            auto session = added.leftIsA ? MakeSession<CTextCompareSession>(m_a, m_b, added.rules)
                                         : MakeSession<CTextCompareSession>(m_b, m_a, added.rules);
            ASSERT_EQ(history.Add(session, kAllKinds, row.noDuplicatePairs), 1);
        }
        EXPECT_EQ(Lefts(history), row.lefts);
        const auto& front = static_cast<const CTextCompareSession&>(history.GetAt(0));
        EXPECT_EQ(front.rules, row.frontRules);
        EXPECT_GE(front.lastCompareTime, before);
    }
}

// The same two files compared as text and as hex stay separate records even with noDuplicatePairs,
// because pairs merge only within one session type. The newest record comes first.
TEST_F(HistoryTest, KindsAndPairsOfDifferentTypesStayApart)
{
    CHistoryCompareRecordList history;
    EXPECT_EQ(history.Add(MakeSession<CTextCompareSession>(m_a, m_b), kAllKinds, true), 1);
    EXPECT_EQ(history.Add(MakeSession<CHexCompareSession>(m_a, m_b), kAllKinds, true), 1);
    EXPECT_EQ(history.Add(MakeSession<CFolderCompareSession>(m_dir.Path(), m_dir.Path()), kAllKinds,
                          true),
              1);
    ASSERT_EQ(history.GetCount(), 3);
    EXPECT_EQ(history.GetAt(0).type, ST_FOLDER_COMPARE);
    EXPECT_EQ(history.GetAt(1).type, ST_HEX_COMPARE);
    EXPECT_EQ(history.GetAt(2).type, ST_TEXT_COMPARE);
}

// Add returns 1 only when the record enters. Each single-kind mask admits exactly its own kind,
// while HISTORY_PROJECT and 0 admit none of these three kinds.
TEST_F(HistoryTest, TheMaskDecidesWhichKindsEnter)
{
    const struct {
        uint32_t mask;
        bool folder, text, hex;
    } rows[] = {
        {CAppSettings::HISTORY_FOLDER, true, false, false},
        {CAppSettings::HISTORY_TEXT, false, true, false},
        {CAppSettings::HISTORY_HEX, false, false, true},
        {CAppSettings::HISTORY_PROJECT, false, false, false},
        {0, false, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mask);
        CHistoryCompareRecordList history;
        EXPECT_EQ(history.Add(MakeSession<CFolderCompareSession>(m_dir.Path(), m_dir.Path()),
                              row.mask, false),
                  row.folder);
        EXPECT_EQ(history.Add(MakeSession<CTextCompareSession>(m_a, m_b), row.mask, false),
                  row.text);
        EXPECT_EQ(history.Add(MakeSession<CHexCompareSession>(m_a, m_b), row.mask, false), row.hex);
    }
    // Switching a kind off keeps the records already there.
    CHistoryCompareRecordList history;
    history.Add(MakeSession<CTextCompareSession>(m_a, m_b), kAllKinds, false);
    // With mask 0 the new record is refused, but the record added earlier stays.
    EXPECT_EQ(history.Add(MakeSession<CTextCompareSession>(m_b, m_a), 0, false), 0);
    EXPECT_EQ(history.GetCount(), 1);
}

TEST_F(HistoryTest, AComparisonOfAVanishedFileIsNotRecorded)
{
    CHistoryCompareRecordList history;
    // A missing file or an empty path makes Add return 0 and leaves the list empty.
    EXPECT_EQ(
        history.Add(MakeSession<CTextCompareSession>(m_a, m_dir / "gone.txt"), kAllKinds, false),
        0);
    EXPECT_EQ(history.Add(MakeSession<CTextCompareSession>("", m_b), kAllKinds, false), 0);
    EXPECT_EQ(history.GetCount(), 0);
}

TEST_F(HistoryTest, TheFileKeepsOrderAndLimit)
{
    std::string path = m_dir / "CompareHistory";
    CHistoryCompareRecordList history;
    // Load of a file that does not exist returns -1 but still sets the path for Save. A list that
    // was never loaded has no path, so its Save returns -1.
    EXPECT_EQ(history.Load(path, 100), -1) << "no file yet";
    for (uint32_t rules = 0; rules < 150; ++rules)
        ASSERT_EQ(history.Add(MakeSession<CTextCompareSession>(m_a, m_b, rules), kAllKinds, false),
                  1);
    ASSERT_EQ(history.Add(MakeSession<CHexCompareSession>(m_b, m_a), kAllKinds, false), 1);
    // Memory keeps all 151 records, and the count given to Load limits only what Save writes. The
    // 100 written are the newest, each equal to memory at the same index and with its time kept.
    ASSERT_EQ(history.GetCount(), 151) << "memory is not cut";
    ASSERT_EQ(history.Save(), 0);

    CHistoryCompareRecordList loaded;
    ASSERT_EQ(loaded.Load(path, 100), 0);
    ASSERT_EQ(loaded.GetCount(), 100);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(loaded.GetAt(i).Compare(history.GetAt(i)), 0) << i;
    EXPECT_EQ(loaded.GetAt(0).lastCompareTime, history.GetAt(0).lastCompareTime);
    // With 100 records, index 100 is past the end and gives -1. Removing the hex record at index 0
    // leaves a text record in front.
    EXPECT_EQ(loaded.Remove(100), -1);
    EXPECT_EQ(loaded.Remove(0), 0);
    EXPECT_EQ(loaded.GetAt(0).type, ST_TEXT_COMPARE);
    loaded.Clear();
    EXPECT_EQ(loaded.GetCount(), 0);
    EXPECT_EQ(CHistoryCompareRecordList().Save(), -1) << "never loaded: no file to write";

    // A maximum changed while the program runs decides what the next Save keeps.
    history.SetMaximumCount(7);
    // SetMaximumCount(7) limits this Save to 7 records even though the next Load allows 100.
    ASSERT_EQ(history.Save(), 0);
    ASSERT_EQ(loaded.Load(path, 100), 0);
    EXPECT_EQ(loaded.GetCount(), 7);
}

// Two programs run at once and quit in turn: the second takes in what the first recorded
// instead of writing over it, and does not bring back a record it removed itself.
TEST_F(HistoryTest, MergingTheFileKeepsAnotherProcesssRecordsAndNotRemovedOnes)
{
    // The file starts with old (rules 1), and second removes it. First adds rules 2, merges in old
    // from the file and saves {rules 2, old}. Second adds hex and merges, taking rules 2 but not
    // old, which it removed itself, then saves {hex, rules 2}. MergeFile has to run before Save
    // for this to hold.
    const std::string path = m_dir / "CompareHistory";
    auto old = MakeSession<CTextCompareSession>(m_a, m_b, 1);
    old.lastCompareTime = 1000000000; // 2001
    ASSERT_EQ(CComparisonFileIO::Save(path, {&old}, -1), 0);
    CHistoryCompareRecordList first, second;
    ASSERT_EQ(first.Load(path, 100), 0);
    ASSERT_EQ(second.Load(path, 100), 0);
    ASSERT_EQ(second.Remove(0), 0);
    ASSERT_EQ(first.Add(MakeSession<CTextCompareSession>(m_a, m_b, 2), kAllKinds, false), 1);
    ASSERT_EQ(first.MergeFile(), 0);
    ASSERT_EQ(first.Save(), 0);
    ASSERT_EQ(second.Add(MakeSession<CHexCompareSession>(m_b, m_a), kAllKinds, false), 1);
    ASSERT_EQ(second.MergeFile(), 0);
    ASSERT_EQ(second.Save(), 0);

    CHistoryCompareRecordList after;
    ASSERT_EQ(after.Load(path, 100), 0);
    ASSERT_EQ(after.GetCount(), 2);
    EXPECT_EQ(after.GetAt(0).type, ST_HEX_COMPARE);
    EXPECT_EQ(static_cast<const CTextCompareSession&>(after.GetAt(1)).rules, 2u);
}

TEST_F(HistoryTest, WhatWasRemovedHereStaysOutOfTheMergeWhileAnotherProcesssRecordsStayIn)
{
    // Other saves {hex, text a/b, old}. Here then removes its own text a/b record, and Clear
    // removes both folder and old. After the merge, only hex remains, the one record that here
    // never held. So a record that here removed stays out even though other recorded it too.
    const std::string path = m_dir / "CompareHistory";
    auto old = MakeSession<CTextCompareSession>(m_b, m_b);
    old.lastCompareTime = 1000000000;
    ASSERT_EQ(CComparisonFileIO::Save(path, {&old}, -1), 0);
    CHistoryCompareRecordList here, other;
    ASSERT_EQ(here.Load(path, 100), 0);
    ASSERT_EQ(other.Load(path, 100), 0);
    // The other process records the same comparison as this one, and one of its own.
    ASSERT_EQ(other.Add(MakeSession<CTextCompareSession>(m_a, m_b), kAllKinds, false), 1);
    ASSERT_EQ(other.Add(MakeSession<CHexCompareSession>(m_b, m_a), kAllKinds, false), 1);
    ASSERT_EQ(other.MergeFile(), 0);
    ASSERT_EQ(other.Save(), 0);

    ASSERT_EQ(here.Add(MakeSession<CTextCompareSession>(m_a, m_b), kAllKinds, false), 1);
    ASSERT_EQ(
        here.Add(MakeSession<CFolderCompareSession>(m_dir.Path(), m_dir.Path()), kAllKinds, false),
        1);
    const CCompareSession* text = &here.GetAt(1);
    ASSERT_EQ(here.Remove(text), 0);
    // Remove goes by address: the same pointer twice gives -1, and &old gives -1 even though a
    // loaded record with equal contents is in the list.
    EXPECT_EQ(here.Remove(text), -1);
    EXPECT_EQ(here.Remove(&old), -1);
    ASSERT_EQ(here.GetCount(), 2); // the folder record and the old one
    here.Clear();
    ASSERT_EQ(here.MergeFile(), 0);
    ASSERT_EQ(here.GetCount(), 1);
    EXPECT_EQ(here.GetAt(0).type, ST_HEX_COMPARE);
}

// The write happens at exit; a crash or a full disk then must not cost the old history.
TEST_F(HistoryTest, AFailedSaveKeepsThePreviousFile)
{
    std::string path = m_dir / "CompareHistory";
    CHistoryCompareRecordList history;
    history.Load(path, 100);
    history.Add(MakeSession<CTextCompareSession>(m_a, m_b), kAllKinds, false);
    ASSERT_EQ(history.Save(), 0);
    std::string before = CTempDir::ReadFile(path);

    for (uint32_t rules = 1; rules < 100; ++rules)
        history.Add(MakeSession<CTextCompareSession>(m_a, m_b, rules), kAllKinds, false);
    // The forked child holds its own copy of the history. Ignoring SIGXFSZ makes a write past the
    // size limit fail instead of ending the child. The limit of the old size plus 100 bytes is too
    // small for about 100 records, so the child exits 0 only if Save returned -1. The parent then
    // requires the file to be unchanged byte for byte.
    pid_t pid = fork();
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{before.size() + 100, before.size() + 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(history.Save() == -1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(CTempDir::ReadFile(path), before);
}

// A history the program could not read (another version, a damaged or hand-edited file) is
// not overwritten at exit: it is kept aside, never replacing an earlier one.
TEST_F(HistoryTest, AFileThatCouldNotBeReadIsKeptAsideNotOverwritten)
{
    // The three unread contents are a newer version, a cut-off document and a file larger than
    // MAX_FILE_SIZE. Each time Load returns -1, and Save moves the unread file to the first free
    // name. Since CompareHistory.bad already exists, the files land in .bad.1, .bad.2 and .bad.3
    // in turn. A fresh file then loads with its one record.
    std::string path = m_dir / "CompareHistory";
    const std::string tooLarge = "<Sessions Version=\"2.0.0\">" +
                                 std::string(CComparisonFileIO::MAX_FILE_SIZE, ' ') + "</Sessions>";
    const std::string unread[] = {
        "<Sessions Version=\"2.1.0\"><Session Type=\"HexCompare\"/></Sessions>",
        "<Sessions Version=\"2.0.0\"><Session",
        tooLarge,
    };
    m_dir.WriteFile("CompareHistory.bad", "earlier");
    for (const std::string& text : unread) {
        SCOPED_TRACE(text);
        m_dir.WriteFile("CompareHistory", text);
        CHistoryCompareRecordList history;
        ASSERT_EQ(history.Load(path, 100), -1);
        history.Add(MakeSession<CTextCompareSession>(m_a, m_b), kAllKinds, false);
        ASSERT_EQ(history.Save(), 0);
        CHistoryCompareRecordList saved;
        ASSERT_EQ(saved.Load(path, 100), 0);
        EXPECT_EQ(saved.GetCount(), 1);
    }
    EXPECT_EQ(CTempDir::ReadFile(m_dir / "CompareHistory.bad"), "earlier");
    EXPECT_EQ(CTempDir::ReadFile(m_dir / "CompareHistory.bad.1"), unread[0]);
    EXPECT_EQ(CTempDir::ReadFile(m_dir / "CompareHistory.bad.2"), unread[1]);
    // EXPECT_TRUE with == keeps Google Test from printing the very large string if the check
    // fails, which EXPECT_EQ would do.
    EXPECT_TRUE(CTempDir::ReadFile(m_dir / "CompareHistory.bad.3") == tooLarge);

    // A history it could read is simply replaced.
    CHistoryCompareRecordList history;
    // After a Load that succeeds, Save replaces the file directly, so no .bad.4 appears.
    ASSERT_EQ(history.Load(path, 100), 0);
    ASSERT_EQ(history.Save(), 0);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "CompareHistory.bad.4"));
}

TEST(HistoryGroups, RecordsGroupByLocalCalendarDay)
{
    // Groups count local calendar days, not 24-hour spans: with now at 15:00, one second after
    // midnight is group 1 and one second before is group 2. Group n stands for n-1 days ago up to
    // 7, which is six days. Anything earlier, and a time on a later day than now, is GROUP_OLDER,
    // while time 0 is GROUP_UNKNOWN.
    const int64_t midnight = LocalMidnight(2024, 3, 10); // a Sunday
    const int64_t now = midnight + 15 * 3600;
    const struct {
        const char* label;
        int64_t time;
        int group;
    } rows[] = {
        {"never", 0, CHistoryCompareRecordList::GROUP_UNKNOWN},
        {"now", now, 1},
        {"just after midnight", midnight + 1, 1},
        {"just before midnight", midnight - 1, 2},
        {"two days ago", LocalMidnight(2024, 3, 8) + 3600, 3},
        {"six days ago", LocalMidnight(2024, 3, 4), 7},
        {"seven days ago", LocalMidnight(2024, 3, 4) - 1, CHistoryCompareRecordList::GROUP_OLDER},
        {"a month ago to the day", LocalMidnight(2024, 2, 10) + 15 * 3600,
         CHistoryCompareRecordList::GROUP_OLDER},
        {"tomorrow", LocalMidnight(2024, 3, 11) + 1, CHistoryCompareRecordList::GROUP_OLDER},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CHistoryCompareRecordList::GetAgeGroup(row.time, now), row.group) << row.label;

    // Groups 3 to 7 read "n days ago" with n one less than the group, followed by weekday and
    // date. The row built from March 2 checks the date step back across the end of February in
    // 2024. Group 10 gives an empty title.
    const struct {
        int group;
        int64_t now;
        const char* title;
    } titles[] = {
        {0, now, "History Records"},
        {1, now, "Today - Sunday 2024-03-10"},
        {2, now, "Yesterday - Saturday 2024-03-09"},
        {7, now, "6 days ago - Monday 2024-03-04"},
        {3, LocalMidnight(2024, 3, 2) + 60, "2 days ago - Thursday 2024-02-29"},
        {8, now, "More than 6 days ago"},
        {9, now, "Unknown"},
        {10, now, ""},
    };
    for (const auto& row : titles)
        EXPECT_EQ(CHistoryCompareRecordList::GetGroupTitle(row.group, row.now), row.title);
}

} // namespace
