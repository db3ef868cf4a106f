// quorvane-cli settings: where the settings store lives and the comparison defaults it holds,
// the values a new comparison starts with.
#include "CliCommand.h"
#include "SessionPrinter.h"
#include "platform/Registry.h"
#include "store/session/FolderCompareSession.h"
#include "store/session/SessionDefaults.h"
#include "store/session/TextCompareSession.h"
#include "store/settings/FolderCompareSettings.h"
#include "store/settings/SettingsStore.h"
#include "store/settings/TextCompareSettings.h"

#include <iostream>

int RunSettingsCommand(const CliArguments& arguments)
{
    if (!arguments.empty())
        return CliFail("'settings' takes no arguments.");
    CSettingsStore& store = CSettingsStore::User();
    CFolderCompareSettings::Instance().Load(store);
    CTextCompareSettings::Instance().Load(store);

    const std::string& path = store.Registry().FilePath();
    std::string problem;
    const RegistryFileStatus status = store.Registry().CheckFile(problem);
    if (status == RegistryFileStatus::Unusable)
        std::cerr << "quorvane-cli: " << problem << '\n';
    std::cout << "Settings store: " << path
              << (status == RegistryFileStatus::Missing
                      ? " (not written yet: every setting has its default)"
                      : "")
              << "\nRegistry key:   HKEY_CURRENT_USER\\" << CSettingsStore::RootKey() << "\n\n";
    std::cout << "A new folder comparison starts with:\n";
    CFolderCompareSession folder;
    ApplyStoredDefaults(folder);
    PrintFolderDefaults(std::cout, folder);
    std::cout << "\nA new text comparison starts with:\n";
    CTextCompareSession text;
    ApplyStoredDefaults(text);
    PrintTextDefaults(std::cout, text);
    return EXIT_SAME;
}
