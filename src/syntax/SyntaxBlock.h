// What a syntax parser makes of a line: colour blocks, each naming the kind of text that starts
// at its column. The kinds are what the comparison rules and the exports ask for; the colour
// tables of the settings give each kind its colour (SyntaxKindColors.h).
#pragma once

// The values are the editor colour indices the kinds are drawn with.
enum class SyntaxKind : int {
    Normal = 3,
    Keyword = 9,
    FunctionName = 10,
    Comment = 11,
    Number = 12,
    Operator = 13,
    String = 14,
    Preprocessor = 15,
    // A word of a language's second or third word list.
    SecondList = 18,
    ThirdList = 19,
};

// A block runs from charPos (a byte offset in the line) to the next block's charPos or the end
// of the line. bgColorIndex is the editor colour index of the background.
struct TEXTBLOCK {
    int charPos = 0;
    SyntaxKind kind = SyntaxKind::Normal;
    int bgColorIndex = 2;

    bool operator==(const TEXTBLOCK&) const = default;
};
