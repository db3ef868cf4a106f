// Sets the last write time of one side: to the other side's, or to a time the user gave.
#pragma once

#include "FileOperation.h"

class CSetTime : public CFileOperation {
public:
    CSetTime(int side, CFolderCompareDoc* doc, std::vector<CFolderCompareItem*> items)
        : CFileOperation(FileOperationKind::Other, side, doc, std::move(items))
    {
    }

    std::string GetName(bool progressive) const override
    {
        return progressive ? "Setting Date/Time" : "Set Date/Time";
    }
    std::string GetProgressTitle() const override;
    int Execute(CFolderCompareItem& item, CItemExecutor& executor) override;

    bool IsCopyFromOther() const { return m_copyFromOther; }
    // The time (local, seconds since 1970) used when not copying from the other side.
    void SetTime(time_t time)
    {
        m_copyFromOther = false;
        m_time = time;
    }
    void SetCopyFromOther() { m_copyFromOther = true; }

private:
    bool m_copyFromOther = true;
    time_t m_time = 0;
};
