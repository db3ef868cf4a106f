#include "HexSearch.h"

#include "SwiftHexEditBuffer.h"

#include <algorithm>
#include <cctype>
#include <functional>

namespace {

// Bytes read past the pattern's length in each window.
constexpr uint64_t WINDOW_EXTRA = 32767;

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    const int lower = std::tolower(static_cast<unsigned char>(c));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

bool SameByte(const HEX_SEARCH_PATTERN& pattern, uint8_t a, uint8_t b)
{
    return pattern.ignoreCase ? std::toupper(a) == std::toupper(b) : a == b;
}

// The first match inside `window`, or its end.
std::vector<uint8_t>::const_iterator FirstMatch(const std::vector<uint8_t>& window,
                                                const HEX_SEARCH_PATTERN& pattern)
{
    if (!pattern.ignoreCase)
        return std::search(
            window.begin(), window.end(),
            std::boyer_moore_horspool_searcher(pattern.bytes.begin(), pattern.bytes.end()));
    return std::search(window.begin(), window.end(), pattern.bytes.begin(), pattern.bytes.end(),
                       [&](uint8_t a, uint8_t b) { return SameByte(pattern, a, b); });
}

} // namespace

HEX_SEARCH_PATTERN HEX_SEARCH_PATTERN::Parse(const std::string& text)
{
    HEX_SEARCH_PATTERN pattern;
    if (text.size() > 1 && (text[0] == '=' || text[0] == '~')) {
        pattern.isText = true;
        pattern.ignoreCase = text[0] == '~';
        pattern.bytes.assign(text.begin() + 1, text.end());
        return pattern;
    }
    int pending = -1;
    for (char c : text) {
        const int value = HexValue(c);
        if (value < 0)
            continue;
        if (pending < 0) {
            pending = value;
        } else {
            pattern.bytes.push_back(uint8_t(pending * 16 + value));
            pending = -1;
        }
    }
    if (pending >= 0)
        pattern.bytes.push_back(uint8_t(pending));
    return pattern;
}

int64_t FindForward(const CSwiftHexEditBuffer& buffer, const HEX_SEARCH_PATTERN& pattern,
                    uint64_t from)
{
    const uint64_t length = pattern.bytes.size();
    const uint64_t size = buffer.GetSize();
    if (length == 0 || length > size)
        return -1;
    std::vector<uint8_t> window;
    for (uint64_t start = from; start + length <= size;) {
        window.resize(std::min(length + WINDOW_EXTRA, size - start));
        window.resize(buffer.Read(window.data(), window.size(), start));
        if (window.size() < length)
            return -1;
        const auto match = FirstMatch(window, pattern);
        if (match != window.end())
            return int64_t(start + uint64_t(match - window.begin()));
        // The last length - 1 bytes go again with the next window, so no match is split.
        start += window.size() - length + 1;
    }
    return -1;
}

int64_t FindBackward(const CSwiftHexEditBuffer& buffer, const HEX_SEARCH_PATTERN& pattern,
                     uint64_t from)
{
    const uint64_t length = pattern.bytes.size();
    const uint64_t end = std::min(from, buffer.GetSize());
    if (length == 0 || length > end)
        return -1;
    std::vector<uint8_t> window;
    for (uint64_t stop = end; stop >= length;) {
        const uint64_t start = stop - std::min(length + WINDOW_EXTRA, stop);
        window.resize(stop - start);
        window.resize(buffer.Read(window.data(), window.size(), start));
        if (window.size() < length)
            return -1;
        const auto reversedMatch = std::search(
            window.rbegin(), window.rend(), pattern.bytes.rbegin(), pattern.bytes.rend(),
            [&](uint8_t a, uint8_t b) { return SameByte(pattern, a, b); });
        if (reversedMatch != window.rend())
            return int64_t(start + uint64_t(window.rend() - reversedMatch) - length);
        if (start == 0)
            return -1;
        stop = start + length - 1;
    }
    return -1;
}

std::vector<uint64_t> FindAllInRange(const CSwiftHexEditBuffer& buffer,
                                     const HEX_SEARCH_PATTERN& pattern, uint64_t start,
                                     uint64_t end)
{
    std::vector<uint64_t> found;
    const uint64_t length = pattern.bytes.size();
    if (length == 0 || end <= start)
        return found;
    std::vector<uint8_t> window(end - start + length - 1);
    window.resize(buffer.Read(window.data(), window.size(), start));
    for (size_t at = 0; at + length <= window.size(); ++at)
        if (std::equal(pattern.bytes.begin(), pattern.bytes.end(), window.begin() + at,
                       [&](uint8_t a, uint8_t b) { return SameByte(pattern, a, b); }))
            found.push_back(start + at);
    return found;
}
