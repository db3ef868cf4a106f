// The word lists: every list has as many entries as it was given with (duplicates included),
// and matches words by its own letter-case rule.

#include "internal/Lexical.h"
#include "internal/WordTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// One expected row: a list is named by its language and its own name, and `entries` counts every
// stored word, duplicates included.
struct LIST_SIZE {
    const char* language;
    const char* name;
    size_t entries;
};

// clang-format off
const LIST_SIZE kSizes[] = {
    {"ASP", "tags", 77}, {"ASP", "attributes", 57}, {"ASP", "entities", 101},
    {"ASP", "script keywords", 159}, {"Basic", "keywords", 186}, {"Batch", "commands", 177},
    {"Batch", "external programs", 66}, {"Batch", "functions", 268}, {"C/C++", "keywords", 109},
    {"C/C++", "Windows type names", 32}, {"C#", "keywords", 76}, {"DCL", "tiles", 20},
    {"DCL", "predefined tiles", 18}, {"DCL", "attributes", 31}, {"Fortran", "keywords", 205},
    {"HTML", "tags", 93}, {"HTML", "attributes", 122}, {"HTML", "entities", 100},
    {"InnoSetup", "keywords", 201}, {"InnoSetup", "directives and flags", 79},
    {"InstallShield", "keywords", 44}, {"InstallShield", "second list", 30},
    {"InstallShield", "system variables", 15}, {"Java", "keywords", 50},
    {"AutoLISP", "functions", 226}, {"NSIS", "commands", 224}, {"NSIS", "second list", 96},
    {"Pascal", "keywords", 51}, {"Perl", "keywords", 222}, {"PHP", "tags", 93},
    {"PHP", "attributes", 122}, {"PHP", "entities", 100}, {"PHP", "keywords", 48},
    {"PHP", "word operators", 3}, {"PHP", "magic constants", 5}, {"Python", "keywords", 28},
    {"Python", "sys members", 37}, {"Python", "special names", 53}, {"REXX", "keywords", 57},
    {"REXX", "second list", 10}, {"Resources", "keywords", 80},
    {"Resources", "virtual-key names", 51}, {"Sgml", "tags", 55}, {"Sgml", "attributes", 4},
    {"Sgml", "entities", 101}, {"Shell", "keywords", 28}, {"Shell", "commands", 8},
    {"SIOD", "keywords", 70}, {"SIOD", "math functions", 9}, {"SIOD", "built-ins", 203},
    {"SQL", "keywords", 17}, {"SQL", "type names", 10}, {"TCL", "keywords", 14},
    {"TEX", "commands", 521}, {"TEX", "second list", 291}, {"XML", "declaration words", 6},
    {"XML", "keywords", 22}, {"XML", "entities", 100},
};
// clang-format on

TEST(WordLists, EveryListHasItsEntries)
{
    // The number of rows must equal the number of lists, so together with the lookup of each row
    // below, a list with no row or a row naming no list fails the test.
    ASSERT_EQ(std::size(kSizes), WordLists().size());
    for (const LIST_SIZE& size : kSizes) {
        const WORD_LIST& list = FindWordList(size.language, size.name);
        EXPECT_EQ(size.entries, list.words.size()) << size.language << " " << size.name;
    }
}

// The Windows type names hold "LPTSTR" at both index 0 and index 4 and end with "HANDLE", which
// shows the stored list is neither deduplicated nor sorted.
TEST(WordLists, DuplicatesAreKeptAsStored)
{
    const WORD_LIST& types = FindWordList("C/C++", "Windows type names");
    EXPECT_EQ("LPTSTR", types.words[0]);
    EXPECT_EQ("LPTSTR", types.words[4]);
    EXPECT_EQ("HANDLE", types.words.back());
}

// Every entry of every list is found by the list's own table, whatever size it has and however
// its short words were spread over buckets; the same word with its letter case flipped is found
// only when the list ignores case or holds that spelling too.
TEST(WordLists, EveryEntryIsFoundByItsCaseRule)
{
    for (const WORD_LIST& list : WordLists()) {
        for (std::string_view word : list.words) {
            EXPECT_TRUE(list.Contains(word)) << list.language << " " << list.name << ": " << word;
            // Flipping bit 0x20 swaps the case of an ASCII letter ('a' is 0x61, 'A' is 0x41);
            // every other byte, including each byte of a multi-byte UTF-8 character, is left as it
            // is.
            std::string flipped(word);
            for (char& c : flipped)
                c = IsAsciiLetter(c) ? char(c ^ 0x20) : c;
            // The flipped spelling may itself be an entry, as when a list holds both "foo" and
            // "FOO"; then even a case-exact list must find it.
            const bool stored =
                std::find(list.words.begin(), list.words.end(), flipped) != list.words.end();
            EXPECT_EQ(list.wordCase == WordCase::Ignore || stored, list.Contains(flipped))
                << list.language << " " << list.name << ": " << flipped;
        }
    }
}

TEST(WordLists, LetterCaseCountsOnlyInCaseSensitiveLists)
{
    // Only whole words match: "clas" is a prefix of a keyword and "selects" is longer than one,
    // and neither is found.
    const WORD_LIST& cpp = FindWordList("C/C++", "keywords");
    EXPECT_TRUE(cpp.Contains("class"));
    EXPECT_FALSE(cpp.Contains("Class"));
    EXPECT_FALSE(cpp.Contains("clas"));
    const WORD_LIST& sql = FindWordList("SQL", "keywords");
    EXPECT_TRUE(sql.Contains("SeLeCt"));
    EXPECT_FALSE(sql.Contains("selects"));
}

// Three lists are searched in the order given, and the first one that holds the word under its own
// case rule decides the kind.
TEST(WordTable, TheFirstListThatHoldsAWordByItsCaseRuleGivesTheKind)
{
    constexpr std::string_view exactWords[] = {"int", "BOOL"};
    constexpr std::string_view anyCaseWords[] = {"bool", "Int", "select"};
    constexpr std::string_view laterWords[] = {"SELECT", "bool", "x"};
    const WORD_LIST exact{"", "", SyntaxKind::Keyword, WordCase::Exact, exactWords};
    const WORD_LIST anyCase{"", "", SyntaxKind::SecondList, WordCase::Ignore, anyCaseWords};
    const WORD_LIST later{"", "", SyntaxKind::ThirdList, WordCase::Exact, laterWords};
    // Traces: "bool" skips the exact list, which holds only "BOOL", and gets SecondList before the
    // third list is reached; "SELECT" also gets SecondList although the third list holds it
    // exactly; "X" gets nothing because the third list is case-exact.
    const CWordTable table({&exact, &anyCase, &later});
    const std::pair<std::string_view, std::optional<SyntaxKind>> cases[] = {
        {"int", SyntaxKind::Keyword},
        {"Int", SyntaxKind::SecondList},
        {"INT", SyntaxKind::SecondList},
        {"BOOL", SyntaxKind::Keyword},
        {"bool", SyntaxKind::SecondList},
        {"bOOl", SyntaxKind::SecondList},
        {"SELECT", SyntaxKind::SecondList},
        {"x", SyntaxKind::ThirdList},
        {"X", std::nullopt},
        {"in", std::nullopt},
        {"integer", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [word, kind] : cases)
        EXPECT_EQ(kind, table.Find(word)) << word;
    // A default-constructed table holds no lists and finds no word.
    EXPECT_EQ(std::nullopt, CWordTable().Find("int"));
}

// Short words are read from the line several bytes at a time: a word is found wherever it
// stands (at either end of a line shorter or longer than that, or in the middle), and the bytes
// around it never count as part of it.
TEST(WordTable, FindsAWordByItsPlaceInTheLine)
{
    // "unsigned" and "unsigned_" differ only in a last byte, and the last word is made of
    // non-ASCII bytes, so both byte-wise matching and range limits are tested.
    constexpr std::string_view exactWords[] = {"int", "unsigned", "unsigned_", "\xc3\xa9t\xc3\xa9"};
    constexpr std::string_view anyCaseWords[] = {"selectxy", "go"};
    const WORD_LIST exact{"", "", SyntaxKind::Keyword, WordCase::Exact, exactWords};
    const WORD_LIST anyCase{"", "", SyntaxKind::SecondList, WordCase::Ignore, anyCaseWords};
    const CWordTable table({&exact, &anyCase});
    struct CASE {
        std::string_view line;
        size_t start;
        size_t end;
        SyntaxKind kind;
    };
    // `start` and `end` are byte offsets of the word inside `line`; only the bytes in that range
    // count, which is why "int_value" at 0 to 3 gives Keyword and "unsigned_" at 0 to 8 is read as
    // "unsigned".
    const CASE cases[] = {
        {"int", 0, 3, SyntaxKind::Keyword},
        {"x = int", 4, 7, SyntaxKind::Keyword},
        {"int_value = 1;", 0, 3, SyntaxKind::Keyword},
        {"static const int", 13, 16, SyntaxKind::Keyword},
        {"unsigned", 0, 8, SyntaxKind::Keyword},
        {"(unsigned)value + 1", 1, 9, SyntaxKind::Keyword},
        {"unsigned_", 0, 9, SyntaxKind::Keyword},
        {"unsigned_", 0, 8, SyntaxKind::Keyword},
        {"x unsigned_ y", 2, 11, SyntaxKind::Keyword},
        {"Unsigned", 0, 8, CWordTable::NOT_LISTED},
        {"in", 0, 2, CWordTable::NOT_LISTED},
        {"(SeLeCtXy)", 1, 9, SyntaxKind::SecondList},
        {"a GO", 2, 4, SyntaxKind::SecondList},
        {"G\x80", 0, 2, CWordTable::NOT_LISTED},
        {"\xc3\xa9t\xc3\xa9", 0, 5, SyntaxKind::Keyword},
        {"\xc3\x89T\xc3\x89", 0, 5, CWordTable::NOT_LISTED},
    };
    // KindOf reports an unlisted word as NOT_LISTED, whereas Find above returns no value.
    for (const CASE& c : cases)
        EXPECT_EQ(c.kind, table.KindOf(c.line, c.start, c.end)) << c.line << " " << c.start;
}

} // namespace
