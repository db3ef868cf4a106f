// The user data: the recent folder pairs in memory and in the "UserData" file, and loading
// and saving the history and the pairs together at start-up and exit.
#include "store/persist/UserData.h"
#include "store/settings/AppSettings.h"
#include "store/persist/RecentPathPairList.h"
#include "store/session/TextCompareSession.h"
#include "store/persist/UserDataFileIO.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

namespace {

std::vector<std::string> Lefts(const CRecentPathPairList& list)
{
    // Collects the left paths in list order, so one comparison checks both the contents and the
    // order.
    std::vector<std::string> lefts;
    for (int i = 0; i < list.GetCount(); ++i)
        lefts.push_back(list.GetAt(i).path1);
    return lefts;
}

TEST(RecentPathPairList, AddPutsThePairFirstOnceAndKeepsTheMaximum)
{
    CRecentPathPairList list;
    EXPECT_EQ(list.GetMaximumCount(), CRecentPathPairList::DEFAULT_MAXIMUM_COUNT);
    list.SetMaximumCount(3);
    int64_t before = time(nullptr);
    list.Add("/a", "/b");
    list.Add("/c", "/d");
    list.Add("/a", "/x"); // another partner: another pair
    // With a maximum of 3, each Add puts its pair first. The lists go [/a,/b], then
    // [/c,/d],[/a,/b], then [/a,/x],[/c,/d],[/a,/b]. An exact repeat moves to the front instead of
    // being added again: [/a,/b],[/a,/x],[/c,/d].
    list.Add("/a", "/b");
    EXPECT_EQ(Lefts(list), (std::vector<std::string>{"/a", "/a", "/c"}));
    EXPECT_EQ(list.GetAt(0).path2, "/b");
    // Add stamps the pair with the current time.
    EXPECT_GE(list.GetAt(0).lastAccessTime, before);

    // Paths differing in letter case or in blanks at the ends are other paths on Linux.
    list.Add("/A", "/B");
    // Each of these two adds pushes the oldest pair out: first /c drops, then /a,/x drops, leaving
    // " /a", "/A", "/a".
    list.Add(" /a", "/b ");
    EXPECT_EQ(Lefts(list), (std::vector<std::string>{" /a", "/A", "/a"}));
    EXPECT_EQ(list.GetAt(0).path2, "/b ");

    // Indexes below 0 or at or past the count return -1 and remove nothing.
    EXPECT_EQ(list.Remove(3), -1);
    EXPECT_EQ(list.Remove(-1), -1);
    EXPECT_EQ(list.Remove(1), 0);
    EXPECT_EQ(Lefts(list), (std::vector<std::string>{" /a", "/a"}));
    // With a maximum of zero, an Add leaves the list empty.
    list.SetMaximumCount(0);
    list.Add("/e", "/f");
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(RecentPathPairList, FindPartner)
{
    CRecentPathPairList list;
    // Append adds at the end in the order given, which sets up the search order for FindPartner.
    list.Append({"/only-left", "", 0});
    list.Append({"/x", "/y1", 0});
    list.Append({"/x", "/y2", 0});
    list.Append({"/y3", "/x", 0});
    const struct {
        const char* path;
        int side;
        bool both;
        const char* partner; // null: none found
    } rows[] = {
        {"/x", 0, false, "/y1"},          {"/x", 1, false, "/y3"}, {"/y3", 0, false, "/x"},
        {"/y1", 0, false, nullptr},       {"/y1", 0, true, "/x"},  {"/X", 0, true, nullptr},
        {"/only-left", 0, true, nullptr}, {"", 1, true, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.path) + " side " + std::to_string(row.side));
        std::string partner = "unchanged";
        EXPECT_EQ(list.FindPartner(row.path, row.side, row.both, partner), row.partner ? 0 : -1);
        EXPECT_EQ(partner, row.partner ? row.partner : "unchanged");
    }
}

TEST(UserDataFileIO, PairsSurviveTheFileAndOnlyTheMaximumIsWritten)
{
    CTempDir dir;
    std::string path = dir / "UserData";
    CRecentPathPairList list;
    for (int i = 0; i < 150; ++i)
        list.Append({"/left" + std::to_string(i), "/right\n\"&<\xff", 1700000000 + i});
    list.SetMaximumCount(100);
    // Only the first 100 pairs, the list's maximum, are written.
    ASSERT_EQ(CUserDataFileIO::Write(path, list), 0);

    CRecentPathPairList read;
    read.SetMaximumCount(2); // reading ignores the maximum
    ASSERT_EQ(CUserDataFileIO::Read(path, read), 0);
    ASSERT_EQ(read.GetCount(), 100);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(read.GetAt(i), list.GetAt(i)) << i;

    // The file opens with an XML declaration, then the UserData root at version 2.0.0, then
    // Compare, FolderCompare and RecentFolderPairs, each on its own line, indented by tabs.
    const std::string start = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<UserData Version=\"2.0.0\">\n"
                              "\t<Compare>\n"
                              "\t\t<FolderCompare>\n"
                              "\t\t\t<RecentFolderPairs>\n"
                              "\t\t\t\t<Pair ";
    EXPECT_EQ(CTempDir::ReadFile(path).substr(0, start.size()), start);
}

TEST(UserDataFileIO, ReadsWhatItCanAndRefusesOtherFiles)
{
    CTempDir dir;
    const std::string pairs = "<UserData><Compare><FolderCompare><RecentFolderPairs>";
    const struct {
        const char* label;
        std::string text;
        int result;
        std::vector<CPathPair> read; // appended after the pair already in the list
    } rows[] = {
        {"times and missing attributes",
         pairs + R"(<Pair Path1="/a" Path2="/b" LastAccessTime="-7"/><Pair Path1="/c"/>
                    <Pair LastAccessTime="4102444800"/></RecentFolderPairs></FolderCompare>
                    </Compare></UserData>)",
         0,
         {{"/a", "/b", 0}, {"/c", "", 0}, {"", "", 4102444800}}},
        {"another version is read",
         R"(<UserData Version="9"><Compare><FolderCompare>
           <RecentFolderPairs><Pair Path1="/v"/></RecentFolderPairs></FolderCompare></Compare>
           </UserData>)",
         0,
         {{"/v", "", 0}}},
        {"no pair elements", "<UserData Version=\"2.0.0\"><Compare/></UserData>", 0, {}},
        {"another root", "<Sessions Version=\"2.0.0\"/>", -1, {}},
        {"not XML", "UserData\n", -1, {}},
        {"empty", "", -1, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        std::string path = dir.WriteFile("UserData", row.text);
        CRecentPathPairList list;
        list.Append({"/kept", "/kept", 1});
        std::string error;
        // Read appends to the list. On failure it adds nothing and fills the error. On success the
        // error stays empty.
        EXPECT_EQ(CUserDataFileIO::Read(path, list, &error), row.result);
        EXPECT_EQ(error.empty(), row.result == 0) << error;
        ASSERT_EQ(list.GetCount(), 1 + static_cast<int>(row.read.size()));
        EXPECT_EQ(list.GetAt(0).path1, "/kept");
        for (size_t i = 0; i < row.read.size(); ++i)
            EXPECT_EQ(list.GetAt(static_cast<int>(i) + 1), row.read[i]) << i;
    }
    CRecentPathPairList list;
    // A missing file is an error too.
    EXPECT_EQ(CUserDataFileIO::Read(dir / "missing", list), -1);
}

class UserDataTest : public testing::Test {
protected:
    // The session compares two files that exist in the temporary folder. The pair file and the
    // history file live beside them.
    UserDataTest()
    {
        m_session.objects[0].path = m_dir.WriteFile("a.txt", "a");
        m_session.objects[1].path = m_dir.WriteFile("b.txt", "b");
    }

    CUserData MakeUserData() const { return CUserData(m_dir / "UserData", m_dir / "History"); }

    CTempDir m_dir;
    CAppSettings m_settings;
    CTextCompareSession m_session;
};

TEST_F(UserDataTest, LoadAndSaveBothFilesAtStartAndExit)
{
    CUserData first = MakeUserData();
    CRecentPathPairList pairs;
    first.Load(m_settings, pairs);
    EXPECT_EQ(pairs.GetCount(), 0);
    int changes = 0;
    first.SetHistoryChangedHandler([&] { ++changes; });
    EXPECT_EQ(first.RecordComparison(m_session, m_settings), 1);
    // Recording the same session again still returns 1 and calls the handler again.
    EXPECT_EQ(first.RecordComparison(m_session, m_settings), 1);
    m_settings.m_historyMask = 0;
    // With the history mask cleared, nothing is recorded, 0 is returned and the handler is not
    // called, so it fired twice in all.
    EXPECT_EQ(first.RecordComparison(m_session, m_settings), 0);
    EXPECT_EQ(changes, 2);
    pairs.Add("/l", "/r");
    // The pair list belongs to the caller. Save writes it together with the history.
    ASSERT_EQ(first.Save(pairs), 0);

    CUserData second = MakeUserData();
    CRecentPathPairList readPairs;
    second.Load(m_settings, readPairs);
    ASSERT_EQ(second.GetHistory().GetCount(), 1);
    EXPECT_EQ(second.GetHistory().GetAt(0).Compare(m_session), 0);
    ASSERT_EQ(readPairs.GetCount(), 1);
    EXPECT_EQ(readPairs.GetAt(0).path2, "/r");
}

TEST_F(UserDataTest, NoHistoryIsReadOrWrittenWhenItsSizeIsZero)
{
    CUserData withHistory = MakeUserData();
    CRecentPathPairList pairs;
    withHistory.Load(m_settings, pairs);
    withHistory.RecordComparison(m_session, m_settings);
    ASSERT_EQ(withHistory.Save(pairs), 0);
    std::string before = CTempDir::ReadFile(m_dir / "History");

    // With no room for comparisons, Load reads no history, Record adds nothing, and Save leaves
    // the History file byte for byte as it was.
    m_settings.m_maxComparisons = 0;
    CUserData without = MakeUserData();
    without.Load(m_settings, pairs);
    EXPECT_EQ(without.GetHistory().GetCount(), 0);
    without.RecordComparison(m_session, m_settings);
    EXPECT_EQ(without.Save(pairs), 0);
    EXPECT_EQ(CTempDir::ReadFile(m_dir / "History"), before);
}

TEST_F(UserDataTest, BrokenFilesStartEmptyAndSilently)
{
    m_dir.WriteFile("UserData", "garbage");
    // A history whose root is Sessions at version 1.0 is treated as unreadable, just like the
    // garbage UserData file.
    m_dir.WriteFile("History", "<Sessions Version=\"1.0\"/>");
    CUserData userData = MakeUserData();
    CRecentPathPairList pairs;
    userData.Load(m_settings, pairs);
    EXPECT_EQ(pairs.GetCount(), 0);
    EXPECT_EQ(userData.GetHistory().GetCount(), 0);

    // What the program could not read is kept aside at exit, not overwritten.
    pairs.Add("/l", "/r");
    ASSERT_EQ(userData.Save(pairs), 0);
    // Save keeps each unreadable file under a ".bad" suffix and writes fresh files in their place.
    // The next Load then finds the pair that was saved.
    EXPECT_EQ(CTempDir::ReadFile(m_dir / "UserData.bad"), "garbage");
    EXPECT_EQ(CTempDir::ReadFile(m_dir / "History.bad"), "<Sessions Version=\"1.0\"/>");
    CRecentPathPairList readPairs;
    MakeUserData().Load(m_settings, readPairs);
    EXPECT_EQ(readPairs.GetCount(), 1);
}

} // namespace
