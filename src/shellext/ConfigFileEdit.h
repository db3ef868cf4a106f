// Edits of a configuration file of the user's that another program owns (Subversion's, git's):
// one option's lines change and every other byte stays, and an edit records what it takes to
// undo it. The files are read and replaced only where they are regular files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Where an option stands in the text: its line and the continuation lines after it, with
// their line breaks, and the value the owning program reads from them.
struct CONFIG_OPTION_SPAN {
    size_t begin = 0;
    size_t end = 0;
    std::string value;
};

// What setting the option changed, which is what it takes to undo it.
struct CONFIG_OPTION_EDIT {
    std::string text;                    // the file's new contents
    std::optional<std::string> replaced; // the option's lines as they were, when there were any
    std::string added;                   // a section header (and line break) put in front of ours
};

// Section and option names match regardless of case in both programs' files.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// The line break the file uses: that of its first line, "\n" when it has none.
std::string_view FileLineBreak(std::string_view text);

// `text` with the option at `option` put back as an edit found it: its lines become `replaced`
// again, or go, together with the `added` header in front of them while nothing the user
// wrote since depends on it (our line is the last of the file, or a section follows).
std::string RestoreOptionLines(std::string_view text, const CONFIG_OPTION_SPAN& option,
                               const std::optional<std::string>& replaced, std::string_view added);

// The file's text, "" when there is none (`exists` then false); nothing when it cannot be
// read or is not a regular file (a device, a FIFO, a folder).
std::optional<std::string> ReadConfigFile(const std::string& path, bool& exists);
// Replaces the file's text atomically, through a link to the file it names; its mode stays,
// a new file gets what the umask allows. With `removeWhenEmpty` an empty text removes the
// file instead. 0, or -1 when the path holds something other than a regular file or the
// write failed (the file is then as it was).
int WriteConfigFile(const std::string& path, const std::string& text, bool removeWhenEmpty);
