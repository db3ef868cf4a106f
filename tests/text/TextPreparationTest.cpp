// Text preparation: which buffer lines become lines of the engine's text, what the leading,
// trailing and comment rules leave of them, and how that shows in the hunks.

#include "text/TextPreparation.h"
#include "TextTestSupport.h"
#include "store/session/SessionFlags.h"
#include "text/TextCompare.h"
#include "text/TextCompareObjectBuffer.h"

#include <gtest/gtest.h>

namespace {

// Comments are "//" to the end of the line, as a syntax definition would classify them.
class CSlashCommentStripper : public CCommentStripper {
public:
    std::string StripComments(int, std::string_view text) const override
    {
        size_t comment = text.find("//");
        TEXTBLOCK blocks[] = {{0, SyntaxKind::Normal}, {int(comment), SyntaxKind::Comment}};
        return WithoutCommentBlocks(text, blocks, comment == std::string_view::npos ? 1 : 2);
    }
};

// A syntax in which "//" starts a comment that runs to the end of the line, and "/*" one
// that runs to "*/", across lines: the parser state carries an open block comment.
class CSlashSyntax : public CTextSyntax {
public:
    unsigned ParseLine(unsigned cookie, std::string_view line, TEXTBLOCK* blocks,
                       int& blockCount) override
    {
        const SyntaxKind comment = SyntaxKind::Comment;
        auto add = [&](size_t pos, SyntaxKind kind) {
            if (blocks)
                blocks[blockCount++] = {int(pos), kind};
        };
        bool inComment = cookie != 0;
        add(0, inComment ? comment : SyntaxKind::Normal);
        for (size_t pos = 0; pos < line.size(); ++pos) {
            if (inComment && line.compare(pos, 2, "*/") == 0) {
                inComment = false;
                add(pos + 2, SyntaxKind::Normal);
            } else if (!inComment && line.compare(pos, 2, "/*") == 0) {
                inComment = true;
                add(pos, comment);
            } else if (!inComment && line.compare(pos, 2, "//") == 0) {
                add(pos, comment);
                break;
            }
        }
        return inComment ? 1 : 0;
    }
};

std::vector<TEXT_HUNK> CompareBuffers(std::vector<std::string_view> left,
                                      std::vector<std::string_view> right, uint32_t rules)
{
    CSlashCommentStripper stripper;
    CCompareText leftText = PrepareTextForCompare(std::move(left), rules, &stripper);
    CCompareText rightText = PrepareTextForCompare(std::move(right), rules, &stripper);
    CTextCompare compare;
    compare.SetOptionsFromRules(rules, "", 4);
    return compare.CompareTexts(leftText, rightText);
}

} // namespace

TEST(TextPreparation, LastBufferLineIsALineOnlyWhenItHasText)
{
    struct PREPARE_CASE {
        const char* name;
        std::vector<std::string_view> buffer;
        std::vector<std::string_view> lines;
        bool noNewline;
    };
    const PREPARE_CASE cases[] = {
        {"file ending with a terminator", {"a", "b", ""}, {"a", "b"}, false},
        {"file without final terminator", {"a", "b"}, {"a", "b"}, true},
        {"empty file", {""}, {}, false},
        {"buffer without lines", {}, {}, false},
        {"file of one terminator", {"", ""}, {""}, false},
    };
    for (const PREPARE_CASE& row : cases) {
        CCompareText text = PrepareTextForCompare(row.buffer, 0, nullptr);
        EXPECT_EQ(text.Lines(), row.lines) << row.name;
        EXPECT_EQ(text.m_noNewlineAtEnd, row.noNewline) << row.name;
    }
}

TEST(TextPreparation, RulesTrimAndStripLines)
{
    struct RULE_CASE {
        uint32_t rules;
        std::string_view line;
        std::string_view prepared;
    };
    const RULE_CASE cases[] = {
        {0, " \tx y \t", " \tx y \t"},
        {TCR_IGNORE_LEADING_SPACE, " \tx y \t", "x y \t"},
        {TCR_IGNORE_TRAILING_SPACE, " \tx y \t", " \tx y"},
        {TCR_IGNORE_LEADING_SPACE | TCR_IGNORE_TRAILING_SPACE, " \t \f", ""},
        {TCR_IGNORE_COMMENTS, "x = 1; // note", "x = 1; "},
        {TCR_IGNORE_COMMENTS | TCR_IGNORE_TRAILING_SPACE, "x = 1; // note", "x = 1;"},
        {TCR_IGNORE_COMMENTS, "// only a comment", ""},
    };
    CSlashCommentStripper stripper;
    for (const RULE_CASE& row : cases) {
        CCompareText text = PrepareTextForCompare({row.line, ""}, row.rules, &stripper);
        ASSERT_EQ(text.LineCount(), 1);
        EXPECT_EQ(text.Lines()[0], row.prepared) << testing::PrintToString(row.line);
    }
}

TEST(TextPreparation, CommentRuleWithoutSyntaxChangesNothing)
{
    CCompareText text = PrepareTextForCompare({"x // c", ""}, TCR_IGNORE_COMMENTS, nullptr);
    EXPECT_EQ(text.Lines(), std::vector<std::string_view>{"x // c"});
}

TEST(TextPreparation, CommentBlocksAreLeftOut)
{
    const SyntaxKind comment = SyntaxKind::Comment;
    std::string_view line = "a /* b */ c // d";
    const SyntaxKind normal = SyntaxKind::Normal;
    TEXTBLOCK mixed[] = {{0, normal}, {2, comment}, {9, normal}, {12, comment}};
    EXPECT_EQ(CCommentStripper::WithoutCommentBlocks(line, mixed, 4), "a  c ");
    TEXTBLOCK whole[] = {{0, comment}};
    EXPECT_EQ(CCommentStripper::WithoutCommentBlocks(line, whole, 1), "");
    TEXTBLOCK beyond[] = {{0, normal}, {5, comment}};
    EXPECT_EQ(CCommentStripper::WithoutCommentBlocks("ab", beyond, 2), "ab");
}

TEST(TextPreparation, PreparedLinesDecideTheHunks)
{
    // A last line ending in spaces equals the same last line without them.
    EXPECT_TRUE(CompareBuffers({"a", "b  "}, {"a", "b"}, TCR_IGNORE_TRAILING_SPACE).empty());
    EXPECT_EQ(CompareBuffers({"a", "b  "}, {"a", "b"}, 0).size(), 1u);
    // A line that differs only in its comment compares equal.
    EXPECT_TRUE(CompareBuffers({"x; // one", ""}, {"x; // two", ""}, TCR_IGNORE_COMMENTS).empty());
    // An added comment-only line is an added empty line.
    std::vector<TEXT_HUNK> added = {{1, 0, 1, 1, HunkChange}};
    EXPECT_EQ(CompareBuffers({"a", "b", ""}, {"a", "// new", "b", ""}, TCR_IGNORE_COMMENTS), added);
    added[0].kind = HunkIgnorable;
    EXPECT_EQ(CompareBuffers({"a", "b", ""}, {"a", "// new", "b", ""},
                             TCR_IGNORE_COMMENTS | TCR_IGNORE_BLANK_LINES),
              added);
}

// A buffer without filler lines goes to the engine as its own line records: the same lines
// and final newline as the list of views gives, as loaded and after lines were added in the
// middle (which leaves spare records among the lines).
TEST(TextPreparation, BufferReadInPlaceGivesTheLinesOfItsViews)
{
    const char* files[] = {"", "\n", "a\nb\n", "a\nb", "a\r\n\r\nb\r\n", "\n\nx"};
    for (const char* bytes : files) {
        CTempDir folder;
        CTextCompareObjectBuffer buffer;
        ASSERT_EQ(LoadBytes(buffer, folder, bytes), LoadOk);
        for (const char* edit : {"as loaded", "after an Enter"}) {
            SCOPED_TRACE(testing::PrintToString(bytes) + " " + edit);
            std::vector<std::string_view> views;
            for (int line = 0; line < buffer.GetLineCount(); ++line)
                views.push_back(buffer.LineTextWithoutTerminator(line));
            CCompareText expected = PrepareTextForCompare(views, 0, nullptr);
            CCompareText inPlace = PrepareTextForCompare(buffer, 0);
            EXPECT_EQ(inPlace.Lines(), expected.Lines());
            EXPECT_EQ(inPlace.LineCount(), expected.LineCount());
            EXPECT_EQ(inPlace.m_noNewlineAtEnd, expected.m_noNewlineAtEnd);
            int endLine = 0;
            int endChar = 0;
            ASSERT_TRUE(buffer.InsertTextAt(nullptr, 0, 0, "new\n", endLine, endChar));
        }
    }
}

TEST(TextPreparation, BufferSideSkipsFillerLinesAndStripsCommentsByItsSyntax)
{
    CTempDir folder;
    CTextCompareObjectBuffer buffer;
    ASSERT_EQ(LoadBytes(buffer, folder, "a = 1; // one\n/* open\nstill */ b\nc\n"), LoadOk);
    buffer.InsertFillerLine(nullptr, 1);
    buffer.InsertFillerLine(nullptr, 1);

    CCompareText plain = PrepareTextForCompare(buffer, 0);
    EXPECT_EQ(plain.Lines(),
              (std::vector<std::string_view>{"a = 1; // one", "/* open", "still */ b", "c"}));
    EXPECT_FALSE(plain.m_noNewlineAtEnd);

    // Without a syntax the comment rule changes nothing; with one, the comment parts go,
    // including the end of a block comment opened on an earlier line.
    EXPECT_EQ(PrepareTextForCompare(buffer, TCR_IGNORE_COMMENTS).Lines(), plain.Lines());
    buffer.SetSyntax(std::make_shared<CSlashSyntax>());
    CCompareText stripped =
        PrepareTextForCompare(buffer, TCR_IGNORE_COMMENTS | TCR_IGNORE_TRAILING_SPACE);
    EXPECT_EQ(stripped.Lines(), (std::vector<std::string_view>{"a = 1;", "", " b", "c"}));
}
