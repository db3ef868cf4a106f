// The parsers in the text buffers: a loaded file gets the syntax of its extension, the buffer's
// parser-state cache follows edits, and the comment rule of the comparison removes what the
// parser calls comment.

#include "TempDir.h"
#include "store/session/SessionFlags.h"
#include "text/TextCompare.h"
#include "text/TextCompareObjectBuffer.h"
#include "text/TextPreparation.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr unsigned IN_BLOCK_COMMENT = 0x4;

void Load(CSwiftTextEditBufferEx& buffer, const CTempDir& folder, const std::string& name,
          const std::string& bytes)
{
    std::string error;
    ASSERT_EQ(LoadOk, buffer.LoadFile(folder.WriteFile(name, bytes), EolMode::Auto, 65001, error));
}

TEST(BufferSyntax, LoadingChoosesTheSyntaxOfTheExtension)
{
    CTempDir folder;
    CSwiftTextEditBufferEx buffer;
    Load(buffer, folder, "Main.CPP", "int x;\n");
    ASSERT_TRUE(buffer.GetSyntax());
    EXPECT_EQ("C/C++", buffer.GetSyntax()->Definition().name);
    Load(buffer, folder, "README", "text\n");
    EXPECT_EQ("Text", buffer.GetSyntax()->Definition().name);
    std::filesystem::create_directory(folder / "dir.py");
    Load(buffer, folder, "dir.py/setup", "text\n");
    EXPECT_EQ("Text", buffer.GetSyntax()->Definition().name) << "the dot is in a folder name";
}

TEST(BufferSyntax, RemovingACommentCloseRecoloursTheLinesAfterIt)
{
    CTempDir folder;
    CSwiftTextEditBufferEx buffer;
    Load(buffer, folder, "a.c", "/* one\ntwo */\nx;\ny;\n/* z */\nw;\n");
    EXPECT_EQ(IN_BLOCK_COMMENT, buffer.GetParserState(0));
    EXPECT_EQ(0u, buffer.GetParserState(1));
    EXPECT_EQ(0u, buffer.GetParserState(3));
    ASSERT_TRUE(buffer.DeleteRange(nullptr, 1, 4, 1, 6));
    for (int line = 1; line <= 3; ++line)
        EXPECT_EQ(IN_BLOCK_COMMENT, buffer.GetParserState(line)) << line;
    EXPECT_EQ(0u, buffer.GetParserState(4)) << "the next comment close ends it";
    EXPECT_EQ(0u, buffer.GetParserState(5));
}

std::vector<TEXT_HUNK> CompareFiles(const std::string& left, const std::string& right,
                                    uint32_t rules)
{
    CTempDir folder;
    CTextCompareObjectBuffer buffers[2];
    Load(buffers[0], folder, "left.c", left);
    Load(buffers[1], folder, "right.c", right);
    CCompareText texts[2] = {PrepareTextForCompare(buffers[0], rules),
                             PrepareTextForCompare(buffers[1], rules)};
    CTextCompare compare;
    compare.SetOptionsFromRules(rules, "", 4);
    return compare.CompareTexts(texts[0], texts[1]);
}

TEST(BufferSyntax, IgnoreCommentsComparesTheCodeOnly)
{
    const std::string left = "int a; // one\n/* block\n   text */ int b;\nchar* s = \"//x\";\n";
    const std::string right = "int a; // two\n/* other\n   words */ int b;\nchar* s = \"//x\";\n";
    EXPECT_TRUE(CompareFiles(left, right, TCR_IGNORE_COMMENTS).empty());
    EXPECT_FALSE(CompareFiles(left, right, 0).empty());
    // Comment markers inside a string are text: a changed string is a change.
    EXPECT_FALSE(CompareFiles("s = \"a//b\";\n", "s = \"a//c\";\n", TCR_IGNORE_COMMENTS).empty());
}

TEST(BufferSyntax, CodeRightAfterACommentIsCompared)
{
    // "*/*" closes the comment and dereferences: the lines after it are code, so a change in
    // them is a change even when comments are ignored.
    const std::string left = "x = /* cast */*p;\nint a;\n/* end */\n";
    const std::string right = "x = /* cast */*p;\nint b;\n/* end */\n";
    EXPECT_FALSE(CompareFiles(left, right, TCR_IGNORE_COMMENTS).empty());
}

TEST(BufferSyntax, AnAddedCommentLineIsAnAddedEmptyLine)
{
    const std::string left = "int a;\nint b;\n";
    const std::string right = "int a;\n// note\nint b;\n";
    const std::vector<TEXT_HUNK> change = {{1, 0, 1, 1, HunkChange}};
    EXPECT_EQ(change, CompareFiles(left, right, TCR_IGNORE_COMMENTS));
    const std::vector<TEXT_HUNK> ignorable = {{1, 0, 1, 1, HunkIgnorable}};
    EXPECT_EQ(ignorable, CompareFiles(left, right, TCR_IGNORE_COMMENTS | TCR_IGNORE_BLANK_LINES));
}

} // namespace
