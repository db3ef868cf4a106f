// Prints what every language parser makes of a corpus: the lines of the files named on the
// command line followed by generated lines of code fragments, quotes, comment markers, escapes
// and multibyte characters. For each line it prints the cookie in and out and the colour blocks
// of the full parse and of the comment parse, and flags a line whose cookie differs without
// blocks. compare.sh runs two builds of it and compares their output.
#include "syntax/SyntaxParserFactory.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int GENERATED_LINES = 200000;

std::vector<std::string> Corpus(int argc, char** argv)
{
    std::vector<std::string> lines;
    for (int arg = 1; arg < argc; ++arg) {
        std::ifstream in(argv[arg], std::ios::binary);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
    }
    const char* pieces[] = {
        "int",         "char",    "return",  "if",       "foo",     "Bar",      "BOOL",
        "bool",        "x1",      "1.5",     ".5",       "0x1F",    "1e+3",     " ",
        "  ",          "\t",      "(",       ")",        "{",       "}",        ";",
        ":",           ",",       ".",       "..",       "/",       "*",        "/*",
        "*/",          "//",      "\"",      "'",        "\\",      "\\\\",     "#",
        "#include",    "#define", "$",       "@",        "<",       ">",        "<!--",
        "-->",         "=",       "-",       "+",        "_",       "\xc3\xa9", "\xe2\x82\xac",
        "\xc3",        "REM",     "rem",     "select",   "SELECT",  "function", "def",
        "var",         "%",       "&",       "--",       "{*",      "*)",       "(*",
        "'''",         "\"\"\"",  "!",       "?",        "^",       "|",        "~",
        "[",           "]",       "`",       "end",      "begin",   "sub",      "dim",
        "Public",      "e",       "E",       "0",        "9",       "a.b",      "_x_",
        "count_items", "printf",  "Section", "Function", "!define", "unsigned", "unsigned_long"};
    std::mt19937 random(12345);
    for (int n = 0; n < GENERATED_LINES; ++n) {
        std::string line;
        for (unsigned piece = random() % 14; piece > 0; --piece)
            line += pieces[random() % std::size(pieces)];
        lines.push_back(line);
    }
    return lines;
}

void AppendBlocks(std::string& out, const std::vector<TEXTBLOCK>& blocks, int count)
{
    char text[48];
    for (int i = 0; i < count; ++i) {
        const TEXTBLOCK& block = blocks[size_t(i)];
        std::snprintf(text, sizeof text, " %d/%d/%d", block.charPos, int(block.kind),
                      block.bgColorIndex);
        out += text;
    }
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> lines = Corpus(argc, argv);
    const CSyntaxParserFactory& factory = CSyntaxParserFactory::Instance();
    std::mt19937 random(54321);
    for (int index = 0; index < factory.GetCount(); ++index) {
        CSyntaxParser& parser = *factory.GetByIndex(index);
        unsigned cookie = 0;
        std::string out;
        for (size_t number = 0; number < lines.size(); ++number) {
            const std::string& line = lines[number];
            std::vector<TEXTBLOCK> blocks(line.size() + 1);
            std::vector<TEXTBLOCK> comments(line.size() + 1);
            int count = 1;
            int commentCount = 1;
            int none = 0;
            const unsigned next = parser.ParseLine(cookie, line, blocks.data(), count);
            parser.ParseComments(cookie, line, comments.data(), commentCount);
            const unsigned cookieOnly = parser.ParseLine(cookie, line, nullptr, none);
            char head[80];
            std::snprintf(head, sizeof head, "%d %zu %u>%u%s:", index, number, cookie, next,
                          cookieOnly == next ? "" : " COOKIE WITHOUT BLOCKS DIFFERS");
            out += head;
            AppendBlocks(out, blocks, count);
            out += " |";
            AppendBlocks(out, comments, commentCount);
            out += '\n';
            // Now and then a line starts afresh or in any state.
            cookie = number % 7 == 0 ? 0 : number % 13 == 5 ? unsigned(random() % 64) : next;
        }
        std::fwrite(out.data(), 1, out.size(), stdout);
    }
    return 0;
}
