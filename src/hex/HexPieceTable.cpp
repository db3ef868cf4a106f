/*
 * Keeps the content as an ordered list of pieces and replays edit records onto it. Apply clips the
 * record's offset to the current size. Remove and Insert then split pieces at the edit's edges
 * with SplitAt and splice the vector. UpdateStarts rebuilds the start offsets and the size that
 * Find binary-searches, so it must run after each change before Find or Start are used.
 */
#include "HexPieceTable.h"

#include <algorithm>
#include <cassert>

void CHexPieceTable::Reset(uint64_t fileLength)
{
    m_pieces.clear();
    if (fileLength > 0)
        m_pieces.push_back(HEX_PIECE{HexPieceKind::File, fileLength, 0, 0});
    UpdateStarts();
}

void CHexPieceTable::Apply(const HEX_RECORD& record, size_t recordIndex)
{
    // An edit past the end is clipped to the end; for example, with 10 bytes, an insert at 15
    // lands at 10.
    const uint64_t offset = std::min(record.offset, m_size);
    // The piece reads the record's data from its first byte, `count` bytes long.
    const HEX_PIECE memory{HexPieceKind::Memory, record.count, 0, recordIndex};
    switch (record.type) {
    case HexEditType::Replace:
    case HexEditType::ReplaceBefore:
        // A replace near the end removes only what exists but inserts every byte it carries: with
        // 10 bytes, replacing 4 at 8 removes 2 and leaves 12.
        Remove(offset, record.count);
        Insert(offset, memory);
        break;
    case HexEditType::Insert:
        Insert(offset, memory);
        break;
    case HexEditType::Delete:
    case HexEditType::Backspace:
        Remove(offset, record.count);
        break;
    }
    UpdateStarts();
}

size_t CHexPieceTable::Find(uint64_t offset) const
{
    if (offset >= m_size)
        return m_pieces.size();
    // The piece before the first start greater than `offset` holds it; with starts {0, 4, 10},
    // offset 4 gives index 1.
    auto after = std::upper_bound(m_starts.begin(), m_starts.end(), offset);
    return size_t(after - m_starts.begin()) - 1;
}

size_t CHexPieceTable::SplitAt(uint64_t offset)
{
    // This walks the lengths, not m_starts, because m_starts is stale between the Remove and the
    // Insert of one Apply.
    uint64_t start = 0;
    for (size_t index = 0; index < m_pieces.size(); ++index) {
        HEX_PIECE& piece = m_pieces[index];
        if (offset == start)
            return index;
        if (offset < start + piece.length) {
            // A piece of 10 bytes starting at 20, split at 23, keeps 3 bytes; the rest takes 7
            // bytes from 3 further into its source.
            const uint64_t kept = offset - start;
            HEX_PIECE rest = piece;
            rest.source += kept;
            rest.length -= kept;
            piece.length = kept;
            m_pieces.insert(m_pieces.begin() + std::ptrdiff_t(index) + 1, rest);
            return index + 1;
        }
        start += piece.length;
    }
    return m_pieces.size();
}

void CHexPieceTable::Insert(uint64_t offset, const HEX_PIECE& piece)
{
    if (piece.length == 0)
        return;
    const size_t index = SplitAt(offset);
    m_pieces.insert(m_pieces.begin() + std::ptrdiff_t(index), piece);
    m_size += piece.length;
}

void CHexPieceTable::Remove(uint64_t offset, uint64_t count)
{
    // The count is clipped to the bytes after `offset`: with size 10, offset 8 and count 5, it
    // removes 2.
    count = std::min(count, m_size - std::min(offset, m_size));
    if (count == 0)
        return;
    const size_t first = SplitAt(offset);
    // The end is split only after the start, since the first split can add a piece and shift the
    // indexes.
    const size_t last = SplitAt(offset + count);
    m_pieces.erase(m_pieces.begin() + std::ptrdiff_t(first),
                   m_pieces.begin() + std::ptrdiff_t(last));
    m_size -= count;
}

void CHexPieceTable::UpdateStarts()
{
    m_starts.resize(m_pieces.size());
    uint64_t start = 0;
    for (size_t index = 0; index < m_pieces.size(); ++index) {
        m_starts[index] = start;
        start += m_pieces[index].length;
    }
    m_size = start;
    // No piece can be empty: Insert skips empty pieces, and SplitAt only splits strictly inside a
    // piece.
    assert(std::none_of(m_pieces.begin(), m_pieces.end(),
                        [](const HEX_PIECE& piece) { return piece.length == 0; }) &&
           "a piece without bytes");
}
