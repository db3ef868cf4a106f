// quorvane-cli session FILE.cmp: every session a comparison file holds, printed as the program
// would open it, and a clear failure for a file that is no comparison file.
#include "CliSandbox.h"
#include "store/persist/ComparisonFileIO.h"
#include "store/session/FolderCompareSession.h"
#include "GoldenFile.h"
#include "store/session/HexCompareSession.h"
#include "platform/LocalTime.h"
#include "store/session/TextCompareSession.h"

#include <gtest/gtest.h>

namespace {

// ASSERT_EQ inside this helper returns only from the helper, so a failed save still lets the
// calling test go on and run the command; the streamed text is whatever Save wrote into errorText.
void SaveComparisonFile(const std::string& path, const std::vector<const CCompareSession*>& list)
{
    std::string errorText;
    ASSERT_EQ(CComparisonFileIO::Save(path, list, -1, &errorText), 0) << errorText;
}

TEST(ComparisonFile, EverySessionIsPrintedInFileOrder)
{
    CCliSandbox sandbox;
    CFolderCompareSession folder;
    // Absolute work-folder paths, so the printed sessions name them through the sandbox folder,
    // which Transcript anonymises for the golden file.
    folder.objects[0].path = sandbox.WorkPath("left");
    folder.objects[1].path = sandbox.WorkPath("right");
    folder.objects[1].flags = OBJ_READ_ONLY;
    folder.methods = FCM_CRC32 | FCM_TIME;
    folder.filters.files.name.include = "*.c;*.h";
    // LocalMidnight gives a fixed local date, so the saved time filter is the same on every
    // machine and every run.
    folder.filters.files.time.earliest = LocalMidnight(2010, 2, 3);
    CTextCompareSession text;
    text.objects[0].path = sandbox.WorkPath("left/a.txt");
    text.objects[1].path = sandbox.WorkPath("right/a.txt");
    text.rules = TCR_IGNORE_CASE | TCR_IGNORE_LINES_MATCHING_FILTER;
    text.lineFilter = "^//";
    CHexCompareSession hex;
    hex.objects[0].path = sandbox.WorkPath("left/b.bin");
    hex.objects[1].path = sandbox.WorkPath("right/b.bin");
    // The sessions are saved folder, text, hex; the golden file expects them printed in that same
    // order.
    SaveComparisonFile(sandbox.WorkPath("saved.cmp"), {&folder, &text, &hex});

    // A relative name is enough because the work folder is the current folder of every run.
    CLI_RESULT run = sandbox.Run({"session", "saved.cmp"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(MatchesGolden("session-comparison-file.txt", Transcript(sandbox, run)));
}

TEST(ComparisonFile, AFileWithoutSessionsSaysSo)
{
    CCliSandbox sandbox;
    // An empty session list still makes a file the command accepts, with status 0 and a message
    // instead of a listing.
    SaveComparisonFile(sandbox.WorkPath("empty.cmp"), {});
    CLI_RESULT run = sandbox.Run({"session", "empty.cmp"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "The comparison file holds no comparison.\n");
    EXPECT_EQ(run.err, "");
}

TEST(ComparisonFile, WhatIsNoComparisonFileFails)
{
    CCliSandbox sandbox;
    sandbox.WriteFile("text.cmp", "not XML at all\n");
    sandbox.WriteFile("other.cmp", "<?xml version=\"1.0\"?>\n<Other/>\n");
    // text.cmp is not XML, other.cmp is XML with another root element, and missing.cmp is never
    // written.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"text.cmp", "The file \"<tmp>/work/text.cmp\" is not XML"},
        {"other.cmp", "The file \"<tmp>/work/other.cmp\" is not a comparison file"},
        {"missing.cmp", "Cannot read the file \"<tmp>/work/missing.cmp\""},
    };
    for (const auto& [name, message] : rows) {
        CLI_RESULT run = sandbox.Run({"session", name});
        EXPECT_EQ(run.status, 2) << name;
        EXPECT_EQ(run.out, "") << name;
        // rfind(prefix, 0) == 0 only checks that the anonymised error output starts with the
        // prefix, so any detail after the message is allowed.
        EXPECT_EQ(sandbox.Anonymise(run.err).rfind("quorvane-cli: " + message, 0), 0u)
            << sandbox.Anonymise(run.err);
    }
}

} // namespace
