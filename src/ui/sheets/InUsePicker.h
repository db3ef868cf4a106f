// The pick buttons of the "Filters" page: the file types or folder names found in the two
// folders of a comparison, listed on a worker while a progress box offers Cancel, then
// offered in the pick dialog.
#pragma once

#include <QString>

#include <optional>
#include <string>

class QWidget;

enum class InUseKind { FileTypes, Folders };

// The entry the user picked ("*.ext" or a folder name), or nothing when the listing was
// cancelled or nothing was picked. A path that names no folder lists nothing.
std::optional<QString> PickInUse(InUseKind kind, const std::string& left, const std::string& right,
                                 QWidget* parent);
