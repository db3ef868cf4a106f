// Renames the item's entries on the chosen sides; the item keeps both nodes under their
// names.
#pragma once

#include "FileOperation.h"

// Holds the new name, which Execute passes unchanged, with the side mask, to the executor's
// Rename.
class CRename : public CFileOperation {
public:
    // The name may be left empty here, but it must be set through SetNewName before Execute runs,
    // because Execute uses it as it stands.
    CRename(int side, CFolderCompareDoc* doc, std::vector<CFolderCompareItem*> items,
            std::string name = {})
        : CFileOperation(FileOperationKind::Other, side, doc, std::move(items)),
          m_name(std::move(name))
    {
    }

    std::string GetName(bool progressive) const override
    {
        return progressive ? "Renaming" : "Rename";
    }
    std::string GetProgressTitle() const override;
    int Execute(CFolderCompareItem& item, CItemExecutor& executor) override;
    bool ActsOn(int side) const override { return ActsOnMask(side); }

    const std::string& GetNewName() const { return m_name; }
    void SetNewName(const std::string& name) { m_name = name; }

private:
    std::string m_name;
};
