/*
 * Gives the progress title for renaming and hands the work to the item executor.
 */
#include "Rename.h"

std::string CRename::GetProgressTitle() const
{
    return GetSide() == SIDE_MASK_LEFT ? "Renaming Left" : "Renaming Right";
}

int CRename::Execute(CFolderCompareItem& item, CItemExecutor& executor)
{
    return executor.Rename(item, GetSide(), m_name);
}
