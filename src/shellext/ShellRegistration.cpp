/*
 * Writes, deletes and inspects the menu handler's keys under HKEY_CLASSES_ROOT. Each change goes
 * through CRegistry::Modify, which hands a CRegistryTree to a callback. OwnedKeys is the one list
 * that both registration and unregistration delete, so the two stay in step. The state looks only
 * at the three keys in kStateHandlerKeys.
 */
#include "ShellRegistration.h"

#include "platform/Registry.h"
#include "platform/RegistryTree.h"

#include <string>

namespace {

constexpr const char* kClassName = "QuorvaneShellContextMenu Class";
constexpr const char* kProgId = "Quorvane.ShellContextMenu.1";
constexpr const char* kIndependentProgId = "Quorvane.ShellContextMenu";
constexpr RegistryHive kClasses = RegistryHive::ClassesRoot;

// The handler keys that tell the state, then the background one, which does not.
constexpr const char* kStateHandlerKeys[] = {
    "*\\ShellEx\\ContextMenuHandlers\\Quorvane",
    "Folder\\ShellEx\\ContextMenuHandlers\\Quorvane",
    "Folder\\ShellEx\\DragDropHandlers\\Quorvane",
};
// This key is written and deleted along with the others but is not counted by GetShellKeysState,
// so on its own it reads as None.
constexpr const char* kBackgroundHandlerKey =
    "Directory\\Background\\ShellEx\\ContextMenuHandlers\\Quorvane";

std::string ClassKey()
{
    return std::string("CLSID\\") + kShellClassId;
}

RegistryValue Text(const std::string& text)
{
    return RegistryValue{REG_SZ, text};
}

// The keys that registration owns whole; unregistration deletes exactly these.
std::vector<std::string> OwnedKeys()
{
    // Adding a key to the values written below without also listing it here would leave it behind
    // on unregistration.
    std::vector<std::string> keys = {kProgId, kIndependentProgId, ClassKey(),
                                     kBackgroundHandlerKey};
    keys.insert(keys.end(), std::begin(kStateHandlerKeys), std::end(kStateHandlerKeys));
    return keys;
}

bool WriteKeys(CRegistryTree& tree, const std::string& libraryPath)
{
    // Every owned key is deleted before anything is written, so nothing from an earlier
    // registration stays beside the new values.
    for (const std::string& key : OwnedKeys())
        tree.DeleteKey(kClasses, key);
    const std::string classKey = ClassKey();
    // An empty name writes the key's default value. ThreadingModel is the only named value.
    const struct {
        std::string key;
        const char* name;
        std::string value;
    } values[] = {
        {kProgId, "", kClassName},
        {std::string(kProgId) + "\\CLSID", "", kShellClassId},
        {kIndependentProgId, "", kClassName},
        {std::string(kIndependentProgId) + "\\CLSID", "", kShellClassId},
        {std::string(kIndependentProgId) + "\\CurVer", "", kProgId},
        {classKey, "", kClassName},
        {classKey + "\\ProgID", "", kProgId},
        {classKey + "\\VersionIndependentProgID", "", kIndependentProgId},
        {classKey + "\\InprocServer32", "", libraryPath},
        {classKey + "\\InprocServer32", "ThreadingModel", "Apartment"},
        {classKey + "\\TypeLib", "", kShellTypeLibraryId},
        {kStateHandlerKeys[0], "", kShellClassId},
        {kStateHandlerKeys[1], "", kShellClassId},
        {kStateHandlerKeys[2], "", kShellClassId},
        {kBackgroundHandlerKey, "", kShellClassId},
    };
    // Writing stops at the first failure, and that false becomes the callback's return.
    for (const auto& value : values)
        if (tree.WriteValue(kClasses, value.key, value.name, Text(value.value)) != 0)
            return false;
    // The Programmable key is created with no values.
    return tree.CreateKey(kClasses, classKey + "\\Programmable") == 0;
}

} // namespace

int RegisterShellKeys(CRegistry& registry, const std::string& libraryPath)
{
    // Both must succeed. A write that fails inside the callback gives -1 even when Modify itself
    // returns 0.
    bool written = false;
    int result = registry.Modify([&](CRegistryTree& tree) {
        written = WriteKeys(tree, libraryPath);
        return written;
    });
    return result == 0 && written ? 0 : -1;
}

int UnregisterShellKeys(CRegistry& registry)
{
    // The result of each DeleteKey is ignored, so keys that are already gone count as done; only
    // Modify's own result is returned.
    return registry.Modify([](CRegistryTree& tree) {
        for (const std::string& key : OwnedKeys())
            tree.DeleteKey(kClasses, key);
        return true;
    });
}

// Counts the three handler keys: 0 gives None, 3 gives All, and 1 or 2 gives Some.
ShellIntegrationState GetShellKeysState(const CRegistry& registry)
{
    int present = 0;
    for (const char* key : kStateHandlerKeys)
        present += registry.KeyExists(kClasses, key) ? 1 : 0;
    if (present == 0)
        return ShellIntegrationState::None;
    return present == static_cast<int>(std::size(kStateHandlerKeys)) ? ShellIntegrationState::All
                                                                     : ShellIntegrationState::Some;
}
