// Eight bytes of a line handled at once in a 64-bit number, first byte lowest: loading them
// without reading past the line, folding capitals and finding the bytes of a class, so that a
// word is measured and compared without a branch per byte.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace lanes {

constexpr size_t WIDTH = 8;
constexpr uint64_t ONES = 0x0101010101010101ull;
constexpr uint64_t TOPS = ONES * 0x80;

inline uint64_t LittleEndian(uint64_t value)
{
    if constexpr (std::endian::native == std::endian::big)
        return __builtin_bswap64(value);
    return value;
}

// The bytes [start, end) of `line` (at most eight), the rest zero. Reads a whole number inside
// the line where it can and never past it.
inline uint64_t Load(std::string_view line, size_t start, size_t end)
{
    const size_t length = end - start;
    uint64_t value = 0;
    if (start + WIDTH <= line.size()) {
        std::memcpy(&value, line.data() + start, WIDTH);
        value = LittleEndian(value);
        return length == WIDTH ? value : value & ((uint64_t(1) << (8 * length)) - 1);
    }
    if (end >= WIDTH) {
        std::memcpy(&value, line.data() + end - WIDTH, WIDTH);
        return LittleEndian(value) >> (8 * (WIDTH - length));
    }
    for (size_t i = 0; i < length; ++i)
        value |= uint64_t(static_cast<unsigned char>(line[start + i])) << (8 * i);
    return value;
}

// The eight bytes from `start`, as far as the line goes; zero bytes past its end.
inline uint64_t LoadFrom(std::string_view line, size_t start)
{
    if (start >= line.size())
        return 0;
    return Load(line, start, std::min(line.size(), start + WIDTH));
}

// The top bit of each byte of `value` below 0x80 that lies in [low, high].
inline uint64_t InRange(uint64_t value, unsigned char low, unsigned char high)
{
    const uint64_t low7 = value & ~TOPS;
    const uint64_t fromLow = low7 + ONES * (0x80 - low);
    const uint64_t aboveHigh = low7 + ONES * (0x7F - high);
    return fromLow & ~aboveHigh & ~value & TOPS;
}

inline uint64_t Equal(uint64_t value, unsigned char byte)
{
    return InRange(value, byte, byte);
}

// The top bit of each byte equal to `byte`, in three steps: bytes after a match may be marked
// too, so it serves only to find the first match.
inline uint64_t FirstEqualCandidates(uint64_t value, unsigned char byte)
{
    const uint64_t zeroWhereEqual = value ^ (ONES * byte);
    return (zeroWhereEqual - ONES) & ~zeroWhereEqual & TOPS;
}

// ASCII capitals made small.
inline uint64_t FoldCase(uint64_t value)
{
    return value | InRange(value, 'A', 'Z') >> 2;
}

// The top bit of each identifier byte: a letter, digit, '_' or a byte of a multibyte
// character.
inline uint64_t IdentifierBytes(uint64_t value)
{
    const uint64_t letters = InRange(value | ONES * 0x20, 'a', 'z');
    return (value & TOPS) | letters | InRange(value, '0', '9') | Equal(value, '_');
}

// The index of the first byte marked in `mask` (top bits), WIDTH when none is.
inline size_t FirstMarked(uint64_t mask)
{
    return size_t(std::countr_zero(mask)) / 8;
}

// The offset of the first `byte` at or after `from` in `line`, npos when there is none: eight
// bytes a step, which on the short stretches of one line beats a call to the library's search.
inline size_t Find(std::string_view line, size_t from, unsigned char byte)
{
    for (; from < line.size(); from += WIDTH) {
        const uint64_t marked = FirstEqualCandidates(LoadFrom(line, from), byte);
        if (marked != 0) {
            const size_t at = from + FirstMarked(marked);
            return at < line.size() ? at : std::string_view::npos;
        }
    }
    return std::string_view::npos;
}

} // namespace lanes
