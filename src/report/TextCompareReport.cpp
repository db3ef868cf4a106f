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

const char* LineClass(uint32_t flags, bool highlightTrivial)
{
    const bool filler = (flags & LF_FILLER) != 0;
    if (flags & LF_DIFFERENT)
        return "bd";
    if (flags & LF_MINOR_DIFFERENCE)
        return highlightTrivial ? (filler ? "bm" : "bt") : nullptr;
    if (filler)
        return "bm";
    return (flags & LF_ONE_SIDED) ? "bo" : nullptr;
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

std::string ClassAttribute(const char* name)
{
    return name ? std::string(" class=\"") + name + "\"" : std::string();
}

bool IsUtf8Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// What colours one character of a line.
struct CHAR_STYLE {
    SyntaxKind kind = SyntaxKind::Normal;
    bool inlineDifference = false;
    bool operator==(const CHAR_STYLE&) const = default;
};

// Writes one line's characters as segments of equal style: tabs expanded, escaped, the
// inline differences in their background span inside the syntax span. Reuses its buffers
// from line to line.
class CLineWriter {
public:
    CLineWriter(int tabSize, std::string inlineColor)
        : m_tabSize(tabSize), m_inlineColor(std::move(inlineColor))
    {
    }

    void Write(std::string& out, std::string_view text, const std::vector<CHAR_STYLE>& styles)
    {
        if (text.empty()) {
            out += "&nbsp;";
            return;
        }
        int column = 0;
        size_t start = 0;
        for (size_t i = 1; i <= text.size(); ++i) {
            if (i < text.size() && styles[i] == styles[start])
                continue;
            WriteSegment(out, text.substr(start, i - start), styles[start], column);
            start = i;
        }
    }

private:
    void WriteSegment(std::string& out, std::string_view segment, const CHAR_STYLE& style,
                      int& column)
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
        const char* span = SyntaxSpanClassOf(style.kind);
        if (span)
            out.append("<span class=\"").append(span).append("\">");
        if (style.inlineDifference)
            out.append("<span style=\"background-color:").append(m_inlineColor).append("\">");
        AppendReportText(out, m_expanded);
        if (style.inlineDifference)
            out += "</span>";
        if (span)
            out += "</span>";
    }

    int m_tabSize;
    std::string m_inlineColor;
    std::string m_expanded;
};

// The styles of a line's characters into `styles`: syntax kinds from the parser (the cookie
// carries the state from line to line) and the inline differences. `blocks` is scratch.
void LineStyles(std::string_view text, CSyntaxParser* parser, unsigned& cookie,
                const std::vector<STRINGDIFFERENCE>& differences, int side,
                std::vector<CHAR_STYLE>& styles, std::vector<TEXTBLOCK>& blocks)
{
    styles.assign(text.size(), CHAR_STYLE());
    if (parser) {
        if (blocks.size() < text.size() + 1)
            blocks.resize(text.size() + 1);
        blocks[0] = {0, SyntaxKind::Normal};
        int count = 1;
        cookie = parser->ParseLine(cookie, text, blocks.data(), count);
        for (int b = 0; b < count; ++b) {
            const size_t from = std::min(size_t(blocks[size_t(b)].charPos), text.size());
            const size_t to = b + 1 < count
                                  ? std::min(size_t(blocks[size_t(b) + 1].charPos), text.size())
                                  : text.size();
            for (size_t i = from; i < to; ++i)
                styles[i].kind = blocks[size_t(b)].kind;
        }
    }
    for (const STRINGDIFFERENCE& difference : differences)
        for (int i = std::max(0, difference.Start(side));
             i <= difference.End(side) && i < int(text.size()); ++i)
            styles[size_t(i)].inlineDifference = true;
}

std::string Padded(int number, int digits)
{
    std::string text = std::to_string(number);
    if (int(text.size()) < digits)
        text.insert(0, size_t(digits) - text.size(), ' ');
    return EscapeReportText(text);
}

// The aligned lines, without the empty line both buffers hold after their final line break,
// which is no line of either file.
int ReportedLineCount(const CGhostTextEditBuffer& left, const CGhostTextEditBuffer& right)
{
    const int count = std::min(left.GetLineCount(), right.GetLineCount());
    auto endsEmpty = [count](const CGhostTextEditBuffer& buffer) {
        return count > 0 && !buffer.IsFillerLine(count - 1) &&
               buffer.GetLineInfo(count - 1).FullText().empty() &&
               (count == 1 || !buffer.GetLineTerminator(count - 2).empty());
    };
    return endsEmpty(left) && endsEmpty(right) ? count - 1 : count;
}

} // namespace

std::string CTextCompareReport::Head(CTextCompareDoc& doc, int64_t now)
{
    const std::string title =
        doc.GetTitle(CAppSettings::Instance().m_showLongTitle, false, nullptr);
    if (m_title.empty())
        m_title = title;
    std::string head = PageStart(m_title, now);
    head += SyntaxSpanStyles(m_syntaxColors);
    head += ".tl { color:#c0c0c0; }\r\n";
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
    const int64_t now = m_generatedAt ? m_generatedAt : int64_t(std::time(nullptr));
    CGhostTextEditBuffer* buffers[2] = {&doc.GetSideBuffer(0), &doc.GetSideBuffer(1)};
    const int lines = ReportedLineCount(*buffers[0], *buffers[1]);
    progress.Begin();
    progress.SetRange(uint64_t(lines));
    progress.SetText("Generating report");
    std::string page = Head(doc, now);
    const bool empty = lines == 0;
    if (empty) {
        progress.End();
        return page + "Empty" + PageTail();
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
                       HtmlColor(m_colors.GetColor(Colors::BACKGROUND_INLINE)));
    CSyntaxParser* parsers[2] = {nullptr, nullptr};
    if (m_syntaxHighlighting)
        for (int side = 0; side < 2; ++side)
            parsers[side] = buffers[side]->GetSyntax().get();
    unsigned cookies[2] = {0, 0};
    int numbers[2] = {0, 0};
    std::vector<CHAR_STYLE> styles;
    std::vector<TEXTBLOCK> blocks;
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
                ++numbers[side];
                LineStyles(buffers[side]->GetLineText(line), parsers[side], cookies[side], {}, side,
                           styles, blocks);
            }
            continue;
        }
        page += "<tr>\r\n";
        for (int side = 0; side < 2; ++side) {
            const bool filler = (flags[side] & LF_FILLER) != 0;
            if (!filler)
                ++numbers[side];
            if (m_lineNumbers) {
                page += "<td><span class=\"tl\">";
                page += filler ? std::string("&nbsp;") : Padded(numbers[side], digits);
                page += "</span></td>\r\n";
            }
            page.append("<td").append(ClassAttribute(LineClass(flags[side], trivial))) += ">";
            if (filler) {
                page += "&nbsp;";
            } else {
                const std::string_view text = buffers[side]->GetLineText(line);
                LineStyles(text, parsers[side], cookies[side], differences, side, styles, blocks);
                writer.Write(page, text, styles);
            }
            page += "</td>\r\n";
        }
        page += "</tr>\r\n";
        progress.SetPosition(uint64_t(line) + 1);
    }
    progress.End();
    if (progress.StopRequested())
        return std::nullopt;
    return page + "</table>\r\n</td>\r\n</tr>\r\n</table>\r\n" + PageTail();
}

int CTextCompareReport::WriteToFile(const std::string& path, CTextCompareDoc& doc,
                                    const CProgress& progress, std::string& errorText)
{
    return WritePage(Build(doc, progress), path, errorText);
}

std::string CTextCompareReport::Preview(CTextCompareDoc& doc, const CProgress& progress,
                                        std::string& errorText)
{
    return m_preview.Write(Build(doc, progress), errorText);
}
