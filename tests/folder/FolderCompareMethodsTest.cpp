// Each comparison method as a table of file pairs, the text method through a fake comparer,
// and files that cannot be read.
#include "folder/FolderCompareMethods.h"
#include "FolderFixture.h"
#include "TestNames.h"
#include "folder/FolderCompareDoc.h"
#include "folder/FolderItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace {

// One row of the method table. `tolerance` goes to `smallTimeToIgnore`, and only the left file
// gets a sub-second part. The three expected values are the overall result and the time and size
// relations. A relation for a method the row does not select is expected to stay `RESULT_UNKNOWN`.
struct METHOD_ROW {
    const char* name;
    uint32_t methods;
    int tolerance;
    std::string leftBytes;
    long leftNanoseconds; // added to BASE_TIME
    int64_t leftSeconds;
    std::string rightBytes;
    int64_t rightSeconds;
    int expectedResult;
    int expectedTime;
    int expectedSize;
};

// Google Test prints a parameter through `PrintTo` found by argument lookup. Printing only the
// name keeps raw bytes, such as the NUL in the type row, out of failure messages.
void PrintTo(const METHOD_ROW& row, std::ostream* out)
{
    *out << row.name;
}

// The first two rows trace the tolerance. With a left time of `BASE_TIME+2` against `BASE_TIME`
// and a tolerance of 2, time is similar and the result identical. At +3 the left is greater and
// the result differs. With tolerance 0, a half second (500000000 ns) alone makes the left greater.
// Size and time never read the bytes, so "abc" against "xyz" stays identical under them, while
// binary and CRC find the difference. The NUL byte makes the right file binary for the type
// method.
const METHOD_ROW METHOD_ROWS[] = {
    {"two_seconds_within_tolerance", FCM_TIME | FCM_SIZE, 2, "abc", 0, 2, "abc", 0,
     RESULT_IDENTICAL, RESULT_SIMILAR, RESULT_IDENTICAL},
    {"three_seconds_beyond_tolerance", FCM_TIME | FCM_SIZE, 2, "abc", 0, 3, "abc", 0,
     RESULT_DIFFERENT, RESULT_LEFT_GREATER, RESULT_IDENTICAL},
    {"right_newer", FCM_TIME, 2, "abc", 0, 0, "abc", 10, RESULT_DIFFERENT, RESULT_RIGHT_GREATER,
     RESULT_UNKNOWN},
    {"tolerance_zero_counts_a_fraction", FCM_TIME, 0, "abc", 500000000, 0, "abc", 0,
     RESULT_DIFFERENT, RESULT_LEFT_GREATER, RESULT_UNKNOWN},
    {"equal_times", FCM_TIME, 0, "abc", 0, 0, "abc", 0, RESULT_IDENTICAL, RESULT_IDENTICAL,
     RESULT_UNKNOWN},
    {"left_larger", FCM_SIZE, 2, "abcd", 0, 0, "abc", 0, RESULT_DIFFERENT, RESULT_UNKNOWN,
     RESULT_LEFT_GREATER},
    {"equal_size_other_bytes_by_size", FCM_SIZE | FCM_TIME, 2, "abc", 0, 0, "xyz", 0,
     RESULT_IDENTICAL, RESULT_IDENTICAL, RESULT_IDENTICAL},
    {"equal_size_other_bytes_by_binary", FCM_BINARY, 2, "abc", 0, 0, "xyz", 0, RESULT_DIFFERENT,
     RESULT_UNKNOWN, RESULT_UNKNOWN},
    {"equal_size_other_bytes_by_crc", FCM_CRC32, 2, "abc", 0, 0, "xyz", 0, RESULT_DIFFERENT,
     RESULT_UNKNOWN, RESULT_UNKNOWN},
    {"same_bytes_other_times_by_binary", FCM_BINARY | FCM_CRC32, 2, "abc", 0, 0, "abc", 100,
     RESULT_IDENTICAL, RESULT_UNKNOWN, RESULT_UNKNOWN},
    {"text_against_binary_by_type", FCM_TYPE, 2, "abc", 0, 0, std::string("a\0c", 3), 0,
     RESULT_DIFFERENT, RESULT_UNKNOWN, RESULT_UNKNOWN},
    {"two_texts_by_type", FCM_TYPE, 2, "abc", 0, 0, "xyz", 0, RESULT_IDENTICAL, RESULT_UNKNOWN,
     RESULT_UNKNOWN},
};

// Holds no state of its own; each instance gets one table row through `GetParam`.
class MethodTableTest : public testing::TestWithParam<METHOD_ROW> {};

TEST_P(MethodTableTest, ResultAndRelations)
{
    const METHOD_ROW& row = GetParam();
    CFolderFixture tree;
    // The left file gets seconds plus nanoseconds. The right file keeps the fixture's default of 0
    // ns, so only the left side can carry a fraction.
    tree.File("left/f", row.leftBytes, BASE_TIME + row.leftSeconds, row.leftNanoseconds);
    tree.File("right/f", row.rightBytes, BASE_TIME + row.rightSeconds);
    CFolderCompareDoc doc;
    FOLDER_METHOD_SETTINGS settings;
    settings.smallTimeToIgnore = row.tolerance;
    doc.SetMethodSettings(settings);
    // Both calls return 0 on success; ASSERT stops the test there, since later checks would read
    // an empty tree.
    ASSERT_EQ(doc.OpenComparison(tree.Session(row.methods)), 0);
    ASSERT_EQ(doc.Compare(ListingMode::Rescan), 0);
    // `FindChild` returns null when no child has the name, which the next assertion catches before
    // any member is read.
    const CFolderCompareItem* item = FindChild(*doc.GetRoot(), "f");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->result, row.expectedResult);
    EXPECT_EQ(item->timeRelation, row.expectedTime);
    EXPECT_EQ(item->sizeRelation, row.expectedSize);
    // Every row uses two readable regular files, so no method may leave an unreadable mark.
    EXPECT_FALSE(item->IsUnreadable());
}

INSTANTIATE_TEST_SUITE_P(Methods, MethodTableTest, testing::ValuesIn(METHOD_ROWS), RowName());

// Compares lines, ignoring letter case when the rules say so; -1 for a file it cannot read.
class CFakeTextComparer : public ITextContentComparer {
public:
    // Reads both files whole in binary mode and lowercases each byte when `TCR_IGNORE_CASE` is
    // set. Returns 0 for equal texts and 1 otherwise. Returns -1 as soon as either file fails to
    // open, before the right side is tried if the left one fails.
    int CompareFiles(const std::string& left, const std::string& right,
                     const TEXT_CONTENT_OPTIONS& options) override
    {
        // Counted before any file is opened, so a failed read still counts as a call.
        ++calls;
        std::string texts[2];
        const std::string paths[2] = {left, right};
        for (int side = 0; side < 2; ++side) {
            std::ifstream in(paths[side], std::ios::binary);
            if (!in)
                return -1;
            std::ostringstream bytes;
            bytes << in.rdbuf();
            texts[side] = bytes.str();
            // The lambda takes `unsigned char` because passing a negative `char` to `std::tolower`
            // is undefined.
            if (options.rules & TCR_IGNORE_CASE)
                std::transform(texts[side].begin(), texts[side].end(), texts[side].begin(),
                               [](unsigned char c) { return std::tolower(c); });
        }
        return texts[0] == texts[1] ? 0 : 1;
    }
    // Tests read this to tell whether the document handed the pair to the comparer or settled it
    // by itself.
    int calls = 0;
};

class TextMethodTest : public testing::Test {
protected:
    // Each call applies the rules, installs the fake comparer and reopens a text-only comparison
    // over the same tree. A test can therefore change files between calls and compare again. It
    // uses EXPECT rather than ASSERT because ASSERT cannot be used in a function that returns a
    // value.
    const CFolderCompareItem* Compare(uint32_t rules)
    {
        FOLDER_METHOD_SETTINGS settings;
        settings.textOptions.rules = static_cast<int>(rules);
        m_doc.SetMethodSettings(settings);
        m_doc.SetTextComparer(&m_comparer);
        EXPECT_EQ(m_doc.OpenComparison(m_tree.Session(FCM_TEXT)), 0);
        EXPECT_EQ(m_doc.Compare(ListingMode::Rescan), 0);
        return FindChild(*m_doc.GetRoot(), "f");
    }

    // Members are destroyed in reverse order, so `m_doc` goes before the comparer it was given and
    // before the tree.
    CFolderFixture m_tree;
    CFakeTextComparer m_comparer;
    CFolderCompareDoc m_doc;
};

TEST_F(TextMethodTest, IgnoreCaseOfTheDefaultRulesMakesCaseOnlyChangesIdentical)
{
    m_tree.File("left/f", "Hello World\n");
    m_tree.File("right/f", "hello world\n");
    // Both calls reach the comparer because the bytes differ by case. Lowercasing makes them equal
    // only in the first call.
    EXPECT_EQ(Compare(TCR_IGNORE_CASE)->result, RESULT_IDENTICAL);
    EXPECT_EQ(Compare(0)->result, RESULT_DIFFERENT);
    EXPECT_EQ(m_comparer.calls, 2);
}

TEST_F(TextMethodTest, EqualBytesAreIdenticalWithoutTheLineEngine)
{
    m_tree.File("left/f", "Hello World\n");
    m_tree.File("right/f", "Hello World\n");
    const CFolderCompareItem* item = Compare(TCR_IGNORE_CASE);
    EXPECT_EQ(item->result, RESULT_IDENTICAL);
    // Equal bytes are settled before the comparer is asked. The text bit is recorded as evaluated,
    // and the binary bit is not.
    EXPECT_EQ(m_comparer.calls, 0);
    EXPECT_EQ(item->evaluatedMethods & (FCM_TEXT | FCM_BINARY), FCM_TEXT);
    // Lengths that differ still go to the line engine, which may find the lines equal.
    m_tree.File("right/f", "hello world\n\n");
    // The fake does not drop blank lines, so "hello world\n\n" still differs from "hello world\n"
    // after lowercasing.
    EXPECT_EQ(Compare(TCR_IGNORE_CASE)->result, RESULT_DIFFERENT);
    // The same comparer serves both compares of this test, and the first one made no call, so this
    // count is the second compare's only call.
    EXPECT_EQ(m_comparer.calls, 1);
}

TEST_F(TextMethodTest, BinaryFileFallsBackToTheBytes)
{
    // The trailing NUL marks both files as binary, as in the type row of the table. Case is then
    // compared byte for byte, and ignore-case has no effect.
    m_tree.File("left/f", std::string("AB\0", 3));
    m_tree.File("right/f", std::string("ab\0", 3));
    const CFolderCompareItem* item = Compare(TCR_IGNORE_CASE);
    EXPECT_EQ(item->result, RESULT_DIFFERENT);
    EXPECT_EQ(m_comparer.calls, 0);
    EXPECT_EQ(item->differingMethods, FCM_BINARY) << "the fall-back sets only the binary bits";
}

TEST_F(TextMethodTest, WithoutAComparerTheTextMethodComparesBytes)
{
    m_tree.File("left/f", "Same\n");
    m_tree.File("right/f", "same\n");
    // With no comparer installed, the text method compares bytes. "Same\n" against "same\n"
    // therefore differs even though the rules are not set here.
    m_doc.SetTextComparer(nullptr);
    EXPECT_EQ(m_doc.OpenComparison(m_tree.Session(FCM_TEXT)), 0);
    EXPECT_EQ(m_doc.Compare(ListingMode::Rescan), 0);
    EXPECT_EQ(FindChild(*m_doc.GetRoot(), "f")->result, RESULT_DIFFERENT);
}

TEST(BinaryMethod, DifferentSizesAreDifferentWithoutReading)
{
    CFolderFixture tree;
    tree.File("left/f", "abc");
    // At 3 bytes against 4, the sizes alone settle the result.
    tree.File("right/f", "abcd");
    chmod(tree.Path("left/f").c_str(), 0); // unreadable, except for root: not read either way
    CFolderCompareDoc doc;
    ASSERT_EQ(doc.OpenComparison(tree.Session(FCM_BINARY)), 0);
    ASSERT_EQ(doc.Compare(ListingMode::Rescan), 0);
    const CFolderCompareItem* item = FindChild(*doc.GetRoot(), "f");
    EXPECT_EQ(item->result, RESULT_DIFFERENT);
    // No binary bit is recorded as evaluated, and no unreadable mark appears on the left file
    // whose permissions were removed.
    EXPECT_EQ(item->evaluatedMethods & FCM_BINARY, 0u);
    EXPECT_FALSE(item->IsUnreadable());
}

TEST(BinaryMethod, LargeFilesDifferingInTheLastByte)
{
    CFolderFixture tree;
    // 3 * 1024 * 1024 + 17 = 3145745 bytes, so the one changed byte lies 17 bytes past a whole
    // number of mebibytes, at the very end.
    std::string bytes(3 * 1024 * 1024 + 17, 'x');
    tree.File("left/f", bytes);
    bytes.back() = 'y';
    tree.File("right/f", bytes);
    // Both `g` files get the copy that already ends in 'y', so they match and `f` alone differs.
    tree.File("left/g", bytes);
    tree.File("right/g", bytes);
    CFolderCompareDoc doc;
    ASSERT_EQ(doc.OpenComparison(tree.Session(FCM_BINARY)), 0);
    ASSERT_EQ(doc.Compare(ListingMode::Rescan), 0);
    EXPECT_EQ(FindChild(*doc.GetRoot(), "f")->result, RESULT_DIFFERENT);
    EXPECT_EQ(FindChild(*doc.GetRoot(), "g")->result, RESULT_IDENTICAL);
}

// Files rewritten between listing and comparing are read as they are now, up to their new
// length; when the two lengths part, one file changed and neither verdict would be true.
TEST(BinaryMethod, FilesChangedSinceListingAreReadAsTheyAreNow)
{
    // One file pair: its contents after the listing and the expected result. `named` is null when
    // no side should be marked unreadable.
    struct CHANGE {
        const char* name;
        const char* left;
        const char* right;
        int result;
        const char* named; // the side the unreadable mark names
    };
    // Every pair is listed as 3 bytes on both sides. "grown" keeps the left at 3 bytes and gives
    // the right 4, so the right changed. "shrunk" leaves the left at 2 of its listed 3 bytes. The
    // last two rows change both sides to 4 bytes, equal or not, and get an ordinary verdict.
    const CHANGE changes[] = {
        {"grown", "abc", "abcd", RESULT_ERROR, "right/grown"},
        {"shrunk", "ab", "abc", RESULT_ERROR, "left/shrunk"},
        {"both-alike", "wxyz", "wxyz", RESULT_IDENTICAL, nullptr},
        {"both-otherwise", "wxyz", "wxyZ", RESULT_DIFFERENT, nullptr},
    };
    CFolderFixture tree;
    // Both sides start with the same bytes and the fixture's default time, so the listing sees
    // equal 3-byte files everywhere.
    for (const CHANGE& change : changes) {
        tree.File(std::string("left/") + change.name, "abc");
        tree.File(std::string("right/") + change.name, "abc");
    }
    CFolderCompareDoc doc;
    ASSERT_EQ(doc.OpenComparison(tree.Session(FCM_BINARY)), 0);
    ASSERT_EQ(doc.GetRoot()->CompareRecursive({}, CompareDepth::OneLevel, ListingMode::Rescan,
                                              ResetMode::Reset),
              0); // lists the folders; no session: no method ran yet
    for (const CHANGE& change : changes) {
        // `File` also resets the modification time to `BASE_TIME`, so only the length and the
        // bytes differ from the listing.
        tree.File(std::string("left/") + change.name, change.left);
        tree.File(std::string("right/") + change.name, change.right);
    }
    // Reuse keeps the listing taken before the rewrite, with its stale 3-byte sizes.
    ASSERT_EQ(doc.Compare(ListingMode::Reuse), 0);
    for (const CHANGE& change : changes) {
        const CFolderCompareItem* item = FindChild(*doc.GetRoot(), change.name);
        ASSERT_TRUE(item) << change.name;
        EXPECT_EQ(item->result, change.result) << change.name;
        if (change.named) {
            // The mark must name the full path of the changed side, not just the file name.
            EXPECT_NE(item->unreadableReason.find(tree.Path(change.named)), std::string::npos)
                << item->unreadableReason;
        }
    }
}

// Comparing contents is no use of a file: its access time stays (the tests run as the owner
// or as root, who may keep it).
TEST(BinaryMethod, ReadingLeavesTheAccessTimes)
{
    CFolderFixture tree;
    tree.File("left/f", "abc");
    tree.File("right/f", "abc");
    // The first entry sets the access time to 259200 seconds (three days) before `BASE_TIME`.
    // `UTIME_OMIT` in the second entry leaves the modification time as the fixture wrote it.
    const struct timespec old[2] = {{BASE_TIME - 3 * 86400, 0}, {0, UTIME_OMIT}};
    for (const char* side : {"left/f", "right/f"})
        ASSERT_EQ(utimensat(AT_FDCWD, tree.Path(side).c_str(), old, 0), 0);
    CFolderCompareDoc doc;
    ASSERT_EQ(doc.OpenComparison(tree.Session(FCM_BINARY)), 0);
    ASSERT_EQ(doc.Compare(ListingMode::Rescan), 0);
    ASSERT_EQ(FindChild(*doc.GetRoot(), "f")->result, RESULT_IDENTICAL);
    for (const char* side : {"left/f", "right/f"}) {
        struct stat st {};
        ASSERT_EQ(stat(tree.Path(side).c_str(), &st), 0);
        // Only the seconds are checked against the value set above.
        EXPECT_EQ(st.st_atim.tv_sec, BASE_TIME - 3 * 86400) << side;
    }
}

// A file that vanishes or turns into a folder between listing and comparing cannot be read:
// it must carry the reason and never pass as identical, for every content method.
// Files of /proc say they hold 0 bytes; the binary method reads them to their end all the
// same, against files of the same kind and against ordinary copies of any stated length.
TEST(BinaryMethod, FilesThatReportNoLengthAreReadToTheirEnd)
{
    // Read through the stream to its end, since the size the file system reports for this file is
    // 0.
    std::ifstream stream("/proc/version", std::ios::binary);
    const std::string version((std::istreambuf_iterator<char>(stream)),
                              std::istreambuf_iterator<char>());
    ASSERT_GT(version.size(), 6u);
    CFolderFixture tree;
    std::string changed = version;
    // Flips the low bit of the middle byte, giving a copy of the same length that differs in one
    // place.
    changed[changed.size() / 2] ^= 1;
    // `File` returns the full path it wrote, so fixture copies can stand beside the /proc paths in
    // one table.
    struct ZERO_SIZE_ROW {
        std::string left;
        std::string right;
        int expected;
    } rows[] = {
        {"/proc/version", "/proc/version", RESULT_IDENTICAL},
        {"/proc/version", tree.File("copy", version), RESULT_IDENTICAL},
        {tree.Path("copy"), "/proc/version", RESULT_IDENTICAL},
        {"/proc/version", tree.File("changed", changed), RESULT_DIFFERENT},
        {"/proc/version", tree.File("shorter", version.substr(0, version.size() - 1)),
         RESULT_DIFFERENT},
        {"/proc/version", tree.File("longer", version + "x"), RESULT_DIFFERENT},
        {"/proc/version", tree.File("empty", ""), RESULT_DIFFERENT},
        // "Linux\n" against "Linux version ...": the shorter one ends inside the other.
        {"/proc/sys/kernel/ostype", "/proc/version", RESULT_DIFFERENT},
    };
    // Calls `CompareBinary` directly on two items read from the paths, with a fresh state and
    // context per row and no document.
    for (const ZERO_SIZE_ROW& row : rows) {
        SCOPED_TRACE(row.left + " : " + row.right);
        CFolderItem left, right;
        ASSERT_TRUE(left.ReadFromPath(row.left));
        ASSERT_TRUE(right.ReadFromPath(row.right));
        CFolderCompareItemState state;
        FOLDER_COMPARE_CONTEXT context;
        ASSERT_EQ(CFolderCompareMethods::CompareBinary(state, left, right, context), 0);
        EXPECT_EQ(state.unreadableReason, "");
        EXPECT_EQ((state.differingMethods & FCM_BINARY) != 0, row.expected == RESULT_DIFFERENT);
        // The binary bit is evaluated on every row, including the pair of /proc files that both
        // state 0 bytes.
        EXPECT_EQ(state.evaluatedMethods & FCM_BINARY, FCM_BINARY);
    }
}

TEST(UnreadableFile, ContentMethodsMarkItInsteadOfPassingIt)
{
    // Each pass builds its own tree and document, so files removed in one method's pass cannot
    // affect the next.
    for (uint32_t method : {FCM_BINARY, FCM_CRC32, FCM_TEXT}) {
        CFolderFixture tree;
        tree.File("left/gone", "abc");
        tree.File("right/gone", "abc");
        tree.File("left/folder-now", "abc");
        tree.File("right/folder-now", "abc");
        tree.File("left/fine", "abc");
        tree.File("right/fine", "abc");
        CFolderCompareDoc doc;
        CFakeTextComparer comparer;
        // Installed in every pass, so that the text pass reads through the fake comparer.
        doc.SetTextComparer(&comparer);
        ASSERT_EQ(doc.OpenComparison(tree.Session(method)), 0);
        ASSERT_EQ(doc.GetRoot()->CompareRecursive({}, CompareDepth::OneLevel, ListingMode::Rescan,
                                                  ResetMode::Reset),
                  0); // lists the folders; no session: no method ran yet
        // The right file goes away after the listing, while the stale listing still holds it as a
        // file.
        ASSERT_EQ(unlink(tree.Path("right/gone").c_str()), 0);
        // The left file is replaced by a folder of the same name.
        ASSERT_EQ(unlink(tree.Path("left/folder-now").c_str()), 0);
        tree.Folder("left/folder-now");
        // Reuse makes the methods work from the stale listing, so they meet the missing file and
        // the folder.
        ASSERT_EQ(doc.Compare(ListingMode::Reuse), 0);
        for (const char* name : {"gone", "folder-now"}) {
            const CFolderCompareItem* item = FindChild(*doc.GetRoot(), name);
            ASSERT_TRUE(item) << name;
            EXPECT_TRUE(item->IsUnreadable()) << name << " method " << method;
            EXPECT_NE(item->unreadableReason.find(name), std::string::npos)
                << item->unreadableReason;
            EXPECT_EQ(item->result, RESULT_ERROR) << name << " method " << method;
        }
        // The untouched pair still compares normally beside the two unreadable ones.
        EXPECT_EQ(FindChild(*doc.GetRoot(), "fine")->result, RESULT_IDENTICAL);
        EXPECT_EQ(doc.GetRoot()->result, RESULT_DIFFERENT) << "an unreadable file is not identical";
        ALL_COUNTS counts;
        doc.GetRoot()->CountAll(counts, true);
        // Two unreadable items: "gone" and "folder-now". "fine" is not counted.
        EXPECT_EQ(counts.unreadable, 2);
    }
}

TEST(VersionMethod, FilesWithoutVersionResourceAreEqual)
{
    CFolderFixture tree;
    tree.File("left/f", "abc");
    // Neither plain text file has a version resource, so the version relation is identical even
    // though the bytes differ.
    tree.File("right/f", "xyz");
    CFolderCompareDoc doc;
    ASSERT_EQ(doc.OpenComparison(tree.Session(FCM_VERSION)), 0);
    ASSERT_EQ(doc.Compare(ListingMode::Rescan), 0);
    EXPECT_EQ(FindChild(*doc.GetRoot(), "f")->versionRelation, RESULT_IDENTICAL);
}

} // namespace

namespace {

// Comparing contents on demand runs the method now, whatever the session's methods found.
TEST(RecompareContents, RunsTheMethodOnFilesAndFolders)
{
    CFolderFixture tree;
    tree.File("left/f", "abc");
    tree.File("right/f", "xyz");
    tree.File("left/sub/g", "abc");
    tree.File("right/sub/g", "xyz");
    CFolderCompareDoc doc;
    // With the size method alone, "abc" and "xyz" look identical. The option also lists "sub", so
    // "sub/g" exists to be recompared.
    ASSERT_EQ(doc.OpenComparison(tree.Session(FCM_SIZE, FCO_AUTO_SCAN_SUBFOLDERS)), 0);
    ASSERT_EQ(doc.Compare(ListingMode::Rescan), 0);
    CFolderCompareItem* f = FindChild(*doc.GetRoot(), "f");
    CFolderCompareItem* sub = FindChild(*doc.GetRoot(), "sub");
    ASSERT_EQ(f->result, RESULT_IDENTICAL);
    // Size is not a content method, so the request is refused with -1.
    EXPECT_EQ(doc.RecompareContents({f}, FCM_SIZE), -1) << "only content methods";
    // No text comparer is installed, so the text method falls back to the bytes. Passing the
    // folder recompares the file below it as well.
    ASSERT_EQ(doc.RecompareContents({f, sub}, FCM_TEXT), 0);
    EXPECT_EQ(f->result, RESULT_DIFFERENT);
    EXPECT_EQ(FindItem(*doc.GetRoot(), "sub/g")->result, RESULT_DIFFERENT);
    EXPECT_EQ(sub->result, RESULT_DIFFERENT) << "the folder above follows";
    EXPECT_EQ(doc.GetRoot()->result, RESULT_DIFFERENT);

    // Rewrites the right file to match the left. Only rereading the bytes can turn `f` back to
    // identical.
    tree.File("right/f", "abc");
    ASSERT_EQ(doc.RecompareContents({f}, FCM_BINARY), 0);
    EXPECT_EQ(f->result, RESULT_IDENTICAL) << "contents are read again";
}

} // namespace
