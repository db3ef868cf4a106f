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

#include <filesystem>
#include <iostream>

// Loads both settings groups from the user store, prints where the store lives and its registry
// key, then the values a new folder and a new text session take.
int RunSettingsCommand(const CliArguments& arguments)
{
    if (!arguments.empty())
        return CliFail("'settings' takes no arguments.");
    CSettingsStore& store = CSettingsStore::User();
    CFolderCompareSettings::Instance().Load(store);
    CTextCompareSettings::Instance().Load(store);

    const std::string& path = store.Registry().FilePath();
    // A store file that does not exist yet is no error; the note says every setting then has its
    // default.
    std::cout << "Settings store: " << path
              << (std::filesystem::exists(path)
                      ? ""
                      : " (not written yet: every setting has its default)")
              << "\nRegistry key:   HKEY_CURRENT_USER\\" << CSettingsStore::RootKey() << "\n\n";
    std::cout << "A new folder comparison starts with:\n";
    CFolderCompareSession folder;
    // Auto-scan is added from its stored default; the rest of the folder session prints as
    // constructed.
    if (GetDefaultAutoScanFolders())
        folder.options |= FCO_AUTO_SCAN_SUBFOLDERS;
    PrintFolderDefaults(std::cout, folder);
    std::cout << "\nA new text comparison starts with:\n";
    // A freshly constructed text session is printed with nothing further applied.
    PrintTextDefaults(std::cout, CTextCompareSession());
    return EXIT_SAME;
}
