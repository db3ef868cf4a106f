// Copies the selected entries of one side into a folder the user chose; the comparison
// itself does not change.
#pragma once

#include "FileOperation.h"

class CCopyToFolder : public CFileOperation {
public:
    CCopyToFolder(int side, CFolderCompareDoc* doc, std::vector<CFolderCompareItem*> items,
                  std::string folder = {})
        : CFileOperation(FileOperationKind::Other, side, doc, std::move(items)),
          m_folder(std::move(folder))
    {
    }

    std::string GetName(bool progressive) const override
    {
        return progressive ? "Copying to Folder" : "Copy to Folder";
    }
    std::string GetProgressTitle() const override;
    int Execute(CFolderCompareItem& item, CItemExecutor& executor) override;

    const std::string& GetFolder() const { return m_folder; }
    void SetFolder(const std::string& folder) { m_folder = folder; }

private:
    std::string m_folder;
};
