#include "GitIntegration.h"

#include "FileManagerMenus.h"
#include "Process.h"

#include "platform/Registry.h"
#include "platform/RegistryTree.h"

#include <optional>
#include <vector>

namespace {

constexpr const char* kBackupKey = "Software\\Ostrinel\\Quorvane\\Integration\\Git";
constexpr const char* kToolName = "quorvane";
constexpr const char* kPromptKey = "difftool.prompt";
constexpr RegistryHive kUser = RegistryHive::CurrentUser;

// Backups: "Backup.<name>" holds a value the user had, "Unset.<name>" (1) marks a name the
// user had not set. A name with neither was left alone.
std::string BackupName(const std::string& name)
{
    return "Backup." + name;
}

std::string UnsetName(const std::string& name)
{
    return "Unset." + name;
}

std::optional<std::string> GetGlobal(const std::string& name)
{
    std::string output;
    if (RunProgram({"git", "config", "--global", "--get", name}, &output) != 0)
        return std::nullopt;
    if (!output.empty() && output.back() == '\n')
        output.pop_back();
    return output;
}

bool SetGlobal(const std::string& name, const std::string& value)
{
    return RunProgram({"git", "config", "--global", name, value}) == 0;
}

bool UnsetGlobal(const std::string& name)
{
    // 5: the name was not set, which is what is wanted.
    int status = RunProgram({"git", "config", "--global", "--unset", name});
    return status == 0 || status == 5;
}

// The names and values the integration sets. git runs the commands with sh, so the program
// path is quoted: a folder with a blank must not break every diff.
std::vector<std::pair<std::string, std::string>> OurValues(const std::string& programPath)
{
    const std::string program = QuoteShellArgument(programPath);
    return {
        {"diff.tool", kToolName},
        {"difftool.quorvane.cmd", program + " -c \"$LOCAL\" \"$REMOTE\""},
        {"merge.tool", kToolName},
        // The merged file, conflict markers and all, on the left to be edited and saved; git
        // asks afterwards whether the merge succeeded.
        {"mergetool.quorvane.cmd", program + " -c \"$MERGED\" \"$REMOTE\""},
        {"mergetool.quorvane.trustExitCode", "false"},
    };
}

} // namespace

CGitIntegration::CGitIntegration(CRegistry& registry) : m_registry(registry)
{
}

const char* CGitIntegration::BackupKey()
{
    return kBackupKey;
}

bool CGitIntegration::IsPresent() const
{
    return !FindExecutable("git").empty();
}

bool CGitIntegration::IsIntegrated() const
{
    return GetGlobal("diff.tool") == std::optional<std::string>(kToolName);
}

int CGitIntegration::TakeBackup(const std::string& programPath)
{
    std::vector<std::string> names;
    for (const auto& [name, value] : OurValues(programPath))
        names.push_back(name);
    if (!GetGlobal(kPromptKey))
        names.push_back(kPromptKey);
    std::vector<std::pair<std::string, std::optional<std::string>>> previous;
    for (const std::string& name : names)
        previous.emplace_back(name, GetGlobal(name));
    return m_registry.Modify([&](CRegistryTree& tree) {
        for (const auto& [name, value] : previous) {
            if (value)
                tree.WriteValue(kUser, kBackupKey, BackupName(name), RegistryValue{REG_SZ, *value});
            else
                tree.WriteValue(kUser, kBackupKey, UnsetName(name),
                                RegistryValue{REG_DWORD, std::string("\1\0\0\0", 4)});
        }
        return true;
    });
}

int CGitIntegration::Enable(const std::string& programPath)
{
    if (programPath.empty() || !IsPresent())
        return -1;
    // The backup comes first, and only once: a second switch-on must not back up our values.
    if (!m_registry.KeyExists(kUser, kBackupKey) && TakeBackup(programPath) != 0)
        return -1;
    auto values = OurValues(programPath);
    bool keepsPrompt = m_registry.ReadDword(kUser, kBackupKey, UnsetName(kPromptKey)).has_value();
    if (keepsPrompt)
        values.emplace_back(kPromptKey, "false");
    for (const auto& [name, value] : values) {
        if (!SetGlobal(name, value)) {
            RestoreBackup();
            return -1;
        }
    }
    return 0;
}

int CGitIntegration::RestoreBackup()
{
    bool restored = true;
    for (const std::string& valueName : m_registry.EnumValues(kUser, kBackupKey)) {
        if (valueName.starts_with("Backup.")) {
            auto value = m_registry.ReadString(kUser, kBackupKey, valueName);
            restored = value && SetGlobal(valueName.substr(7), *value) && restored;
        } else if (valueName.starts_with("Unset.")) {
            restored = UnsetGlobal(valueName.substr(6)) && restored;
        }
    }
    if (!restored)
        return -1;
    return m_registry.DeleteKey(kUser, kBackupKey);
}

int CGitIntegration::Disable()
{
    if (!m_registry.KeyExists(kUser, kBackupKey))
        return 0;
    return IsPresent() ? RestoreBackup() : -1;
}
