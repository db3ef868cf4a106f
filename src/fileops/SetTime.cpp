/*
 * Gives the progress title for setting one side's time and hands the chosen time, or the
 * copy-from-other choice, to the executor.
 */
#include "SetTime.h"

std::string CSetTime::GetProgressTitle() const
{
    return GetSide() == SIDE_LEFT ? "Setting to Left" : "Setting to Right";
}

int CSetTime::Execute(CFolderCompareItem& item, CItemExecutor& executor)
{
    return executor.SetTime(item, GetSide(), m_copyFromOther, m_time);
}
