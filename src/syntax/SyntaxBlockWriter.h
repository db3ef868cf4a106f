// Adds colour blocks to a parser's block array by the rules of CSyntaxParser::AddBlock, with the
// last block and the count kept in the writer: a walk that adds a block per token then works in
// registers and writes the count back once, when it finishes.
#pragma once

#include "SyntaxBlock.h"

#include <string_view>

class CSyntaxBlockWriter {
public:
    // Writes into `blocks` (null: adds nothing) after the blockCount blocks in it, up to
    // line.size() + 1 blocks in all.
    CSyntaxBlockWriter(std::string_view line, TEXTBLOCK* blocks, int blockCount)
        : m_blocks(blocks), m_count(blockCount), m_capacity(int(line.size()) + 1)
    {
        if (blocks && blockCount > 0) {
            m_lastColumn = blocks[blockCount - 1].charPos;
            m_lastKind = blocks[blockCount - 1].kind;
        }
    }

    bool Active() const { return m_blocks != nullptr; }
    int Count() const { return m_count; }

    // A block before the last block's column (or at a negative one) is refused; one of the
    // last block's kind continues it; one at its column replaces it (joining the block before
    // when that has the same kind). Returns the block's index or -1.
    int Add(int column, SyntaxKind kind)
    {
        if (!m_blocks || column < 0 || column < m_lastColumn)
            return -1;
        if (kind == m_lastKind)
            return m_count - 1;
        if (column == m_lastColumn)
            return Replace(kind);
        if (m_count >= m_capacity)
            return -1;
        m_blocks[m_count] = {column, kind, 2};
        m_lastColumn = column;
        m_lastKind = kind;
        return m_count++;
    }

private:
    int Replace(SyntaxKind kind)
    {
        if (m_count > 1 && m_blocks[m_count - 2].kind == kind) {
            --m_count;
            m_lastColumn = m_blocks[m_count - 1].charPos;
        } else {
            m_blocks[m_count - 1].kind = kind;
        }
        m_lastKind = kind;
        return m_count - 1;
    }

    TEXTBLOCK* m_blocks;
    int m_count;
    int m_capacity;
    // Of the last block; before the first, a column and kind that no block has.
    int m_lastColumn = -1;
    SyntaxKind m_lastKind = static_cast<SyntaxKind>(-1);
};
