// The listing formats; line numbers are printed 1-based.
#include "DiffFormatter.h"

#include "platform/Utf8.h"

#include <algorithm>

namespace {

// A range of 1-based lines: "a,b" when it has more than one line, otherwise the last line
// (for an empty range that is the line before it, where the other side's lines go).
void AppendRange(int first, int last, std::string& out)
{
    // With first 2 and last 4 this writes "3,5"; with first equal to last, only the one number. In
    // the normal format an empty side has last = first - 1, so first 5 and last 4 give "5", the
    // 1-based number of the line the other side's lines follow.
    if (first < last) {
        out += std::to_string(first + 1);
        out += ',';
    }
    out += std::to_string(last + 1);
}

// A unified range of the 0-based half-open lines [start, end): "a,count" 1-based, the count
// left out when it is 1; an empty range names the line before it.
void AppendUnifiedRange(int start, int end, std::string& out)
{
    if (end == start) {
        out += std::to_string(start);
        out += ",0";
        return;
    }
    out += std::to_string(start + 1);
    if (end - start != 1) {
        out += ',';
        out += std::to_string(end - start);
    }
}

// The C escape of a byte that is quoted, or 0 when it is written as octal.
char EscapeLetter(unsigned char c)
{
    switch (c) {
    case '\a':
        return 'a';
    case '\b':
        return 'b';
    case '\t':
        return 't';
    case '\n':
        return 'n';
    case '\v':
        return 'v';
    case '\f':
        return 'f';
    case '\r':
        return 'r';
    case '"':
        return '"';
    case '\\':
        return '\\';
    default:
        return 0;
    }
}

bool NeedsEscape(unsigned char c)
{
    // Bytes from 0x80 up are escaped one by one, so a multibyte UTF-8 character becomes several
    // octal escapes.
    return c < 0x20 || c >= 0x80 || c == '"' || c == '\\';
}

} // namespace

std::string QuoteFileName(std::string_view name)
{
    // A space is not escaped by NeedsEscape: it only makes the name quoted, and inside the quotes
    // it is written as it stands.
    const bool quoted = std::any_of(name.begin(), name.end(), [](char c) {
        return c == ' ' || NeedsEscape(static_cast<unsigned char>(c));
    });
    if (!quoted)
        return std::string(name);
    std::string out = "\"";
    for (char byte : name) {
        const auto c = static_cast<unsigned char>(byte);
        if (!NeedsEscape(c)) {
            out += byte;
        } else if (char letter = EscapeLetter(c)) {
            out += '\\';
            out += letter;
        } else {
            out += '\\';
            // Three octal digits, the first at most 3 for a byte: 0xE9 (233) gives \351, as 3*64 +
            // 5*8 + 1 = 233.
            out += char('0' + (c >> 6));
            out += char('0' + ((c >> 3) & 7));
            out += char('0' + (c & 7));
        }
    }
    out += '"';
    return out;
}

void CDiffFormatter::AppendLines(const CCompareText& text, int first, int last, const char* prefix,
                                 std::string& out) const
{
    constexpr size_t kPiece = 1 << 16;
    // The text is told apart by its address, so any text other than m_left takes the right side's
    // setting.
    const bool escaped = m_escapedBytes[&text == &m_left ? 0 : 1];
    for (int i = first; i <= last; ++i) {
        out += prefix;
        const std::string_view line = text.Line(i);
        if (escaped) {
            AppendUnescaped(out, line);
        } else if (m_write && line.size() >= kPiece) {
            m_write(out);
            out.clear();
            m_write(line);
        } else {
            out += line;
        }
        out += '\n';
        // The marker follows only the text's last line, whatever range is being printed.
        if (text.m_noNewlineAtEnd && i == text.LineCount() - 1)
            out += "\\ No newline at end of file\n";
        // Without a writer out is never flushed and ends up holding the whole listing.
        if (m_write && out.size() >= kPiece) {
            m_write(out);
            out.clear();
        }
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
    // Only the header numbers are shifted; AppendLines reads the texts by their own indexes.
    const int before = m_linesBefore;
    AppendRange(before + hunk.firstLeft, before + hunk.lastLeft, out);
    // Both sides non-empty give 'c', only the left 'd', anything else 'a'.
    out += deletes && inserts ? 'c' : deletes ? 'd' : 'a';
    AppendRange(before + hunk.firstRight, before + hunk.lastRight, out);
    out += '\n';
    AppendLines(m_left, hunk.firstLeft, hunk.lastLeft, "< ", out);
    if (deletes && inserts)
        out += "---\n";
    AppendLines(m_right, hunk.firstRight, hunk.lastRight, "> ", out);
}

void CDiffFormatter::AppendUnified(const std::vector<TEXT_HUNK>& hunks, int context,
                                   std::string& out) const
{
    for (size_t first = 0; first < hunks.size();) {
        size_t last = first;
        // A group that begins with ignorable hunks is still printed once a printable hunk joins
        // it.
        bool printable = hunks[first].kind != HunkIgnorable;
        while (last + 1 < hunks.size()) {
            const TEXT_HUNK& next = hunks[last + 1];
            // gap counts the unchanged left lines between two hunks. A printable hunk joins when
            // gap is at most 2 * context, so the two contexts cover the gap. An ignorable hunk
            // joins only when gap is below context, when its lines would fall in the group's
            // trailing context. With context 3 these bounds are 6 and 2.
            int gap = next.firstLeft - (hunks[last].lastLeft + 1);
            int reach = next.kind == HunkIgnorable ? context : 2 * context + 1;
            if (gap >= reach)
                break;
            printable = printable || next.kind != HunkIgnorable;
            ++last;
        }
        if (printable)
            AppendUnifiedGroup(&hunks[first], &hunks[last], context, out);
        first = last + 1;
    }
}

void CDiffFormatter::AppendUnifiedGroup(const TEXT_HUNK* first, const TEXT_HUNK* last, int context,
                                        std::string& out) const
{
    // Context lines are pairs of equal lines, as many on the left as on the right.
    const int leading = std::min({context, first->firstLeft, first->firstRight});
    const int leftStart = first->firstLeft - leading;
    const int rightStart = first->firstRight - leading;
    const int trailing = std::min({context, m_left.LineCount() - (last->lastLeft + 1),
                                   m_right.LineCount() - (last->lastRight + 1)});
    out += "@@ -";
    const int before = m_linesBefore;
    AppendUnifiedRange(before + leftStart, before + last->lastLeft + 1 + trailing, out);
    out += " +";
    AppendUnifiedRange(before + rightStart, before + last->lastRight + 1 + trailing, out);
    out += " @@\n";
    int left = leftStart;
    for (const TEXT_HUNK* hunk = first; hunk <= last; ++hunk) {
        // Context comes from the left text, from the line after the previous hunk up to the line
        // before this one; for the first hunk these are the leading lines.
        AppendLines(m_left, left, hunk->firstLeft - 1, " ", out);
        AppendLines(m_left, hunk->firstLeft, hunk->lastLeft, "-", out);
        AppendLines(m_right, hunk->firstRight, hunk->lastRight, "+", out);
        left = hunk->lastLeft + 1;
    }
    // last is inclusive, so left + trailing - 1 prints exactly trailing lines, none when trailing
    // is 0.
    AppendLines(m_left, left, left + trailing - 1, " ", out);
}
