// The grouping of two sides' changes against BASE into chunks, and the merged text's layout.

#include "merge/ThreeWayMerge.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Texts given with '|' between lines, so that a table row stays on one line.
std::string Lines(const char* text)
{
    std::string bytes(text);
    for (char& c : bytes)
        if (c == '|')
            c = '\n';
    return bytes;
}

struct MERGE_FIXTURE {
    std::string bytes[3];
    std::string_view texts[3];

    MERGE_FIXTURE(const std::string& local, const std::string& base, const std::string& remote)
        : bytes{local, base, remote}, texts{bytes[0], bytes[1], bytes[2]}
    {
    }
    std::vector<MERGE_CHUNK> Chunks()
    {
        CTextCompare engine;
        engine.m_heuristic = false;
        engine.m_horizonLines = 100;
        std::vector<MERGE_CHUNK> chunks;
        EXPECT_EQ(ComputeMergeChunks(texts, engine, {}, chunks), 0);
        return chunks;
    }
    std::string Merged(MergeStyle style, int* bracketed = nullptr)
    {
        const std::string labels[3] = {"L", "B", "R"};
        std::string out;
        const int count = WriteMergedText(texts, Chunks(), labels, style,
                                          [&out](std::string_view bytes) { out += bytes; });
        if (bracketed)
            *bracketed = count;
        return out;
    }
};

std::string Describe(const std::vector<MERGE_CHUNK>& chunks)
{
    static const char* const kNames[] = {"U", "L", "R", "A", "C"};
    std::ostringstream out;
    for (const MERGE_CHUNK& chunk : chunks) {
        out << kNames[int(chunk.kind)];
        for (int side = 0; side < 3; ++side)
            out << (side ? "," : "") << chunk.begin[side] << '-' << chunk.end[side];
        out << ' ';
    }
    return out.str();
}

} // namespace

TEST(ThreeWayMerge, GroupsChangesIntoChunksByWhereTheyStandInBase)
{
    struct CASE {
        const char* local;
        const char* base;
        const char* remote;
        const char* chunks; // kind, then LOCAL, BASE and REMOTE runs
    } cases[] = {
        {"a|b|c|", "a|b|c|", "a|b|c|", "U0-3,0-3,0-3 "},
        {"a|X|c|", "a|b|c|", "a|b|c|", "U0-1,0-1,0-1 L1-2,1-2,1-2 U2-3,2-3,2-3 "},
        {"a|b|c|", "a|b|c|", "a|c|", "U0-1,0-1,0-1 R1-2,1-2,1-1 U2-3,2-3,1-2 "},
        // Apart by one unchanged line: two chunks merge by themselves.
        {"X|b|c|", "a|b|c|", "a|b|Y|", "L0-1,0-1,0-1 U1-2,1-2,1-2 R2-3,2-3,2-3 "},
        // Neighbouring lines changed on each side touch in BASE: one conflict over both.
        {"a|X|c|d|", "a|b|c|d|", "a|b|Y|d|", "U0-1,0-1,0-1 C1-3,1-3,1-3 U3-4,3-4,3-4 "},
        // The same change on both sides.
        {"a|X|c|", "a|b|c|", "a|X|c|", "U0-1,0-1,0-1 A1-2,1-2,1-2 U2-3,2-3,2-3 "},
        // Insertions at the same place, and one right before a line the other side changed.
        {"a|P|b|", "a|b|", "a|Q|b|", "U0-1,0-1,0-1 C1-2,1-1,1-2 U2-3,1-2,2-3 "},
        {"a|P|b|c|", "a|b|c|", "a|Q|c|", "U0-1,0-1,0-1 C1-3,1-2,1-2 U3-4,2-3,2-3 "},
        // A chain: each side's change overlaps the other's next one.
        {"X|Y|c|Z|e|", "a|b|c|d|e|", "a|V|W|d|e|", "C0-4,0-4,0-4 U4-5,4-5,4-5 "},
        // Empty BASE: both sides added their text.
        {"x|", "", "y|", "C0-1,0-0,0-1 "},
        {"", "", "", ""},
    };
    for (const CASE& c : cases) {
        MERGE_FIXTURE fixture(Lines(c.local), Lines(c.base), Lines(c.remote));
        EXPECT_EQ(Describe(fixture.Chunks()), c.chunks)
            << c.local << " / " << c.base << " / " << c.remote;
    }
}

TEST(ThreeWayMerge, WritesConflictsWithOrWithoutBaseAndKeepsMissingNewlines)
{
    MERGE_FIXTURE fixture(Lines("a|X|c|q"), Lines("a|b|c|d"), Lines("a|b|c|r"));
    int bracketed = 0;
    EXPECT_EQ(fixture.Merged(MergeStyle::Diff3, &bracketed),
              "a\nX\nc\n<<<<<<< L\nq||||||| B\nd=======\nr>>>>>>> R\n");
    EXPECT_EQ(bracketed, 1);
    EXPECT_EQ(fixture.Merged(MergeStyle::Merge), Lines("a|X|c|<<<<<<< L|q=======|r>>>>>>> R|"));
}

TEST(ThreeWayMerge, ChangesMadeAlikeAreBracketedAgainstBaseOnlyInTheDiff3Layout)
{
    MERGE_FIXTURE fixture(Lines("a|X|c|"), Lines("a|b|c|"), Lines("a|X|c|"));
    int bracketed = 0;
    EXPECT_EQ(fixture.Merged(MergeStyle::Diff3, &bracketed),
              Lines("a|<<<<<<< B|b|=======|X|>>>>>>> R|c|"));
    EXPECT_EQ(bracketed, 1);
    EXPECT_EQ(fixture.Merged(MergeStyle::Merge, &bracketed), Lines("a|X|c|"));
    EXPECT_EQ(bracketed, 0);
}

TEST(ThreeWayMerge, AStopLeavesTheChunksUntouched)
{
    MERGE_FIXTURE fixture(Lines("a|X|c|"), Lines("a|b|c|"), Lines("a|b|Y|"));
    std::atomic<bool> stop{true};
    CTextCompare engine;
    std::vector<MERGE_CHUNK> chunks{{MergeChunkKind::Unchanged, {0, 0, 0}, {1, 1, 1}}};
    EXPECT_EQ(ComputeMergeChunks(fixture.texts, engine, CProgress(nullptr, &stop), chunks),
              TASK_STOPPED);
    EXPECT_EQ(chunks.size(), 1u);
}
