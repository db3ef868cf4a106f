/*
 * Turns a phase and a result code into the word shown for them; only a finished comparison names
 * its code.
 */
#include "CompareResult.h"

const char* GetStateText(int phase, int code)
{
    if (phase == PHASE_COMPARING || phase == PHASE_COMPARING_CHILDREN)
        return "Comparing";
    if (phase != PHASE_COMPARED)
        return "";
    switch (code) {
    case RESULT_UNKNOWN:
        return "Unknown";
    case RESULT_IDENTICAL:
        return "Identical";
    case RESULT_SAME:
        return "Same";
    case RESULT_SIMILAR:
    case RESULT_SIMILAR_ALT:
        return "Similar";
    case RESULT_DIFFERENT:
    // The missing-side codes read as "Different" too; only 301 and 302 get names of their own.
    case RESULT_NEITHER_SIDE:
    case RESULT_LEFT_ONLY:
    case RESULT_RIGHT_ONLY:
        return "Different";
    case RESULT_LEFT_GREATER:
        return "Greater";
    case RESULT_RIGHT_GREATER:
        return "Less";
    case RESULT_ERROR:
        return "Error";
    default:
        return "";
    }
}
