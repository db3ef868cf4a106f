// The line difference engine's output record: one pair of differing line ranges.
#pragma once

// Kinds of a hunk. An ignorable hunk consists only of lines the rules ignore (empty lines
// under the blank-lines rule, lines matching the line filter); it is reported all the same so
// that the sides can still be aligned around it.
enum { HunkIgnorable = 0, HunkChange = 2 };

// Line numbers are 0-based and inclusive; an empty range has last = first - 1 and then names
// the position before which the other side's lines belong.
struct TEXT_HUNK {
    int firstLeft;
    int lastLeft;
    int firstRight;
    int lastRight;
    int kind;

    int LeftCount() const { return lastLeft - firstLeft + 1; }
    int RightCount() const { return lastRight - firstRight + 1; }
    bool operator==(const TEXT_HUNK&) const = default;
};
