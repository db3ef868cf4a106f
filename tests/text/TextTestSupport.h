// Small helpers shared by the text tests: writing bytes to a file and loading them into a
// buffer, and reading a buffer's whole text back.
#pragma once

#include "TempDir.h"
#include "text/GhostTextEditBuffer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// Every line's text with its own terminator, filler lines included (they have neither).
inline std::string WholeText(const CSwiftTextBuffer& buffer)
{
    std::string text;
    for (int line = 0; line < buffer.GetLineCount(); ++line) {
        text.append(buffer.GetLineInfo(line).FullText());
    }
    return text;
}

// The text of the real lines only: what saving with each line's own terminator writes.
inline std::string RealText(const CGhostTextEditBuffer& buffer)
{
    std::string text;
    for (int line = 0; line < buffer.GetLineCount(); ++line) {
        if (!buffer.IsFillerLine(line)) {
            text.append(buffer.GetLineInfo(line).FullText());
        }
    }
    return text;
}

inline void PrintTo(const RealityBlock& block, std::ostream* out)
{
    *out << "{real " << block.realStart << ", apparent " << block.apparentStart << ", "
         << block.count << " lines}";
}

// The blocks a buffer keeps up to date edit by edit must be those taken afresh from its
// filler flags.
inline void ExpectBlocksFollowFlags(CGhostTextEditBuffer& buffer)
{
    const std::vector<RealityBlock> kept = buffer.GetRealityBlocks();
    buffer.RecomputeRealityBlocks();
    ASSERT_EQ(buffer.GetRealityBlocks(), kept)
        << "blocks of " << testing::PrintToString(WholeText(buffer));
}

// Loads bytes written to a file named name in folder; returns the load result.
inline int LoadBytes(CSwiftTextEditBufferEx& buffer, const CTempDir& folder,
                     const std::string& bytes, int codePage = 65001,
                     const std::string& name = "input.txt", EolMode eolMode = EolMode::Auto)
{
    std::string error;
    return buffer.LoadFile(folder.WriteFile(name, bytes), eolMode, codePage, error);
}
