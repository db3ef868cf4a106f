// Side-by-side run of the line difference engine and GNU `diff -H` on generated pairs:
// wall time and peak memory of each, and their ratios. Not part of the tests.
//
//   diff-bench [--tool PROGRAM [ARG...] --]   run the comparisons (default tool: this
//                                               program's own `compare` driver)
//   diff-bench compare LEFT RIGHT               the driver: the engine with the normal format
//   diff-bench generate LEFT RIGHT LINES PERCENT writes a pair
//   diff-bench generate-empty LEFT RIGHT LINES     writes LINES empty lines, and the same
//                                               with one line inserted in the middle
//   diff-bench generate-line LEFT RIGHT BYTES      writes one line of BYTES letters, and the
//                                               same with its middle letter changed
//
// Children are measured with wait4; the data is generated and the listings compared in
// ways that keep this process small, since a spawned child's peak memory starts from it.

#include "text/CompareText.h"
#include "text/DiffFormatter.h"
#include "text/TextCompare.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

bool ReadWholeFile(const char* path, std::string& bytes)
{
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    struct stat info;
    if (fd < 0 || fstat(fd, &info) != 0)
        return false;
    bytes.resize(info.st_size);
    size_t got = 0;
    while (got < bytes.size()) {
        ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
        if (n <= 0)
            break;
        got += n;
    }
    bytes.resize(got);
    close(fd);
    return true;
}

int RunDriver(const char* leftPath, const char* rightPath)
{
    std::string leftBytes, rightBytes;
    if (!ReadWholeFile(leftPath, leftBytes) || !ReadWholeFile(rightPath, rightBytes)) {
        std::fprintf(stderr, "diff-bench: cannot read the files\n");
        return 2;
    }
    CCompareText left = CCompareText::FromBytes(leftBytes);
    CCompareText right = CCompareText::FromBytes(rightBytes);
    CDiffFormatter formatter(left, right);
    formatter.SetWriter(
        [](std::string_view bytes) { std::fwrite(bytes.data(), 1, bytes.size(), stdout); });
    std::string listing;
    bool different = false;
    CTextCompare().CompareTexts(left, right, [&](const TEXT_HUNK& hunk) {
        different = true;
        formatter.AppendNormalHunk(hunk, listing);
    });
    std::fwrite(listing.data(), 1, listing.size(), stdout);
    return different ? 1 : 0;
}

void WriteFile(const std::string& path, const std::string& text)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

// Lines like source code: mostly distinct statements, some blank lines and braces.
std::string MakeLine(std::mt19937& random)
{
    auto pick = [&random](int bound) { return int(random() % bound); };
    switch (pick(20)) {
    case 0:
        return "";
    case 1:
        return "    }";
    default:
        return "    value_" + std::to_string(pick(1000000)) + " = compute(" +
               std::to_string(pick(1000)) + ", " + std::to_string(pick(1000)) + ");" +
               std::string(pick(12), ' ') + "// " + std::to_string(pick(100));
    }
}

// Writes a pair of `lines` lines where `percent` of the left lines are deleted, replaced or
// followed by an inserted line on the right.
void WritePair(const std::string& leftPath, const std::string& rightPath, int lines, int percent,
               unsigned seed)
{
    std::mt19937 random(seed);
    std::string left, right;
    for (int i = 0; i < lines; ++i) {
        std::string line = MakeLine(random) + "\n";
        left += line;
        if (int(random() % 100) >= percent) {
            right += line;
            continue;
        }
        switch (random() % 3) {
        case 0:
            break;
        case 1:
            right += MakeLine(random) + "\n";
            break;
        default:
            right += line + MakeLine(random) + "\n";
        }
    }
    WriteFile(leftPath, left);
    WriteFile(rightPath, right);
}

// The pair of very short lines on which splitting into lines costs the most.
void WriteEmptyLinesPair(const std::string& leftPath, const std::string& rightPath, int lines)
{
    std::string text(size_t(lines), '\n');
    WriteFile(leftPath, text);
    text.insert(text.size() / 2, "inserted\n");
    WriteFile(rightPath, text);
}

// One line of `bytes` letters on each side, different in its middle letter.
void WriteLongLinePair(const std::string& leftPath, const std::string& rightPath, size_t bytes)
{
    std::mt19937 random(99);
    std::string text(bytes, 'a');
    for (char& letter : text)
        letter = char('a' + random() % 26);
    WriteFile(leftPath, text + "\n");
    text[bytes / 2] = text[bytes / 2] == 'z' ? 'y' : 'z';
    WriteFile(rightPath, text + "\n");
}

// The load averages of the machine, as /proc/loadavg gives them.
std::string LoadAverages()
{
    char text[128] = {};
    FILE* file = std::fopen("/proc/loadavg", "r");
    if (file) {
        if (!std::fgets(text, sizeof text, file))
            text[0] = '\0';
        std::fclose(file);
    }
    std::string load(text);
    while (!load.empty() && load.back() == '\n')
        load.pop_back();
    return load;
}

std::string SelfPath()
{
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

struct RUN {
    double seconds;
    long peakKb;
    int exitCode;
};

RUN Measure(std::vector<std::string> args, const std::string& outputPath)
{
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    RUN run{0, 0, -1};
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        struct rusage usage {};
        wait4(pid, &status, 0, &usage);
        run.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.peakKb = usage.ru_maxrss;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

// Runs both tools in turn, five times, so that both see the same load on a shared machine;
// answers each one's median time and median peak memory.
void MeasureBoth(const std::vector<std::string> tools[2], const std::string outputs[2],
                 RUN medians[2])
{
    constexpr int kRounds = 5;
    std::vector<RUN> runs[2];
    for (int round = 0; round < kRounds; ++round)
        for (int tool = 0; tool < 2; ++tool)
            runs[tool].push_back(Measure(tools[tool], outputs[tool]));
    for (int tool = 0; tool < 2; ++tool) {
        std::vector<RUN>& all = runs[tool];
        medians[tool] = all[0];
        std::sort(all.begin(), all.end(),
                  [](const RUN& a, const RUN& b) { return a.seconds < b.seconds; });
        medians[tool].seconds = all[kRounds / 2].seconds;
        std::sort(all.begin(), all.end(),
                  [](const RUN& a, const RUN& b) { return a.peakKb < b.peakKb; });
        medians[tool].peakKb = all[kRounds / 2].peakKb;
    }
}

// Streams a listing: the number of deleted and inserted lines, and whether it equals another.
struct LISTING_CHECK {
    long lines = 0;
    bool same = true;
};

LISTING_CHECK CheckListing(const std::string& path, const std::string& otherPath)
{
    LISTING_CHECK check;
    FILE* file = std::fopen(path.c_str(), "rb");
    FILE* other = std::fopen(otherPath.c_str(), "rb");
    if (!file || !other)
        return {0, false};
    char* line = nullptr;
    char* otherLine = nullptr;
    size_t capacity = 0, otherCapacity = 0;
    for (;;) {
        ssize_t length = getline(&line, &capacity, file);
        ssize_t otherLength = getline(&otherLine, &otherCapacity, other);
        if (length != otherLength ||
            (length > 0 && std::string_view(line, length) != std::string_view(otherLine, length)))
            check.same = false;
        if (length < 0 && otherLength < 0)
            break;
        if (length > 1 && (line[0] == '<' || line[0] == '>') && line[1] == ' ')
            ++check.lines;
    }
    std::free(line);
    std::free(otherLine);
    std::fclose(file);
    std::fclose(other);
    return check;
}

int RunBench(const std::vector<std::string>& tool)
{
    char pattern[] = "/tmp/diff-bench-XXXXXX";
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = mkdtemp(tmp ? (std::string(tmp) + "/diff-bench-XXXXXX").data() : pattern);
    // A percentage of -1 stands for the pair of empty lines, -2 for the pair of one line of
    // `lines` bytes.
    struct SCENARIO {
        const char* name;
        int lines;
        int percent;
    };
    const SCENARIO scenarios[] = {{"2,000,000 lines, 2% changed", 2000000, 2},
                                  {"1,000,000 lines, 2% changed", 1000000, 2},
                                  {"200,000 lines, 50% changed", 200000, 50},
                                  {"10,000,000 empty, 1 inserted", 10000000, -1},
                                  {"one line of 50 MB, 1 changed", 50000000, -2}};
    std::printf("load averages before: %s\n", LoadAverages().c_str());
    std::printf("%-30s %9s %9s %7s %9s %9s %7s %9s  %s\n", "pair", "diff s", "ours s", "ratio",
                "diff MB", "ours MB", "ratio", "ours/input", "listing");
    for (const SCENARIO& scenario : scenarios) {
        std::string left = folder + "/left", right = folder + "/right";
        if (scenario.percent == -2)
            Measure({SelfPath(), "generate-line", left, right, std::to_string(scenario.lines)},
                    "/dev/null");
        else if (scenario.percent < 0)
            Measure({SelfPath(), "generate-empty", left, right, std::to_string(scenario.lines)},
                    "/dev/null");
        else
            Measure({SelfPath(), "generate", left, right, std::to_string(scenario.lines),
                     std::to_string(scenario.percent)},
                    "/dev/null");
        const double inputKb =
            double(std::filesystem::file_size(left) + std::filesystem::file_size(right)) / 1024;
        std::vector<std::string> tools[2] = {{"diff", "-H", left, right}, tool};
        tools[1].push_back(left);
        tools[1].push_back(right);
        const std::string outputs[2] = {folder + "/gnu.out", folder + "/ours.out"};
        RUN runs[2];
        MeasureBoth(tools, outputs, runs);
        const RUN& gnu = runs[0];
        const RUN& engine = runs[1];
        LISTING_CHECK ourCheck = CheckListing(folder + "/ours.out", folder + "/gnu.out");
        LISTING_CHECK gnuCheck = CheckListing(folder + "/gnu.out", folder + "/ours.out");
        std::string verdict = ourCheck.same
                                  ? "identical"
                                  : "differs: " + std::to_string(ourCheck.lines) +
                                        " lines against " + std::to_string(gnuCheck.lines);
        std::printf("%-30s %9.3f %9.3f %7.2f %9.1f %9.1f %7.2f %9.2f  %s\n", scenario.name,
                    gnu.seconds, engine.seconds, engine.seconds / gnu.seconds, gnu.peakKb / 1024.0,
                    engine.peakKb / 1024.0, double(engine.peakKb) / gnu.peakKb,
                    engine.peakKb / inputKb, verdict.c_str());
        if (engine.exitCode != gnu.exitCode)
            std::printf("  exit codes differ: diff %d, ours %d\n", gnu.exitCode, engine.exitCode);
    }
    std::printf("load averages after: %s\n", LoadAverages().c_str());
    std::filesystem::remove_all(folder);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "compare")
        return RunDriver(argv[2], argv[3]);
    if (argc == 6 && std::string(argv[1]) == "generate") {
        WritePair(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]), 1234);
        return 0;
    }
    if (argc == 5 && std::string(argv[1]) == "generate-empty") {
        WriteEmptyLinesPair(argv[2], argv[3], std::atoi(argv[4]));
        return 0;
    }
    if (argc == 5 && std::string(argv[1]) == "generate-line") {
        WriteLongLinePair(argv[2], argv[3], size_t(std::atoll(argv[4])));
        return 0;
    }
    std::vector<std::string> tool{SelfPath(), "compare"};
    if (argc > 2 && std::string(argv[1]) == "--tool") {
        tool.clear();
        for (int i = 2; i < argc && std::string(argv[i]) != "--"; ++i)
            tool.push_back(argv[i]);
    }
    return RunBench(tool);
}
