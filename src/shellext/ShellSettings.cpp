/*
 * Reads the menu options and the program's location from the user's registry, using a default for
 * each value that is missing.
 */
#include "ShellSettings.h"

#include "Process.h"

#include "platform/FileSystem.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"

SHELL_MENU_OPTIONS ReadShellMenuOptions(const CRegistry& registry)
{
    SHELL_MENU_OPTIONS options;
    auto cascaded = registry.ReadDword(RegistryHive::CurrentUser, kShellOptionsKey, "Cascaded");
    auto background = registry.ReadDword(RegistryHive::CurrentUser, kShellOptionsKey, "Background");
    // A missing Cascaded value means cascaded, and a missing Background value means off.
    options.cascaded = cascaded ? *cascaded != 0 : true;
    options.background = background ? *background != 0 : false;
    return options;
}

std::string FindProgramPath(const CRegistry& registry)
{
    auto folder = registry.ReadString(RegistryHive::CurrentUser, kProgramSettingsKey, "AppFolder");
    // A non-empty AppFolder settles the search: the executable's folder and $PATH are not tried,
    // even if quorvane is not in that folder.
    if (folder && !folder->empty())
        return FindExecutable(JoinPath(*folder, kProgramFileName));
    std::string beside = GetExecutableFolder();
    if (!beside.empty()) {
        std::string program = FindExecutable(JoinPath(beside, kProgramFileName));
        if (!program.empty())
            return program;
    }
    return FindExecutable(kProgramFileName);
}
