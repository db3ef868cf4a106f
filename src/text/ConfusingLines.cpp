// Discarding of lines that would only confuse the search: lines with no counterpart at all,
// and very frequent lines (blank lines, closing braces) inside blocks of such lines.
#include "internal/DiffSide.h"

#include <algorithm>
#include <cassert>

namespace {

enum : char { Keep = 0, Discard = 1, Provisional = 2 };

// Lines of a class that occurs more often than this on the other side are candidates; the
// bound grows with the number of lines, doubling for every factor of 4 beyond 256.
int FrequentBound(int lineCount)
{
    int many = 5;
    for (int t = lineCount / 64; (t /= 4) > 0;)
        many *= 2;
    return many;
}

std::vector<char> MarkCandidates(const DIFF_SIDE& side, const std::vector<int>& otherCounts)
{
    int many = FrequentBound(side.Count());
    std::vector<char> marks(side.Count(), Keep);
    for (int i = 0; i < side.Count(); ++i) {
        int matches = otherCounts[side.classes[i]];
        if (matches == 0)
            marks[i] = Discard;
        else if (matches > many)
            marks[i] = Provisional;
    }
    return marks;
}

// Inside a run, provisional lines in a row of `minimum` or more are kept: a long stretch of
// frequent lines is more likely real text than noise in a changed block.
void CancelLongProvisionalStretches(std::vector<char>& marks, int start, int length)
{
    int minimum = 1;
    for (int t = length / 4; (t /= 4) > 0;)
        minimum *= 2;
    ++minimum;
    for (int j = 0; j < length;) {
        if (marks[start + j] != Provisional) {
            ++j;
            continue;
        }
        int stretchEnd = j;
        while (stretchEnd < length && marks[start + stretchEnd] == Provisional)
            ++stretchEnd;
        if (stretchEnd - j >= minimum)
            for (int k = j; k < stretchEnd; ++k)
                marks[start + k] = Keep;
        j = stretchEnd;
    }
}

// Near the ends of a run, provisional lines are kept until the run is clearly under way:
// three definite discards in a row, or a definite one at least 8 lines in. `step` is +1 to
// scan from the run's first line, -1 from its last.
void CancelProvisionalNearEnd(std::vector<char>& marks, int first, int length, int step)
{
    int consecutive = 0;
    for (int j = 0; j < length; ++j) {
        char& mark = marks[first + step * j];
        if (j >= 8 && mark == Discard)
            break;
        if (mark == Provisional) {
            mark = Keep;
            consecutive = 0;
        } else if (mark == Keep) {
            consecutive = 0;
        } else if (++consecutive == 3) {
            break;
        }
    }
}

// A provisional mark survives only inside a run of marked lines that starts and ends with a
// definite discard, and only if such lines do not make up more than a quarter of the run.
void FilterProvisionalMarks(std::vector<char>& marks)
{
    const int end = static_cast<int>(marks.size());
    for (int i = 0; i < end; ++i) {
        if (marks[i] == Provisional) {
            marks[i] = Keep;
            continue;
        }
        if (marks[i] == Keep)
            continue;
        int runEnd = i;
        int provisional = 0;
        for (; runEnd < end && marks[runEnd] != Keep; ++runEnd)
            provisional += marks[runEnd] == Provisional;
        while (marks[runEnd - 1] == Provisional) {
            marks[--runEnd] = Keep;
            --provisional;
        }
        int length = runEnd - i;
        if (provisional * 4 > length) {
            for (int k = i; k < runEnd; ++k)
                if (marks[k] == Provisional)
                    marks[k] = Keep;
        } else {
            CancelLongProvisionalStretches(marks, i, length);
            CancelProvisionalNearEnd(marks, i, length, 1);
            CancelProvisionalNearEnd(marks, runEnd - 1, length, -1);
        }
        i = runEnd - 1;
    }
}

void CompressSide(DIFF_SIDE& side, const std::vector<char>& marks)
{
    // Sized exactly: grown by doubling, the array would briefly need three times as much.
    side.undiscarded.clear();
    side.undiscarded.reserve(size_t(std::count(marks.begin(), marks.end(), Keep)));
    char* changed = side.Changed();
    for (int i = 0; i < side.Count(); ++i) {
        if (marks[i] != Keep) {
            changed[i] = 1;
        } else {
            side.undiscarded.push_back(side.classes[i]);
        }
    }
}

} // namespace

void DiscardConfusingLines(DIFF_SIDE sides[2], int classLimit)
{
    std::vector<char> marks[2];
    {
        std::vector<int> counts[2];
        for (int f = 0; f < 2; ++f) {
            counts[f].assign(classLimit, 0);
            for (int cls : sides[f].classes) {
                assert(cls > 0 && cls < classLimit && "class number out of range");
                ++counts[f][cls];
            }
        }
        for (int f = 0; f < 2; ++f)
            marks[f] = MarkCandidates(sides[f], counts[1 - f]);
    }
    for (int f = 0; f < 2; ++f)
        FilterProvisionalMarks(marks[f]);
    for (int f = 0; f < 2; ++f)
        CompressSide(sides[f], marks[f]);
}

void KeepAllLines(DIFF_SIDE& side)
{
    side.undiscarded = side.classes;
}
