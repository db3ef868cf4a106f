// Comparison files: every kind of session through a file and back, the exact written form,
// the reader's tolerance of hand-made files, and files that are refused.
#include "store/persist/ComparisonFileIO.h"
#include "store/session/FolderCompareSession.h"
#include "store/session/HexCompareSession.h"
#include "store/session/TextCompareSession.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

using SessionList = std::vector<std::unique_ptr<CCompareSession>>;

// Like the helper in the session tests, but returns an owning pointer, since the file functions
// work with lists of unique_ptr.
template <class Session>
std::unique_ptr<Session> MakeSession(const std::string& left, const std::string& right)
{
    auto session = std::make_unique<Session>();
    session->objects[0].path = left;
    session->objects[1].path = right;
    return session;
}

// Save takes plain const pointers while the list keeps ownership, so the pointers are valid only
// while the list lives.
std::vector<const CCompareSession*> Pointers(const SessionList& sessions)
{
    std::vector<const CCompareSession*> pointers;
    for (const auto& session : sessions)
        pointers.push_back(session.get());
    return pointers;
}

// Writes the list to sessions.cmp and reads it back; -1 as the count writes every session. EXPECT
// is used, so after a failed save or load the caller still gets whatever was read and its size
// checks report the problem.
SessionList SaveAndLoad(const CTempDir& dir, const SessionList& sessions, int maximumCount = -1)
{
    std::string path = dir / "sessions.cmp";
    // Save returns 0 on success. Load fills the list and puts the reason for a failure into error.
    EXPECT_EQ(CComparisonFileIO::Save(path, Pointers(sessions), maximumCount), 0);
    SessionList loaded;
    std::string error;
    EXPECT_EQ(CComparisonFileIO::Load(path, loaded, &error), 0) << error;
    return loaded;
}

// Gives every kind of session non-default values, so the round trip shows any field the writer or
// reader drops. All paths lie inside dir.
SessionList EveryKind(const CTempDir& dir)
{
    SessionList sessions;
    auto folder = MakeSession<CFolderCompareSession>(dir / "left dir", dir / "right \xc3\xa9");
    folder->methods = FCM_TIME | FCM_SIZE | FCM_CRC32;
    folder->options = FCO_AUTO_SCAN_SUBFOLDERS;
    folder->objects[1].flags = OBJ_READ_ONLY;
    folder->lastCompareTime = 1700000000;
    CFileFilters& files = folder->filters.files;
    files.name = {"*.cpp;*.h", "moc_*", 1};
    files.time = {1600000000, 1700000000};
    // The upper size bound is above 4294967295, so sizes must travel through the file as 64-bit
    // numbers.
    files.size = {1, 5000000000ull};
    files.types.excludedTypes = CTypeFilter::FTF_BINARY;
    files.attributes.excludedAttributes = 0x2 | 0x4;
    folder->filters.folders.name = {"*", ".git;build*", 0};
    folder->filters.folders.attributes.excludedAttributes = 0x2;
    sessions.push_back(std::move(folder));

    // Bytes a path may hold on Linux but XML text may not, and markup characters.
    auto text = MakeSession<CTextCompareSession>(dir / "a<b>&\"q\"'.txt",
                                                 dir / "line\nbreak\r\t\x01\xff\xfe.txt");
    text->rules = TCR_IGNORE_CASE | TCR_IGNORE_LINES_MATCHING_FILTER;
    text->lineFilter = "^[ \t]*// \\$Id.*$";
    text->lastCompareTime = 4102444800; // 2100: past the 32-bit range
    sessions.push_back(std::move(text));

    // A text session with no rules and an empty line filter, for the later check that no empty
    // Filter attribute is written.
    auto plainText = MakeSession<CTextCompareSession>(dir / "x.txt", dir / "y.txt");
    plainText->rules = 0;
    plainText->lineFilter.clear();
    sessions.push_back(std::move(plainText));

    auto hex = MakeSession<CHexCompareSession>(dir / "a.bin", dir / "b.bin");
    hex->objects[0].flags = OBJ_READ_ONLY;
    sessions.push_back(std::move(hex));
    return sessions;
}

TEST(ComparisonFileIO, EveryKindOfSessionSurvivesAFile)
{
    CTempDir dir;
    SessionList sessions = EveryKind(dir);
    SessionList loaded = SaveAndLoad(dir, sessions);
    ASSERT_EQ(loaded.size(), sessions.size());
    // SCOPED_TRACE puts the session index into any failure message.
    for (size_t i = 0; i < sessions.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(loaded[i]->type, sessions[i]->type);
        // Compare leaves out the last compare time, so that time is checked on its own below.
        EXPECT_EQ(loaded[i]->Compare(*sessions[i]), 0);
        EXPECT_EQ(loaded[i]->objects[1].path, sessions[i]->objects[1].path);
        EXPECT_EQ(loaded[i]->lastCompareTime, sessions[i]->lastCompareTime);
    }
    std::string text = CTempDir::ReadFile(dir / "sessions.cmp");
    EXPECT_EQ(text.find("Filter=\"\""), std::string::npos) << "no empty line filter is written";
}

TEST(ComparisonFileIO, WritesTheDocumentExactly)
{
    CTempDir dir;
    SessionList sessions;
    auto folder = MakeSession<CFolderCompareSession>("/l", "/r");
    folder->methods = FCM_TIME | FCM_SIZE;
    // Reset fixes the filter state written below, including the folder Include of "*", which
    // nothing else in this test sets.
    folder->filters.Reset();
    folder->filters.files.name.include = "*.cpp;*.h";
    folder->filters.files.size.smallest = 10;
    folder->lastCompareTime = 1234;
    sessions.push_back(std::move(folder));
    // An ampersand in a path and an empty right path, both of which must be written as shown
    // below.
    auto text = MakeSession<CTextCompareSession>("/a & b", "");
    text->rules = TCR_IGNORE_EOLS;
    text->lineFilter = "x<y";
    sessions.push_back(std::move(text));
    sessions.push_back(MakeSession<CHexCompareSession>("/h1", "/h2"));
    ASSERT_EQ(CComparisonFileIO::Save(dir / "golden.cmp", Pointers(sessions), -1), 0);

    // The expected text fixes the declaration, tab indentation, attribute order and escaping. &
    // becomes &amp; and < becomes &lt;, FCM_TIME | FCM_SIZE is written as 48 and TCR_IGNORE_EOLS
    // as 131072. A hex session carries nothing beyond type, time and objects.
    const char* expected = R"(<?xml version="1.0" encoding="UTF-8"?>
<Sessions Version="2.0.0">
	<Session Type="FolderCompare" LastCompareTime="1234" Methods="48" Options="0">
		<Objects>
			<Object Path="/l" Flags="0" />
			<Object Path="/r" Flags="0" />
		</Objects>
		<Filters>
			<FileFilters>
				<Name Include="*.cpp;*.h" Exclude="" MatchCase="0" />
				<Time From="0" To="0" />
				<Size Min="10" Max="0" />
				<Type Exclude="0" />
				<Attribute Exclude="0" />
			</FileFilters>
			<FolderFilters>
				<Name Include="*" Exclude="" MatchCase="0" />
				<Attribute Exclude="0" />
			</FolderFilters>
		</Filters>
	</Session>
	<Session Type="TextCompare" LastCompareTime="0" Rules="131072" Filter="x&lt;y">
		<Objects>
			<Object Path="/a &amp; b" Flags="0" />
			<Object Path="" Flags="0" />
		</Objects>
	</Session>
	<Session Type="HexCompare" LastCompareTime="0">
		<Objects>
			<Object Path="/h1" Flags="0" />
			<Object Path="/h2" Flags="0" />
		</Objects>
	</Session>
</Sessions>
)";
    // The whole file is compared byte for byte, so any change of whitespace or order fails.
    EXPECT_EQ(CTempDir::ReadFile(dir / "golden.cmp"), expected);
}

TEST(ComparisonFileIO, SavesAtMostTheMaximumAndSkipsNullEntries)
{
    CTempDir dir;
    SessionList sessions;
    // Each left path carries its index, so the order after loading can be checked.
    for (int i = 0; i < 150; ++i)
        sessions.push_back(MakeSession<CHexCompareSession>("/l" + std::to_string(i), "/r"));
    SessionList loaded = SaveAndLoad(dir, sessions, 100);
    ASSERT_EQ(loaded.size(), 100u);
    // With a maximum of 100, the first hundred sessions are kept in their order, /l0 through /l99.
    EXPECT_EQ(loaded.front()->objects[0].path, "/l0");
    EXPECT_EQ(loaded.back()->objects[0].path, "/l99");
    // -1 means no limit, and 0 writes no session at all.
    EXPECT_EQ(SaveAndLoad(dir, sessions, -1).size(), 150u);
    EXPECT_EQ(SaveAndLoad(dir, sessions, 0).size(), 0u);

    // Null entries are skipped rather than refused, so only the one real session is read back.
    std::vector<const CCompareSession*> withNulls = {nullptr, sessions[0].get(), nullptr};
    ASSERT_EQ(CComparisonFileIO::Save(dir / "nulls.cmp", withNulls, -1), 0);
    SessionList fromNulls;
    ASSERT_EQ(CComparisonFileIO::Load(dir / "nulls.cmp", fromNulls), 0);
    EXPECT_EQ(fromNulls.size(), 1u);
}

// A hand-made file is read as far as it makes sense: whatever it leaves out is off or empty.
TEST(ComparisonFileIO, ReadsHandMadeFilesTolerantly)
{
    using Check = std::function<void(const SessionList&)>;
    // dynamic_cast yields null if the session at that index has another type. at() throws if the
    // row produced fewer sessions.
    auto folderAt = [](const SessionList& list, size_t i) {
        return dynamic_cast<const CFolderCompareSession*>(list.at(i).get());
    };
    auto textAt = [](const SessionList& list, size_t i) {
        return dynamic_cast<const CTextCompareSession*>(list.at(i).get());
    };
    // Each row gives the Session elements placed inside the root and a check of what is read back.
    const struct {
        const char* label;
        std::string sessions;
        Check check;
    } rows[] = {
        {"unknown and missing types are skipped",
         R"(<Session Type="HexCompare"/><Session Type="ProjectCompare"/><Session/>
            <Session Type="hexcompare"/><Session Type="TextCompare"/>)",
         [](const SessionList& list) {
             // Unknown types, a missing Type and a type in the wrong case are all dropped without
             // failing the load.
             ASSERT_EQ(list.size(), 2u);
             EXPECT_EQ(list[0]->type, ST_HEX_COMPARE);
             EXPECT_EQ(list[1]->type, ST_TEXT_COMPARE);
         }},
        {"no objects: two empty paths, no time",
         R"(<Session Type="HexCompare" LastCompareTime="-5"/>)",
         [](const SessionList& list) {
             EXPECT_EQ(list.at(0)->objects[0].path, "");
             EXPECT_EQ(list.at(0)->objects[1].path, "");
             // A negative time is read as 0.
             EXPECT_EQ(list.at(0)->lastCompareTime, 0);
         }},
        {"three objects: the first two; an empty path stays empty",
         R"(<Session Type="HexCompare" LastCompareTime="0"><Objects><Object Path="" Flags="1"/>
            <Other Path="/no"/><Object Path="/b"/><Object Path="/c"/></Objects></Session>)",
         [](const SessionList& list) {
             EXPECT_EQ(list.at(0)->objects[0].path, "");
             EXPECT_EQ(list.at(0)->objects[0].flags, 1u);
             // Only Object elements count, and only the first two: Other is passed over, /b
             // becomes the right side and /c is ignored.
             EXPECT_EQ(list.at(0)->objects[1].path, "/b");
         }},
        {"one object: the right side empty",
         R"(<Session Type="HexCompare"><Objects><Object Path="/a"/></Objects></Session>)",
         [](const SessionList& list) {
             EXPECT_EQ(list.at(0)->objects[0].path, "/a");
             EXPECT_EQ(list.at(0)->objects[1].path, "");
         }},
        {"missing words are 0, not the user's defaults; filters reset",
         R"(<Session Type="FolderCompare"/><Session Type="TextCompare"/>)",
         [&](const SessionList& list) {
             // Missing attributes give 0 or empty even where new sessions start with other values.
             // Missing filters equal a default CComboFilters.
             EXPECT_EQ(folderAt(list, 0)->methods, 0u);
             EXPECT_EQ(folderAt(list, 0)->filters.Compare(CComboFilters()), 0);
             EXPECT_EQ(textAt(list, 1)->rules, 0u);
             EXPECT_EQ(textAt(list, 1)->lineFilter, "");
         }},
        {"numbers out of range or not numbers",
         R"(<Session Type="FolderCompare" Methods="99999999999" Options="-3"
              LastCompareTime="x"><Objects><Object Path="/a" Flags="abc"/></Objects>
            </Session>)",
         [&](const SessionList& list) {
             // A value too large for 32 bits is clamped to the largest one. A negative value gives
             // 0, and text that is not a number gives 0.
             EXPECT_EQ(folderAt(list, 0)->methods, 0xFFFFFFFFu);
             EXPECT_EQ(folderAt(list, 0)->options, 0u);
             EXPECT_EQ(list[0]->lastCompareTime, 0);
             EXPECT_EQ(list[0]->objects[0].flags, 0u);
         }},
        {"partial filters",
         R"(<Session Type="FolderCompare"><Filters><FileFilters><Name Include="*.txt"/>
            <Time From="-1" To="100"/><Size Min="0" Max="7"/><Attribute Exclude="4"/>
            </FileFilters><FolderFilters><Name Exclude="tmp"/></FolderFilters></Filters>
            </Session>)",
         [&](const SessionList& list) {
             // Elements left out keep their reset value, such as no file Exclude and no type
             // filter.
             const CComboFilters& filters = folderAt(list, 0)->filters;
             EXPECT_EQ(filters.files.name.include, "*.txt");
             EXPECT_EQ(filters.files.name.exclude, "");
             EXPECT_EQ(filters.files.time.earliest, -1) << "a second before 1970";
             EXPECT_EQ(filters.files.time.latest, 100);
             EXPECT_EQ(filters.files.size.largest, 7u);
             EXPECT_EQ(filters.files.attributes.excludedAttributes, 4u);
             EXPECT_EQ(filters.files.types.excludedTypes, 0u);
             EXPECT_EQ(filters.folders.name.include, "") << "a present Name replaces both";
             EXPECT_EQ(filters.folders.name.exclude, "tmp");
         }},
        {"no sessions at all", "", [](const SessionList& list) { EXPECT_TRUE(list.empty()); }},
    };
    CTempDir dir;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // Each row overwrites the same file with a declaration and a version 2.0.0 root around its
        // sessions.
        std::string path = dir.WriteFile("hand.cmp", "<?xml version=\"1.0\"?>\n<Sessions "
                                                     "Version=\"2.0.0\">" +
                                                         row.sessions + "</Sessions>");
        SessionList list;
        ASSERT_EQ(CComparisonFileIO::Load(path, list), 0);
        row.check(list);
    }
}

TEST(ComparisonFileIO, RefusesFilesOfAnotherKindAndChangesNothing)
{
    CTempDir dir;
    // A folder with the comparison extension, for the row that cannot be read as a file.
    std::filesystem::create_directory(dir / "folder.cmp");
    const struct {
        const char* label;
        const char* content; // null: use the path as it is
        const char* path;
        const char* message;
    } rows[] = {
        {"missing file", nullptr, "missing.cmp", "Cannot read the file"},
        {"a folder", nullptr, "folder.cmp", "Cannot read the file"},
        {"empty file", "", "bad.cmp", "is not XML"},
        {"not XML", "Sessions, Version 2.0.0\n", "bad.cmp", "is not XML"},
        {"binary", "\x89PNG\r\n\x1a\n\x00\x01", "bad.cmp", "is not XML"},
        {"truncated", "<Sessions Version=\"2.0.0\"><Session Type=\"HexCo", "bad.cmp", "is not XML"},
        {"another root", "<UserData Version=\"2.0.0\"/>", "bad.cmp", "has no \"Sessions\" element"},
        {"a newer version", "<Sessions Version=\"2.0.1\"><Session Type=\"HexCompare\"/></Sessions>",
         "bad.cmp", "version \"2.0.1\""},
        {"a shorter version", "<Sessions Version=\"2.0\"/>", "bad.cmp", "version \"2.0\""},
        {"no version", "<Sessions><Session Type=\"HexCompare\"/></Sessions>", "bad.cmp",
         "names no version"},
        // The path would end at the character 0 and name another file.
        {"a path holding character 0",
         "<Sessions Version=\"2.0.0\"><Session Type=\"HexCompare\"><Objects>"
         "<Object Path=\"/tmp/a&#0;/b\"/></Objects></Session></Sessions>",
         "bad.cmp", "holds the character 0 (\"&#0;\")"},
        {"character 0 in hex", "<Sessions Version=\"2.0.0\" X=\"&#x000;\"/>", "bad.cmp",
         "holds the character 0 (\"&#x000;\")"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        std::string path = dir / row.path;
        // Rows with no content write nothing, leaving either a missing path or the folder.
        if (row.content)
            dir.WriteFile(row.path, row.content);
        SessionList list;
        // The list starts with one session and must still hold just that one, so a refused Load
        // neither clears nor appends.
        list.push_back(std::make_unique<CHexCompareSession>());
        std::string error;
        EXPECT_EQ(CComparisonFileIO::Load(path, list, &error), -1);
        EXPECT_EQ(list.size(), 1u);
        // Besides its reason, every message names the file's path.
        EXPECT_NE(error.find(row.message), std::string::npos) << error;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

// A valid comparison file of `size` bytes: one hex session and blanks.
std::string ComparisonFileOfSize(size_t size)
{
    const std::string head = "<Sessions Version=\"2.0.0\"><Session Type=\"HexCompare\"/>";
    const std::string tail = "</Sessions>";
    // Blanks fill the space between head and tail. size must be at least the two lengths together,
    // since the subtraction is unsigned.
    return head + std::string(size - head.size() - tail.size(), ' ') + tail;
}

// The parsed form of a file takes many times its size, so a file past what any real one
// reaches is refused before it is read; the fullest history still loads.
TEST(ComparisonFileIO, RefusesAFileLargerThanAnyRealOneBeforeReadingIt)
{
    CTempDir dir;
    SessionList history;
    // Each path is 4095 characters: a slash and 4094 letters.
    const std::string longPath = "/" + std::string(4094, 'p');
    // A thousand long folder sessions with full filters stand for the largest history the program
    // writes.
    for (int i = 0; i < 1000; ++i) {
        auto folder = MakeSession<CFolderCompareSession>(longPath, longPath);
        folder->filters.files.name = {"*.cpp;*.h;*.hpp;*.c", "moc_*;*.o;*.obj", 1};
        folder->filters.folders.name = {"*", ".git;build*;node_modules", 0};
        history.push_back(std::move(folder));
    }
    ASSERT_EQ(CComparisonFileIO::Save(dir / "full.cmp", Pointers(history), -1), 0);
    // The saved file must stay under two thirds of MAX_FILE_SIZE, leaving the limit well above any
    // real file.
    EXPECT_LT(std::filesystem::file_size(dir / "full.cmp"),
              uint64_t(CComparisonFileIO::MAX_FILE_SIZE) / 3 * 2)
        << "the limit leaves room above the fullest real file";
    SessionList loaded;
    // The full history loads back completely.
    ASSERT_EQ(CComparisonFileIO::Load(dir / "full.cmp", loaded), 0);
    EXPECT_EQ(loaded.size(), 1000u);

    // One byte past the limit is refused before reading. The message gives the exact size and the
    // list stays empty.
    const size_t tooLarge = size_t(CComparisonFileIO::MAX_FILE_SIZE) + 1;
    const std::string path = dir.WriteFile("large.cmp", ComparisonFileOfSize(tooLarge));
    SessionList none;
    std::string error;
    EXPECT_EQ(CComparisonFileIO::Load(path, none, &error), -1);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(error, "The file \"" + path + "\" is too large for a comparison file: it holds " +
                         std::to_string(tooLarge) +
                         " bytes, and no comparison file is larger than 16 MB.");

    const std::string limit =
        dir.WriteFile("limit.cmp", ComparisonFileOfSize(size_t(CComparisonFileIO::MAX_FILE_SIZE)));
    // A file of exactly MAX_FILE_SIZE bytes still loads, so the limit itself is allowed.
    EXPECT_EQ(CComparisonFileIO::Load(limit, none), 0);
    EXPECT_EQ(none.size(), 1u);
}

// Days before 1970 are times below 0; they once read back as no bound at all.
TEST(ComparisonFileIO, TimeBoundsBefore1970KeepTheirMeaning)
{
    CTempDir dir;
    SessionList sessions;
    auto folder = MakeSession<CFolderCompareSession>(dir / "l", dir / "r");
    // Both bounds are below 0, the latest being one second before the epoch.
    folder->filters.files.time = {-283996800, -1};
    sessions.push_back(std::move(folder));
    SessionList loaded = SaveAndLoad(dir, sessions);
    ASSERT_EQ(loaded.size(), 1u);
    auto* read = dynamic_cast<CFolderCompareSession*>(loaded[0].get());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->filters.files.time.earliest, -283996800);
    EXPECT_EQ(read->filters.files.time.latest, -1);
}

TEST(ComparisonFileIO, AFailedSaveSaysWhyAndKeepsTheOldFile)
{
    CTempDir dir;
    // An empty regular file stands where a folder would be needed, so no path under it can be
    // written.
    dir.WriteFile("blocker", "");
    SessionList sessions = EveryKind(dir);
    std::string error;
    EXPECT_EQ(CComparisonFileIO::Save(dir / "blocker/x.cmp", Pointers(sessions), -1, &error), -1);
    // The message names the path that could not be written.
    EXPECT_NE(error.find("Cannot write the file \"" + dir / "blocker/x.cmp"), std::string::npos)
        << error;

    std::filesystem::create_directory(dir / "target.cmp"); // a folder in the file's place
    EXPECT_EQ(CComparisonFileIO::Save(dir / "target.cmp", Pointers(sessions), -1), -1);
    // The failed save leaves the folder in place.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "target.cmp"));
    // Only blocker and target.cmp remain, so a count of 2 shows that no temporary file was left
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2)
        << "no temporary file is left";
}

TEST(ComparisonFileIO, KnowsComparisonFilesByExtension)
{
    const struct {
        const char* path;
        bool is;
    } rows[] = {{"/x/a.cmp", true},      {"/x/A.CMP", true},  {"a.b.Cmp", true},
                {"/x/a.cmp.bak", false}, {"/x.cmp/a", false}, {"/x/cmp", false},
                {"/x/a.cmpx", false},    {"", false}};
    // Only a final .cmp extension counts, in any letter case. A folder named .cmp earlier in the
    // path, a bare cmp, a longer extension and an empty path all give false.
    for (const auto& row : rows)
        EXPECT_EQ(CComparisonFileIO::IsComparisonFile(row.path), row.is) << row.path;
}

} // namespace
