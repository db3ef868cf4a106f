/*
 * Gives the progress title for setting attributes and hands the clear and set masks to the item
 * executor.
 */
#include "SetAttributes.h"

std::string CSetAttributes::GetProgressTitle() const
{
    return GetSide() == SIDE_MASK_LEFT ? "Setting to Left" : "Setting to Right";
}

int CSetAttributes::Execute(CFolderCompareItem& item, CItemExecutor& executor)
{
    return executor.SetAttributes(item, GetSide(), m_clearMask, m_setMask);
}
