// What the confirmation of a file operation shows before it runs: its caption, the selected
// items as rows of a left and a right entry, the files and folders counted per side, which
// sides it acts on, and whether a new name the user typed may be taken.
#pragma once

#include "FileOperation.h"

#include <string>
#include <vector>

struct CONFIRMATION_ROW {
    std::string entries[2]; // "" where the item has no node
    bool operator==(const CONFIRMATION_ROW&) const = default;
};

class CConfirmationList {
public:
    // In a folder comparison an entry is shown below its root as "./docs/a.txt", otherwise
    // as its full path.
    CConfirmationList(const CFileOperation& operation, bool folderComparison);

    // "Copy selected files, folders", "Move ..." or "Delete ..."; "" for the others.
    std::string GetCaption() const;
    const std::vector<CONFIRMATION_ROW>& Rows() const { return m_rows; }
    // "%d File(s), %d Folder(s)" of one side.
    std::string CountText(int side) const;
    // False: the side's column is drawn greyed.
    bool IsActive(int side) const { return m_operation.ActsOn(side); }

private:
    const CFileOperation& m_operation;
    std::vector<CONFIRMATION_ROW> m_rows;
    int m_files[2] = {0, 0};
    int m_folders[2] = {0, 0};
};

// A name a rename or a new folder may take: a plain name, and for a rename not the old name
// (otherwise the dialog stays open).
bool IsAcceptableNewName(const std::string& name, const std::string& oldName = {});
