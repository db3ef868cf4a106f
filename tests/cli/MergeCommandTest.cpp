// quorvane-cli merge: its merged text and exit status equal diff3 -m's on generated triples,
// the merge layout leaves BASE out, and OUT is replaced whole or not at all.
#include "CliSandbox.h"
#include "FileSizeLimit.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <random>

namespace {

// Up to a few edits (deletions, insertions, replacements of one to three lines) of `lines`.
std::vector<std::string> Edit(std::mt19937& random, std::vector<std::string> lines,
                              const std::vector<std::string>& alphabet, int mostEdits)
{
    // The count of edits runs from 0 to mostEdits inclusive; each edit draws a kind, a position
    // from 0 to the size (the end included) and a length of 1 to 3.
    const int edits = std::uniform_int_distribution<int>(0, mostEdits)(random);
    for (int i = 0; i < edits; ++i) {
        const int kind = int(random() % 3);
        const size_t at = random() % (lines.size() + 1);
        const size_t count = 1 + random() % 3;
        // A deletion drawn at the end position falls to the replacement branch, whose loop starts
        // at the size and so changes nothing.
        if (kind == 0 && at < lines.size()) {
            lines.erase(lines.begin() + long(at),
                        lines.begin() + long(std::min(at + count, lines.size())));
        } else if (kind == 1) {
            // Each insertion goes in at the same position, so later lines land before earlier
            // ones.
            for (size_t k = 0; k < count; ++k)
                lines.insert(lines.begin() + long(at), alphabet[random() % alphabet.size()]);
        } else {
            // A replacement may draw the letter already there and leave the line as it was.
            for (size_t k = at; k < std::min(at + count, lines.size()); ++k)
                lines[k] = alphabet[random() % alphabet.size()];
        }
    }
    return lines;
}

// The lines with `eol` after each; sometimes the last newline is left out.
std::string Render(std::mt19937& random, const std::vector<std::string>& lines,
                   const std::string& eol)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + eol;
    // About one file in five loses its last line ending; for CRLF both bytes go.
    if (!lines.empty() && random() % 5 == 0)
        text.resize(text.size() - eol.size());
    return text;
}

} // namespace

// Each round writes L, B and R, then asks for the same status and stdout from diff3 -m and from
// merge with the same labels.
TEST(MergeCommand, MergesGeneratedTriplesExactlyAsDiff3)
{
    CCliSandbox sandbox;
    // A fixed seed gives the same 300 rounds on every run, so a failing round number can be
    // reproduced.
    std::mt19937 random(33);
    const std::vector<std::string> letters{"a", "b", "c", "d", "", "x", "y", "e", "f"};
    const int sizes[] = {0, 1, 3, 8, 20, 60, 300};
    int conflicts = 0;
    for (int round = 0; round < 300; ++round) {
        // The alphabet is the first 3 to 9 letters; it includes the empty line, and a small one
        // makes repeated lines common.
        const std::vector<std::string> alphabet(letters.begin(),
                                                letters.begin() + 3 + long(random() % 7));
        const int size = sizes[random() % std::size(sizes)];
        // Files of 60 lines or more get up to 20 edits each, smaller ones up to 4.
        const int mostEdits = size >= 60 ? 20 : 4;
        std::vector<std::string> base;
        for (int i = 0; i < size; ++i)
            base.push_back(alphabet[random() % alphabet.size()]);
        // About one round in six uses CRLF line endings.
        const std::string eol = random() % 6 == 0 ? "\r\n" : "\n";
        const std::vector<std::string> local = Edit(random, base, alphabet, mostEdits);
        // Now and then both sides make the same change.
        const std::vector<std::string> remote =
            random() % 8 == 0 ? local : Edit(random, base, alphabet, mostEdits);
        // The draws happen in a fixed order (edits, then L, B and R), so reordering these calls
        // changes every later round.
        sandbox.WriteFile("L", Render(random, local, eol));
        sandbox.WriteFile("B", Render(random, base, eol));
        std::string remoteText = Render(random, remote, eol);
        // A CRLF file with one LF line among the rest.
        if (eol.size() == 2 && random() % 4 == 0 && remoteText.find("\r\n") != std::string::npos)
            remoteText.erase(remoteText.find("\r\n"), 1);
        // The erase removes the '\r' of the first CRLF, turning that one line into LF.
        sandbox.WriteFile("R", remoteText);

        // The same three labels go to both tools, so their conflict markers can be compared byte
        // for byte.
        const CLI_RESULT diff3 = sandbox.RunShell("diff3 -m -L mine -L old -L yours L B R");
        const CLI_RESULT merged =
            sandbox.Run({"merge", "-L", "mine", "-L", "old", "-L", "yours", "L", "B", "R"});
        // ASSERT stops at the first mismatch, so the failure names the round that caused it.
        ASSERT_EQ(merged.out, diff3.out) << "round " << round;
        ASSERT_EQ(merged.status, diff3.status) << "round " << round;
        // Status 1 means the merge left conflicts.
        conflicts += merged.status == 1;
    }
    // The corpus is worth its name only with both outcomes well represented.
    EXPECT_GT(conflicts, 60);
    // Out of 300 rounds, between 61 and 239 must conflict.
    EXPECT_LT(conflicts, 240);
}

TEST(MergeCommand, TheMergeStyleLeavesBaseOutAndTakesChangesMadeAlike)
{
    CCliSandbox sandbox;
    sandbox.WriteFile("L", "same\none\nmid\nlocal\n");
    sandbox.WriteFile("B", "base\none\nmid\nold\n");
    sandbox.WriteFile("R", "same\none\nmid\nremote\n");
    const CLI_RESULT result = sandbox.Run({"merge", "--style=merge", "L", "B", "R"});
    EXPECT_EQ(result.status, 1);
    // Both sides change "base" to "same", so it is taken without conflict; with no -L the markers
    // carry the file names L and R, and no BASE section appears.
    EXPECT_EQ(result.out, "same\none\nmid\n<<<<<<< L\nlocal\n=======\nremote\n>>>>>>> R\n");

    // REMOTE's last line now equals BASE's, so only LOCAL changed it and its line is taken.
    sandbox.WriteFile("R", "same\none\nmid\nold\n");
    const CLI_RESULT clean = sandbox.Run({"merge", "--style=merge", "-L", "x", "L", "B", "R"});
    EXPECT_EQ(clean.status, 0);
    // A clean merge prints no markers, so the -L label never shows.
    EXPECT_EQ(clean.out, "same\none\nmid\nlocal\n");
}

TEST(MergeCommand, TheProgramsRulesDecideWhatCountsAsAChange)
{
    CCliSandbox sandbox;
    // LOCAL only adds a space to a line next to the one REMOTE changed.
    sandbox.WriteFile("L", "a\nb \nc\nd\n");
    sandbox.WriteFile("B", "a\nb\nc\nd\n");
    sandbox.WriteFile("R", "a\nb\nX\nd\n");
    // The added space sits next to REMOTE's change and counts as a change by default, so the merge
    // conflicts.
    EXPECT_EQ(sandbox.Run({"merge", "L", "B", "R"}).status, 1);
    const CLI_RESULT ignoring = sandbox.Run({"merge", "-r:ias", "L", "B", "R"});
    EXPECT_EQ(ignoring.status, 0) << ignoring.err;
    // With -r:ias the merge is clean and keeps LOCAL's line "b " with its space.
    EXPECT_EQ(ignoring.out, "a\nb \nX\nd\n");
    // Lines a line filter hides are still changes: taking either side's would lose the other's.
    EXPECT_EQ(sandbox.Run({"merge", "-r:ilmf", "-lf:re=^[bX]", "L", "B", "R"}).status, 1);
    const CLI_RESULT wrong = sandbox.Run({"merge", "-r:ilmf", "-lf:re=\\(#", "L", "B", "R"});
    // An invalid regular expression in the line filter is trouble, status 2.
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.err.find("is not a valid regular expression"), std::string::npos) << wrong.err;
}

TEST(MergeCommand, WritesOutWholeKeepingItsModeOrLeavesItAsItWas)
{
    CCliSandbox sandbox;
    sandbox.WriteFile("L", "a\nX\nc\n");
    sandbox.WriteFile("B", "a\nb\nc\n");
    sandbox.WriteFile("R", "a\nb\nY\n");
    const std::string out = sandbox.WriteFile("out.txt", "old contents\n");
    // The mode is set before the run so the test can see that the replaced file keeps 0640.
    chmod(out.c_str(), 0640);
    CLI_RESULT result = sandbox.Run({"merge", "-o", "out.txt", "L", "B", "R"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    // OUT holds exactly what the same merge prints to stdout.
    EXPECT_EQ(sandbox.RunShell("cat out.txt").out, sandbox.Run({"merge", "L", "B", "R"}).out);
    struct stat info {};
    ASSERT_EQ(stat(out.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    // A merged text too large for the disk leaves OUT as it was, and no temporary file.
    std::string large;
    // This is 20000 lines of "line N\n", 208890 bytes, well over the 65536-byte limit below.
    for (int i = 0; i < 20000; ++i)
        large += "line " + std::to_string(i) + "\n";
    sandbox.WriteFile("L", large + "local\n");
    sandbox.WriteFile("B", large);
    sandbox.WriteFile("R", large);
    sandbox.WriteFile("out.txt", "old contents\n");
    {
        // The limit lives only in this block, so the checks after it run without it.
        CFileSizeLimit limit(64 * 1024);
        result = sandbox.Run({"merge", "-o", "out.txt", "L", "B", "R"});
    }
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("out.txt"), std::string::npos) << result.err;
    // The listing holds only the inputs, out.txt and the sandbox's own left and right, so no
    // temporary file is left behind.
    EXPECT_EQ(sandbox.RunShell("cat out.txt; LC_ALL=C ls -A").out,
              "old contents\nB\nL\nR\nleft\nout.txt\nright\n");
}

TEST(MergeCommand, TroubleEndsWithStatusTwoAndAMessageNamingThePath)
{
    CCliSandbox sandbox;
    sandbox.WriteFile("L", "a\n");
    sandbox.WriteFile("B", "a\n");
    // The length 4 keeps the NUL byte and what follows it, which a plain literal would cut off.
    sandbox.WriteFile("bin", std::string("a\0b\n", 4));
    struct CASE {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"merge", "L", "B", "missing"}, "'missing'"},
        {{"merge", "L", "B"}, "three files"},
        {{"merge", "L", "B", "left"}, "'left' is a folder"},
        {{"merge", "-o", "left", "L", "B", "L"}, "left"},
        {{"merge", "--style=other", "L", "B", "L"}, "--style=other"},
        {{"merge", "L", "B", "bin"}, "'bin' is a binary file"},
    };
    for (const CASE& c : cases) {
        const CLI_RESULT result = sandbox.Run(c.arguments);
        EXPECT_EQ(result.status, 2) << c.message;
        // Each message is matched as a substring of stderr.
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
}
