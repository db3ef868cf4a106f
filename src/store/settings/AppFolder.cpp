/*
 * Picks the application folder from the stored setting or, when that is missing or empty, from the
 * folder of the executable.
 */
#include "AppFolder.h"

#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "SettingsStore.h"

std::string GetAppFolder()
{
    auto stored = CRegistry::User().ReadString(RegistryHive::CurrentUser, CSettingsStore::RootKey(),
                                               "AppFolder");
    std::string folder = stored && !stored->empty() ? *stored : GetExecutableFolder();
    // Trailing slashes are trimmed but a lone root "/" is kept, so /opt/app// becomes /opt/app.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}
