// What every HTML page of the program writes the same way: colour values, escaped text, and
// the span classes and style rules of the syntax kinds, so that the exported text and the
// comparison report colour a line alike.
#pragma once

#include "SyntaxBlock.h"
#include "store/settings/Color.h"
#include "store/settings/SyntaxColors.h"

#include <string>
#include <string_view>

// "#rrggbb", or "0" for the colour value 0.
std::string HtmlColor(COLORREF color);

// "<", ">" and "&" as entities.
void AppendEscapedHtml(std::string& out, char c);
std::string EscapeHtml(std::string_view text);

// The class of the span a kind is written in ("tk", "tc", ...), or null for a kind written
// without one.
const char* SyntaxSpanClassOf(SyntaxKind kind);
// The style rules of those classes with the colours and boldness of `colors`, one a line.
std::string SyntaxSpanStyles(const CSyntaxColors& colors);
