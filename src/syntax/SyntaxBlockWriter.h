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
        : m_blocks(blocks), m_next(blocks ? blocks + blockCount : nullptr),
          m_end(blocks ? blocks + line.size() + 1 : nullptr)
    {
        if (blocks && blockCount > 0) {
            m_lastColumn = blocks[blockCount - 1].charPos;
            m_lastKind = blocks[blockCount - 1].kind;
        }
    }

    bool Active() const { return m_blocks != nullptr; }
    int Count() const { return int(m_next - m_blocks); }

    // A block before the last block's column (or at a negative one) is refused; one of the
    // last block's kind continues it; one at its column replaces it (joining the block before
    // when that has the same kind). Returns the block's index or -1.
    int Add(int column, SyntaxKind kind)
    {
        if (!m_blocks || column < 0 || column < m_lastColumn)
            return -1;
        return AddInOrder(column, kind) ? Count() - 1 : -1;
    }
    // Add for a walk that writes into an array and knows its blocks come in order, at or after
    // the last block's column: a token walk calls it once a token, so it checks no more than
    // it must. False when the array is full.
    bool AddInOrder(int column, SyntaxKind kind)
    {
        if (kind == m_lastKind)
            return true;
        if (column == m_lastColumn) {
            Replace(kind);
            return true;
        }
        if (m_next == m_end)
            return false;
        *m_next++ = {column, kind, 2};
        m_lastColumn = column;
        m_lastKind = kind;
        return true;
    }

private:
    void Replace(SyntaxKind kind)
    {
        if (Count() > 1 && m_next[-2].kind == kind) {
            --m_next;
            m_lastColumn = m_next[-1].charPos;
        } else {
            m_next[-1].kind = kind;
        }
        m_lastKind = kind;
    }

    TEXTBLOCK* m_blocks;
    TEXTBLOCK* m_next; // where the next block goes
    TEXTBLOCK* m_end;  // past the room the caller gave
    // Of the last block; before the first, a column and kind that no block has.
    int m_lastColumn = -1;
    SyntaxKind m_lastKind = static_cast<SyntaxKind>(-1);
};
