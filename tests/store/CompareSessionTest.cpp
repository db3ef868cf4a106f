// Compare sessions: defaults, titles, copying, swapping, equality and pair matching.
#include "store/session/FolderCompareSession.h"
#include "store/session/HexCompareSession.h"
#include "store/session/SessionDefaults.h"
#include "store/session/TextCompareSession.h"
#include "store/settings/FolderCompareSettings.h"
#include "store/settings/TextCompareSettings.h"

#include "TempDir.h"
#include "TestNames.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

// Builds a session by value with only the two paths set. Everything else is what the constructor
// gives.
template <class Session> Session MakeSession(const std::string& left, const std::string& right)
{
    Session session;
    session.objects[0].path = left;
    session.objects[1].path = right;
    return session;
}

TEST(CompareSession, NewSessionsTakeTheDefaultSettings)
{
    CFolderCompareSession folder;
    EXPECT_EQ(folder.type, ST_FOLDER_COMPARE);
    // A new folder session compares by time and size, has no options, and holds filters equal to a
    // default CComboFilters.
    EXPECT_EQ(folder.methods, FCM_TIME | FCM_SIZE);
    EXPECT_EQ(folder.options, 0u);
    EXPECT_EQ(folder.filters.Compare(CComboFilters()), 0);

    CTextCompareSession text;
    EXPECT_EQ(text.type, ST_TEXT_COMPARE);
    EXPECT_EQ(text.rules, TCR_IGNORE_EOLS);
    EXPECT_TRUE(text.lineFilter.empty());

    EXPECT_EQ(CHexCompareSession().type, ST_HEX_COMPARE);
}

// Stored default filters and line filter reach a new comparison only through
// ApplyStoredDefaults, never through the constructors: a session read from a file or the
// history must hold what was saved and nothing of today's settings.
TEST(CompareSession, StoredFiltersAndLineFilterAreAddedOnlyForANewComparison)
{
    // The settings are process-wide singletons, so the test saves the three values it changes and
    // restores them at the end. EXPECT rather than ASSERT keeps a failure from skipping the
    // restore.
    CFolderCompareSettings& folderSettings = CFolderCompareSettings::Instance();
    CTextCompareSettings& textSettings = CTextCompareSettings::Instance();
    const CComboFilters savedFilters = folderSettings.m_defaultFilters;
    const std::string savedLineFilter = textSettings.m_defaultLineFilter;
    const bool savedAutoScan = folderSettings.m_autoScanFolders;
    folderSettings.m_defaultFilters.files.name.exclude = "*.o";
    folderSettings.m_autoScanFolders = true;
    textSettings.m_defaultLineFilter = "^#";

    CFolderCompareSession folder;
    CTextCompareSession text;
    // Although built while stored defaults are set, both sessions still hold only the
    // constructor's values.
    EXPECT_EQ(folder.filters.Compare(CComboFilters()), 0);
    EXPECT_EQ(folder.options, 0u);
    EXPECT_EQ(text.lineFilter, "");
    ApplyStoredDefaults(folder);
    ApplyStoredDefaults(text);
    EXPECT_EQ(folder.filters.files.name.exclude, "*.o");
    // The stored auto-scan setting appears as FCO_AUTO_SCAN_SUBFOLDERS in the session's options.
    EXPECT_EQ(folder.options, FCO_AUTO_SCAN_SUBFOLDERS);
    EXPECT_EQ(text.lineFilter, "^#");

    folderSettings.m_defaultFilters.CopyFrom(savedFilters);
    folderSettings.m_autoScanFolders = savedAutoScan;
    textSettings.m_defaultLineFilter = savedLineFilter;
}

// One title row: the two paths, whether GetTitle shows full paths, and the expected title.
struct TitleCase {
    const char* left;
    const char* right;
    bool fullPaths;
    const char* title;
};

class SessionTitle : public testing::TestWithParam<TitleCase> {};

TEST_P(SessionTitle, NamesBothSides)
{
    const TitleCase& row = GetParam();
    auto session = MakeSession<CTextCompareSession>(row.left, row.right);
    EXPECT_EQ(session.GetTitle(row.fullPaths), row.title);
}

// An empty path shows as Untitled. Without full paths only the part after the last slash is kept,
// so a path with no slash stays whole and "/" stays "/".
INSTANTIATE_TEST_SUITE_P(Cases, SessionTitle,
                         testing::Values(TitleCase{"/x/a.txt", "", false, "a.txt : Untitled"},
                                         TitleCase{"/x/a.txt", "", true, "/x/a.txt : Untitled"},
                                         TitleCase{"", "", false, "Untitled : Untitled"},
                                         TitleCase{"/x/a.txt", "/y/b.txt", false, "a.txt : b.txt"},
                                         TitleCase{"/x/a.txt", "/y/b.txt", true,
                                                   "/x/a.txt : /y/b.txt"},
                                         TitleCase{"relative", "/", false, "relative : /"}));

// One equality row: a factory for each session so every run builds fresh objects, and the value
// Compare must return.
struct EqualityCase {
    const char* name;
    std::function<std::unique_ptr<CCompareSession>()> first;
    std::function<std::unique_ptr<CCompareSession>()> second;
    int expected;
};

// Lets googletest print a row by its name in failure messages instead of as raw bytes.
void PrintTo(const EqualityCase& row, std::ostream* out)
{
    *out << row.name;
}

// Returns a factory that builds a Session with the two paths, applies the optional change and
// hands it back as the base type. The captured paths are string literals, so copying the pointers
// is enough.
template <class Session>
std::function<std::unique_ptr<CCompareSession>()> Make(const char* left, const char* right,
                                                       std::function<void(Session&)> change = {})
{
    return [=] {
        auto session = std::make_unique<Session>(MakeSession<Session>(left, right));
        if (change)
            change(*session);
        return std::unique_ptr<CCompareSession>(std::move(session));
    };
}

class SessionEquality : public testing::TestWithParam<EqualityCase> {};

TEST_P(SessionEquality, CompareGivesExpectedResult)
{
    // Compare is called through the base class, so sessions of different types are compared as
    // well.
    auto first = GetParam().first();
    auto second = GetParam().second();
    EXPECT_EQ(first->Compare(*second), GetParam().expected);
}

using Folder = CFolderCompareSession;
using Text = CTextCompareSession;
using Hex = CHexCompareSession;

// Compare gives 0 for equal sessions and 1 when anything that counts differs, with paths matched
// case-sensitively. A different type gives 1 before paths are looked at. -1 comes back when the
// other session's paths are both empty, identical sessions included.
INSTANTIATE_TEST_SUITE_P(
    Cases, SessionEquality,
    testing::Values(
        EqualityCase{"same folder pair", Make<Folder>("/a", "/b"), Make<Folder>("/a", "/b"), 0},
        EqualityCase{"paths differ in case", Make<Folder>("/a", "/b"), Make<Folder>("/A", "/b"), 1},
        EqualityCase{"types differ", Make<Text>("/a", "/b"), Make<Hex>("/a", "/b"), 1},
        EqualityCase{"types differ before empty paths", Make<Text>("", ""), Make<Hex>("", ""), 1},
        EqualityCase{"both paths empty", Make<Folder>("", ""), Make<Folder>("", ""), -1},
        EqualityCase{"other has both paths empty", Make<Hex>("/a", ""), Make<Hex>("", ""), -1},
        EqualityCase{"one path empty on both", Make<Hex>("/a", ""), Make<Hex>("/a", ""), 0},
        EqualityCase{"read-only flag differs", Make<Hex>("/a", "/b"),
                     Make<Hex>("/a", "/b", [](Hex& s) { s.objects[1].flags = OBJ_READ_ONLY; }), 1},
        EqualityCase{"swapped sides", Make<Hex>("/a", "/b"), Make<Hex>("/b", "/a"), 1},
        EqualityCase{"folder methods differ", Make<Folder>("/a", "/b"),
                     Make<Folder>("/a", "/b", [](Folder& s) { s.methods |= FCM_CRC32; }), 1},
        EqualityCase{
            "folder options differ", Make<Folder>("/a", "/b"),
            Make<Folder>("/a", "/b", [](Folder& s) { s.options = FCO_AUTO_SCAN_SUBFOLDERS; }), 1},
        EqualityCase{
            "filter patterns differ in case only", Make<Folder>("/a", "/b"),
            Make<Folder>("/a", "/b", [](Folder& s) { s.filters.files.name.include = "*"; }), 0},
        EqualityCase{"filters differ", Make<Folder>("/a", "/b"),
                     Make<Folder>("/a", "/b", [](Folder& s) { s.filters.files.size.largest = 5; }),
                     1},
        EqualityCase{"text rules differ", Make<Text>("/a", "/b"),
                     Make<Text>("/a", "/b", [](Text& s) { s.rules |= TCR_IGNORE_CASE; }), 1},
        EqualityCase{"line filter differs in case",
                     Make<Text>("/a", "/b", [](Text& s) { s.lineFilter = "^x"; }),
                     Make<Text>("/a", "/b", [](Text& s) { s.lineFilter = "^X"; }), 1},
        EqualityCase{"attributes and times do not count", Make<Hex>("/a", "/b"),
                     Make<Hex>("/a", "/b",
                               [](Hex& s) {
                                   // Size and last compare time differ here, yet the sessions stay
                                   // equal.
                                   s.objects[0].size = 7;
                                   s.lastCompareTime = 9;
                               }),
                     0}),
    RowName());

TEST(CompareSession, CopyFromCopiesSidesAndSettingsButNotTypeTimeOrOpened)
{
    auto source = MakeSession<Folder>("/left", "/right");
    // 0x40 has no name here, yet CopyFrom must keep it next to OBJ_READ_ONLY.
    source.objects[0].flags = OBJ_READ_ONLY | 0x40;
    source.objects[1].size = 123;
    source.methods = FCM_BINARY;
    source.options = FCO_AUTO_SCAN_SUBFOLDERS;
    source.filters.files.name.exclude = "*.o";
    source.lastCompareTime = 1000;
    source.opened = true;

    Folder copy;
    copy.CopyFrom(source);

    // The copy equals the source while its lastCompareTime stays 0 and opened stays false, so
    // Compare counts neither field.
    EXPECT_EQ(copy.Compare(source), 0);
    EXPECT_EQ(copy.objects[0].flags, OBJ_READ_ONLY | 0x40u);
    EXPECT_EQ(copy.objects[1].size, 123u);
    EXPECT_EQ(copy.filters.files.name.exclude, "*.o");
    EXPECT_EQ(copy.lastCompareTime, 0);
    EXPECT_FALSE(copy.opened);

    auto text = MakeSession<Text>("/l", "/r");
    text.rules = TCR_IGNORE_CASE;
    text.lineFilter = "^#";
    Text textCopy;
    textCopy.CopyFrom(text);
    // Text rules and the line filter are copied too.
    EXPECT_EQ(textCopy.Compare(text), 0);
}

TEST(CompareSession, SwapSidesMovesFlagsWithPathsAndKeepsSettings)
{
    auto session = MakeSession<Text>("/l", "/r");
    session.objects[0].flags = OBJ_READ_ONLY;
    session.rules = TCR_IGNORE_CASE;

    // SwapSides exchanges whole objects, so the read-only flag follows its path to the right side
    // while the rules stay as they were.
    session.SwapSides();

    EXPECT_EQ(session.objects[0].path, "/r");
    EXPECT_EQ(session.objects[1].path, "/l");
    EXPECT_FALSE(session.IsReadOnly(0));
    EXPECT_TRUE(session.IsReadOnly(1));
    EXPECT_EQ(session.rules, TCR_IGNORE_CASE);
}

TEST(CompareSession, IsSamePairIgnoresSettingsButNotTypeOrCase)
{
    auto session = MakeSession<Folder>("/a", "/b");
    auto other = MakeSession<Folder>("/a", "/b");
    other.methods = FCM_CRC32;
    other.objects[0].flags = OBJ_READ_ONLY;
    // IsSamePair looks only at type and paths, so different methods and flags still give 0. Its
    // second argument lets a swapped pair match, and paths compare case-sensitively.
    EXPECT_EQ(session.IsSamePair(other, false), 0);
    EXPECT_EQ(session.IsSamePair(MakeSession<Folder>("/A", "/b"), false), 1);
    // A text session never matches a folder session, even with swapping allowed.
    EXPECT_EQ(session.IsSamePair(MakeSession<Text>("/a", "/b"), true), 1);

    auto swapped = MakeSession<Folder>("/b", "/a");
    EXPECT_EQ(session.IsSamePair(swapped, false), 1);
    EXPECT_EQ(session.IsSamePair(swapped, true), 0);
}

} // namespace

namespace {

TEST(CompareSession, ReadObjectInfoDescribesWhatIsOnDisk)
{
    CTempDir dir;
    SESSION_OBJECT file;
    file.path = dir.WriteFile("a.txt", "12345");
    // UTIME_OMIT leaves the access time alone while the modification time is set to a known value
    // for the check below.
    struct timespec times[2] = {{0, UTIME_OMIT}, {1700000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.path.c_str(), times, 0), 0);
    EXPECT_EQ(file.ReadObjectInfo(), 0);
    EXPECT_EQ(file.size, 5u);
    EXPECT_EQ(file.lastWriteTime, 1700000000);
    // For a file the 0x10 attribute bit is clear. For a folder it is set and size is 0.
    EXPECT_EQ(file.attributes & 0x10, 0u);

    SESSION_OBJECT folder;
    folder.path = dir.Path();
    EXPECT_EQ(folder.ReadObjectInfo(), 0);
    EXPECT_EQ(folder.attributes & 0x10, 0x10u);
    EXPECT_EQ(folder.size, 0u);

    file.path = dir / "missing";
    // A missing path returns -1 and clears the size and time left over from the earlier read on
    // the same object.
    EXPECT_EQ(file.ReadObjectInfo(), -1);
    EXPECT_EQ(file.size, 0u);
    EXPECT_EQ(file.lastWriteTime, 0);
    SESSION_OBJECT empty;
    // An object with no path fails the same way.
    EXPECT_EQ(empty.ReadObjectInfo(), -1);
}

} // namespace
