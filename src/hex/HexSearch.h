// Search in a hex edit buffer: the search text read as bytes or as text, and a search forward
// or backward from an offset that reads the content in windows, so a file of any size can be
// searched without loading it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CSwiftHexEditBuffer;

// "=abc" finds the text abc, "~abc" the same ignoring letter case; any other text is bytes
// written as hex digits, two to a byte, everything else skipped ("4" is the byte 0x04).
struct HEX_SEARCH_PATTERN {
    std::vector<uint8_t> bytes;
    bool isText = false;
    bool ignoreCase = false;

    static HEX_SEARCH_PATTERN Parse(const std::string& text);
    bool operator==(const HEX_SEARCH_PATTERN&) const = default;
};

// The offset of the first match at or after `from` (forward), or of the last match that ends at
// or before `from` (backward); -1 when there is none. Overlapping matches count.
int64_t FindForward(const CSwiftHexEditBuffer& buffer, const HEX_SEARCH_PATTERN& pattern,
                    uint64_t from);
int64_t FindBackward(const CSwiftHexEditBuffer& buffer, const HEX_SEARCH_PATTERN& pattern,
                     uint64_t from);
// The offsets of every match that starts in [start, end), overlapping ones included; reads
// no more than that range and the pattern's length past it.
std::vector<uint64_t> FindAllInRange(const CSwiftHexEditBuffer& buffer,
                                     const HEX_SEARCH_PATTERN& pattern, uint64_t start,
                                     uint64_t end);
