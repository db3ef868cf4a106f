// How the folder comparison compares two files by their text. The text library implements
// it with the same loading and line comparison as the text comparison window; the front end
// that creates a folder comparison hands the implementation in, so this layer needs no text
// engine of its own.
#pragma once

#include <string>

struct TEXT_CONTENT_OPTIONS {
    int rules = 0;          // TCR_* flags of the default text rules
    int tabSize = 4;        // the text editor's tab size
    std::string lineFilter; // applied when non-empty
    bool operator==(const TEXT_CONTENT_OPTIONS&) const = default;
};

class ITextContentComparer {
public:
    virtual ~ITextContentComparer() = default;
    // 0 when the two regular files' lines match under `options` (hunks that the rules make
    // ignorable count as a difference), 1 when they differ, -1 when either cannot be read.
    virtual int CompareFiles(const std::string& left, const std::string& right,
                             const TEXT_CONTENT_OPTIONS& options) = 0;
};
