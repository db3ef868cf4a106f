#include "SyntaxParser.h"

unsigned CSyntaxParser::ParseLine(unsigned, std::string_view, TEXTBLOCK*, int&)
{
    return 0;
}

bool CSyntaxParser::IsTrailByte(std::string_view line, size_t offset)
{
    return offset < line.size() && (static_cast<unsigned char>(line[offset]) & 0xC0) == 0x80;
}

int CSyntaxParser::AddBlock(std::string_view line, int column, SyntaxKind kind, TEXTBLOCK* blocks,
                            int& blockCount)
{
    if (!blocks || column < 0)
        return -1;
    if (blockCount > 0) {
        TEXTBLOCK& last = blocks[blockCount - 1];
        if (column < last.charPos)
            return -1;
        if (kind == last.kind)
            return blockCount - 1;
        if (column == last.charPos) {
            last.kind = kind;
            return blockCount - 1;
        }
    }
    if (blockCount >= int(line.size()) + 1)
        return -1;
    blocks[blockCount] = {column, kind, 2};
    return blockCount++;
}
