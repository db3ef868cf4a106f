// Each language colours a small sample as expected. Lines of one row are coloured in order
// with the cookie carried from line to line, as a text buffer does; the kinds are written one
// letter per byte (SyntaxTestSupport.h).

#include "SyntaxTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct COLOUR_ROW {
    const char* language;
    std::vector<std::string> lines;
    std::vector<std::string> kinds;
};

void PrintTo(const COLOUR_ROW& row, std::ostream* out)
{
    *out << row.language << ": " << row.lines.front();
}

class SyntaxColouring : public testing::TestWithParam<COLOUR_ROW> {};

TEST_P(SyntaxColouring, ColoursEachByteAsExpected)
{
    const COLOUR_ROW& row = GetParam();
    std::shared_ptr<CSyntaxParser> parser = ParserNamed(row.language);
    ASSERT_TRUE(parser);
    unsigned cookie = 0;
    for (size_t i = 0; i < row.lines.size(); ++i)
        EXPECT_EQ(row.kinds[i], ColourLine(*parser, row.lines[i], cookie)) << row.lines[i];
}

// clang-format off
const COLOUR_ROW kRows[] = {
    // Directive up to the line comment; hexadecimal only with a lower-case x.
    {"C/C++", {"#define X 1 // c",
               "int main(void) { return 0x1F + 0X1F; }",
               "x = foo (1.5e3);",
               "  #  pragma once"},
              {"PPPPPPPPPPPPCCCC",
               "KKKOKKKKOKKKKOOOOKKKKKKODDDDOOONNNNOOO",
               "NOOOFFFOODDDDDOO",
               "OOPPPPPPPPPPPPPP"}},
    // An escaped quote stays in the string, a doubled backslash ends it; no literal after a
    // word character.
    {"C/C++", {"s = \"a\\\"b\" 'c' \"\\\\\" z;", "L\"wide\" it's"},
              {"NOOOSSSSSSOSSSOSSSSONO", "NSSSSSSONNON"}},
    // A block comment open across lines; slash-star-slash does not close itself.
    {"C/C++", {"/* start", " still */ if", "/*/ open */"},
              {"CCCCCCCC", "CCCCCCCCCOKK", "CCCCCCCCCCC"}},
    // The slash that closes a comment is spent: "*/*" and "*//" after it are code (a
    // dereference, a division), and the next line is not inside a comment.
    {"C/C++", {"x = /* cast */*p;", "y;", "/* a *//b", "/* a *//* b */ int x;"},
              {"NOOOCCCCCCCCCCONO", "NO", "CCCCCCCON", "CCCCCCCCCCCCCCOKKKONO"}},
    // A string runs on only after a trailing backslash.
    {"C/C++", {"char *p = \"abc\\", "def\";", "x = \"open", "y;"},
              {"KKKKOONOOOSSSSS", "SSSSO", "NOOOSSSSS", "NO"}},
    {"C/C++", {"#include <stdio.h> /* c */ x", "f (a) g"},
              {"PPPPPPPPPPPPPPPPPPPCCCCCCCPP", "FOONOON"}},
    // Bytes of a multibyte character are letters: never a delimiter, never split.
    {"C/C++", {"\xc3\xa9t\xc3\xa9(\"\xe2\x80\x9c\") // \xc3\xa9"},
              {"FFFFFOSSSSSOOCCCCC"}},
    {"C#", {"namespace N { class A {} } // c", "#region x"},
           {"KKKKKKKKKONOOOKKKKKONOOOOOOCCCC", "PPPPPPPPP"}},
    {"Java", {"public class A { // c", "  int x = 1; }"},
             {"KKKKKKOKKKKKONOOOCCCC", "OOKKKONOOODOOO"}},
    // A literal ends at any quote without a backslash before it.
    {"Resources", {"IDD DIALOG 0, 0, 10 // c", "x = 'a\\\\' y"},
                  {"NNNOKKKKKKODOODOODDOCCCC", "NOOOSSSSSSS"}},
    // ";" comments; a ";" that ends the line colours nothing; "!" directives.
    {"NSIS", {"Section \"x\" ; c", ";", "!define X", "MessageBox MB_OK \"hi\""},
             {"KKKKKKKOSSSOCCC", "O", "PPPPPPPPP", "KKKKKKKKKKO22222OSSSS"}},
    // A ";" comment ends a directive line too.
    {"NSIS", {"!define X ; note"}, {"PPPPPPPPPPCCCCCC"}},
    {"InstallShield", {"function Foo(); begin TARGETDIR = \"x\"; // c"},
                      {"KKKKKKKKOFFFOOOOKKKKKO333333333OOOSSSOOCCCC"}},
    {"DCL", {"dialog : boxed_row { label = \"x\"; ok_cancel; }"},
            {"KKKKKKOOOKKKKKKKKKOOO33333OOOSSSOO222222222OOO"}},
    {"REXX", {"SAY \"hi\" /* c", "*/ method foo"}, {"KKKOSSSSOCCCC", "CCO222222ONNN"}},
    {"SQL", {"select a from t where x = 's' /* c */"},
            {"KKKKKKONOKKKKONOKKKKKONOOOSSSOCCCCCCC"}},
    // A comment open across lines; tags, attributes, values, entities.
    {"HTML", {"<!-- a", "b --> <p class=\"x\">T &amp; &foo; u</p>", "<!DOCTYPE html>"},
             {"CCCCCC", "CCCCCOOKP22222PSSSONOO333OOONNNOONOPKO", "OPKKKKKKKPPPPPO"}},
    // A quoted value that runs onto the next line is a string there too, up to its quote.
    {"HTML", {"<a title=\"x", "y\" href=\"z\">", "<b c='d", "e'>"},
             {"OKP22222PSS", "SSP2222PSSSO", "OKPPPSS", "SSO"}},
    {"XML", {"<a b=\"x", "y\">"}, {"OPPPPSS", "SSO"}},
    // A script region is one block unless the language has script words.
    {"HTML", {"<?php echo $x; ?> z"}, {"FFFFFFFFFFFFFFFFFON"}},
    {"PHP", {"<?php if ($a OR $b) { echo __LINE__; foo(1); } ?>"},
            {"FFFFFFKKFFFFFOOFFFFFFFKKKKF33333333FFFFFFDFFFFFFF"}},
    {"ASP", {"<% If x Then Response.Write(\"hi\") End If %>"},
            {"FFFKKFFFKKKKFFFFFFFFFFKKKKKFSSSSFFKKKFKKFFF"}},
    {"XML", {"<!DOCTYPE note SYSTEM \"n.dtd\">", "<a ID=\"1\">&lt;</a>"},
            {"OPKKKKKKKPPPPPP222222PSSSSSSSO", "OPP22PSSSOO33OOPPO"}},
    {"Sgml", {"<book><chapt id=\"1\">x &amp;</chapt></book>"},
             {"OKKKKOOKKKKKP22PSSSONOO333OOPKKKKKOOPKKKKO"}},
    // "rem" starts a comment only as a word of its own.
    {"Basic", {"Dim x As Integer ' comment", "rem a remark", "lorem ipsum", "Call Foo(1)"},
              {"KKKNNNKKNKKKKKKKNCCCCCCCCC", "CCCCCCCCCCCC", "NNNNNNNNNNN", "KKKKNFFFODO"}},
    {"Batch", {"REM comment", ":label", ":: comment", "goto end", "FORMAT.COM a:",
               "TEXT", "anything", "ENDTEXT", "echo %@EVAL[1+2]"},
              {"CCCCCCCCCCC", "PPPPPP", "CCCCCCCCCC", "KKKKPPPP", "2222222222NNO",
               "KKKK", "CCCCCCCC", "KKKKKKK", "KKKKNO33333ODODO"}},
    {"Fortran", {"C comment line", "      x = abs(y) ! trailing"},
                {"CCCCCCCCCCCCCC", "NNNNNNNNONKKKONONCCCCCCCCCC"}},
    {"INI", {"[Section]", "key=value ; c"}, {"OFFFFFFFO", "NNNONNNNNNCCC"}},
    {"Perl", {"sub foo { print \"x\"; } # c"}, {"KKKNNNNNONKKKKKNSSSONONCCC"}},
    {"Shell", {"if [ -f x ]; then # c", "  ls -l \"a\""},
              {"KKNONONNNNOONKKKKNCCC", "NN22NONNSSS"}},
    {"TCL", {"if {$x} { puts \"a\" } # c"}, {"KKNOONONONNNNNNSSSNONCCC"}},
    // A quote after a word character opens no literal.
    {"Python", {"def foo(x): # c", "  print 'a', x'y", "  return sys.argv"},
               {"KKKNFFFONOONCCC", "NNKKKKKNSSSONNON", "NNKKKKKKNNNNO2222"}},
    // An escaped percent is text; a word before "$" is a function name.
    {"TEX", {"\\documentclass{article} % c", "\\% not comment x$ y"},
            {"OKKKKKKKKKKKKKONNNNNNNONCCC", "OONKKKNNNNNNNNNFONN"}},
    // The word after "defun" or "(" is a function name; a block comment across lines.
    {"AutoLISP", {"(defun foo (x) ; c", "  (car x)) ;| block", " still |; (bar 1)"},
                 {"OKKKKKNFFFNOFONCCC", "NNOKKKNNOONCCCCCCCC", "CCCCCCCCCNOFFFNDO"}},
    {"SIOD", {"(define (sq x) (* x x)) ; c", "(sqrt 4)"},
             {"OKKKKKKNOFFNNONOFNNNNOONCCC", "O2222NDO"}},
    {"Pascal", {"program X; { brace", " } begin (* paren", "*) x := 1; // c",
                "writeln('hi');"},
               {"KKKKKKKNNONCCCCCCC", "CCNKKKKKNCCCCCCCC", "CCNNNOONDONCCCC", "FFFFFFFOSSSSOO"}},
    {"InnoSetup", {"[Setup]", "; comment", "#define X", "AppName=My { c } x",
                   "Flags: ignoreversion"},
                  {"OFFFFFO", "CCCCCCCCC", "PPPPPPPPP", "KKKKKKKONNNCCCCCNN",
                   "KKKKKON2222222222222"}},
    // Plain text is never coloured.
    {"Text", {"int x; // c"}, {"NNNNNNNNNNN"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Languages, SyntaxColouring, testing::ValuesIn(kRows));

TEST(SyntaxParser, EmptyLineKeepsOnlyAnOpenBlockComment)
{
    std::shared_ptr<CSyntaxParser> cpp = ParserNamed("C/C++");
    int none = 0;
    EXPECT_EQ(0x4u, cpp->ParseLine(0x4 | 0x8 | 0x2, "", nullptr, none));
    EXPECT_EQ(0u, cpp->ParseLine(0x8, "", nullptr, none));
}

TEST(SyntaxParser, CookieIsTheSameWithoutBlocks)
{
    // Openers before and after the first eight bytes, directives after blanks and after code.
    const char* lines[] = {"/* a",
                           "b */ \"c\\",
                           "d\" // e \\",
                           "f",
                           "#x /* y",
                           "z */",
                           "\t  #define QUOTE '\"' /* open",
                           "close */ value; !insertmacro x",
                           "  !define NAME \"a;b\" ; note",
                           "int count = 1; // a comment past the first bytes \\",
                           "still the comment",
                           "x #y 'z' \"w\" /* v */ u /* t",
                           "*/",
                           "  #define TWICE(x) \\",
                           "  (x) + (x) \\",
                           " !macro end \\",
                           "y"};
    for (const char* language : {"C/C++", "NSIS", "SQL", "HTML", "Pascal", "Batch", "AutoLISP"}) {
        std::shared_ptr<CSyntaxParser> parser = ParserNamed(language);
        unsigned withBlocks = 0;
        unsigned without = 0;
        for (const char* line : lines) {
            ColourLine(*parser, line, withBlocks);
            int none = 0;
            without = parser->ParseLine(without, line, nullptr, none);
            EXPECT_EQ(withBlocks, without) << language << ": " << line;
        }
    }
}

// Whatever the bytes, every parser stays within the room it is given and writes blocks in
// order; the fuzz target runs the same check on random input.
TEST(SyntaxParser, BlocksStayInOrderAndInRoom)
{
    const std::string lines[] = {"\xff\xfe\x80", "\xc3", "'\\", "\"\"\"",
                                 "<!--",         "<%",   "&;",  "(*)",
                                 ";|;",          "[",    "\t#", std::string(3, '\0')};
    const CSyntaxParserFactory& factory = CSyntaxParserFactory::Instance();
    for (int index = 0; index < factory.GetCount(); ++index) {
        std::shared_ptr<CSyntaxParser> parser = factory.GetByIndex(index);
        unsigned cookie = 0;
        for (const std::string& line : lines) {
            std::vector<TEXTBLOCK> blocks(line.size() + 2, TEXTBLOCK{-7, SyntaxKind::Normal});
            blocks[0] = {0, SyntaxKind::Normal};
            int count = 1;
            cookie = parser->ParseLine(cookie, line, blocks.data(), count);
            ASSERT_LE(count, int(line.size()) + 1) << parser->Definition().name;
            EXPECT_EQ(-7, blocks[line.size() + 1].charPos);
            for (int i = 1; i < count; ++i)
                EXPECT_LE(blocks[size_t(i) - 1].charPos, blocks[size_t(i)].charPos);
        }
    }
}

} // namespace
