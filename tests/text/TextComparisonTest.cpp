// The text comparison pipeline: its verdicts, the listing that leaves out identical ends and
// still finds the hunks a whole comparison finds, stopping, a refused line filter, the
// folder comparison's text method and merges whose edits are refused.

#include "text/TextComparison.h"
#include "ScriptedPrompt.h"
#include "TextTestSupport.h"
#include "store/session/SessionFlags.h"
#include "text/TextCompare.h"
#include "text/TextCompareObjectBuffer.h"
#include "text/TextContentComparer.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// One verdict row: two file contents, the rule flags, and the verdict and byte-comparison reason
// the comparison must report for them.
struct VERDICT_CASE {
    const char* name;
    std::string left;
    std::string right;
    uint32_t rules;
    TextVerdict verdict;
    ByteComparisonReason reason;
};

// Lets the test framework name each parameterised run by the row's name instead of printing its
// raw bytes, some of which hold NULs.
void PrintTo(const VERDICT_CASE& row, std::ostream* os)
{
    *os << row.name;
}

// A matching blank-lines hunk still yields Identical under TCR_IGNORE_BLANK_LINES, and binary
// files report BinaryFile as the reason even when their bytes are equal; in the late-NUL row both
// sides share the first 70000 bytes and differ only in the last one.
const VERDICT_CASE kVerdictCases[] = {
    {"same text", "a\nb\n", "a\nb\n", 0, TextVerdict::Identical, ByteComparisonReason::None},
    {"other text", "a\nb\n", "a\nc\n", 0, TextVerdict::Different, ByteComparisonReason::None},
    {"line endings", "a\r\nb\r\n", "a\nb\n", 0, TextVerdict::LineEndingsOnly,
     ByteComparisonReason::None},
    {"line endings ignored", "a\r\nb\r\n", "a\nb\n", TCR_IGNORE_EOLS, TextVerdict::Identical,
     ByteComparisonReason::None},
    {"only ignorable hunks", "a\n\nb\n", "a\nb\n", TCR_IGNORE_BLANK_LINES, TextVerdict::Identical,
     ByteComparisonReason::None},
    {"binary, same bytes", std::string("a\0b", 3), std::string("a\0b", 3), 0,
     TextVerdict::Identical, ByteComparisonReason::BinaryFile},
    {"binary, same size", std::string("a\0b", 3), std::string("a\0c", 3), 0, TextVerdict::Binary,
     ByteComparisonReason::BinaryFile},
    {"binary against text", std::string("a\0b", 3), "a\n", 0, TextVerdict::Binary,
     ByteComparisonReason::BinaryFile},
    // A NUL past the first block is found by the loader.
    {"late NUL", std::string(70000, 'x') + '\0', std::string(70000, 'x') + '\1', 0,
     TextVerdict::Binary, ByteComparisonReason::BinaryFile},
};

class TextComparisonVerdicts : public testing::TestWithParam<VERDICT_CASE> {};

// Each row runs once per use, so Listing and Document must agree on every verdict and reason.
TEST_P(TextComparisonVerdicts, AnswerWhatTheFilesHold)
{
    const VERDICT_CASE& row = GetParam();
    CTempDir folder;
    for (TextComparisonUse use : {TextComparisonUse::Listing, TextComparisonUse::Document}) {
        CTextCompareObjectBuffer buffers[2];
        CTextComparison comparison(buffers[0], buffers[1], use);
        // An empty line filter goes with every rule set in this table, since none of the rows asks
        // for filtered lines.
        comparison.SetRules(row.rules, "");
        const TEXT_COMPARISON_SIDE sides[2] = {{folder.WriteFile("l", row.left), "l", 65001},
                                               {folder.WriteFile("r", row.right), "r", 65001}};
        // Load reads both files into the buffers and must return 0 before Compare is meaningful.
        ASSERT_EQ(comparison.Load(sides, TextSource::Files, {}), 0);
        ASSERT_EQ(comparison.Compare(), 0);
        EXPECT_EQ(comparison.GetVerdict(), row.verdict);
        EXPECT_EQ(comparison.GetByteComparisonReason(), row.reason);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TextComparisonVerdicts, testing::ValuesIn(kVerdictCases));

// Lines from a small alphabet with every kind of terminator and, sometimes, none at the end.
std::string RandomText(std::mt19937& random, int lines, const std::string& common)
{
    // One of "\n", "\r\n" or "\r" is picked per line, so a single text mixes terminators.
    const char* terminators[] = {"\n", "\r\n", "\r"};
    std::string text = common;
    for (int i = 0; i < lines; ++i) {
        text += std::string(1, char('a' + random() % 3));
        text += terminators[random() % 3];
    }
    // One text in four ends with "end" and no terminator, which tests an unterminated last line.
    if (random() % 4 == 0)
        text += "end";
    return text;
}

// A listing sets aside the identical lines at both ends before splitting lines; its hunks,
// shifted by the lines left out, are those of the whole texts, for every context.
TEST(TextComparison, AListingFindsTheHunksOfTheWholeTexts)
{
    CTempDir folder;
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::string start = RandomText(random, int(random() % 40), "");
        std::string end = RandomText(random, int(random() % 40), "");
        // A common start ending in a bare '\r' gets a '\n' appended whenever a common end follows,
        // so it ends in "\r\n" instead.
        if (!end.empty() && start.back() == '\r')
            start += '\n';
        // Both sides share the start and the end and differ only in a middle of at most five
        // random lines each, so any hunk must fall inside that middle.
        const std::string texts[2] = {start + RandomText(random, int(random() % 6), "") + end,
                                      start + RandomText(random, int(random() % 6), "") + end};
        const TEXT_COMPARISON_SIDE sides[2] = {{folder.WriteFile("l", texts[0]), "l", 65001},
                                               {folder.WriteFile("r", texts[1]), "r", 65001}};
        // Odd rounds ignore case and even rounds use no rules, so both paths are covered over the
        // 200 seeded rounds.
        const uint32_t rules = round % 2 ? TCR_IGNORE_CASE : 0;

        // The Document comparison sees the whole texts and serves as the reference the listing is
        // checked against.
        CTextCompareObjectBuffer wholeBuffers[2];
        CTextComparison whole(wholeBuffers[0], wholeBuffers[1], TextComparisonUse::Document);
        whole.SetRules(rules, "");
        ASSERT_EQ(whole.Load(sides, TextSource::Files, {}), 0);
        ASSERT_EQ(whole.Compare(), 0);
        // The listing's hunks must not depend on how many context lines it keeps.
        for (int context : {0, 1, 3}) {
            CTextCompareObjectBuffer buffers[2];
            CTextComparison listing(buffers[0], buffers[1], TextComparisonUse::Listing);
            listing.SetRules(rules, "");
            listing.SetListingContext(context);
            ASSERT_EQ(listing.Load(sides, TextSource::Files, {}), 0);
            ASSERT_EQ(listing.Compare(), 0);
            std::vector<TEXT_HUNK> shifted = listing.GetHunks();
            for (TEXT_HUNK& hunk : shifted) {
                const int before = listing.GetLinesBefore();
                hunk = {hunk.firstLeft + before, hunk.lastLeft + before, hunk.firstRight + before,
                        hunk.lastRight + before, hunk.kind};
            }
            EXPECT_EQ(shifted, whole.GetHunks()) << "round " << round << " context " << context
                                                 << " lines before " << listing.GetLinesBefore();
            // Setting lines aside must not change the verdict either.
            EXPECT_EQ(listing.GetVerdict(), whole.GetVerdict()) << round;
        }
    }
}

TEST(TextComparison, StopsWhenAsked)
{
    CTempDir folder;
    const TEXT_COMPARISON_SIDE sides[2] = {{folder.WriteFile("l", "a\n"), "l", 65001},
                                           {folder.WriteFile("r", "b\n"), "r", 65001}};
    CTextCompareObjectBuffer buffers[2];
    CTextComparison comparison(buffers[0], buffers[1], TextComparisonUse::Document);
    // The flag is already set, so Load must stop at once and return TASK_STOPPED.
    std::atomic<bool> stop{true};
    EXPECT_EQ(comparison.Load(sides, TextSource::Files, CProgress(nullptr, &stop)), TASK_STOPPED);
    stop = false;
    // With the flag cleared Load finishes, which leaves loaded buffers for the stopped Compare
    // that follows.
    ASSERT_EQ(comparison.Load(sides, TextSource::Files, CProgress(nullptr, &stop)), 0);
    stop = true;
    EXPECT_EQ(comparison.Compare(CProgress(nullptr, &stop)), TASK_STOPPED);
    // A stopped Compare leaves no sections and no hunks behind, not a partial result.
    EXPECT_EQ(comparison.Sections().GetSectionCount(), 0);
    EXPECT_TRUE(comparison.GetHunks().empty());
}

// The search itself checks the stop flag: a stopped engine reports no hunk.
TEST(TextComparison, TheEngineStopsWhenAsked)
{
    // FromBytes builds the texts in memory, so the engine is tested without files or a
    // CTextComparison; only the middle line is shared, giving two hunks.
    CCompareText left = CCompareText::FromBytes("a\nb\nc\n");
    CCompareText right = CCompareText::FromBytes("x\nb\ny\n");
    std::atomic<bool> stop{true};
    CTextCompare compare;
    // The search reads the flag through this pointer, so clearing the same atomic later lets the
    // second run proceed.
    compare.m_stop = &stop;
    int hunks = 0;
    // The callback is called once per hunk found, so the counter shows whether any hunk escaped a
    // stopped search.
    auto count = [&hunks](const TEXT_HUNK&) { ++hunks; };
    EXPECT_EQ(compare.CompareTexts(left, right, count), TASK_STOPPED);
    EXPECT_EQ(hunks, 0);
    stop = false;
    EXPECT_EQ(compare.CompareTexts(left, right, count), 0);
    EXPECT_EQ(hunks, 2);
}

TEST(TextComparison, RefusesALineFilterThatDoesNotCompileAndFilesItCannotRead)
{
    CTempDir folder;
    TEXT_COMPARISON_SIDE sides[2] = {{folder.WriteFile("l", "# a\n"), "l", 65001},
                                     {folder.WriteFile("r", "# b\n"), "r", 65001}};
    CTextCompareObjectBuffer buffers[2];
    CTextComparison comparison(buffers[0], buffers[1], TextComparisonUse::Listing);
    CScriptedPrompt prompt;
    comparison.SetPrompt(&prompt);
    // "\(#" opens a group it never closes, so the expression cannot compile.
    comparison.SetRules(TCR_IGNORE_LINES_MATCHING_FILTER, "\\(#");
    // Load still succeeds, because the filter is first used by Compare.
    ASSERT_EQ(comparison.Load(sides, TextSource::Files, {}), 0);
    // Compare fails with -1 after prompting about the filter instead of comparing without it.
    EXPECT_EQ(comparison.Compare(), -1);
    sides[1].path = folder.Path() + "/missing";
    sides[1].name = "missing";
    // Only the right side now names a missing file, and Load returns -1 with a second prompt.
    EXPECT_EQ(comparison.Load(sides, TextSource::Files, {}), -1);
    // The scripted prompt keeps both messages in the order asked: the filter error first, then the
    // open error with an Error icon.
    ASSERT_EQ(prompt.Asked().size(), 2u);
    EXPECT_EQ(prompt.Asked()[0].text,
              "The line filter '\\(#' is not a valid regular expression: Unmatched ( or \\(. "
              "Correct the expression or clear the line filter.");
    EXPECT_EQ(prompt.Asked()[1].text, "Cannot open 'missing': No such file or directory.");
    EXPECT_EQ(prompt.Asked()[1].icon, PromptIcon::Error);
}

// One row for the folder comparison's text method: contents, rules, line filter and the expected
// result, 0 for equal and 1 for different.
struct CONTENT_CASE {
    const char* name;
    std::string left;
    std::string right;
    int rules;
    std::string lineFilter;
    int result;
};

void PrintTo(const CONTENT_CASE& row, std::ostream* os)
{
    *os << row.name;
}

// Unlike the verdict table, blank-line and filtered-line hunks count as differences here, line
// endings never do even with no rule, and binary files are judged by their bytes.
const CONTENT_CASE kContentCases[] = {
    {"same", "a\nb\n", "a\nb\n", 0, "", 0},
    {"different", "a\nb\n", "a\nc\n", 0, "", 1},
    {"line endings never count", "a\r\nb\r\n", "a\nb\n", 0, "", 0},
    {"space differences", "a  b\n", "a b\n", TCR_IGNORE_SPACE_DIFFERENCES, "", 0},
    {"case", "A\n", "a\n", TCR_IGNORE_CASE, "", 0},
    // Ignorable hunks are differences for this method.
    {"blank lines", "a\n\nb\n", "a\nb\n", TCR_IGNORE_BLANK_LINES, "", 1},
    {"filtered lines", "# x\na\n", "# y\na\n", TCR_IGNORE_LINES_MATCHING_FILTER, "^#", 1},
    // Leading space and comment rules do not take part.
    {"leading space", "  a\n", "a\n", TCR_IGNORE_LEADING_SPACE, "", 1},
    {"binary files by bytes", std::string("a\0", 2), std::string("a\0", 2), 0, "", 0},
    {"different binary files", std::string("a\0", 2), std::string("b\0", 2), 0, "", 1},
};

class TextContentMethod : public testing::TestWithParam<CONTENT_CASE> {};

TEST_P(TextContentMethod, ComparesWithTheSettingsRules)
{
    const CONTENT_CASE& row = GetParam();
    CTempDir folder;
    CTextContentComparer comparer;
    // The options carry the row's rules and filter straight into CompareFiles.
    TEXT_CONTENT_OPTIONS options{row.rules, 4, row.lineFilter};
    EXPECT_EQ(comparer.CompareFiles(folder.WriteFile("l", row.left),
                                    folder.WriteFile("r", row.right), options),
              row.result);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextContentMethod, testing::ValuesIn(kContentCases));

TEST(TextContentMethod, AnUnreadableFileIsAnError)
{
    CTempDir folder;
    CTextContentComparer comparer;
    // A missing right file makes CompareFiles return -1, with default options.
    EXPECT_EQ(comparer.CompareFiles(folder.WriteFile("l", "a\n"), folder.Path() + "/missing", {}),
              -1);
}

// A merge whose edit the target refuses fails, says so, and leaves the source unchanged.
TEST(TextComparison, AMergeTheTargetRefusesFails)
{
    CTempDir folder;
    CTextCompareObjectBuffer buffers[2];
    // LoadBytes fills each buffer directly, so Compare can run without a Load call on the
    // comparison.
    ASSERT_NE(LoadBytes(buffers[0], folder, "a\nx\nb\n", 65001, "l"), LoadFailed);
    ASSERT_NE(LoadBytes(buffers[1], folder, "a\ny\nb\n", 65001, "r"), LoadFailed);
    CTextComparison comparison(buffers[0], buffers[1], TextComparisonUse::Document);
    CScriptedPrompt prompt;
    comparison.SetPrompt(&prompt);
    ASSERT_EQ(comparison.Compare(), 0);
    // Only the middle line differs, so exactly one section exists.
    ASSERT_EQ(comparison.Sections().GetSectionCount(), 1);
    // With the owner lock set the right buffer refuses edits, which the direct ReplaceWholeLine
    // call confirms before the merge is tried.
    buffers[1].SetOwnerLock(true);
    EXPECT_FALSE(buffers[1].ReplaceWholeLine(nullptr, 1, "z\n", MergeAction));
    // Copying section 0 hits the refused edit and returns -1, showing one error prompt.
    EXPECT_EQ(comparison.Sections().CopySection(0, 0), -1);
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_EQ(prompt.Asked()[0].icon, PromptIcon::Error);
    // Neither buffer changed: the refused target keeps "y" and the source still holds "x".
    EXPECT_EQ(RealText(buffers[0]), "a\nx\nb\n");
    EXPECT_EQ(RealText(buffers[1]), "a\ny\nb\n");
    // The sections were compared again and still stand.
    EXPECT_EQ(comparison.Sections().GetSectionCount(), 1);
}

} // namespace
