// Preparing a buffer's lines for the line difference engine under the rules that act before
// it: comments, leading and trailing whitespace.
#pragma once

#include "CommentStripper.h"
#include "CompareText.h"

#include <cstdint>

class CTextCompareObjectBuffer;

// `realLines` are the texts of the buffer's real lines (filler lines left out) without their
// terminators, in order; they must outlive the result. A buffer's last line is empty when
// its file ended with a terminator: it is then no line of the text, and otherwise it is a
// line lacking its newline. A buffer with no text gives a text with no lines. Lines
// the rules shorten stay views into the buffer; only stripped comments make copies.
// `comments` may be null (no syntax definition): TCR_IGNORE_COMMENTS then changes nothing.
CCompareText PrepareTextForCompare(std::vector<std::string_view> realLines, uint32_t rules,
                                   const CCommentStripper* comments);

// The same with comments found by a syntax definition (none when null), which parses the lines
// from the first on to know what is open where each line starts. The lines must outlive the
// result; so must the syntax while this runs. May run on any thread: it reads only its
// arguments.
CCompareText PrepareRealLinesForCompare(const std::vector<std::string_view>& realLines,
                                        uint32_t rules, CTextSyntax* syntax);

// The same for one side of a comparison: its real lines, with comments found by the buffer's
// syntax definition when it has one. The result points into the buffer's lines and is valid
// until the buffer changes.
CCompareText PrepareTextForCompare(CTextCompareObjectBuffer& buffer, uint32_t rules);
