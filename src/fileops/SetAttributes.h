// Sets and clears attribute bits on the chosen sides; of those, Linux can change only
// read-only.
#pragma once

#include "FileOperation.h"

class CSetAttributes : public CFileOperation {
public:
    CSetAttributes(int side, CFolderCompareDoc* doc, std::vector<CFolderCompareItem*> items)
        : CFileOperation(FileOperationKind::Other, side, doc, std::move(items))
    {
    }

    std::string GetName(bool progressive) const override
    {
        return progressive ? "Setting Attributes" : "Set Attributes";
    }
    std::string GetProgressTitle() const override;
    int Execute(CFolderCompareItem& item, CItemExecutor& executor) override;
    bool ActsOn(int side) const override { return ActsOnMask(side); }

    // A checked box adds its bit to the set mask, a cleared one to the clear mask.
    void SetMasks(uint32_t clearMask, uint32_t setMask)
    {
        m_clearMask = clearMask;
        m_setMask = setMask;
    }

private:
    uint32_t m_clearMask = 0;
    uint32_t m_setMask = 0;
};
