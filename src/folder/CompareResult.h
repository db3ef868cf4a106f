// The result and relation codes that comparison items, comparison buffers and status texts
// share, and the phases of a comparison. "Different" is any code from 300 to 399.
#pragma once

// Results of a pair, and relations of one property (time, size, version) of a pair.
constexpr int RESULT_UNKNOWN = 0;
constexpr int RESULT_IDENTICAL = 100;   // relation: equal
constexpr int RESULT_SAME = 110;        // both sides are the very same path
constexpr int RESULT_SIMILAR = 200;     // relation: within the tolerance
constexpr int RESULT_SIMILAR_ALT = 210; // named "Similar" as well
constexpr int RESULT_DIFFERENT = 300;
constexpr int RESULT_LEFT_GREATER = 301; // newer, larger, higher version
constexpr int RESULT_RIGHT_GREATER = 302;
constexpr int RESULT_NEITHER_SIDE = 310;
constexpr int RESULT_LEFT_ONLY = 311;
constexpr int RESULT_RIGHT_ONLY = 312;
constexpr int RESULT_ERROR = -10;

constexpr bool IsDifferentResult(int result)
{
    return result >= 300 && result <= 399;
}

// Phases of a comparison buffer or item.
constexpr int PHASE_NOT_COMPARED = 0;
constexpr int PHASE_COMPARING = 1;
constexpr int PHASE_COMPARING_CHILDREN = 10;
constexpr int PHASE_COMPARED = 100;

// The name of a result or relation code as lists, status bars and reports show it:
// "Comparing" while comparing; once compared "Unknown", "Identical", "Same", "Similar",
// "Different", "Greater", "Less" or "Error"; "" for a code without a name.
const char* GetStateText(int phase, int code);
