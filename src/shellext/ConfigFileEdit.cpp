/*
 * Helpers that the option editors share: they match names without regard to case, find the file's
 * line-break style, and put one option's lines back as an edit found them. They also read and
 * write a configuration file only where the path holds a regular file. RestoreOptionLines works
 * from the span an editor finds and from the replaced lines and added header that the edit
 * recorded. ReadConfigFile gives a missing file as empty text, and WriteConfigFile can delete a
 * file that an undo has emptied.
 */
#include "ConfigFileEdit.h"

#include "MenuActions.h"

#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The header `added` ends in "]" and a line break, so a section that follows ours needs none of it.
bool EndsWithHeader(std::string_view added)
{
    // Trailing CR and LF are stripped first, so "[core]\r\n" counts as ending in ']' just as
    // "[core]\n" does.
    while (added.ends_with('\n') || added.ends_with('\r'))
        added.remove_suffix(1);
    return added.ends_with(']');
}

} // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // The four-iterator std::equal gives false when the lengths differ. Only ASCII A–Z is folded,
    // so any other byte must match exactly.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

std::string_view FileLineBreak(std::string_view text)
{
    const size_t newline = text.find('\n');
    // Only the first '\n' decides: "a\r\nb\n" gives "\r\n". Text without '\n', or with '\n' as its
    // first byte, gives "\n".
    return newline != std::string_view::npos && newline > 0 && text[newline - 1] == '\r' ? "\r\n"
                                                                                         : "\n";
}

std::string RestoreOptionLines(std::string_view text, const CONFIG_OPTION_SPAN& option,
                               const std::optional<std::string>& replaced, std::string_view added)
{
    size_t begin = option.begin;
    std::string_view rest = text.substr(option.end);
    // The header is taken away only if it still sits, byte for byte, directly before the option's
    // lines. The begin >= added.size() test keeps the substr inside the text.
    const bool addedStands = !added.empty() && begin >= added.size() &&
                             text.substr(begin - added.size(), added.size()) == added;
    // Example: in "x\n[diff]\n\ttool = q\n" with added "[diff]\n" and the option running to the
    // end, rest is empty, so the header goes too and "x\n" is left. If other entries follow the
    // option, they belong to the header, so it stays.
    if (addedStands && (rest.empty() || (EndsWithHeader(added) && rest.starts_with('['))))
        begin -= added.size();
    std::string restored(text.substr(0, begin));
    // With no replaced lines the option's lines simply vanish.
    restored += replaced.value_or(std::string());
    restored += rest;
    return restored;
}

std::optional<std::string> ReadConfigFile(const std::string& path, bool& exists)
{
    struct stat status {};
    exists = stat(path.c_str(), &status) == 0;
    if (!exists)
        return errno == ENOENT ? std::optional<std::string>("") : std::nullopt;
    return S_ISREG(status.st_mode) ? ReadWholeFile(path) : std::nullopt;
}

int WriteConfigFile(const std::string& path, const std::string& text, bool removeWhenEmpty)
{
    struct stat status {};
    // stat follows links, so a link to a regular file is written through. A path that exists but
    // is not a regular file, or that stat cannot reach for a reason other than absence, is
    // refused.
    if (stat(path.c_str(), &status) == 0 ? !S_ISREG(status.st_mode) : errno != ENOENT)
        return -1;
    if (removeWhenEmpty && text.empty())
        return unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : -1;
    if (!CreateFolderPath(GetPathFolder(path)))
        return -1;
    return WriteFileAtomically(path, text, NewFileAccess::Umask);
}
