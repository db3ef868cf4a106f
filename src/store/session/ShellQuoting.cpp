/*
 * Wraps a value in double quotes, or in single quotes when it holds a character that double quotes
 * would interpret.
 */
#include "ShellQuoting.h"

std::string QuoteForShell(const std::string& value)
{
    if (value.find_first_of("\"$`\\!\n\r") == std::string::npos)
        return '"' + value + '"';
    std::string quoted = "'";
    for (char c : value) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}
