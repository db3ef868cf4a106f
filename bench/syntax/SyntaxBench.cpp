// Colours a generated 100,000-line C file line by line through the text buffer's parser-state
// cache, as a view draws it from the top, and compares the processor time with three plain
// passes: splitting the bytes into lines, loading the file into a buffer, and the same pass
// through the cache as plain text. Prints the times and the ratios.
#include "syntax/SyntaxParserFactory.h"
#include "text/SwiftTextEditBufferEx.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string GenerateC(int lines)
{
    const char* samples[] = {
        "#include <stdio.h> /* the standard streams */",
        "static int count_items(const char* text, int length) // counts",
        "{",
        "    for (int i = 0; i < length; ++i) { if (text[i] == '\\n') return 0x1F + i; }",
        "    printf(\"%d items in \\\"%s\\\"\\n\", length, text);",
        "    /* a comment that runs",
        "       over two lines */ double value = 1.5e3 * length;",
        "    return value > 0 ? (int)value : -1;",
        "}",
    };
    std::string text;
    for (int i = 0; i < lines; ++i) {
        text += samples[i % std::size(samples)];
        text += '\n';
    }
    return text;
}

// Processor time of this process: on a busy machine it varies less than wall time.
double Seconds(std::clock_t start)
{
    return double(std::clock() - start) / CLOCKS_PER_SEC;
}

// Colours every line from the top through the buffer's cache, as a view draws; returns the
// seconds per round and counts the blocks made.
double ColourThroughCache(CSwiftTextEditBufferEx& buffer, int rounds, size_t& blocksMade)
{
    std::clock_t start = std::clock();
    blocksMade = 0;
    std::vector<TEXTBLOCK> blocks;
    for (int round = 0; round < rounds; ++round) {
        buffer.InvalidateParserState(-1);
        for (int line = 0; line < buffer.GetLineCount(); ++line) {
            // Room for the line, reused from line to line as a view reuses its array.
            if (blocks.size() < size_t(buffer.GetLineLength(line)) + 1)
                blocks.resize(size_t(buffer.GetLineLength(line)) + 1);
            blocks[0] = {0, SyntaxKind::Normal};
            int count = 1;
            unsigned cookie =
                buffer.ParseLine(buffer.GetParserState(line - 1), line, blocks.data(), count);
            buffer.SetParserState(line, cookie);
            blocksMade += size_t(count);
        }
    }
    blocksMade /= size_t(rounds);
    return Seconds(start) / rounds;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string path = argc > 1 ? argv[1] : "/tmp/quorvane-syntax-bench.c";
    const std::string text = GenerateC(100000);
    std::ofstream(path, std::ios::binary) << text;

    CSwiftTextEditBufferEx buffer;
    std::string error;
    auto loadStart = std::clock();
    if (buffer.LoadFile(path, EolAuto, 65001, error) != LoadOk) {
        std::fprintf(stderr, "cannot load %s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    if (buffer.GetSyntax()->Definition().name != "C/C++") {
        std::fprintf(stderr, "%s is not coloured as C: name it *.c\n", path.c_str());
        return 1;
    }

    const double load = Seconds(loadStart);

    const int rounds = 20;
    auto start = std::clock();
    size_t plainLines = 0;
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::string_view> lines;
        std::string_view rest = text;
        for (size_t end; (end = rest.find('\n')) != std::string_view::npos;) {
            lines.push_back(rest.substr(0, end));
            rest.remove_prefix(end + 1);
        }
        plainLines += lines.size();
    }
    const double plain = Seconds(start);

    size_t blocksMade = 0;
    const double coloured = ColourThroughCache(buffer, rounds, blocksMade);
    // The same pass with the plain-text parser, which leaves each line one block.
    buffer.SetSyntax(SelectSyntaxForExtension("txt"));
    size_t plainBlocks = 0;
    const double plainThroughCache = ColourThroughCache(buffer, rounds, plainBlocks);

    std::printf("plain split: %.4f s (%zu lines)\n", plain / rounds, plainLines / rounds);
    std::printf("colouring through the cache: %.4f s (%zu blocks)\n", coloured, blocksMade);
    std::printf("the same pass as plain text: %.4f s (%zu blocks)\n", plainThroughCache,
                plainBlocks);
    std::printf("loading the file into a buffer: %.4f s\n", load);
    std::printf("ratio to the split: %.2f\n", coloured / (plain / rounds));
    std::printf("ratio to the load: %.2f\n", coloured / load);
    std::printf("ratio to the plain-text pass: %.2f\n", coloured / plainThroughCache);
    std::remove(path.c_str());
    return 0;
}
