// Colours a generated 100,000-line C file line by line through the text buffer's parser-state
// cache, as a view draws it from the top, and compares the processor time with three plain
// passes: splitting the bytes into lines, loading the file into a buffer, and the same pass
// through the cache as plain text. Every pass works on the same bytes in memory and is timed
// as the best of several rounds, the first of which warms the caches. Prints the times and the
// ratios.
#include "syntax/SyntaxParserFactory.h"
#include "text/SwiftTextEditBufferEx.h"

#include <algorithm>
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

constexpr int ROUNDS = 20;

// Processor time of this process: on a busy machine it varies less than wall time.
double Seconds(std::clock_t start)
{
    return double(std::clock() - start) / CLOCKS_PER_SEC;
}

// The processor time of the quickest of ROUNDS runs of `pass`: what the pass costs when the
// machine's other work does not get in its way.
template <typename Pass> double BestOfRounds(Pass pass)
{
    double best = 1e9;
    for (int round = 0; round < ROUNDS; ++round) {
        std::clock_t start = std::clock();
        pass();
        best = std::min(best, Seconds(start));
    }
    return best;
}

// Colours every line from the top through the buffer's cache, as a view draws; returns the
// seconds of the quickest round and counts the blocks made.
double ColourThroughCache(CSwiftTextEditBufferEx& buffer, size_t& blocksMade)
{
    std::vector<TEXTBLOCK> blocks;
    return BestOfRounds([&] {
        blocksMade = 0;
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
    });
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
    if (buffer.LoadFile(path, EolMode::Auto, 65001, error) != LoadOk) {
        std::fprintf(stderr, "cannot load %s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    if (buffer.GetSyntax()->Definition().name != "C/C++") {
        std::fprintf(stderr, "%s is not coloured as C: name it *.c\n", path.c_str());
        return 1;
    }

    const double load = Seconds(loadStart);

    size_t plainLines = 0;
    const double plain = BestOfRounds([&] {
        std::vector<std::string_view> lines;
        std::string_view rest = text;
        for (size_t end; (end = rest.find('\n')) != std::string_view::npos;) {
            lines.push_back(rest.substr(0, end));
            rest.remove_prefix(end + 1);
        }
        plainLines = lines.size();
    });

    size_t blocksMade = 0;
    const double coloured = ColourThroughCache(buffer, blocksMade);
    // The same pass with the plain-text parser, which leaves each line one block.
    buffer.SetSyntax(SelectSyntaxForExtension("txt"));
    size_t plainBlocks = 0;
    const double plainThroughCache = ColourThroughCache(buffer, plainBlocks);

    std::printf("plain split: %.6f s (%zu lines)\n", plain, plainLines);
    std::printf("colouring through the cache: %.6f s (%zu blocks)\n", coloured, blocksMade);
    std::printf("the same pass as plain text: %.6f s (%zu blocks)\n", plainThroughCache,
                plainBlocks);
    std::printf("loading the file into a buffer: %.4f s\n", load);
    std::printf("ratio to the split: %.2f\n", coloured / plain);
    std::printf("ratio to the load: %.2f\n", coloured / load);
    std::printf("ratio to the plain-text pass: %.2f\n", coloured / plainThroughCache);
    std::remove(path.c_str());
    return 0;
}
