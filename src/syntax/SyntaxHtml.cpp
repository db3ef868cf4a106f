#include "SyntaxHtml.h"

#include "SyntaxKindColors.h"

#include <cstdio>

namespace {

struct SPAN_CLASS {
    SyntaxKind kind;
    const char* name;
};

// The kinds written with a class of their own, in the order of the style rules.
constexpr SPAN_CLASS kSpanClasses[] = {
    {SyntaxKind::Keyword, "tk"},      {SyntaxKind::FunctionName, "tf"}, {SyntaxKind::Comment, "tc"},
    {SyntaxKind::Number, "tn"},       {SyntaxKind::Operator, "to"},     {SyntaxKind::String, "ts"},
    {SyntaxKind::Preprocessor, "tp"},
};

} // namespace

std::string HtmlColor(COLORREF color)
{
    if (color == 0)
        return "0";
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(color), GetGValue(color),
                  GetBValue(color));
    return text;
}

void AppendEscapedHtml(std::string& out, char c)
{
    switch (c) {
    case '<':
        out += "&lt;";
        break;
    case '>':
        out += "&gt;";
        break;
    case '&':
        out += "&amp;";
        break;
    default:
        out += c;
    }
}

std::string EscapeHtml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        AppendEscapedHtml(out, c);
    return out;
}

const char* SyntaxSpanClassOf(SyntaxKind kind)
{
    for (const SPAN_CLASS& span : kSpanClasses) {
        if (span.kind == kind)
            return span.name;
    }
    return nullptr;
}

std::string SyntaxSpanStyles(const CSyntaxColors& colors)
{
    std::string rules;
    for (const SPAN_CLASS& span : kSpanClasses) {
        const int index = ColorIndexOfKind(span.kind);
        rules += std::string(".") + span.name + " { color:" + HtmlColor(colors.GetColor(index)) +
                 (colors.IsBold(index) ? "; font-weight:bold; }" : "; }") + "\r\n";
    }
    return rules;
}
