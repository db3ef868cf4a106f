// Working data of one side of a line comparison and the steps of the comparison that act on
// both sides: discarding confusing lines, shifting change boundaries and collecting changes.
#pragma once

#include <vector>

// Covers the middle lines of one text (those between the identical prefix and suffix),
// numbered from 0. `Changed` has a 0 before the first and after the last line, so that runs
// can be scanned without bounds checks.
struct DIFF_SIDE {
    std::vector<int> classes;       // equivalence class of each middle line
    std::vector<char> changedMarks; // line count + 2 flags, see Changed()
    std::vector<int> undiscarded;   // classes of the lines that take part in the search, which
                                    // are those not yet marked changed, in order

    int Count() const { return static_cast<int>(classes.size()); }
    char* Changed() { return changedMarks.data() + 1; }
    const char* Changed() const { return changedMarks.data() + 1; }
};

// One change: `deleted` lines of the left from `left`, `inserted` lines of the right from
// `right` (middle line numbers, either count may be 0).
struct CHANGE_RECORD {
    int left;
    int right;
    int deleted;
    int inserted;
};

// Takes out of the search the lines that cannot match (their class is missing on the other
// side) and, inside runs of those, lines that would match too often; they are marked changed.
// Fills `undiscarded` of both sides. `classLimit` bounds the class numbers.
void DiscardConfusingLines(DIFF_SIDE sides[2], int classLimit);
// Keeps every line in the search (the minimal mode).
void KeepAllLines(DIFF_SIDE& side);
// Moves each run of changed lines over lines of equal class so that runs merge where they can
// and otherwise line up with a change on the other side, or end as late as possible.
void ShiftBoundaries(DIFF_SIDE sides[2]);
// The changes in ascending order, each a maximal pair of changed runs at one position.
std::vector<CHANGE_RECORD> CollectChanges(const DIFF_SIDE sides[2]);
