// Splitting a command's argument text into words the way a POSIX shell does, without any
// expansion, so tools can be started with an argument vector instead of through a shell.
#pragma once

#include <string>
#include <vector>

// Words separated by unquoted blanks (space, tab, newline). Single quotes keep everything
// up to the next single quote; double quotes keep everything except that a backslash before
// $ ` " \ or a newline escapes it; an unquoted backslash escapes the next character, and a
// backslash before a newline joins the lines. '' and "" make an empty word. Nothing is
// expanded: $, `, *, ~ and the like are plain characters.
// Returns 0, or -1 when a quote is not closed or the text ends in an unquoted backslash
// (`words` then holds the words before the fault).
int SplitShellWords(const std::string& text, std::vector<std::string>& words);
