// The action codes an edit passes with its changes: the undo history keeps them with each
// record, and the comparison decides by them when to compare again.
#pragma once

namespace EditAction {
constexpr int BlockDelete = 0; // deletions made by the comparison's block commands
constexpr int Paste = 1;
constexpr int Cut = 3; // also the deletion of a selection
constexpr int Typing = 4;
constexpr int Backspace = 5;
constexpr int LineBlock = 6; // indent, outdent, comment, uncomment of selected lines
constexpr int Drop = 7;
constexpr int Replace = 8;
constexpr int Delete = 9; // also delete word
constexpr int AutoIndent = 10;
constexpr int Lowercase = 13;
constexpr int Uppercase = 14;
constexpr int InvertCase = 15;
constexpr int Capitalize = 16;
constexpr int SentenceCase = 17;
constexpr int Merge = 100;
} // namespace EditAction
