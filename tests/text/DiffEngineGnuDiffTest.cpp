// The line difference engine against GNU diff: on generated pairs of small texts the normal
// and unified listings must be byte for byte what `diff -H` prints under the matching
// options, and on
// large pairs the engine's edit script must be correct and about as short as diff's.

#include "GnuDiff.h"
#include "TempDir.h"
#include "store/session/SessionFlags.h"
#include "text/DiffFormatter.h"
#include "text/TextCompare.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// A rule word and the GNU diff switches that mean the same; with `unifiedContext` of 0 or
// more the listings are in the unified format with that many context lines.
struct RULE_MAPPING {
    // `name` labels the mapping in failure messages only.
    const char* name;
    // TCR_ flags combined with bitwise or and handed to the engine through SetOptionsFromRules.
    uint32_t rules;
    // A pattern given to the engine as its line filter; the same pattern follows "-I" in
    // `diffOptions`.
    const char* lineFilter;
    std::vector<std::string> diffOptions;
    // Below zero, the listings are in the normal format.
    int unifiedContext = -1;
};

// Built once, on the first call; the tab expansion rows pass "--tabsize=4" to diff, matching the
// tab size 4 that EngineListing gives the engine.
const std::vector<RULE_MAPPING>& RuleMappings()
{
    static const std::vector<RULE_MAPPING> mappings{
        {"none", 0, "", {}},
        {"all space", TCR_IGNORE_ALL_SPACE, "", {"-w"}},
        {"space differences", TCR_IGNORE_SPACE_DIFFERENCES, "", {"-b"}},
        {"tab expansion", TCR_IGNORE_TAB_EXPANSION, "", {"-E", "--tabsize=4"}},
        {"case", TCR_IGNORE_CASE, "", {"-i"}},
        {"blank lines", TCR_IGNORE_BLANK_LINES, "", {"-B"}},
        {"filter", TCR_IGNORE_LINES_MATCHING_FILTER, "^#", {"-I", "^#"}},
        {"filter inside", TCR_IGNORE_LINES_MATCHING_FILTER, "o*b", {"-I", "o*b"}},
        {"case and all space", TCR_IGNORE_CASE | TCR_IGNORE_ALL_SPACE, "", {"-i", "-w"}},
        {"case and tabs",
         TCR_IGNORE_CASE | TCR_IGNORE_TAB_EXPANSION,
         "",
         {"-i", "-E", "--tabsize=4"}},
        {"blank lines and filter",
         TCR_IGNORE_BLANK_LINES | TCR_IGNORE_LINES_MATCHING_FILTER,
         "end$",
         {"-B", "-I", "end$"}},
        {"blank lines and case", TCR_IGNORE_BLANK_LINES | TCR_IGNORE_CASE, "", {"-B", "-i"}},
    };
    return mappings;
}

// Makes texts whose lines differ from each other in the ways the rules are about: blank
// lines, whitespace at the ends and inside, tabs, letter case, frequent repeated lines.
class CTextGenerator {
public:
    // Every draw comes from this one engine, so a seed fixes the whole sequence of texts only as
    // long as the calls happen in the same order.
    explicit CTextGenerator(unsigned seed) : m_random(seed) {}

    std::string MakeText()
    {
        // One text in six is empty; the others have 0 to 39 lines, since Pick(40) may also give 0.
        int count = Pick(6) == 0 ? 0 : Pick(40);
        std::vector<std::string> lines;
        for (int i = 0; i < count; ++i)
            lines.push_back(MakeLine());
        return Join(lines);
    }

    // A variant of the text: lines deleted, inserted, replaced, re-spaced, re-cased, moved.
    std::string Mutate(const std::string& text)
    {
        std::vector<std::string> lines = Split(text);
        std::vector<std::string> result;
        // `rate` lies between 2 and 9, and each line is edited with a chance of one in `rate`.
        int rate = 2 + Pick(8);
        for (const std::string& line : lines) {
            // When the line is to be edited, one of the seven cases is chosen; otherwise -1 falls
            // to the default and the line is kept.
            switch (Pick(rate) == 0 ? Pick(7) : -1) {
            case 0: // delete
                break;
            case 1:
                result.push_back(MakeLine());
                break;
            case 2:
                result.push_back(line);
                result.push_back(MakeLine());
                break;
            case 3:
                result.push_back(Respace(line));
                break;
            case 4:
                result.push_back(Recase(line));
                break;
            case 5:
                result.push_back(line);
                result.push_back(line);
                break;
            case 6:
                // The bound is size plus one, so the moved line may land anywhere in the result
                // built so far, its end included.
                result.insert(result.begin() + Pick(int(result.size()) + 1), line);
                break;
            default:
                result.push_back(line);
            }
        }
        // One time in six a line is added after the last one, so insertions at the end of a text
        // are covered.
        if (Pick(6) == 0)
            result.push_back(MakeLine());
        return Join(result);
    }

    // Gives a value from 0 to bound - 1; bound must be at least 1. It is public because the test
    // uses it to choose between a fresh text and a mutation.
    int Pick(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(m_random); }

private:
    std::string MakeLine()
    {
        static const char* const words[] = {"foo", "bar", "Foo", "BAR", "baz", "{",  "}",
                                            "x",   "#x",  "end", "a",   "b",   "ob", "return 0;"};
        // Cases 0 to 2 (three draws in eight) give an empty line, a whitespace-only line or a lone
        // brace, so many lines repeat; the other five draws build a line of words.
        switch (Pick(8)) {
        case 0:
            return "";
        case 1:
            return Space();
        case 2:
            return "}";
        }
        std::string line = Pick(3) == 0 ? Space() : "";
        int words_count = 1 + Pick(3);
        for (int i = 0; i < words_count; ++i) {
            if (i > 0)
                line += Pick(4) == 0 ? "" : Space();
            line += words[Pick(sizeof words / sizeof *words)];
        }
        if (Pick(4) == 0)
            line += Space();
        return line;
    }

    std::string Space()
    {
        // A form feed is among the runs, so the engine's idea of white space beyond spaces and
        // tabs is compared with diff's as well.
        static const char* const spaces[] = {" ", "  ", "\t", " \t", "\t ", "    ", "\t\t", "\f"};
        return spaces[Pick(sizeof spaces / sizeof *spaces)];
    }

    // Half of the spaces and tabs are swapped for a random run, and a trailing space or leading
    // run may be added; other bytes stay as they are.
    std::string Respace(const std::string& line)
    {
        std::string result;
        for (char c : line) {
            if (c == ' ' || c == '\t')
                result += Pick(2) == 0 ? Space() : std::string(1, c);
            else
                result += c;
        }
        if (Pick(3) == 0)
            result += ' ';
        if (Pick(4) == 0)
            result.insert(0, Space());
        return result;
    }

    // Each byte has a one-in-two chance of a case flip; the casts to unsigned char keep bytes
    // above 0x7F from reaching isupper, tolower and toupper as negative values.
    std::string Recase(std::string line)
    {
        for (char& c : line)
            if (Pick(2) == 0)
                c = static_cast<char>(std::isupper(static_cast<unsigned char>(c))
                                          ? std::tolower(static_cast<unsigned char>(c))
                                          : std::toupper(static_cast<unsigned char>(c)));
        return line;
    }

    // Each line gets a line feed, and one non-empty text in four loses the last one, so texts with
    // no line feed at the end occur.
    std::string Join(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        if (!text.empty() && Pick(4) == 0)
            text.pop_back();
        return text;
    }

    // Splits with the same class the engine reads its texts with, so a mutation works on the lines
    // that are later compared.
    static std::vector<std::string> Split(const std::string& text)
    {
        std::vector<std::string> lines;
        CCompareText split = CCompareText::FromBytes(text);
        for (std::string_view line : split.Lines())
            lines.emplace_back(line);
        return lines;
    }

    std::mt19937 m_random;
};

// An unset or empty variable gives `fallback`; atoi turns text that is not a number into 0.
int EnvInt(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

std::string EngineListing(const std::string& leftBytes, const std::string& rightBytes,
                          const RULE_MAPPING& mapping)
{
    CCompareText left = CCompareText::FromBytes(leftBytes);
    CCompareText right = CCompareText::FromBytes(rightBytes);
    CTextCompare compare;
    // The tab size of 4 matches "--tabsize=4" in the tab expansion rows.
    compare.SetOptionsFromRules(mapping.rules, mapping.lineFilter, 4);
    std::vector<TEXT_HUNK> hunks = compare.CompareTexts(left, right);
    std::string listing;
    if (mapping.unifiedContext >= 0)
        CDiffFormatter(left, right).AppendUnified(hunks, mapping.unifiedContext, listing);
    else
        CDiffFormatter(left, right).AppendNormal(hunks, listing);
    return listing;
}

// Large texts from a small vocabulary, so that most lines have many possible partners and
// the heuristics and the cost limit come into play; `changeRate` is in percent.
std::pair<std::string, std::string> MakeLargePair(unsigned seed, int lines, int changeRate)
{
    // Left lines read "line N" with N from 0 to 1999, so most values come back many times in
    // 100000 lines.
    std::mt19937 random(seed);
    auto pick = [&random](int bound) {
        return std::uniform_int_distribution<int>(0, bound - 1)(random);
    };
    auto makeLine = [&pick] { return "line " + std::to_string(pick(2000)) + "\n"; };
    std::string left;
    std::string right;
    for (int i = 0; i < lines; ++i) {
        std::string line = makeLine();
        left += line;
        // With `changeRate` 10, about 90 of every 100 lines are copied unchanged; the rest are
        // deleted (case 0), replaced (case 1) or kept with a new line after them.
        if (pick(100) >= changeRate) {
            right += line;
            continue;
        }
        switch (pick(3)) {
        case 0:
            break;
        case 1:
            right += makeLine();
            break;
        default:
            right += line + makeLine();
        }
    }
    return {left, right};
}

// Applies the hunks to the left text and returns its lines.
std::vector<std::string_view> ApplyHunks(const CCompareText& left, const CCompareText& right,
                                         const std::vector<TEXT_HUNK>& hunks)
{
    const std::vector<std::string_view> leftLines = left.Lines();
    const std::vector<std::string_view> rightLines = right.Lines();
    std::vector<std::string_view> result;
    int next = 0;
    for (const TEXT_HUNK& hunk : hunks) {
        result.insert(result.end(), leftLines.begin() + next, leftLines.begin() + hunk.firstLeft);
        result.insert(result.end(), rightLines.begin() + hunk.firstRight,
                      rightLines.begin() + hunk.lastRight + 1);
        next = hunk.lastLeft + 1;
    }
    result.insert(result.end(), leftLines.begin() + next, leftLines.end());
    return result;
}

// The number of deleted and inserted lines in a normal listing.
int ListedLineCount(const std::string& listing)
{
    int count = 0;
    // Each pass moves to the byte after the next line feed; a line that starts with "< " or "> "
    // is one deleted or inserted line.
    for (size_t pos = 0; pos < listing.size(); pos = listing.find('\n', pos) + 1) {
        if (listing.compare(pos, 2, "< ") == 0 || listing.compare(pos, 2, "> ") == 0)
            ++count;
        // Without this stop, find would return npos on the last line, and npos + 1 wraps to 0, so
        // the loop would start over forever.
        if (listing.find('\n', pos) == std::string::npos)
            break;
    }
    return count;
}

} // namespace

// QUORVANE_DIFF_PAIRS sets the number of generated pairs, QUORVANE_DIFF_SEED the seed. The
// pairs of one rule mapping go into two folders that one run of `diff -r` compares.
TEST(DiffEngineGnuDiff, ListingsMatchDiffOnGeneratedPairs)
{
    // Without the variables, 5000 pairs are made from a fixed seed, so a failure can be run again.
    const int pairs = EnvInt("QUORVANE_DIFF_PAIRS", 5000);
    const unsigned seed = static_cast<unsigned>(EnvInt("QUORVANE_DIFF_SEED", 20240611));
    CTextGenerator generator(seed);
    const auto& mappings = RuleMappings();
    int failures = 0;
    for (size_t m = 0; m < mappings.size(); ++m) {
        const RULE_MAPPING& mapping = mappings[m];
        CTempDir dir;
        std::filesystem::create_directory(dir / "L");
        std::filesystem::create_directory(dir / "R");
        std::map<std::string, std::pair<std::string, std::string>> texts;
        // Pairs go round robin over the 12 mappings: mapping m gets pairs m, m + 12 and so on,
        // which is 417 pairs for m = 0 and 416 for m = 8, and each pair name occurs under one
        // mapping only.
        for (int pair = int(m); pair < pairs; pair += int(mappings.size())) {
            std::string left = generator.MakeText();
            // One right text in eight is a fresh text unrelated to the left one; the rest are
            // mutations of it.
            std::string right =
                generator.Pick(8) == 0 ? generator.MakeText() : generator.Mutate(left);
            // Adding 100000 gives every name six digits, so the names sort in numeric order (pair
            // 7 is "100007").
            std::string name = std::to_string(100000 + pair);
            dir.WriteFile("L/" + name, left);
            dir.WriteFile("R/" + name, right);
            texts[name] = {left, right};
        }
        std::vector<std::string> options = mapping.diffOptions;
        options.push_back("-r");
        // A single diff run covers the whole folder; exit code 0 means no file differs, 1 that
        // some differ, and 2 that diff had trouble.
        GNU_DIFF_RESULT result = RunGnuDiff(dir / "L", dir / "R", options);
        ASSERT_TRUE(result.exitCode == 0 || result.exitCode == 1)
            << "diff could not be run or reported trouble: " << result.exitCode;
        std::map<std::string, std::string> expected =
            SplitFolderListing(result.output, mapping.unifiedContext >= 0 ? 2 : 0);
        for (const auto& [name, pair] : texts) {
            std::string actual = EngineListing(pair.first, pair.second, mapping);
            auto found = expected.find(name);
            // A pair that diff does not list is one it found equal, so the engine's listing for it
            // must be empty.
            std::string wanted = found == expected.end() ? "" : found->second;
            // Every mismatch is counted, but only the first five over all mappings are printed in
            // full, with the seed and both texts.
            if (actual != wanted && ++failures <= 5)
                ADD_FAILURE() << "pair " << name << " (seed " << seed
                              << "), rules: " << mapping.name << "\n--- left ---\n"
                              << pair.first << "\n--- right ---\n"
                              << pair.second << "\n--- diff ---\n"
                              << wanted << "--- engine ---\n"
                              << actual;
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST(DiffEngineGnuDiff, LargePairsGiveCorrectScriptsAboutAsShortAsDiff)
{
    struct LARGE_CASE {
        int changeRate;
        bool identical; // sparse changes: the listing must equal diff's
    };
    // Each rate uses the seed 7 plus the rate and 100000 lines; only at 1% must the listing match
    // diff byte for byte.
    const LARGE_CASE cases[] = {{1, true}, {10, false}, {30, false}, {60, false}};
    CTempDir dir;
    for (const LARGE_CASE& largeCase : cases) {
        SCOPED_TRACE("change rate " + std::to_string(largeCase.changeRate) + "%");
        auto [leftBytes, rightBytes] =
            MakeLargePair(7 + largeCase.changeRate, 100000, largeCase.changeRate);
        CCompareText left = CCompareText::FromBytes(leftBytes);
        CCompareText right = CCompareText::FromBytes(rightBytes);
        CTextCompare compare;
        std::vector<TEXT_HUNK> hunks = compare.CompareTexts(left, right);
        // Applying the hunks to the left text must give exactly the lines of the right text.
        EXPECT_EQ(ApplyHunks(left, right, hunks), right.Lines());

        std::string listing;
        CDiffFormatter(left, right).AppendNormal(hunks, listing);
        GNU_DIFF_RESULT expected =
            RunGnuDiff(dir.WriteFile("left", leftBytes), dir.WriteFile("right", rightBytes), {});
        ASSERT_EQ(expected.exitCode, 1);
        if (largeCase.identical) {
            EXPECT_TRUE(listing == expected.output) << "listings differ";
            continue;
        }
        int ours = ListedLineCount(listing);
        int theirs = ListedLineCount(expected.output);
        // The engine may list up to 1% more lines than diff, with integer division: 2000 lines
        // from diff allow 2020, and under 100 lines allow none more.
        EXPECT_LE(ours, theirs + theirs / 100)
            << "engine script: " << ours << " lines, diff: " << theirs;
    }
}
