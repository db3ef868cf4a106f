#include "GitIntegration.h"

#include "FileManagerMenus.h"
#include "Process.h"

#include "platform/Registry.h"
#include "platform/RegistryTree.h"

#include <optional>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kBackupKey = "Software\\Ostrinel\\Quorvane\\Integration\\Git";
constexpr const char* kToolName = "quorvane";
constexpr const char* kPromptKey = "difftool.prompt";
constexpr RegistryHive kUser = RegistryHive::CurrentUser;

// Backups: "Backup.<name>" holds a value the user had, "Unset.<name>" (1) marks a name the
// user had not set. A name with neither was left alone.
constexpr std::string_view kBackupPrefix = "Backup.";
constexpr std::string_view kUnsetPrefix = "Unset.";

std::string BackupName(const std::string& name)
{
    return std::string(kBackupPrefix) + name;
}

std::string UnsetName(const std::string& name)
{
    return std::string(kUnsetPrefix) + name;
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
    // A name git gives relative and starting with '-' would be read as a switch: it gets a
    // "./" in front.
    const std::string program = QuoteShellArgument(programPath);
    auto command = [&program](const std::string& left, const std::string& right) {
        std::string guard;
        for (const std::string& name : {left, right})
            guard += "case $" + name + " in -*) " + name + "=./$" + name + " ;; esac; ";
        return guard + program + " -c \"$" + left + "\" \"$" + right + "\"";
    };
    return {
        {"diff.tool", kToolName},
        {"difftool.quorvane.cmd", command("LOCAL", "REMOTE")},
        {"merge.tool", kToolName},
        // The merged file, conflict markers and all, on the left to be edited and saved; git
        // asks afterwards whether the merge succeeded.
        {"mergetool.quorvane.cmd", command("MERGED", "REMOTE")},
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
        if (valueName.starts_with(kBackupPrefix)) {
            auto value = m_registry.ReadString(kUser, kBackupKey, valueName);
            restored =
                value && SetGlobal(valueName.substr(kBackupPrefix.size()), *value) && restored;
        } else if (valueName.starts_with(kUnsetPrefix)) {
            restored = UnsetGlobal(valueName.substr(kUnsetPrefix.size())) && restored;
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
