/*
 * Gives the program's folder: a non-empty folder stored in the user's registry settings, else the
 * executable's folder.
 */
#include "AppFolder.h"

#include "ProgramFolder.h"
#include "Registry.h"

std::string GetAppFolder()
{
    auto stored = CRegistry::User().ReadString(RegistryHive::CurrentUser,
                                               "Software\\Ostrinel\\Quorvane", "AppFolder");
    if (stored && !stored->empty())
        return *stored;
    return GetExecutableFolder();
}
