#include "TextCompareReport.h"

#include "store/settings/AppSettings.h"
#include "store/settings/TextCompareSettings.h"
#include "text/StringCompare.h"
#include "text/SwiftTextLineInfo.h"
#include "text/TextCompareDoc.h"

#include <ctime>
#include <vector>

namespace {

using Colors = CFileCompareColors;

struct LINE_CLASS {
    const char* name;
    int index;
    bool text;
};

// In the order of the style rules.
constexpr LINE_CLASS kLineClasses[] = {
    {"bd", Colors::BACKGROUND_DIFFERENT, false}, {"bo", Colors::BACKGROUND_INSERTED, false},
    {"bm", Colors::BACKGROUND_REMOVED, false},   {"bt", Colors::BACKGROUND_TRIVIAL, false},
    {"bdd", Colors::BACKGROUND_INLINE, false},   {"tdd", Colors::TEXT_INLINE, true},
};

// The start of a line's text cell, with the line's class when it has one.
std::string_view LineCellStart(uint32_t flags, bool highlightTrivial)
{
    constexpr std::string_view kPlain = "<td>";
    constexpr std::string_view kDifferent = "<td class=\"bd\">";
    constexpr std::string_view kFiller = "<td class=\"bm\">";
    constexpr std::string_view kTrivial = "<td class=\"bt\">";
    constexpr std::string_view kOneSided = "<td class=\"bo\">";
    const bool filler = (flags & LF_FILLER) != 0;
    if (flags & LF_DIFFERENT)
        return kDifferent;
    if (flags & LF_MINOR_DIFFERENCE)
        return highlightTrivial ? (filler ? kFiller : kTrivial) : kPlain;
    if (filler)
        return kFiller;
    return (flags & LF_ONE_SIDED) ? kOneSided : kPlain;
}

bool IsIncluded(uint32_t flags, ReportLines include)
{
    const bool marked = (flags & (LF_FILLER | LF_DIFFERENCE_MASK)) != 0;
    switch (include) {
    case ReportLines::All:
        return true;
    case ReportLines::JustDifferent:
        return marked;
    case ReportLines::JustIdentical:
        return !marked;
    }
    return true;
}

// A side's line number as the report writes it, right-aligned to a fixed number of digits
// with "&nbsp;" as padding. Counted up in place, digit by digit, rather than formatted afresh
// for every line.
class CLineNumberText {
public:
    explicit CLineNumberText(int digits) : m_digits(size_t(digits), '0'), m_first(m_digits.size())
    {
    }

    // The next number; it never needs more digits than the width.
    void Next()
    {
        size_t at = m_digits.size() - 1;
        for (; at > 0 && m_digits[at] == '9'; --at)
            m_digits[at] = '0';
        ++m_digits[at];
        m_first = std::min(m_first, at);
    }

    void Append(std::string& out) const
    {
        for (size_t pad = 0; pad < m_first; ++pad)
            out.append("&nbsp;", 6);
        out.append(m_digits, m_first);
    }

private:
    std::string m_digits;
    size_t m_first; // where the number starts in m_digits
};

bool IsUtf8Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// What colours a run of characters of a line.
struct CHAR_STYLE {
    SyntaxKind kind = SyntaxKind::Normal;
    bool inlineDifference = false;
    bool operator==(const CHAR_STYLE&) const = default;
};

// A run of characters of equal style, from `start` to the next run's start.
struct STYLE_RUN {
    size_t start = 0;
    CHAR_STYLE style;
};

// Writes one line's runs: tabs expanded, escaped, the inline differences in their background
// span inside the syntax span. Reuses its buffer from line to line.
class CLineWriter {
public:
    CLineWriter(int tabSize, std::string inlineColor, bool utf8)
        : m_tabSize(tabSize), m_inlineColor(std::move(inlineColor)), m_utf8(utf8)
    {
    }

    void Write(std::string& out, std::string_view text, const std::vector<STYLE_RUN>& runs)
    {
        if (text.empty()) {
            out += "&nbsp;";
            return;
        }
        // Columns matter only to expand tabs.
        const bool tabs = text.find('\t') != std::string_view::npos;
        int column = 0;
        for (size_t r = 0; r < runs.size(); ++r) {
            const size_t end = r + 1 < runs.size() ? runs[r + 1].start : text.size();
            const std::string_view segment = text.substr(runs[r].start, end - runs[r].start);
            WriteSegment(out, tabs ? Expanded(segment, column) : segment, runs[r].style);
        }
    }

private:
    // The segment with its tabs as spaces up to the next tab stop; `column` is where it starts
    // and becomes where it ends.
    std::string_view Expanded(std::string_view segment, int& column)
    {
        m_expanded.clear();
        for (char c : segment) {
            if (c == '\t') {
                const int width = m_tabSize > 0 ? m_tabSize - column % m_tabSize : 1;
                m_expanded.append(size_t(width), ' ');
                column += width;
            } else {
                m_expanded += c;
                if (!IsUtf8Continuation(c))
                    ++column;
            }
        }
        return m_expanded;
    }

    void WriteSegment(std::string& out, std::string_view text, const CHAR_STYLE& style)
    {
        const char* span = SyntaxSpanClassOf(style.kind);
        if (span)
            out.append("<span class=\"").append(span).append("\">");
        if (style.inlineDifference)
            out.append("<span style=\"background-color:").append(m_inlineColor).append("\">");
        AppendReportText(out, text, m_utf8);
        if (style.inlineDifference)
            out += "</span>";
        if (span)
            out += "</span>";
    }

    int m_tabSize;
    std::string m_inlineColor;
    bool m_utf8; // the text is UTF-8, not another code page
    std::string m_expanded;
};

// A line's runs of equal style: syntax kinds from the parser (the cookie carries its state
// from line to line) and the inline differences. The runs start where a syntax block or an
// inline difference starts or ends, so the work follows the blocks, not the characters.
// Reuses its buffers from line to line.
class CLineStyler {
public:
    const std::vector<STYLE_RUN>& Style(std::string_view text, CSyntaxParser* parser,
                                        unsigned& cookie,
                                        const std::vector<STRINGDIFFERENCE>& differences, int side)
    {
        m_runs.clear();
        int count = 0;
        if (parser) {
            if (m_blocks.size() < text.size() + 1)
                m_blocks.resize(text.size() + 1);
            m_blocks[0] = {0, SyntaxKind::Normal};
            count = 1;
            cookie = parser->ParseLine(cookie, text, m_blocks.data(), count);
        }
        // Most lines are of one colour and without inline differences: one run.
        if (count <= 1 && differences.empty()) {
            m_runs.push_back({0, {count ? m_blocks[0].kind : SyntaxKind::Normal, false}});
            return m_runs;
        }
        m_cuts.assign(1, 0);
        for (int b = 0; b < count; ++b)
            m_cuts.push_back(size_t(m_blocks[size_t(b)].charPos));
        for (const STRINGDIFFERENCE& difference : differences) {
            m_cuts.push_back(size_t(std::max(0, difference.Start(side))));
            m_cuts.push_back(size_t(std::max(0, difference.End(side) + 1)));
        }
        // The parser adds its blocks in order; only the inline differences need sorting in.
        if (!differences.empty())
            std::sort(m_cuts.begin(), m_cuts.end());
        int block = 0;
        for (size_t i = 0; i < m_cuts.size() && m_cuts[i] < text.size(); ++i) {
            const size_t at = m_cuts[i];
            // The last block that starts at or before the run: later blocks win.
            while (block + 1 < count && size_t(m_blocks[size_t(block) + 1].charPos) <= at)
                ++block;
            CHAR_STYLE style;
            if (count)
                style.kind = m_blocks[size_t(block)].kind;
            for (const STRINGDIFFERENCE& difference : differences)
                style.inlineDifference =
                    style.inlineDifference ||
                    (int(at) >= difference.Start(side) && int(at) <= difference.End(side));
            if (m_runs.empty() || !(m_runs.back().style == style))
                m_runs.push_back({at, style});
        }
        return m_runs;
    }

private:
    std::vector<TEXTBLOCK> m_blocks;
    std::vector<size_t> m_cuts;
    std::vector<STYLE_RUN> m_runs;
};

// Whether the last aligned line of a side is the empty line a buffer holds after its file's
// final line break (or the one line of an empty file), which is no line of the file. The line
// before it may be a filler when a difference reaches the end: the side's own previous line
// decides.
bool EndsInEmptyLine(const CGhostTextEditBuffer& buffer, int count)
{
    if (count == 0 || buffer.IsFillerLine(count - 1) ||
        !buffer.GetLineInfo(count - 1).FullText().empty())
        return false;
    int previous = count - 2;
    while (previous >= 0 && buffer.IsFillerLine(previous))
        --previous;
    return previous < 0 || !buffer.GetLineTerminator(previous).empty();
}

// The aligned lines, without the empty line both buffers hold after their final line break.
int ReportedLineCount(const CGhostTextEditBuffer& left, const CGhostTextEditBuffer& right)
{
    const int count = std::min(left.GetLineCount(), right.GetLineCount());
    return EndsInEmptyLine(left, count) && EndsInEmptyLine(right, count) ? count - 1 : count;
}

} // namespace

std::string CTextCompareReport::Head(CTextCompareDoc& doc, int64_t now)
{
    const std::string title =
        doc.GetTitle(CAppSettings::Instance().m_showLongTitle, false, nullptr);
    if (m_title.empty())
        m_title = title;
    std::string head = PageStart(m_title, now, PageCharset());
    head += SyntaxSpanStyles(m_syntaxColors);
    head += ".tl { color:#c0c0c0; }\r\n";
    head += EscapeSpanStyle();
    for (const LINE_CLASS& css : kLineClasses)
        head += std::string(".") + css.name + " { " + (css.text ? "color" : "background-color") +
                ":" + HtmlColor(m_colors.GetColor(css.index)) + "; }\r\n";
    const int sections = doc.GetSections().GetSectionCount();
    REPORT_SUMMARY summary;
    summary.kind = "File";
    summary.fileLabels = true;
    summary.title = title;
    summary.leftPath = doc.GetSidePath(0);
    summary.rightPath = doc.GetSidePath(1);
    summary.result = sections ? std::to_string(sections) + " Differences" : "Identical";
    return head + PageSummary(summary, now);
}

std::optional<std::string> CTextCompareReport::Build(CTextCompareDoc& doc,
                                                     const CProgress& progress)
{
    return BuildPage(Builder(doc, progress));
}

ReportBuilder CTextCompareReport::Builder(CTextCompareDoc& doc, const CProgress& progress)
{
    return [this, &doc, &progress](CReportOutput& output) { return Write(doc, progress, output); };
}

int CTextCompareReport::Write(CTextCompareDoc& doc, const CProgress& progress,
                              CReportOutput& output)
{
    const int64_t now = m_generatedAt ? m_generatedAt : int64_t(std::time(nullptr));
    CGhostTextEditBuffer* buffers[2] = {&doc.GetSideBuffer(0), &doc.GetSideBuffer(1)};
    const int lines = ReportedLineCount(*buffers[0], *buffers[1]);
    progress.Begin();
    progress.SetRange(uint64_t(lines));
    progress.SetText("Generating report");
    std::string& page = output.Page();
    page += Head(doc, now);
    if (lines == 0) {
        progress.End();
        page += "Empty";
        page += PageTail();
        return 0;
    }
    const int digits = DecimalDigits(uint64_t(lines));
    const std::string width = std::to_string(digits) + "em";
    if (m_lineNumbers)
        page += "<table border=0 bgcolor='#c0c0c0' cellpadding=0 cellspacing=1 width=100%>\r\n"
                "<tr>\r\n<td>\r\n<table width=100% bgcolor='#ffffff' cellpadding=0 cellspacing=0 "
                "border=0 style=\"table-layout: fixed;color:#000000;font-family:courier new, "
                "helvetica, sans-serif; font-size:8pt\">\r\n<col style=\"width:" +
                width + ";text-align:right;\" /><col width=\"50%\" /><col style=\"width:" + width +
                ";text-align:right;\" /><col width=\"50%\" />\r\n";
    else
        page += "<table border=0 bgcolor=\"#c0c0c0\" cellpadding=0 cellspacing=1 width=100%>\r\n"
                "<tr>\r\n<td>\r\n<table width=100% bgcolor=\"#ffffff\" cellpadding=0 "
                "cellspacing=0 border=0 style='table-layout: fixed;color:#000000;font-family:"
                "courier new, helvetica, sans-serif; font-size:8pt'>\r\n<col width=\"50%\" /><col "
                "width=\"50%\" />\r\n";

    const CTextCompareSettings& settings = CTextCompareSettings::Instance();
    const bool trivial = doc.GetHighlightTrivialDifferences();
    const uint32_t rules = doc.GetTextSession().rules;
    CLineWriter writer(buffers[0]->GetTabSize(),
                       HtmlColor(m_colors.GetColor(Colors::BACKGROUND_INLINE)),
                       PageCharset() == "UTF-8");
    CSyntaxParser* parsers[2] = {nullptr, nullptr};
    if (m_syntaxHighlighting)
        for (int side = 0; side < 2; ++side)
            parsers[side] = buffers[side]->GetSyntax().get();
    unsigned cookies[2] = {0, 0};
    CLineNumberText numbers[2] = {CLineNumberText(digits), CLineNumberText(digits)};
    CLineStyler styler;
    for (int line = 0; line < lines; ++line) {
        if (progress.StopRequested())
            break;
        const uint32_t flags[2] = {buffers[0]->GetLineFlags(line), buffers[1]->GetLineFlags(line)};
        std::vector<STRINGDIFFERENCE> differences;
        if (m_highlightLineDifferences && (flags[0] & LF_DIFFERENT) && (flags[1] & LF_DIFFERENT) &&
            !(flags[0] & LF_FILLER) && !(flags[1] & LF_FILLER)) {
            const std::string_view left = buffers[0]->GetLineInfo(line).FullText();
            const std::string_view right = buffers[1]->GetLineInfo(line).FullText();
            differences =
                CStringCompare::CompareLines(left, right, rules, settings.m_wordBreak,
                                             settings.m_customWordBreak, doc.GetDetailLevel());
            if (!CStringCompare::HasInlineHighlighting(differences,
                                                       int(buffers[0]->GetLineText(line).size()),
                                                       int(buffers[1]->GetLineText(line).size())))
                differences.clear();
        }
        if (!IsIncluded(flags[0] | flags[1], m_includeLines)) {
            // The parser's state and the line numbers still follow every line.
            for (int side = 0; side < 2; ++side) {
                if (flags[side] & LF_FILLER)
                    continue;
                numbers[side].Next();
                if (parsers[side])
                    styler.Style(buffers[side]->GetLineText(line), parsers[side], cookies[side], {},
                                 side);
            }
            continue;
        }
        page += "<tr>\r\n";
        for (int side = 0; side < 2; ++side) {
            const bool filler = (flags[side] & LF_FILLER) != 0;
            if (!filler)
                numbers[side].Next();
            if (m_lineNumbers) {
                page += "<td><span class=\"tl\">";
                if (filler)
                    page += "&nbsp;";
                else
                    numbers[side].Append(page);
                page += "</span></td>\r\n";
            }
            page += LineCellStart(flags[side], trivial);
            if (filler) {
                page += "&nbsp;";
            } else {
                const std::string_view text = buffers[side]->GetLineText(line);
                writer.Write(page, text,
                             styler.Style(text, parsers[side], cookies[side], differences, side));
            }
            page += "</td>\r\n";
        }
        page += "</tr>\r\n";
        if (!output.Pass())
            break;
        progress.SetPosition(uint64_t(line) + 1);
    }
    progress.End();
    if (output.Error())
        return -1;
    if (progress.StopRequested())
        return TASK_STOPPED;
    page += "</table>\r\n</td>\r\n</tr>\r\n</table>\r\n";
    page += PageTail();
    return 0;
}

int CTextCompareReport::WriteToFile(const std::string& path, CTextCompareDoc& doc,
                                    const CProgress& progress, std::string& errorText)
{
    return WritePage(Builder(doc, progress), path, errorText);
}

std::string CTextCompareReport::Preview(CTextCompareDoc& doc, const CProgress& progress,
                                        std::string& errorText)
{
    return m_preview.Write(Builder(doc, progress), errorText);
}
