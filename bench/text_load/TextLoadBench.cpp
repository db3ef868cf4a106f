// Loads a large UTF-8 file into a text buffer and saves it back, reporting the time and the
// peak memory of the process. "generate FILE LINES" makes an input of LINES lines of some 32
// bytes of words; "generate-empty FILE LINES" one of LINES empty lines.
#include "text/SwiftTextEditBufferEx.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>

namespace {

// Writes LINES newline bytes in 1 MiB blocks, the last one cut to what is left: 2,500,000 lines
// give writes of 1,048,576, 1,048,576 and 402,848 bytes. Zero or a negative count writes nothing
// but still creates or truncates the file. Returns 1 if the stream failed at any point, including
// when it could not be opened.
int GenerateEmpty(const char* path, long lines)
{
    std::ofstream out(path, std::ios::binary);
    std::string block(1 << 20, '\n');
    for (long left = lines; left > 0; left -= static_cast<long>(block.size())) {
        out.write(block.data(), std::min(left, static_cast<long>(block.size())));
    }
    return out ? 0 : 1;
}

int Generate(const char* path, long lines)
{
    std::ofstream out(path, std::ios::binary);
    // A fixed seed makes every run write the same file for the same LINES.
    std::mt19937 random(7);
    const char* words[] = {"alpha", "beta",   "gamma", "d\xC3\xA9lta", "epsilon", "{",
                           "}",     "return", "value", "\xE2\x82\xAC", "x",       "0x1F"};
    std::string line;
    for (long i = 0; i < lines; ++i) {
        line.clear();
        while (line.size() < 31) {
            line += words[random() % std::size(words)];
            line += ' ';
        }
        // At most 31 bytes before the newline, so each line is at most 32 bytes.
        line.resize(31);
        // Keep UTF-8 whole: cut back to a character start.
        while (!line.empty() && (static_cast<unsigned char>(line.back()) & 0xC0) == 0x80) {
            line.pop_back();
        }
        if (!line.empty() && static_cast<unsigned char>(line.back()) >= 0xC0) {
            line.pop_back();
        }
        line += '\n';
        out << line;
    }
    return out ? 0 : 1;
}

// ru_maxrss is the peak resident size so far (kilobytes on Linux). It never falls, so a later call
// is at least as large as an earlier one.
long PeakKilobytes()
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int LoadAndSave(const char* input, const char* output)
{
    long before = PeakKilobytes();
    auto start = std::chrono::steady_clock::now();
    CSwiftTextEditBufferEx buffer;
    std::string error;
    int result = buffer.LoadFile(input, 0, 65001, error);
    auto loaded = std::chrono::steady_clock::now();
    // The save is tried only when the load succeeded, so `error` holds the message of whichever
    // step failed.
    if (result != LoadOk || buffer.SaveFile(output, false, error) != 0) {
        std::fprintf(stderr, "failed: %s\n", error.c_str());
        return 1;
    }
    auto saved = std::chrono::steady_clock::now();
    auto seconds = [](auto from, auto to) {
        return std::chrono::duration<double>(to - from).count();
    };
    std::printf("lines %d load %.3f s save %.3f s total %.3f s peak %ld KiB (before %ld KiB)\n",
                buffer.GetLineCount(), seconds(start, loaded), seconds(loaded, saved),
                seconds(start, saved), PeakKilobytes(), before);
    return 0;
}

} // namespace

// Only an exact four-word "generate" or "generate-empty" call generates; any other three-word
// call, including "generate FILE", is treated as INPUT OUTPUT. A LINES that atol cannot read
// counts as 0.
int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "generate") == 0) {
        return Generate(argv[2], std::atol(argv[3]));
    }
    if (argc == 4 && std::strcmp(argv[1], "generate-empty") == 0) {
        return GenerateEmpty(argv[2], std::atol(argv[3]));
    }
    if (argc == 3) {
        return LoadAndSave(argv[1], argv[2]);
    }
    std::fprintf(stderr, "usage: text_load_bench generate|generate-empty FILE LINES | "
                         "text_load_bench INPUT OUTPUT\n");
    return 2;
}
