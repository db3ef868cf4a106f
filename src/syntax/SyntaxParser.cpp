/*
 * Base parser bodies: ParseLine colours nothing, and a trail byte is one whose top two bits are
 * 10.
 */
#include "SyntaxParser.h"

unsigned CSyntaxParser::ParseLine(unsigned, std::string_view, TEXTBLOCK*, int&)
{
    return 0;
}

bool CSyntaxParser::IsTrailByte(std::string_view line, size_t offset)
{
    return offset < line.size() && (static_cast<unsigned char>(line[offset]) & 0xC0) == 0x80;
}
