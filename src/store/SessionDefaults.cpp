#include "SessionDefaults.h"

#include "SessionFlags.h"

// Interim: the built-in defaults, until the comparison settings objects hold the stored ones.
uint32_t GetDefaultFolderMethods()
{
    return FCM_TIME | FCM_SIZE;
}

const CComboFilters& GetDefaultFolderFilters()
{
    static const CComboFilters filters;
    return filters;
}

uint32_t GetDefaultTextRules()
{
    return TCR_IGNORE_EOLS;
}

std::string GetDefaultLineFilter()
{
    return std::string();
}

bool GetDefaultAutoScanFolders()
{
    return false;
}
