// quorvane-cli hex: its verdicts and listings equal cmp's on the same pairs, the brief and
// range outputs say the same in their own words, and trouble gives status 2.
#include "CliSandbox.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

struct HEX_CASE {
    const char* name;
    std::string left;
    std::string right;
    const char* ranges; // the output of --ranges
};

void PrintTo(const HEX_CASE& row, std::ostream* os)
{
    *os << row.name;
}

// cmp's words as the tool says them: its own name, and "byte" in every locale.
std::string AsTool(const std::string& text)
{
    return std::regex_replace(std::regex_replace(text, std::regex("^cmp:"), "quorvane-cli:"),
                              std::regex(": char "), ": byte ");
}

// The first difference and the list of every differing byte, as cmp and cmp -l give them.
void ExpectAsCmp(const CCliSandbox& sandbox, const std::string& left, const std::string& right)
{
    for (const char* option : {"", "-l"}) {
        const CLI_RESULT cmp =
            sandbox.RunShell(std::string("cmp ") + option + " " + left + " " + right);
        std::vector<std::string> arguments{"hex", left, right};
        if (*option)
            arguments.insert(arguments.begin() + 1, "--list");
        const CLI_RESULT hex = sandbox.Run(arguments);
        EXPECT_EQ(cmp.status, hex.status) << option;
        EXPECT_EQ(AsTool(cmp.out), hex.out) << option;
        EXPECT_EQ(AsTool(cmp.err), hex.err) << option;
    }
}

const std::string kLines = [] {
    std::string text;
    for (int line = 0; line < 5000; ++line)
        text += std::string(size_t(line % 7), 'x') + '\n';
    return text;
}();

std::string Changed(std::string text, size_t offset, char byte)
{
    text[offset] = byte;
    return text;
}

// Bytes of no pattern that a word-wise comparison could lean on, with a line feed now and then.
const std::string kLong = [] {
    std::string bytes(600000, '\0');
    for (size_t index = 0; index < bytes.size(); ++index)
        bytes[index] = char((index * 7 + index / 251) & 0xFF);
    return bytes;
}();

// Differences on both sides of the places where the reading and the scanning change steps:
// 64 and 4096 bytes, and the 256 KiB chunk (a run that crosses one), and the last byte.
const std::string kLongChanged = [] {
    std::string bytes = kLong;
    for (size_t index : {63, 64, 4097, 524287, 524288, 599999})
        bytes[index] = char(~bytes[index]);
    for (size_t index = 262140; index < 262150; ++index)
        bytes[index] = char(~bytes[index]);
    return bytes;
}();

const HEX_CASE kCases[] = {
    {"BothEmpty", "", "", ""},
    {"Equal", "same\nbytes\0\1", "same\nbytes\0\1", ""},
    {"FirstByte", "abc", "xbc", "bytes 1-1 differ\n"},
    {"LastByte", "abcdef", "abcdeF", "bytes 6-6 differ\n"},
    {"TwoRuns", "0123456789", "0XY345Z789", "bytes 2-3 differ\nbytes 7-7 differ\n"},
    {"LeftIsPrefix", "ab\nc", "ab\ncde", "bytes 5-6 only in r.bin\n"},
    {"RightIsPrefix", "ab\ncde", "ab\nc", "bytes 5-6 only in l.bin\n"},
    {"PrefixEndsWithALineFeed", "ab\n", "ab\ncd", "bytes 4-5 only in r.bin\n"},
    {"LeftEmpty", "", "x", "bytes 1-1 only in r.bin\n"},
    {"PrefixOfAWholeChunk", kLong.substr(0, 262144), kLong, "bytes 262145-600000 only in r.bin\n"},
    {"LongerByAWholeChunk", kLong.substr(0, 337856), kLong.substr(0, 337856 - 262144),
     "bytes 75713-337856 only in l.bin\n"},
    {"DifferAndLonger", "aXc", "abcd", "bytes 2-2 differ\nbytes 4-4 only in r.bin\n"},
    {"ManyLines", kLines, Changed(kLines, kLines.size() - 3, 'y'), nullptr},
    {"AcrossStridesAndChunks", kLong, kLongChanged,
     "bytes 64-65 differ\nbytes 4098-4098 differ\nbytes 262141-262150 differ\n"
     "bytes 524288-524289 differ\nbytes 600000-600000 differ\n"},
};

class HexCommandCases : public testing::TestWithParam<HEX_CASE> {};

TEST_P(HexCommandCases, AnswerAsCmpDoes)
{
    CCliSandbox sandbox;
    sandbox.WriteFile("l.bin", GetParam().left);
    sandbox.WriteFile("r.bin", GetParam().right);
    ExpectAsCmp(sandbox, "l.bin", "r.bin");
    const bool same = GetParam().left == GetParam().right;
    const CLI_RESULT brief = sandbox.Run({"hex", "--brief", "l.bin", "r.bin"});
    EXPECT_EQ(same ? 0 : 1, brief.status);
    EXPECT_EQ(same ? "" : "Files l.bin and r.bin differ\n", brief.out);
    if (GetParam().ranges) {
        const CLI_RESULT ranges = sandbox.Run({"hex", "--ranges", "l.bin", "r.bin"});
        EXPECT_EQ(same ? 0 : 1, ranges.status);
        EXPECT_EQ(GetParam().ranges, ranges.out);
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, HexCommandCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<HEX_CASE>& info) {
                             return std::string(info.param.name);
                         });

// Files of /proc state 0 bytes and still hold some: they are read to their ends, and the
// answers are cmp's, against copies of any length and against each other.
TEST(HexCommand, FilesThatStateNoLengthAreReadToTheirEnds)
{
    CCliSandbox sandbox;
    const CLI_RESULT version = sandbox.RunShell("cat /proc/version");
    ASSERT_EQ(0, version.status);
    ASSERT_GT(version.out.size(), 8u);
    sandbox.WriteFile("copy", version.out);
    sandbox.WriteFile("changed", Changed(version.out, 7, '#'));
    sandbox.WriteFile("longer", version.out + "tail\n");
    sandbox.WriteFile("shorter", version.out.substr(0, 5));
    sandbox.WriteFile("empty", "");
    const std::pair<std::string, std::string> pairs[] = {
        {"/proc/version", "copy"},
        {"copy", "/proc/version"},
        {"/proc/version", "changed"},
        {"/proc/version", "longer"},
        {"shorter", "/proc/version"},
        {"/proc/version", "empty"},
        {"/proc/sys/kernel/ostype", "/proc/version"},
    };
    for (const auto& [left, right] : pairs) {
        SCOPED_TRACE(left + " " + right);
        ExpectAsCmp(sandbox, left, right);
        // Not "cmp -s": it takes the stated lengths at their word and calls a file of /proc
        // and its copy different.
        const CLI_RESULT cmp = sandbox.RunShell("cmp " + left + " " + right);
        EXPECT_EQ(cmp.status, sandbox.Run({"hex", "--brief", left, right}).status);
        EXPECT_EQ(cmp.status, sandbox.Run({"hex", "--ranges", left, right}).status);
    }
    EXPECT_EQ("bytes " + std::to_string(version.out.size() + 1) + "-" +
                  std::to_string(version.out.size() + 5) + " only in longer\n",
              sandbox.Run({"hex", "--ranges", "/proc/version", "longer"}).out);
}

TEST(HexCommand, TroubleGivesStatusTwo)
{
    CCliSandbox sandbox;
    sandbox.WriteFile("l.bin", "abc");
    sandbox.WriteFile("folder/x", "");
    struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"hex", "l.bin", "missing.bin"}, "quorvane-cli: missing.bin\ndoes not exist\n"},
        {{"hex", "l.bin", "folder"}, "quorvane-cli: folder\nis a directory\n"},
        // Reading the process's memory at offset 0 fails, with the error of that read.
        {{"hex", "/proc/self/mem", "l.bin"},
         "quorvane-cli: cannot read '/proc/self/mem': Input/output error.\n"},
        {{"hex", "--brief", "l.bin", "/proc/self/mem"},
         "quorvane-cli: cannot read '/proc/self/mem': Input/output error.\n"},
        {{"hex", "l.bin"}, "quorvane-cli: hex compares two files; give LEFT and RIGHT.\n"},
        {{"hex", "--bytes", "l.bin", "l.bin"},
         "quorvane-cli: unknown option '--bytes'; try 'quorvane-cli hex --help'.\n"},
    };
    for (const auto& row : cases) {
        const CLI_RESULT result = sandbox.Run(row.arguments);
        EXPECT_EQ(2, result.status) << row.arguments.back();
        EXPECT_EQ("", result.out);
        EXPECT_EQ(row.error, result.err);
    }
}

} // namespace
