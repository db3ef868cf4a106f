/*
 * Runs the executor's content comparison on each item with the method code the user chose.
 */
#include "CompareContents.h"

std::string CCompareContents::GetProgressTitle() const
{
    return "Comparing Contents";
}

int CCompareContents::Execute(CFolderCompareItem& item, CItemExecutor& executor)
{
    return executor.CompareContents(item, static_cast<uint32_t>(m_method));
}
