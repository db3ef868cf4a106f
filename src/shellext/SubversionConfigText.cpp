/*
 * Finds and rewrites one option of Subversion's "[helpers]" section as raw text. Scan walks the
 * file line by line, tracks whether it is inside a helpers section, and records the last matching
 * option as a byte span with its continuation lines joined into one value. SetOption puts a new
 * option line over that span, or after the last helpers header, or in a section appended at the
 * end. It records the old lines and anything inserted before the new line, so RestoreOption can
 * later pass them to RestoreOptionLines.
 */
#include "SubversionConfigText.h"

#include <algorithm>

namespace {

constexpr std::string_view kSection = "helpers";

bool IsBlank(char c)
{
    // Carriage return counts as blank, so a line ending in "\r\n" trims the same as one ending in
    // "\n".
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// One line of the file: where it starts, where its content ends and where the next starts.
struct LINE {
    size_t begin = 0;
    size_t contentEnd = 0;
    size_t end = 0;
};

// The line break at the end of `text` ("\r\n", "\n" or none), for a line written in its place.
std::string_view LineBreakOf(std::string_view text)
{
    if (text.ends_with("\r\n"))
        return "\r\n";
    return text.ends_with('\n') ? "\n" : "";
}

// What the scan of the file found: the option that takes effect, and the end of the last
// "[helpers]" header line (npos without one).
struct CONFIG_SCAN {
    std::optional<CONFIG_OPTION_SPAN> option;
    size_t sectionHeaderEnd = std::string_view::npos;
};

// Reads the file as Subversion does: "[name]" opens a section, '#' starts a comment, a line
// starting with a blank continues the option above it (a blank line ends it), and any other
// line is "name = value" or "name: value".
CONFIG_SCAN Scan(std::string_view text, std::string_view option)
{
    CONFIG_SCAN scan;
    bool inSection = false;
    std::optional<CONFIG_OPTION_SPAN> current; // the option being read, continuations and all
    for (size_t begin = 0; begin < text.size();) {
        size_t newline = text.find('\n', begin);
        // contentEnd stops before the '\n' and end is past it; a last line without a break ends
        // both at text.size().
        LINE line{begin, newline == std::string_view::npos ? text.size() : newline,
                  newline == std::string_view::npos ? text.size() : newline + 1};
        begin = line.end;
        std::string_view content = text.substr(line.begin, line.contentEnd - line.begin);
        // A line that starts with a blank and has text continues the option: "diff-cmd = a" then "
        // b" gives value "a b", and the span grows to cover both lines. With no option being read,
        // the line is skipped.
        if (!content.empty() && IsBlank(content.front()) && !Trim(content).empty()) {
            if (current) {
                current->end = line.end;
                current->value += ' ';
                current->value += Trim(content);
            }
            continue;
        }
        // Any other line closes the option being read. A later match overwrites it, so the last
        // one wins.
        if (current)
            scan.option = std::move(current);
        current.reset();
        if (content.starts_with('[')) {
            size_t close = content.find(']');
            // A "[" line without "]" still ends the current section, just as any other section
            // name does.
            inSection = close != std::string_view::npos &&
                        EqualsIgnoringCase(content.substr(1, close - 1), kSection);
            if (inSection)
                scan.sectionHeaderEnd = line.end;
            continue;
        }
        if (!inSection || content.starts_with('#') || Trim(content).empty())
            continue;
        // The first ':' or '=' splits name from value, so "a:b = c" is option "a" with value "b =
        // c".
        size_t separator = content.find_first_of(":=");
        if (separator == std::string_view::npos ||
            !EqualsIgnoringCase(Trim(content.substr(0, separator)), option))
            continue;
        current = CONFIG_OPTION_SPAN{line.begin, line.end,
                                     std::string(Trim(content.substr(separator + 1)))};
    }
    // Closes an option whose lines run to the end of the text.
    if (current)
        scan.option = std::move(current);
    return scan;
}

std::string OptionLine(std::string_view option, const std::string& value,
                       std::string_view lineBreak)
{
    return std::string(option) + " = " + value + std::string(lineBreak);
}

} // namespace

std::optional<CONFIG_OPTION_SPAN> CSubversionConfigText::FindDiffCommand(std::string_view text)
{
    return FindOption(text, kSvnDiffOption);
}

std::optional<CONFIG_OPTION_SPAN> CSubversionConfigText::FindOption(std::string_view text,
                                                                    std::string_view option)
{
    return Scan(text, option).option;
}

bool CSubversionConfigText::CanHold(std::string_view value)
{
    // " /bin/x" fails the trim check and "a%(b)" fails the reference check. The view of length 3
    // is what lets '\0' be searched for at all.
    return !value.empty() && Trim(value) == value &&
           value.find_first_of(std::string_view("\n\r\0", 3)) == std::string_view::npos &&
           value.find("%(") == std::string_view::npos;
}

CONFIG_OPTION_EDIT CSubversionConfigText::SetDiffCommand(std::string_view text,
                                                         const std::string& value)
{
    return SetOption(text, kSvnDiffOption, value);
}

CONFIG_OPTION_EDIT CSubversionConfigText::SetOption(std::string_view text, std::string_view option,
                                                    const std::string& value)
{
    const CONFIG_SCAN scan = Scan(text, option);
    CONFIG_OPTION_EDIT edit;
    // By default the line is inserted at the end and nothing is replaced; each branch below moves
    // at and replacedEnd.
    size_t at = text.size();
    size_t replacedEnd = at;
    std::string line;
    if (scan.option) {
        at = scan.option->begin;
        replacedEnd = scan.option->end;
        std::string_view old = text.substr(at, replacedEnd - at);
        edit.replaced = std::string(old);
        // The new line reuses the break at the end of the old span, so an option that ended the
        // file without a break still has none.
        line = OptionLine(option, value, LineBreakOf(old));
    } else if (scan.sectionHeaderEnd != std::string_view::npos) {
        at = replacedEnd = scan.sectionHeaderEnd;
        std::string_view header = text.substr(0, at);
        // A header that ends the file without a break gets one. It goes into added so a restore
        // can take it out again.
        if (!header.ends_with('\n'))
            edit.added = "\n";
        line = OptionLine(option, value, header.ends_with("\r\n") ? "\r\n" : "\n");
    } else {
        const std::string_view lineBreak = FileLineBreak(text);
        // A last line without a break gets the file's break first, for the same reason.
        if (!text.empty() && !text.ends_with('\n'))
            edit.added = lineBreak;
        edit.added += "[" + std::string(kSection) + "]" + std::string(lineBreak);
        line = OptionLine(option, value, lineBreak);
    }
    edit.text.reserve(text.size() + edit.added.size() + line.size());
    edit.text.append(text.substr(0, at));
    edit.text += edit.added;
    edit.text += line;
    edit.text.append(text.substr(replacedEnd));
    return edit;
}

std::optional<std::string> CSubversionConfigText::RestoreDiffCommand(
    std::string_view text, const std::optional<std::string>& replaced, std::string_view added)
{
    return RestoreOption(text, kSvnDiffOption, replaced, added);
}

std::optional<std::string>
CSubversionConfigText::RestoreOption(std::string_view text, std::string_view option,
                                     const std::optional<std::string>& replaced,
                                     std::string_view added)
{
    const std::optional<CONFIG_OPTION_SPAN> found = FindOption(text, option);
    // With no option left to undo, nothing is returned.
    if (!found)
        return std::nullopt;
    return RestoreOptionLines(text, *found, replaced, added);
}
