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
// The same within bounds: the first match that starts in [from, limit), or the last match
// that ends at or before `from` and starts at or after `floor`.
int64_t FindForwardBefore(const CSwiftHexEditBuffer& buffer, const HEX_SEARCH_PATTERN& pattern,
                          uint64_t from, uint64_t limit);
int64_t FindBackwardFrom(const CSwiftHexEditBuffer& buffer, const HEX_SEARCH_PATTERN& pattern,
                         uint64_t from, uint64_t floor);

// A search forward or backward from an offset that goes on a slice at a time, so that the
// window paints and answers keys between slices. The buffer must not change while it runs.
class CHexSearchRun {
public:
    CHexSearchRun(const CSwiftHexEditBuffer& buffer, HEX_SEARCH_PATTERN pattern, bool forward,
                  uint64_t from);
    // Searches about `bytes` more bytes of the content; true once the search has ended.
    bool Step(uint64_t bytes);
    bool IsEnded() const { return m_ended; }
    // The match found, -1 while none is.
    int64_t Found() const { return m_found; }
    bool IsForward() const { return m_forward; }
    const HEX_SEARCH_PATTERN& Pattern() const { return m_pattern; }
    // How far the search has gone, in bytes from where it started towards its end.
    uint64_t Searched() const;

private:
    const CSwiftHexEditBuffer& m_buffer;
    HEX_SEARCH_PATTERN m_pattern;
    bool m_forward;
    uint64_t m_from;
    // Forward, where the next match may start; backward, where the next match may end.
    uint64_t m_next;
    int64_t m_found = -1;
    bool m_ended = false;
};

// How a search text is read, in a line the Find dialog shows before the search runs:
// "Hex bytes: AE", "Text: \"abc\"" or "Text, ignoring case: \"abc\"".
std::string DescribeSearchText(const std::string& text, bool upperCase);
// The offsets of every match that starts in [start, end), overlapping ones included; reads
// no more than that range and the pattern's length past it.
std::vector<uint64_t> FindAllInRange(const CSwiftHexEditBuffer& buffer,
                                     const HEX_SEARCH_PATTERN& pattern, uint64_t start,
                                     uint64_t end);
