// Makes a new folder inside the target folder item on the chosen sides and adds it to the
// comparison.
#pragma once

#include "FileOperation.h"

class CNewFolder : public CFileOperation {
public:
    CNewFolder(int side, CFolderCompareDoc* doc, std::vector<CFolderCompareItem*> items,
               std::string name = {})
        : CFileOperation(FileOperationKind::Other, side, doc, std::move(items)),
          m_name(std::move(name))
    {
    }

    std::string GetName(bool progressive) const override
    {
        return progressive ? "Creating New Folder" : "New Folder";
    }
    std::string GetProgressTitle() const override;
    int Execute(CFolderCompareItem& item, CItemExecutor& executor) override;
    bool ActsOn(int side) const override { return ActsOnMask(side); }

    const std::string& GetFolderName() const { return m_name; }
    void SetFolderName(const std::string& name) { m_name = name; }

private:
    std::string m_name;
};
