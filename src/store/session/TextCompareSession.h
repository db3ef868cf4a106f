// A text comparison session: two text files, the comparison rules and the line filter.
#pragma once

#include "CompareSession.h"

// A new session takes the default rules of the text comparison settings and an empty line
// filter (ApplyStoredDefaults adds the stored one for a new comparison).
class CTextCompareSession : public CCompareSession {
public:
    CTextCompareSession();

    void CopyFrom(const CCompareSession& other) override;
    int Compare(const CCompareSession& other) const override;
    std::string GetCommandLine(bool fullPath, bool abbreviated) const override;
    bool IsReadOnly(int side) const { return (objects[side].flags & OBJ_READ_ONLY) != 0; }
    // The message that refuses the line filter (it does not compile), or an empty string.
    // A session with such a filter is not compared: the window shows the message, the command
    // line prints it and fails.
    std::string CheckLineFilter() const;

    uint32_t rules = 0;
    // A regular expression, used only while TCR_IGNORE_LINES_MATCHING_FILTER is set.
    std::string lineFilter;
};
