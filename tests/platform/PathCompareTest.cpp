// Path equality is byte-exact; display order folds case and breaks ties by the bytes.
#include "platform/PathCompare.h"

#include <gtest/gtest.h>

namespace {

TEST(PathCompareTest, EqualityAndDisplayOrder)
{
    const struct {
        const char* a;
        const char* b;
        bool same;
        int order; // sign of ComparePathsForDisplay(a, b)
    } rows[] = {
        {"/home/u/a.txt", "/home/u/a.txt", true, 0},
        {"/home/u/a.txt", "/home/u/A.txt", false, 1},  // a case tie: exact bytes decide
        {"/home/u/A.txt", "/home/u/b.txt", false, -1}, // case ignored before the tie-break
        {"/home/u/a.txt", "/home/u/B.txt", false, -1},
        {"/home/u/dir", "/home/u/dir/", false, -1}, // a trailing slash is another path
        {"/home/u/a", "/home/u/ab", false, -1},
        {"/home/u/\xc3\xa4", "/home/u/\xc3\x84", false, 1},    // ä and Ä tie: bytes decide
        {"/home/u/\xc3\xa4x", "/home/u/\xc3\x84y", false, -1}, // ä and Ä fold alike
        {"/home/u/_x", "/home/u/ax", false, -1},               // '_' sorts before letters
        {"", "", true, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.a) + " | " + row.b);
        EXPECT_EQ(IsSamePath(row.a, row.b), row.same);
        EXPECT_EQ(ComparePathsForDisplay(row.a, row.b), row.order);
        EXPECT_EQ(ComparePathsForDisplay(row.b, row.a), -row.order);
    }
}

} // namespace
