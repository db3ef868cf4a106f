/*
 * Copies each item's source-side entry into the chosen folder through the executor.
 */
#include "CopyToFolder.h"

std::string CCopyToFolder::GetProgressTitle() const
{
    return "Copying to" + m_folder;
}

int CCopyToFolder::Execute(CFolderCompareItem& item, CItemExecutor& executor)
{
    return executor.CopyToFolder(item, GetSide(), m_folder);
}
