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
void AppendEscapedHtml(std::string& out, std::string_view text);
std::string EscapeHtml(std::string_view text);

// Appends a line of text as HTML: "<", ">" and "&" as entities, and what a page would not show
// as it is (bytes of no valid UTF-8 sequence, control characters other than the tab,
// bidirectional controls; see FindVisibleEscape) in its escaped form inside a span of the
// class "te", so a byte 0xFF of the file never looks like "\xFF" typed in it. `utf8` says the
// text is UTF-8; in another code page, bytes from 0x80 up are its characters.
void AppendVisibleHtml(std::string& out, std::string_view text, bool utf8);
// The style rule of that span, with its line end.
std::string EscapeSpanStyle();

// The class of the span a kind is written in ("tk", "tc", ...), or null for a kind written
// without one.
const char* SyntaxSpanClassOf(SyntaxKind kind);
// The style rules of those classes with the colours and boldness of `colors`, one a line.
std::string SyntaxSpanStyles(const CSyntaxColors& colors);
