// The listing formats; line numbers are printed 1-based.
#include "DiffFormatter.h"

namespace {

// A range of 1-based lines: "a,b" when it has more than one line, otherwise the last line
// (for an empty range that is the line before it, where the other side's lines go).
void AppendRange(int first, int last, std::string& out)
{
    if (first < last) {
        out += std::to_string(first + 1);
        out += ',';
    }
    out += std::to_string(last + 1);
}

} // namespace

void CDiffFormatter::AppendLines(const CCompareText& text, int first, int last, const char* prefix,
                                 std::string& out) const
{
    for (int i = first; i <= last; ++i) {
        out += prefix;
        out += text.m_lines[i];
        out += '\n';
        if (text.m_noNewlineAtEnd && i == text.LineCount() - 1)
            out += "\\ No newline at end of file\n";
    }
}

void CDiffFormatter::AppendNormal(const std::vector<TEXT_HUNK>& hunks, std::string& out) const
{
    for (const TEXT_HUNK& hunk : hunks)
        AppendNormalHunk(hunk, out);
}

void CDiffFormatter::AppendNormalHunk(const TEXT_HUNK& hunk, std::string& out) const
{
    if (hunk.kind == HunkIgnorable)
        return;
    bool deletes = hunk.LeftCount() > 0;
    bool inserts = hunk.RightCount() > 0;
    AppendRange(hunk.firstLeft, hunk.lastLeft, out);
    out += deletes && inserts ? 'c' : deletes ? 'd' : 'a';
    AppendRange(hunk.firstRight, hunk.lastRight, out);
    out += '\n';
    AppendLines(m_left, hunk.firstLeft, hunk.lastLeft, "< ", out);
    if (deletes && inserts)
        out += "---\n";
    AppendLines(m_right, hunk.firstRight, hunk.lastRight, "> ", out);
}
