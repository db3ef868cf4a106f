// The comparison pages' load and write-back rules: what a session's words look like on a page
// and what survives a round trip through it.
#include "app/ComparisonPages.h"
#include "store/session/FolderCompareSession.h"
#include "store/session/SessionFlags.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// One row of the methods table: the methods and options words handed to the page, whether the
// contents box is expected to be checked, which content method it should show, and the two words
// the page should give back when written with no edits.
struct MethodsCase {
    const char* name;
    uint32_t methods;
    uint32_t options;
    bool contents;
    ContentMethod shown;
    uint32_t methodsAfter;
    uint32_t optionsAfter;
};

class MethodsPageTest : public testing::TestWithParam<MethodsCase> {};

// The page is loaded and written straight back without edits, so each row's After words are
// exactly what a round trip keeps.
TEST_P(MethodsPageTest, ShowsTheLastContentMethodTheComparisonRunsAndKeepsOnlyIt)
{
    const MethodsCase& c = GetParam();
    const METHODS_PAGE page = LoadMethodsPage(c.methods, c.options);
    EXPECT_EQ(page.contents, c.contents);
    // The row's shown value is only filled in when contents is true, so the shown method is
    // compared only then.
    if (c.contents) {
        EXPECT_EQ(page.content, c.shown);
    }
    EXPECT_EQ(MethodsWord(page), c.methodsAfter);
    EXPECT_EQ(OptionsWord(page), c.optionsAfter);
}

// Worked rows: binaryOverCrc loads FCM_BINARY|FCM_CRC32, shows Binary and writes back only
// FCM_BINARY, so the losing content bit is gone; typeIsDropped loses FCM_TYPE and turns options 3
// into 2, and otherOptionsCleared turns options 1 into 0, so of the two low option bits only the
// one worth 2 survives. Non-content bits such as FCM_TIME, FCM_SIZE and FCM_VERSION pass through.
// The naming lambda makes each row's name part of the test name, so names must stay unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Words, MethodsPageTest,
    testing::Values(
        MethodsCase{"timeAndSize", FCM_TIME | FCM_SIZE, 0, false, {}, FCM_TIME | FCM_SIZE, 0},
        MethodsCase{"binaryOverCrc", FCM_BINARY | FCM_CRC32, 2, true, ContentMethod::Binary,
                    FCM_BINARY, 2},
        MethodsCase{"textOverBinary", FCM_TIME | FCM_BINARY | FCM_TEXT, 0, true,
                    ContentMethod::Text, FCM_TIME | FCM_TEXT, 0},
        MethodsCase{"crcAlone", FCM_CRC32 | FCM_VERSION, 0, true, ContentMethod::Crc,
                    FCM_CRC32 | FCM_VERSION, 0},
        // A method no box shows, and option bits beyond the scan, do not survive the page.
        MethodsCase{"typeIsDropped",
                    FCM_TYPE | FCM_SIZE | FCM_ATTRIBUTES,
                    3,
                    false,
                    {},
                    FCM_SIZE | FCM_ATTRIBUTES,
                    2},
        MethodsCase{"otherOptionsCleared", FCM_TIME, 1, false, {}, FCM_TIME, 0}),
    [](const testing::TestParamInfo<MethodsCase>& info) { return info.param.name; });

// The page still holds Text as its content choice, yet with the box cleared FCM_TEXT is not
// written and only FCM_SIZE comes back.
TEST(MethodsPageTest, ContentsUncheckedWritesNoContentMethodWhateverTheChoice)
{
    METHODS_PAGE page = LoadMethodsPage(FCM_SIZE | FCM_TEXT, 0);
    page.contents = false;
    EXPECT_EQ(MethodsWord(page), FCM_SIZE);
}

// One row of the rules table: the rules word loaded, the word expected back after an unedited
// round trip, and which of the four finer whitespace boxes should be enabled.
struct RulesCase {
    const char* name;
    uint32_t rules;
    uint32_t rulesAfter;
    RULES_ENABLING enabling;
};

class RulesPageTest : public testing::TestWithParam<RulesCase> {};

TEST_P(RulesPageTest, StrongerWhitespaceBoxesOutrankAndDisableTheFinerOnes)
{
    const RulesCase& c = GetParam();
    // The line filter goes through the page untouched; it is checked after the rules so a failure
    // in one does not hide the other.
    const RULES_PAGE page = LoadRulesPage(c.rules, "^#");
    EXPECT_EQ(RulesWord(page), c.rulesAfter);
    const RULES_ENABLING enabling = RulesEnabling(page);
    EXPECT_EQ(enabling.spaceDifferences, c.enabling.spaceDifferences);
    EXPECT_EQ(enabling.tabExpansion, c.enabling.tabExpansion);
    EXPECT_EQ(enabling.leadingSpace, c.enabling.leadingSpace);
    EXPECT_EQ(enabling.trailingSpace, c.enabling.trailingSpace);
    EXPECT_EQ(page.lineFilter, "^#");
}

// Rules outside the whitespace ladder; the finerKept row shows they are written back unchanged
// alongside the finer boxes.
constexpr uint32_t OTHER_RULES = TCR_IGNORE_BLANK_LINES | TCR_IGNORE_CASE | TCR_IGNORE_EOLS |
                                 TCR_IGNORE_COMMENTS | TCR_IGNORE_LINES_MATCHING_FILTER;
constexpr uint32_t FINER_SPACE =
    TCR_IGNORE_TAB_EXPANSION | TCR_IGNORE_LEADING_SPACE | TCR_IGNORE_TRAILING_SPACE;

// Worked rows: differencesOverLeading drops TCR_IGNORE_LEADING_SPACE on write-back and disables
// tab expansion, leading and trailing space while leaving space differences enabled;
// allOverEverySpaceRule keeps only TCR_IGNORE_ALL_SPACE and TCR_IGNORE_CASE and disables all four
// boxes. The enabling braces fill RULES_ENABLING's members in their declared order.
INSTANTIATE_TEST_SUITE_P(
    Words, RulesPageTest,
    testing::Values(RulesCase{"none", 0, 0, {true, true, true, true}},
                    RulesCase{"finerKept",
                              FINER_SPACE | OTHER_RULES,
                              FINER_SPACE | OTHER_RULES,
                              {true, true, true, true}},
                    RulesCase{"differencesOverLeading",
                              TCR_IGNORE_SPACE_DIFFERENCES | TCR_IGNORE_LEADING_SPACE,
                              TCR_IGNORE_SPACE_DIFFERENCES,
                              {true, false, false, false}},
                    RulesCase{"allOverEverySpaceRule",
                              TCR_IGNORE_ALL_SPACE | TCR_IGNORE_SPACE_DIFFERENCES | FINER_SPACE |
                                  TCR_IGNORE_CASE,
                              TCR_IGNORE_ALL_SPACE | TCR_IGNORE_CASE,
                              {false, false, false, false}}),
    [](const testing::TestParamInfo<RulesCase>& info) { return info.param.name; });

TEST(ObjectsPageTest, TheReadOnlyBoxSetsExactlyItsBitAndClearsOnlyIt)
{
    constexpr uint32_t OTHER_FLAG = 0x4;
    CFolderCompareSession session;
    session.objects[0] = {.flags = OTHER_FLAG, .path = "/a"};
    session.objects[1] = {.flags = OTHER_FLAG | OBJ_READ_ONLY, .path = "/b"};

    // The page's boxes mirror the OBJ_READ_ONLY bit of each object as loaded.
    OBJECTS_PAGE page = LoadObjectsPage(session);
    EXPECT_FALSE(page.readOnly[0]);
    EXPECT_TRUE(page.readOnly[1]);
    page.readOnly[0] = true;
    page.readOnly[1] = false;
    // Only the first path is edited, so the second object's path must come back as it was loaded.
    page.paths[0] = "/c";
    SaveObjectsPage(page, session);

    EXPECT_EQ(session.objects[0].path, "/c");
    EXPECT_EQ(session.objects[0].flags, OBJ_READ_ONLY);
    EXPECT_EQ(session.objects[1].path, "/b");
    EXPECT_EQ(session.objects[1].flags, OTHER_FLAG);
}

TEST(FiltersPageTest, FourPatternsAreWrittenOverTheKeptSet)
{
    CComboFilters filters;
    filters.files.name.include = "*.c";
    filters.files.size.largest = 4096;
    filters.folders.attributes.excludedAttributes = 0x2;

    // With the folder include left as the filters were constructed, the page shows "*" for it.
    FILTERS_PAGE page = LoadFiltersPage(filters);
    EXPECT_EQ(page.fileInclude, "*.c");
    EXPECT_EQ(page.folderInclude, "*");
    page.fileExclude = "*.o";
    page.folderExclude = ".git";

    // FiltersOfPage takes only the page, so the size and attribute parts it returns must have been
    // carried on the page from the load; this checks they survive beside the edited patterns.
    const CComboFilters after = FiltersOfPage(page);
    EXPECT_EQ(after.files.name.include, "*.c");
    EXPECT_EQ(after.files.name.exclude, "*.o");
    EXPECT_EQ(after.folders.name.exclude, ".git");
    EXPECT_EQ(after.files.size.largest, 4096u);
    EXPECT_EQ(after.folders.attributes.excludedAttributes, 0x2u);
}

} // namespace

// Each row passes a fixed home of "/home/u"; only a bare "~" or a leading "~/" is expanded, while
// "~x" counts as relative and is handed back as typed. An empty entry is accepted with an empty
// result, and a path that does not exist is accepted whatever kind is asked for.
TEST(ObjectsPageTest, TypedPathsExpandHomeAndRefuseRelativeOrTheWrongKind)
{
    const std::string folder = testing::TempDir() + "objects-page";
    std::filesystem::create_directories(folder);
    const std::string file = folder + "/a.txt";
    // The stream is a temporary, so it writes and closes at the end of this statement and the file
    // exists before the kind checks below.
    std::ofstream(file) << "a";

    const struct {
        const char* typed;
        bool folder;
        TypedPathProblem problem;
        std::string resolved;
    } cases[] = {
        {"", true, TypedPathProblem::None, ""},
        {"~", true, TypedPathProblem::None, "/home/u"},
        {"~/x", false, TypedPathProblem::None, "/home/u/x"},
        {"~x", true, TypedPathProblem::Relative, "~x"},
        {"x/y", true, TypedPathProblem::Relative, "x/y"},
        {"/no/such/path", false, TypedPathProblem::None, "/no/such/path"},
    };
    for (const auto& each : cases) {
        std::string resolved;
        EXPECT_EQ(ResolveTypedPath(each.typed, each.folder, "/home/u", resolved), each.problem)
            << each.typed;
        EXPECT_EQ(resolved, each.resolved) << each.typed;
    }
    // The kind checks need real entries, so they use the folder and file made above; the resolved
    // text is not compared here.
    std::string resolved;
    EXPECT_EQ(ResolveTypedPath(file, true, "/home/u", resolved), TypedPathProblem::FileNotFolder);
    EXPECT_EQ(ResolveTypedPath(folder, false, "/home/u", resolved),
              TypedPathProblem::FolderNotFile);
    EXPECT_EQ(ResolveTypedPath(folder, true, "/home/u", resolved), TypedPathProblem::None);
    EXPECT_EQ(ResolveTypedPath(file, false, "/home/u", resolved), TypedPathProblem::None);
}
