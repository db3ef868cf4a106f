// The syntax parser of one language: splits a line into colour blocks and returns the state
// (cookie) that carries what is still open at its end into the next line.
#pragma once

#include "SyntaxBlock.h"
#include "SyntaxBlockWriter.h"

#include <cstdint>
#include <string>
#include <string_view>

// A language: its name, the extension patterns of its files and its comment strings, which the
// editor commands and the ignore-comments rule use.
struct CSyntaxDefinition {
    int id = 0;               // position in the factory's list
    std::string name;         // "C/C++"
    std::string extensions;   // comma-separated wildcard patterns without dots
    uint32_t viewOptions = 0; // option bits of the editor view for this language
    std::string blockCommentOpen;
    std::string blockCommentClose;
    std::string lineComment;

    bool operator==(const CSyntaxDefinition&) const = default;
};

// Parsers keep no state between calls: one object serves every buffer of its language. The
// cookie is 0 before the first line; bit COOKIE_BLOCK_COMMENT is an open block comment in
// every language.
class CSyntaxParser {
public:
    static constexpr unsigned COOKIE_BLOCK_COMMENT = 0x4;

    CSyntaxParser() = default;
    explicit CSyntaxParser(CSyntaxDefinition definition) : m_definition(std::move(definition)) {}
    virtual ~CSyntaxParser() = default;

    // Colours `line` (its bytes without the line break) starting from `cookie` and returns the
    // cookie after it. `blocks` is null when only the cookie is wanted; otherwise it has room
    // for line.size() + 1 blocks and blockCount holds the blocks already in it (the caller puts
    // a first Normal block at column 0). The base colours nothing and returns 0.
    virtual unsigned ParseLine(unsigned cookie, std::string_view line, TEXTBLOCK* blocks,
                               int& blockCount);
    // The parse that the ignore-comments rule uses to find the comment blocks.
    virtual unsigned ParseComments(unsigned cookie, std::string_view line, TEXTBLOCK* blocks,
                                   int& blockCount)
    {
        return ParseLine(cookie, line, blocks, blockCount);
    }

    const CSyntaxDefinition& Definition() const { return m_definition; }

    // Whether the byte at `offset` continues a multibyte (UTF-8) character.
    static bool IsTrailByte(std::string_view line, size_t offset);

    // Appends a block unless blocks is null, the column lies before the last block's, or the
    // array is full. A block of the last block's kind continues that block, and one at the last
    // block's column replaces it (the earlier one would have no length), joining the block
    // before when that has the same kind; so a line never needs more blocks than it has bytes
    // plus one. Returns the block's index or -1. A parser that adds many blocks in one walk
    // keeps a CSyntaxBlockWriter instead.
    static int AddBlock(std::string_view line, int column, SyntaxKind kind, TEXTBLOCK* blocks,
                        int& blockCount)
    {
        CSyntaxBlockWriter writer(line, blocks, blockCount);
        const int index = writer.Add(column, kind);
        if (blocks)
            blockCount = writer.Count();
        return index;
    }

private:
    CSyntaxDefinition m_definition;
};
