// Name patterns of the file and folder filters: '?', '*', sets in brackets, a backquote that
// takes the next character literally and '!' that negates the rest, letter case ignored.
#pragma once

#include <string_view>

// Whether `pattern` accounts for the whole of `name`. Names and patterns are UTF-8; letters
// are compared by their lower-case form (ASCII, Latin-1, Latin Extended-A, Greek, Cyrillic),
// bytes that are no valid UTF-8 only by themselves. A malformed pattern (an unclosed set)
// never matches.
//
// "A!B" matches a name when A matches some start of it and B matches the rest after none of
// the starts A matches; so "*!*.obj" matches exactly the names that do not end in ".obj".
// A '!' with nothing after it matches nothing.
bool MatchPattern(std::string_view pattern, std::string_view name);

// Whether any pattern of a ';'-separated list matches; empty patterns are skipped, blanks
// belong to the pattern, and a ';' after a backquote belongs to its pattern. An empty list
// matches nothing.
bool MatchPatternList(std::string_view list, std::string_view name);
