// Deleting to the freedesktop.org Trash, with its folder layout and .trashinfo files, so the
// desktop's file manager can show and restore what was deleted. "To the recycle bin" never
// turns into a permanent delete: an item the Trash cannot take stays where it was.
#pragma once

#include <string>

// $XDG_DATA_HOME/Trash, or ~/.local/share/Trash when the variable is unset or not absolute;
// empty when there is no home folder.
std::string GetHomeTrashPath();

// Moves `path` (a link as the link itself) into the Trash of its own file system: the home
// Trash when it lies on the same file system, otherwise the Trash in the top folder of the
// item's file system ($topdir/.Trash/$UID when the administrator prepared a sticky .Trash,
// else $topdir/.Trash-$UID). Its .trashinfo is written first and the item renamed after it,
// so a failure leaves the item in place and no stray entry. 0, with the item's new path in
// `trashedPath` when given; -1 with the message in `error`.
[[nodiscard]] int MoveToTrash(const std::string& path, std::string& error,
                              std::string* trashedPath = nullptr);
