// What a hex edit buffer records and tells its views: the kinds of edit, the hints that
// announce a change, and the interface a view implements to receive them.
#pragma once

#include <cstdint>
#include <variant>

// The kind of one edit record; the values are the letters the records have always used.
enum class HexEditType : char {
    Insert = 'I',        // insert the record's bytes at its offset
    Delete = 'D',        // remove bytes at the caret
    Backspace = 'B',     // remove bytes before the caret (insert mode)
    Replace = 'R',       // overwrite bytes, extending the content when it runs past the end
    ReplaceBefore = '<', // overwrite the byte before the caret (backspace in overtype mode)
};

// True for the kinds whose records carry bytes.
constexpr bool HasData(HexEditType type)
{
    return type == HexEditType::Insert || type == HexEditType::Replace ||
           type == HexEditType::ReplaceBefore;
}

// A range of offsets [start, end) of one side.
struct HEX_RANGE {
    uint64_t start = 0;
    uint64_t end = 0;

    bool IsEmpty() const { return end <= start; }
    bool operator==(const HEX_RANGE&) const = default;
};

class IHexEditView;

// An edit or an undo changed `count` bytes at `offset`. The record index is the new record's,
// or -1 when the edit grew the previous record.
struct CHexHint {
    HexEditType type = HexEditType::Replace;
    uint64_t count = 0;
    uint64_t offset = 0;
    IHexEditView* view = nullptr; // the view that made the change, or none
    int64_t recordIndex = -1;
    bool undo = false;
};

// An undo of record `recordIndex` is about to happen; views end their runs of typing.
struct CUndoHint {
    IHexEditView* view = nullptr;
    int64_t recordIndex = -1;
};

// A save discarded every record up to `recordIndex`; nothing is left to undo.
struct CRemoveHint {
    int64_t recordIndex = -1;
};

using HexBufferHint = std::variant<CHexHint, CUndoHint, CRemoveHint>;

// A view attached to a buffer: told of every change, synchronously, on the thread that made
// it (the user-interface thread).
class IHexEditView {
public:
    virtual ~IHexEditView() = default;
    virtual void OnBufferUpdate(const HexBufferHint& hint) = 0;
};
