// How many cells of a monospace grid a character takes on the screen: East Asian wide and
// fullwidth characters (ideographs, kana, Hangul, most emoji) take two, combining and other
// zero-width marks none (they stand on the character before them), the rest one.
#pragma once

// 0, 1 or 2. Control characters and code points outside Unicode count as one cell.
int CharacterCells(char32_t codePoint);
