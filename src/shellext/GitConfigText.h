// The few values of git's global configuration file that the integration sets, edited as text
// so that every other byte of the user's file stays: a value that is set already is rewritten
// in place, keeping the line's indentation, its comment and its line break; a new one goes
// below the last header of its section, or into a section appended for it. An edit records
// what it takes to undo it byte for byte.
#pragma once

#include "SubversionConfigText.h"

#include <optional>
#include <string>
#include <string_view>

class CGitConfigText {
public:
    // The value of `name` ("section.key" or "section.subsection.key") that takes effect: the
    // last one in the text. Its span covers its lines (continuations included) with their
    // line breaks; its value is as git reads it (quotes and escapes undone).
    static std::optional<CONFIG_OPTION_SPAN> Find(std::string_view text, std::string_view name);

    // Sets `name` to `value`, written in git's quoting where it needs it.
    static CONFIG_OPTION_EDIT Set(std::string_view text, std::string_view name,
                                  const std::string& value);

    // Undoes an edit of Set in `text` as it is now: when `name` still holds `value`, its lines
    // become `replaced` again or go, with the `added` header in front of them. Nothing when the
    // user has set the name to something else since, or removed it.
    static std::optional<std::string> Restore(std::string_view text, std::string_view name,
                                              std::string_view value,
                                              const std::optional<std::string>& replaced,
                                              std::string_view added);
};
