// Compares the selected pairs again with one content method the user chose.
#pragma once

#include "FileOperation.h"

class CCompareContents : public CFileOperation {
public:
    CCompareContents(int side, CFolderCompareDoc* doc, std::vector<CFolderCompareItem*> items)
        : CFileOperation(FileOperationKind::Other, side, doc, std::move(items))
    {
    }

    std::string GetName(bool progressive) const override
    {
        return progressive ? "Comparing Contents" : "Compare Contents";
    }
    std::string GetProgressTitle() const override;
    int Execute(CFolderCompareItem& item, CItemExecutor& executor) override;

    // 4096 hex (binary content), 8192 text, 16384 CRC.
    int GetMethodCode() const { return m_method; }
    void SetMethodCode(int method) { m_method = method; }

private:
    int m_method = FCM_BINARY;
};
