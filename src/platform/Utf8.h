// The program's text primitives: strict UTF-8 decoding and encoding, UTF-16 conversion, the
// escape form that keeps bytes no decoder could read, and the one case fold that every
// "ignore case" rule uses (names, lines, inline differences, patterns, settings keys).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What DecodeUtf8 gives for a byte that does not start a well-formed sequence.
constexpr char32_t kInvalidCodePoint = 0xFFFFFFFF;

// One decoded character: its code point and the number of bytes it took (at least 1).
struct UTF8_CHAR {
    char32_t codePoint = kInvalidCodePoint;
    size_t length = 1;
};

// The character at text[pos] (pos < size). Only well-formed sequences decode: overlong forms,
// surrogates (U+D800..U+DFFF), code points above U+10FFFF, stray continuation bytes and cut
// sequences give kInvalidCodePoint with length 1, so the next byte is read on its own.
UTF8_CHAR DecodeUtf8(std::string_view text, size_t pos);
inline size_t Utf8CharLength(std::string_view text, size_t pos)
{
    return DecodeUtf8(text, pos).length;
}
bool IsValidUtf8(std::string_view text);
// The number of bytes of text that start no well-formed sequence (each counts once).
size_t CountInvalidUtf8(std::string_view text);
// Appends the UTF-8 form of a Unicode scalar value (no surrogates, at most U+10FFFF).
void AppendUtf8(std::string& out, char32_t codePoint);

// Escaped bytes. A byte that could not be decoded from a file is kept in the UTF-8 text as
// the code point U+DC00 + byte, written as its three-byte form ED B0 80 .. ED B3 BF. Those
// sequences are surrogates, which DecodeUtf8 rejects and no valid text holds, so an escaped
// byte never equals a real character, two different bytes stay different, and a writer turns
// each one back into its byte. A view can find them with DecodeEscapedByte to mark them.
// Text that was never decoded (a file read as it is, in the UTF-8 of memory) keeps such bytes
// raw instead; DecodeUtf8 reports them as invalid, so a view marks them the same way.
constexpr size_t kEscapedByteLength = 3;
void AppendEscapedByte(std::string& out, unsigned char byte);
// True when an escaped byte starts at text[pos]; byte receives its value.
bool DecodeEscapedByte(std::string_view text, size_t pos, unsigned char& byte);
// Appends text with every escaped byte turned back into the byte it stands for.
void AppendUnescaped(std::string& out, std::string_view text);

// What output written for a person shows escaped, because it would not be seen, would look
// like something else or would reorder what follows: bytes outside a valid UTF-8 sequence
// (and escaped bytes, as the bytes they stand for) as "\xHH"; control characters as "\t",
// "\n", "\r" or "\xHH" (C0 and DEL) and "\u0085" (C1); the bidirectional formatting
// characters (U+061C, U+200E, U+200F, U+202A..U+202E, U+2066..U+2069) as "\u202E" and so on.
constexpr unsigned VISIBLE_BACKSLASH = 0x1; // "\\" for a backslash, so the form is lossless
constexpr unsigned VISIBLE_KEEP_TAB = 0x2;  // a tab stays a tab (lines that expand their tabs)
// The text is in a code page other than UTF-8: bytes from 0x80 up are its characters and stay.
constexpr unsigned VISIBLE_SINGLE_BYTE = 0x4;

// One character that is written escaped: the bytes [pos, pos + length) of the searched text
// show as Escape().
struct VISIBLE_ESCAPE {
    size_t pos = 0;
    size_t length = 0;
    char text[8] = {}; // the escape, textSize characters
    size_t textSize = 0;
    std::string_view Escape() const { return {text, textSize}; }
};

// The first character at or after `from` that is written escaped under `flags`; false when
// there is none.
bool FindVisibleEscape(std::string_view text, size_t from, unsigned flags, VISIBLE_ESCAPE& found);
// The form in which names and messages are written to a terminal or a page: every escape
// above and a backslash as "\\", so the form is lossless and two names never look alike.
std::string VisibleText(std::string_view text);

// UTF-16 code units to UTF-8 and back. A lone surrogate (or an invalid UTF-8 byte) becomes
// U+FFFD; readers of files that must keep such units escape them themselves.
std::string Utf16ToUtf8(std::u16string_view units);
std::u16string Utf8ToUtf16(std::string_view text);
// The code point of a surrogate pair (high, low); kInvalidCodePoint when they are no pair.
char32_t CombineSurrogates(char32_t high, char32_t low);

// Unicode simple case folding (CaseFolding.txt, statuses C and S): one code point to one.
char32_t FoldCase(char32_t codePoint);
// The text with every character folded; bytes that are no valid UTF-8 stay as they are.
std::string FoldCase(std::string_view text);
// Order of two texts by their folded characters (invalid bytes after every code point);
// negative, 0 or positive. 0 means equal when case is ignored.
int CompareFolded(std::string_view a, std::string_view b);
inline bool EqualsFolded(std::string_view a, std::string_view b)
{
    return CompareFolded(a, b) == 0;
}
