/*
 * Turns a menu command kind and the current selection into either a remembered left item or the
 * argument vector for the compare program. RunShellCommand checks that the menu offers the kind
 * and decides which paths go where. CompareArguments then lays the paths out with the mode switch
 * that ModeOf takes from the kind.
 */
#include "ShellCommand.h"

#include <cassert>

namespace {

enum class CompareMode { Plain, Text, Hex };

// The drop kinds share their mode with the text and hex menu kinds; every other kind compares
// plainly.
CompareMode ModeOf(ShellCommandKind kind)
{
    switch (kind) {
    case ShellCommandKind::CompareText:
    case ShellCommandKind::CompareDropText:
        return CompareMode::Text;
    case ShellCommandKind::CompareHex:
    case ShellCommandKind::CompareDropHex:
        return CompareMode::Hex;
    default:
        return CompareMode::Plain;
    }
}

std::vector<std::string> CompareArguments(const std::string& first, const std::string& second,
                                          CompareMode mode)
{
    // Every path is absolute, so none can pass for a switch.
    assert(first.starts_with('/') && "menu paths are absolute");
    // E.g. /a and /b in Text mode give -c /a /b -t:text; an empty second path gives just -c /a.
    std::vector<std::string> arguments = {"-c", first};
    if (!second.empty()) {
        assert(second.starts_with('/') && "menu paths are absolute");
        arguments.push_back(second);
    }
    if (mode == CompareMode::Text)
        arguments.push_back("-t:text");
    else if (mode == CompareMode::Hex)
        arguments.push_back("-t:hex");
    return arguments;
}

} // namespace

ShellCommandResult RunShellCommand(ShellCommandKind kind, const CShellSelection& selection,
                                   const CShellMenu& menu, CLeftItemStore& leftItems,
                                   std::vector<std::string>& arguments)
{
    // Cleared first, so an Ignored, Remembered or Failed result never leaves earlier arguments
    // behind.
    arguments.clear();
    if (!menu.Offers(kind))
        return ShellCommandResult::Ignored;
    std::string first = selection.firstPath;
    std::string second = selection.secondPath;
    switch (kind) {
    case ShellCommandKind::SelectLeft:
        // The item remembered is secondPath, in the slot that folderMode picks; a failed write
        // gives Failed.
        return leftItems.Set(selection.folderMode, selection.secondPath) == 0
                   ? ShellCommandResult::Remembered
                   : ShellCommandResult::Failed;
    case ShellCommandKind::CompareTo:
        first = second;
        second.clear();
        break;
    case ShellCommandKind::CompareLeft:
    case ShellCommandKind::CompareText:
    case ShellCommandKind::CompareHex:
        // With two items selected, the two selected paths are compared; with one, the remembered
        // left item becomes the first path, and a missing one ignores the command.
        if (selection.itemCount == 1) {
            // Read again: another menu may have remembered a new item since this one was built.
            first = leftItems.GetExisting(selection.folderMode);
            if (first.empty())
                return ShellCommandResult::Ignored;
        }
        break;
    default:
        break;
    }
    arguments = CompareArguments(first, second, ModeOf(kind));
    return ShellCommandResult::Start;
}
