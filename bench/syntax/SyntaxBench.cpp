// Colours a generated 100,000-line C file line by line through the text buffer's parser-state
// cache, as a view draws it from the top, and compares the time with a plain pass that only
// splits the same bytes into lines, and with loading the file into a buffer. Prints the times
// and the ratios (the target for the split is at most 5).
#include "text/SwiftTextEditBufferEx.h"

#include <chrono>
#include <cstdio>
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

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    const std::string path = argc > 1 ? argv[1] : "/tmp/quorvane-syntax-bench.c";
    const std::string text = GenerateC(100000);
    std::ofstream(path, std::ios::binary) << text;

    CSwiftTextEditBufferEx buffer;
    std::string error;
    auto loadStart = std::chrono::steady_clock::now();
    if (buffer.LoadFile(path, EolAuto, 65001, error) != LoadOk) {
        std::fprintf(stderr, "cannot load %s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    if (buffer.GetSyntax()->Definition().name != "C/C++") {
        std::fprintf(stderr, "%s is not coloured as C: name it *.c\n", path.c_str());
        return 1;
    }

    const double load = Seconds(loadStart);

    const int rounds = 5;
    auto start = std::chrono::steady_clock::now();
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

    start = std::chrono::steady_clock::now();
    size_t blocksMade = 0;
    std::vector<TEXTBLOCK> blocks;
    for (int round = 0; round < rounds; ++round) {
        buffer.InvalidateParserState(-1);
        for (int line = 0; line < buffer.GetLineCount(); ++line) {
            blocks.assign(size_t(buffer.GetLineLength(line)) + 1, TEXTBLOCK{});
            int count = 1;
            unsigned cookie =
                buffer.ParseLine(buffer.GetParserState(line - 1), line, blocks.data(), count);
            buffer.SetParserState(line, cookie);
            blocksMade += size_t(count);
        }
    }
    const double coloured = Seconds(start);

    std::printf("plain split: %.4f s (%zu lines)\n", plain / rounds, plainLines / rounds);
    std::printf("colouring through the cache: %.4f s (%zu blocks)\n", coloured / rounds,
                blocksMade / rounds);
    std::printf("loading the file into a buffer: %.4f s\n", load);
    std::printf("ratio to the split: %.2f (target at most 5)\n", coloured / plain);
    std::printf("ratio to the load: %.2f\n", coloured / rounds / load);
    std::remove(path.c_str());
    return 0;
}
