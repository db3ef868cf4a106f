// Printing the engine's hunks as a textual difference listing in the formats of the
// classic diff tools, for the command-line front end and for tests against such tools.
#pragma once

#include "CompareText.h"
#include "TextHunk.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The texts are the lines to print (usually the original lines, not the prepared ones),
// numbered as the hunks number them; ignorable hunks are left out. A last line lacking its
// newline is followed by "\ No newline at end of file".
class CDiffFormatter {
public:
    CDiffFormatter(const CCompareText& left, const CCompareText& right)
        : m_left(left), m_right(right)
    {
    }

    // Lines of the files before the texts' first lines (the texts are the middles of the
    // files): printed line numbers count them.
    void SetLinesBefore(int lines) { m_linesBefore = lines; }
    // Whether a side's text was decoded, so that bytes its file could not decode are held as
    // escaped bytes (platform/Utf8.h); those are printed as the file's own bytes again.
    void SetHoldsEscapedBytes(int side, bool escaped) { m_escapedBytes[side] = escaped; }
    // Where the listing goes while it is made: `out` is then handed to `write` and emptied
    // whenever it grows large, and a long line is written from the text directly, so that
    // neither the listing nor a copy of a long line is ever held whole.
    void SetWriter(std::function<void(std::string_view)> write) { m_write = std::move(write); }

    // The normal format: "NaM", "NcM", "NdM" headers, "< " and "> " lines, "---" between.
    void AppendNormal(const std::vector<TEXT_HUNK>& hunks, std::string& out) const;
    // One hunk of it, so that a caller can write the listing while the engine reports hunks.
    void AppendNormalHunk(const TEXT_HUNK& hunk, std::string& out) const;

    // The unified format with `context` lines around each group of hunks ("@@ -a,b +c,d @@",
    // " ", "-" and "+" lines); the caller writes the "---" and "+++" header before it. Hunks
    // closer than twice the context share a group; a group of ignorable hunks only is left
    // out, and an ignorable hunk inside a printed group is printed, as its lines stand
    // between the others' context. Context lines are the left text's.
    void AppendUnified(const std::vector<TEXT_HUNK>& hunks, int context, std::string& out) const;

private:
    void AppendUnifiedGroup(const TEXT_HUNK* first, const TEXT_HUNK* last, int context,
                            std::string& out) const;
    void AppendLines(const CCompareText& text, int first, int last, const char* prefix,
                     std::string& out) const;

    const CCompareText& m_left;
    const CCompareText& m_right;
    int m_linesBefore = 0;
    bool m_escapedBytes[2] = {false, false};
    std::function<void(std::string_view)> m_write;
};

// A file name as the unified header shows it: as it is, or in double quotes with C escapes
// (\n, \t, \", \\, octal for other control bytes and every byte above 127) when it holds a
// space, a quote, a backslash or such a byte, so that no name can end the header line.
std::string QuoteFileName(std::string_view name);
