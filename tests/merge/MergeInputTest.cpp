// The inputs of a merge: a file set aside between the two comparisons is read again only if
// it is still the file that was compared, and the merge of files equals the one in memory.

#include "merge/MergeInput.h"
#include "TempDir.h"

#include <gtest/gtest.h>

TEST(MergeInput, AFileChangedWhileSetAsideIsRefused)
{
    CTempDir dir;
    const std::string path = dir.WriteFile("local", "a\nb\n");
    CMergeInput input;
    std::string error;
    ASSERT_EQ(input.Read(path, error), 0) << error;
    input.SetAside();
    EXPECT_EQ(input.Bytes(), "");
    ASSERT_EQ(input.Restore(error), 0) << error;
    EXPECT_EQ(input.Bytes(), "a\nb\n");

    input.SetAside();
    dir.WriteFile("local", "a\nB\n");
    EXPECT_EQ(input.Restore(error), -1);
    EXPECT_NE(error.find("'" + path + "' changed"), std::string::npos) << error;
}

TEST(MergeInput, MergingFilesGivesTheChunksOfTheTextsInMemory)
{
    CTempDir dir;
    const std::string bytes[3] = {"x\nb\nc\nd\nL", "a\nb\nc\nd\ne", "a\nb\ny\nd\nR"};
    const std::string paths[3] = {dir.WriteFile("L", bytes[0]), dir.WriteFile("B", bytes[1]),
                                  dir.WriteFile("R", bytes[2])};
    CTextCompare engine;
    CMergeInput inputs[3];
    std::vector<MERGE_CHUNK> fromFiles;
    std::string error;
    ASSERT_EQ(ReadAndMerge(paths, inputs, engine, {}, fromFiles, error), 0) << error;
    for (int side = 0; side < 3; ++side)
        EXPECT_EQ(inputs[side].Bytes(), bytes[side]);

    const std::string_view texts[3] = {bytes[0], bytes[1], bytes[2]};
    std::vector<MERGE_CHUNK> inMemory;
    ASSERT_EQ(ComputeMergeChunks(texts, engine, {}, inMemory), 0);
    EXPECT_EQ(fromFiles, inMemory);
    EXPECT_EQ(fromFiles.size(), 5u);

    const std::string missing[3] = {paths[0], paths[1], dir / "missing"};
    EXPECT_EQ(ReadAndMerge(missing, inputs, engine, {}, fromFiles, error), -1);
    EXPECT_NE(error.find(dir / "missing"), std::string::npos) << error;
}
