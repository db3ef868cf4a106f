// Upper and lower case of single Unicode characters, for the editor's pattern classes and
// the case changes of replacement texts. Comparisons that ignore case use FoldCase (Utf8.h).
#pragma once

// Simple (one code point to one) mappings; a character without a mapping is returned as it
// is. Code points outside Unicode are never letters.
char32_t ToUpperCase(char32_t codePoint);
char32_t ToLowerCase(char32_t codePoint);
bool IsUpperCase(char32_t codePoint);
bool IsLowerCase(char32_t codePoint);
// A letter or a decimal digit of any script.
bool IsLetterOrDigit(char32_t codePoint);
