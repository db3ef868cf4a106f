// The pieces of a hex edit buffer: the current content as a list of stretches of the file
// and of bytes held by edit records, built by replaying the records over the file.
#pragma once

#include "HexEditTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// One edit, as the buffer keeps it. `data` holds `count` bytes for the kinds that carry bytes
// (it may hold more room) and is empty for the others.
struct HEX_RECORD {
    HexEditType type = HexEditType::Insert;
    uint64_t count = 0;
    uint64_t offset = 0;
    std::vector<uint8_t> data;
};

enum class HexPieceKind : char { File = 'f', Memory = 'm' };

// A stretch of the content: `length` bytes of the file from `source`, or of the data of
// record `record` from `source`.
struct HEX_PIECE {
    HexPieceKind kind = HexPieceKind::File;
    uint64_t length = 0;
    uint64_t source = 0;
    size_t record = 0;

    bool operator==(const HEX_PIECE&) const = default;
};

// Pieces in content order with their start offsets. Offsets past the end are clipped: an
// insert beyond the end lands at the end, a removal stops there.
class CHexPieceTable {
public:
    // One file piece of `fileLength` bytes, or no piece for an empty file.
    void Reset(uint64_t fileLength);
    // Applies record number `recordIndex` (whose bytes the memory pieces will point into).
    void Apply(const HEX_RECORD& record, size_t recordIndex);

    uint64_t Size() const { return m_size; }
    const std::vector<HEX_PIECE>& Pieces() const { return m_pieces; }
    // The content offset where piece `index` starts.
    uint64_t Start(size_t index) const { return m_starts[index]; }
    // The piece that holds `offset`, or Pieces().size() when the offset is at or past the end.
    size_t Find(uint64_t offset) const;

    bool operator==(const CHexPieceTable&) const = default;

private:
    // Splits the piece that holds `offset` there, when the offset falls inside it; answers the
    // index of the piece that starts at `offset` (the count of pieces at the end).
    size_t SplitAt(uint64_t offset);
    void Insert(uint64_t offset, const HEX_PIECE& piece);
    void Remove(uint64_t offset, uint64_t count);
    void UpdateStarts();

    std::vector<HEX_PIECE> m_pieces;
    std::vector<uint64_t> m_starts;
    uint64_t m_size = 0;
};
