// After the search: sliding runs of changed lines to their preferred place, and walking both
// sides together to collect the changes.
#include "internal/DiffSide.h"

#include <algorithm>
#include <cassert>

namespace {

// Shifts the runs of one side. `j` follows, on the other side, the position that corresponds
// to `i` when unchanged lines are paired in order.
void ShiftSide(DIFF_SIDE& side, const DIFF_SIDE& other)
{
    char* changed = side.Changed();
    const char* otherChanged = other.Changed();
    const std::vector<int>& classes = side.classes;
    const int end = side.Count();
    int i = 0;
    int j = 0;
    for (;;) {
        // Find the start of the next run, keeping j in step.
        while (i < end && !changed[i]) {
            while (otherChanged[j++])
                ;
            ++i;
        }
        if (i == end)
            break;
        int start = i;
        while (changed[++i])
            ;
        while (otherChanged[j])
            ++j;

        int corresponding;
        int runLength;
        do {
            runLength = i - start;
            // Slide back while the line before the run equals its last line, merging with
            // any run met on the way.
            while (start > 0 && classes[start - 1] == classes[i - 1]) {
                changed[--start] = 1;
                changed[--i] = 0;
                while (changed[start - 1])
                    --start;
                while (otherChanged[--j])
                    ;
            }
            // Remember where the run ends facing a change on the other side; `end` means no
            // such place has been seen.
            corresponding = otherChanged[j - 1] ? i : end;
            // Slide forward while the run's first line equals the line after it, again
            // merging. Doing this last leaves an unmerged run as late as it can be.
            while (i != end && classes[start] == classes[i]) {
                changed[start++] = 0;
                changed[i++] = 1;
                while (changed[i])
                    ++i;
                while (otherChanged[++j])
                    corresponding = i;
            }
        } while (runLength != i - start);

        // Prefer the place where the run faces a change on the other side.
        while (corresponding < i) {
            changed[--start] = 1;
            changed[--i] = 0;
            while (otherChanged[--j])
                ;
        }
    }
}

} // namespace

void ShiftBoundaries(DIFF_SIDE sides[2])
{
    ShiftSide(sides[0], sides[1]);
    ShiftSide(sides[1], sides[0]);
}

std::vector<CHANGE_RECORD> CollectChanges(const DIFF_SIDE sides[2])
{
    const char* changed0 = sides[0].Changed();
    const char* changed1 = sides[1].Changed();
    std::vector<CHANGE_RECORD> changes;
    int i0 = sides[0].Count();
    int i1 = sides[1].Count();
    while (i0 > 0 || i1 > 0) {
        assert(i0 >= 0 && i1 >= 0 && "unchanged lines do not pair up");
        if (changed0[i0 - 1] || changed1[i1 - 1]) {
            int end0 = i0;
            int end1 = i1;
            while (changed0[i0 - 1])
                --i0;
            while (changed1[i1 - 1])
                --i1;
            changes.push_back({i0, i1, end0 - i0, end1 - i1});
        }
        --i0;
        --i1;
    }
    std::reverse(changes.begin(), changes.end());
    return changes;
}
