/*
 * Gives the progress title for making a new folder and hands the work to the item executor.
 */
#include "NewFolder.h"

std::string CNewFolder::GetProgressTitle() const
{
    return "Creating " + m_name + " in " + MaskText(GetSide());
}

int CNewFolder::Execute(CFolderCompareItem& item, CItemExecutor& executor)
{
    return executor.NewFolder(item, GetSide(), m_name);
}
