/*
 * Turns search text into bytes and finds matches by reading the buffer through Read in windows.
 * Each window is at most the pattern length plus WINDOW_EXTRA bytes, and consecutive windows
 * overlap by length − 1 bytes so no match is split. FindForwardBefore and FindBackwardFrom do the
 * work, and FindForward and FindBackward call them without bounds. CHexSearchRun calls them one
 * slice at a time, moving m_next so each step goes on where the last one stopped. FindAllInRange
 * reads its whole range in one window.
 */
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
    // The cast to unsigned char keeps tolower defined for bytes above 127; both cases of a to f
    // are read.
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

bool SameByte(const HEX_SEARCH_PATTERN& pattern, uint8_t a, uint8_t b)
{
    // With ignoreCase, bytes are compared after toupper, so 'a' (0x61) matches 'A' (0x41).
    return pattern.ignoreCase ? std::toupper(a) == std::toupper(b) : a == b;
}

// The first match inside `window`, or its end.
std::vector<uint8_t>::const_iterator FirstMatch(const std::vector<uint8_t>& window,
                                                const HEX_SEARCH_PATTERN& pattern)
{
    // The exact comparison uses the Horspool searcher; the case-blind one goes through SameByte.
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
    // A lone "=" or "~" is read as hex, finds no digits and gives an empty pattern.
    if (text.size() > 1 && (text[0] == '=' || text[0] == '~')) {
        pattern.isText = true;
        pattern.ignoreCase = text[0] == '~';
        pattern.bytes.assign(text.begin() + 1, text.end());
        return pattern;
    }
    // `pending` holds the first digit of a pair, or -1; "a1 2f" and "a 1-2f" both give 0xA1 0x2F,
    // since skipped characters do not break a pair.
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
    // An odd last digit makes a byte of its own: "ABC" gives 0xAB 0x0C.
    if (pending >= 0)
        pattern.bytes.push_back(uint8_t(pending));
    return pattern;
}

int64_t FindForward(const CSwiftHexEditBuffer& buffer, const HEX_SEARCH_PATTERN& pattern,
                    uint64_t from)
{
    return FindForwardBefore(buffer, pattern, from, UINT64_MAX);
}

int64_t FindForwardBefore(const CSwiftHexEditBuffer& buffer, const HEX_SEARCH_PATTERN& pattern,
                          uint64_t from, uint64_t limit)
{
    const uint64_t length = pattern.bytes.size();
    const uint64_t size = buffer.GetSize();
    if (length == 0 || length > size)
        return -1;
    // The last possible start is size − length; with size 100 and length 4, the limit becomes 97.
    limit = std::min(limit, size - length + 1);
    std::vector<uint8_t> window;
    for (uint64_t start = from; start < limit;) {
        // The window holds the starts left below the limit plus length − 1 bytes; with start 0,
        // limit 97 and length 4, that is 100 bytes.
        window.resize(std::min(length + WINDOW_EXTRA, limit - start + length - 1));
        window.resize(buffer.Read(window.data(), window.size(), start));
        // A short read means no whole pattern is left to compare, so the search stops.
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
    return FindBackwardFrom(buffer, pattern, from, 0);
}

int64_t FindBackwardFrom(const CSwiftHexEditBuffer& buffer, const HEX_SEARCH_PATTERN& pattern,
                         uint64_t from, uint64_t floor)
{
    const uint64_t length = pattern.bytes.size();
    const uint64_t end = std::min(from, buffer.GetSize());
    if (length == 0)
        return -1;
    std::vector<uint8_t> window;
    // `stop` is where matches may end; the loop goes on while a match ending there can start at or
    // after floor.
    for (uint64_t stop = end; stop >= length && stop - length >= floor;) {
        // The window reaches back at most length + WINDOW_EXTRA bytes, never below floor, and the
        // inner min keeps the subtraction above zero.
        const uint64_t start = std::max(floor, stop - std::min(length + WINDOW_EXTRA, stop));
        window.resize(stop - start);
        window.resize(buffer.Read(window.data(), window.size(), start));
        if (window.size() < length)
            return -1;
        // Searching the reversed window for the reversed pattern finds the match that ends last.
        const auto reversedMatch = std::search(
            window.rbegin(), window.rend(), pattern.bytes.rbegin(), pattern.bytes.rend(),
            [&](uint8_t a, uint8_t b) { return SameByte(pattern, a, b); });
        if (reversedMatch != window.rend())
            return int64_t(start + uint64_t(window.rend() - reversedMatch) - length);
        if (start <= floor)
            return -1;
        // The next window ends length − 1 bytes into this one, so a match across the boundary is
        // seen; every match ending later was already ruled out.
        stop = start + length - 1;
    }
    return -1;
}

CHexSearchRun::CHexSearchRun(const CSwiftHexEditBuffer& buffer, HEX_SEARCH_PATTERN pattern,
                             bool forward, uint64_t from)
    : m_buffer(buffer), m_pattern(std::move(pattern)), m_forward(forward), m_from(from),
      m_next(from)
{
}

bool CHexSearchRun::Step(uint64_t bytes)
{
    if (m_ended)
        return true;
    const uint64_t length = m_pattern.bytes.size();
    const uint64_t size = m_buffer.GetSize();
    // Each step covers at least the pattern length, so it always moves on.
    bytes = std::max(bytes, length);
    if (length == 0 || length > size) {
        m_ended = true;
    } else if (m_forward) {
        // The sum stops at UINT64_MAX instead of wrapping around.
        const uint64_t limit = m_next + std::min(bytes, UINT64_MAX - m_next);
        m_found = FindForwardBefore(m_buffer, m_pattern, m_next, limit);
        m_next = limit;
        // The search ends on a match or once no match can start at m_next.
        m_ended = m_found >= 0 || m_next + length > size;
    } else {
        const uint64_t end = std::min(m_next, size);
        // With end 1000 and bytes 300, the floor is 700, and this step looks at matches that start
        // from 700.
        const uint64_t floor = end - std::min(bytes, end);
        m_found = FindBackwardFrom(m_buffer, m_pattern, end, floor);
        // The matches still to look at end before the last one this step could see begins.
        m_next = floor + length - 1;
        m_ended = m_found >= 0 || floor == 0;
    }
    return m_ended;
}

uint64_t CHexSearchRun::Searched() const
{
    const uint64_t at = std::min(m_next, m_buffer.GetSize());
    // The mins keep the distance from going below zero when m_next runs past the content or the
    // start.
    return m_forward ? at - std::min(at, m_from) : m_from - std::min(at, m_from);
}

namespace {

bool IsSeparator(char c)
{
    // Every character that is neither a letter nor a digit counts as a separator.
    return !std::isalnum(static_cast<unsigned char>(c));
}

} // namespace

std::string DescribeSearchText(const std::string& text, bool upperCase)
{
    const HEX_SEARCH_PATTERN pattern = HEX_SEARCH_PATTERN::Parse(text);
    if (pattern.isText)
        return std::string(pattern.ignoreCase ? "Text, ignoring case: \"" : "Text: \"") +
               text.substr(1) + "\"";
    if (pattern.bytes.empty())
        return "No hex digits. Start with = to search for text, or with ~ to ignore case.";
    // A long list of bytes is shown by its start.
    constexpr size_t SHOWN = 16;
    // Each byte is shown as its high digit, then its low digit.
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string shown = "Hex bytes: ";
    for (size_t index = 0; index < pattern.bytes.size() && index < SHOWN; ++index) {
        if (index > 0)
            shown.push_back(' ');
        shown.push_back(digits[pattern.bytes[index] >> 4]);
        shown.push_back(digits[pattern.bytes[index] & 0xF]);
    }
    if (pattern.bytes.size() > SHOWN)
        shown += " ... (" + std::to_string(pattern.bytes.size()) + " bytes)";
    // Letters that are no hex digits are skipped: say so, so that a word is not searched for
    // as the few bytes its letters a to f make.
    const bool skipsLetters = std::any_of(
        text.begin(), text.end(), [](char c) { return !IsSeparator(c) && HexValue(c) < 0; });
    if (skipsLetters)
        shown += ". Only hex digits are read: start with = to search for the text.";
    return shown;
}

std::vector<uint64_t> FindAllInRange(const CSwiftHexEditBuffer& buffer,
                                     const HEX_SEARCH_PATTERN& pattern, uint64_t start,
                                     uint64_t end)
{
    std::vector<uint64_t> found;
    const uint64_t length = pattern.bytes.size();
    if (length == 0 || end <= start)
        return found;
    // The extra length − 1 bytes let a match that starts at end − 1 be checked; near the content's
    // end, Read returns fewer bytes.
    std::vector<uint8_t> window(end - start + length - 1);
    window.resize(buffer.Read(window.data(), window.size(), start));
    // Every start is tested, so overlapping matches all count: "aa" in "aaa" gives two.
    for (size_t at = 0; at + length <= window.size(); ++at)
        if (std::equal(pattern.bytes.begin(), pattern.bytes.end(), window.begin() + at,
                       [&](uint8_t a, uint8_t b) { return SameByte(pattern, a, b); }))
            found.push_back(start + at);
    return found;
}
