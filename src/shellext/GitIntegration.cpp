#include "GitIntegration.h"

#include "ConfigFileEdit.h"
#include "FileManagerMenus.h"
#include "GitConfigText.h"
#include "MenuActions.h"
#include "Process.h"

#include "platform/FileSystem.h"
#include "platform/Registry.h"
#include "platform/RegistryTree.h"
#include "platform/XdgFolders.h"

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kBackupKey = "Software\\Ostrinel\\Quorvane\\Integration\\Git";
constexpr const char* kToolName = "quorvane";
constexpr const char* kPromptKey = "difftool.prompt";
constexpr RegistryHive kUser = RegistryHive::CurrentUser;

// The backup of an edit: "Names", the names set, one a line, in the order they were set; for
// each, "Set.<name>" the value written, "Lines.<name>" the lines it replaced (absent when it
// was not set) and "Added.<name>" the header written in front of it; "Created" (1) when the
// file was made. Earlier versions kept "Backup.<name>" (a value the user had) and
// "Unset.<name>" (a name the user had not set) and changed the file through git.
constexpr const char* kNamesValue = "Names";
constexpr const char* kCreatedValue = "Created";
constexpr std::string_view kSetPrefix = "Set.";
constexpr std::string_view kLinesPrefix = "Lines.";
constexpr std::string_view kAddedPrefix = "Added.";
constexpr std::string_view kOldBackupPrefix = "Backup.";
constexpr std::string_view kOldUnsetPrefix = "Unset.";

struct GIT_SETTING {
    std::string name;
    std::string value;
    std::optional<std::string> replaced;
    std::string added;
};

struct GIT_BACKUP {
    std::vector<GIT_SETTING> settings;
    bool createdFile = false;
};

std::string ValueName(std::string_view prefix, const std::string& name)
{
    return std::string(prefix) + name;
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

std::optional<GIT_BACKUP> ReadBackup(const CRegistry& registry)
{
    std::optional<std::string> names = registry.ReadString(kUser, kBackupKey, kNamesValue);
    if (!names)
        return std::nullopt;
    GIT_BACKUP backup;
    backup.createdFile = registry.ReadDword(kUser, kBackupKey, kCreatedValue).value_or(0) != 0;
    std::istringstream lines(*names);
    for (std::string name; std::getline(lines, name);) {
        GIT_SETTING setting{
            name, registry.ReadString(kUser, kBackupKey, ValueName(kSetPrefix, name)).value_or(""),
            registry.ReadString(kUser, kBackupKey, ValueName(kLinesPrefix, name)),
            registry.ReadString(kUser, kBackupKey, ValueName(kAddedPrefix, name)).value_or("")};
        backup.settings.push_back(std::move(setting));
    }
    return backup;
}

// Replaces the kept backup with `backup`, or forgets it when there is none; in one write.
int WriteBackup(CRegistry& registry, const std::optional<GIT_BACKUP>& backup)
{
    return registry.Modify([&](CRegistryTree& tree) {
        tree.DeleteKey(kUser, kBackupKey);
        if (!backup)
            return true;
        auto text = [](const std::string& value) { return RegistryValue{REG_SZ, value}; };
        std::string names;
        for (const GIT_SETTING& setting : backup->settings) {
            names += setting.name + "\n";
            tree.WriteValue(kUser, kBackupKey, ValueName(kSetPrefix, setting.name),
                            text(setting.value));
            if (setting.replaced)
                tree.WriteValue(kUser, kBackupKey, ValueName(kLinesPrefix, setting.name),
                                text(*setting.replaced));
            if (!setting.added.empty())
                tree.WriteValue(kUser, kBackupKey, ValueName(kAddedPrefix, setting.name),
                                text(setting.added));
        }
        tree.WriteValue(kUser, kBackupKey, kNamesValue, text(names));
        if (backup->createdFile)
            tree.WriteValue(kUser, kBackupKey, kCreatedValue,
                            RegistryValue{REG_DWORD, std::string("\1\0\0\0", 4)});
        return true;
    });
}

// `text` with every setting of `backup` undone, the last first; a name the user has set to
// something else since keeps the user's value.
std::string Undo(std::string text, const GIT_BACKUP& backup)
{
    for (auto setting = backup.settings.rbegin(); setting != backup.settings.rend(); ++setting) {
        std::optional<std::string> restored = CGitConfigText::Restore(
            text, setting->name, setting->value, setting->replaced, setting->added);
        if (restored)
            text = std::move(*restored);
    }
    return text;
}

// The names and values the integration sets. git runs the commands with sh, so the program
// path is quoted: a folder with a blank must not break every diff.
std::vector<std::pair<std::string, std::string>> OurValues(const std::string& programPath)
{
    // A name git gives relative and starting with '-' would be read as a switch: it gets a
    // "./" in front.
    const std::string program = QuoteShellArgument(programPath);
    auto guard = [](std::initializer_list<const char*> names) {
        std::string text;
        for (const char* name : names)
            text += std::string("case $") + name + " in -*) " + name + "=./$" + name + " ;; esac; ";
        return text;
    };
    return {
        {"diff.tool", kToolName},
        {"difftool.quorvane.cmd",
         guard({"LOCAL", "REMOTE"}) + program + " -c \"$LOCAL\" \"$REMOTE\""},
        {"merge.tool", kToolName},
        // The merge window on the three versions, saving to the file git merges into; its
        // exit status says whether the user saved it with no conflict left.
        {"mergetool.quorvane.cmd",
         guard({"LOCAL", "BASE", "REMOTE"}) + program +
             " -merge \"$LOCAL\" \"$BASE\" \"$REMOTE\" \"-output:$MERGED\""},
        {"mergetool.quorvane.trustExitCode", "true"},
    };
}

} // namespace

CGitIntegration::CGitIntegration(CRegistry& registry) : m_registry(registry)
{
}

std::string CGitIntegration::ConfigPath()
{
    const char* global = std::getenv("GIT_CONFIG_GLOBAL");
    if (global && *global)
        return global;
    const std::string home = GetHomeFolder();
    if (home.empty())
        return std::string();
    const std::string user = JoinPath(home, ".gitconfig");
    const std::string xdg = JoinPath(GetXdgConfigHome(), "git/config");
    return access(user.c_str(), F_OK) != 0 && access(xdg.c_str(), F_OK) == 0 ? xdg : user;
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

int CGitIntegration::RestoreOldBackup()
{
    // Each value goes back through git; a tool the user has chosen since, or one git could not
    // set (a name with several values), keeps what it has.
    bool restored = true;
    for (const std::string& valueName : m_registry.EnumValues(kUser, kBackupKey)) {
        const bool kept = valueName.starts_with(kOldBackupPrefix);
        if (!kept && !valueName.starts_with(kOldUnsetPrefix))
            continue;
        const std::string name =
            valueName.substr((kept ? kOldBackupPrefix : kOldUnsetPrefix).size());
        if (name.ends_with(".tool") && GetGlobal(name) != std::optional<std::string>(kToolName))
            continue;
        std::optional<std::string> value = m_registry.ReadString(kUser, kBackupKey, valueName);
        int status = kept && value ? RunProgram({"git", "config", "--global", name, *value})
                                   : RunProgram({"git", "config", "--global", "--unset", name});
        restored = (status == 0 || status == 5) && restored;
    }
    return restored ? m_registry.DeleteKey(kUser, kBackupKey) : -1;
}

int CGitIntegration::Enable(const std::string& programPath)
{
    if (programPath.empty() || !IsPresent())
        return -1;
    if (m_registry.KeyExists(kUser, kBackupKey) &&
        !m_registry.ReadString(kUser, kBackupKey, kNamesValue) && RestoreOldBackup() != 0)
        return -1;
    const std::string path = ConfigPath();
    bool exists = false;
    std::optional<std::string> text = path.empty() ? std::nullopt : ReadConfigFile(path, exists);
    if (!text)
        return -1;
    // Switching on again starts from the file as it was without our values, so the backup
    // stays that of the user's own.
    const std::optional<GIT_BACKUP> kept = ReadBackup(m_registry);
    std::string edited = kept ? Undo(*text, *kept) : *text;
    GIT_BACKUP backup;
    backup.createdFile = kept ? kept->createdFile : !exists;
    auto values = OurValues(programPath);
    if (!CGitConfigText::Find(edited, kPromptKey))
        values.emplace_back(kPromptKey, "false");
    for (const auto& [name, value] : values) {
        CONFIG_OPTION_EDIT edit = CGitConfigText::Set(edited, name, value);
        backup.settings.push_back({name, value, std::move(edit.replaced), std::move(edit.added)});
        edited = std::move(edit.text);
    }
    // The backup comes first; a failed write of the file puts the old one back.
    if (WriteBackup(m_registry, backup) != 0)
        return -1;
    if (edited != *text && WriteConfigFile(path, edited, false) != 0) {
        WriteBackup(m_registry, kept);
        return -1;
    }
    return 0;
}

int CGitIntegration::Disable()
{
    if (!m_registry.KeyExists(kUser, kBackupKey))
        return 0;
    const std::optional<GIT_BACKUP> backup = ReadBackup(m_registry);
    if (!backup)
        return IsPresent() ? RestoreOldBackup() : -1;
    const std::string path = ConfigPath();
    bool exists = false;
    std::optional<std::string> text = path.empty() ? std::nullopt : ReadConfigFile(path, exists);
    if (!text)
        return -1;
    const std::string restored = Undo(*text, *backup);
    if (restored != *text && WriteConfigFile(path, restored, backup->createdFile) != 0)
        return -1;
    return WriteBackup(m_registry, std::nullopt);
}
