// Quoting of the values of a generated command line so that a POSIX shell passes each one
// to the program unchanged, whatever bytes a path or pattern holds.
#pragma once

#include <string>

// `value` in double quotes, or in single quotes (with ' written as '\'') when it holds a
// character that a shell would interpret inside double quotes: " $ ` \ ! or a line break.
std::string QuoteForShell(const std::string& value);
