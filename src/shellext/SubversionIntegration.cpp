#include "SubversionIntegration.h"

#include "MenuActions.h"
#include "Process.h"
#include "SubversionConfigText.h"

#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/Registry.h"
#include "platform/RegistryTree.h"
#include "platform/XdgFolders.h"

#include <cerrno>
#include <optional>
#include <unistd.h>

namespace {

constexpr const char* kBackupKey = "Software\\Ostrinel\\Quorvane\\Integration\\Subversion";
constexpr RegistryHive kUser = RegistryHive::CurrentUser;

// "Backup.Lines": the option's lines as they stood (absent when there was no option);
// "Backup.Added": what was written in front of ours; "Backup.Created" (1): the file was made.
constexpr const char* kLinesValue = "Backup.Lines";
constexpr const char* kAddedValue = "Backup.Added";
constexpr const char* kCreatedValue = "Backup.Created";

struct SVN_BACKUP {
    std::optional<std::string> lines;
    std::string added;
    bool createdFile = false;
};

std::optional<SVN_BACKUP> ReadBackup(const CRegistry& registry)
{
    if (!registry.KeyExists(kUser, kBackupKey))
        return std::nullopt;
    SVN_BACKUP backup;
    backup.lines = registry.ReadString(kUser, kBackupKey, kLinesValue);
    backup.added = registry.ReadString(kUser, kBackupKey, kAddedValue).value_or("");
    backup.createdFile = registry.ReadDword(kUser, kBackupKey, kCreatedValue).value_or(0) != 0;
    return backup;
}

// Replaces the kept backup with `backup`, or forgets it when there is none; in one write.
int WriteBackup(CRegistry& registry, const std::optional<SVN_BACKUP>& backup)
{
    return registry.Modify([&](CRegistryTree& tree) {
        tree.DeleteKey(kUser, kBackupKey);
        if (!backup)
            return true;
        tree.CreateKey(kUser, kBackupKey);
        if (backup->lines)
            tree.WriteValue(kUser, kBackupKey, kLinesValue, RegistryValue{REG_SZ, *backup->lines});
        if (!backup->added.empty())
            tree.WriteValue(kUser, kBackupKey, kAddedValue, RegistryValue{REG_SZ, backup->added});
        if (backup->createdFile)
            tree.WriteValue(kUser, kBackupKey, kCreatedValue,
                            RegistryValue{REG_DWORD, std::string("\1\0\0\0", 4)});
        return true;
    });
}

bool NamesWrapper(const std::optional<CONFIG_OPTION_SPAN>& option)
{
    return option && GetPathName(option->value) == kSvnDiffWrapperName;
}

} // namespace

CSubversionIntegration::CSubversionIntegration(CRegistry& registry) : m_registry(registry)
{
}

std::string CSubversionIntegration::ConfigPath()
{
    const std::string home = GetHomeFolder();
    return home.empty() ? std::string() : JoinPath(home, ".subversion/config");
}

const char* CSubversionIntegration::BackupKey()
{
    return kBackupKey;
}

bool CSubversionIntegration::IsPresent() const
{
    return !FindExecutable("svn").empty();
}

bool CSubversionIntegration::IsIntegrated() const
{
    bool exists = false;
    std::optional<std::string> text = ReadConfigFile(ConfigPath(), exists);
    return text && NamesWrapper(CSubversionConfigText::FindDiffCommand(*text));
}

int CSubversionIntegration::Enable(const std::string& wrapperPath)
{
    const std::string path = ConfigPath();
    // svn starts the program from the working copy's folder: the path must be absolute.
    if (path.empty() || !wrapperPath.starts_with('/') ||
        !CSubversionConfigText::CanHold(wrapperPath) || !IsPresent())
        return -1;
    bool exists = false;
    std::optional<std::string> text = ReadConfigFile(path, exists);
    if (!text)
        return -1;
    const std::optional<SVN_BACKUP> kept = ReadBackup(m_registry);
    const bool ours = NamesWrapper(CSubversionConfigText::FindDiffCommand(*text));
    CONFIG_OPTION_EDIT edit = CSubversionConfigText::SetDiffCommand(*text, wrapperPath);
    // The backup comes first. Over our own line it is kept as it is (or, lost, says to remove
    // the line); over a value the user set since, it is taken anew.
    if (!(ours && kept)) {
        SVN_BACKUP backup{ours ? std::nullopt : edit.replaced, edit.added, !exists};
        if (WriteBackup(m_registry, backup) != 0)
            return -1;
    }
    if (edit.text == *text)
        return 0;
    if (WriteConfigFile(path, edit.text, false) != 0) {
        WriteBackup(m_registry, kept);
        return -1;
    }
    return 0;
}

int CSubversionIntegration::Disable()
{
    const std::optional<SVN_BACKUP> backup = ReadBackup(m_registry);
    if (!backup)
        return 0;
    const std::string path = ConfigPath();
    bool exists = false;
    std::optional<std::string> text = path.empty() ? std::nullopt : ReadConfigFile(path, exists);
    if (!text)
        return -1;
    if (NamesWrapper(CSubversionConfigText::FindDiffCommand(*text))) {
        std::optional<std::string> restored =
            CSubversionConfigText::RestoreDiffCommand(*text, backup->lines, backup->added);
        if (WriteConfigFile(path, *restored, backup->createdFile) != 0)
            return -1;
    }
    return WriteBackup(m_registry, std::nullopt);
}

std::string FindSvnDiffWrapper(const std::string& toolPath)
{
    if (toolPath.empty())
        return std::string();
    return FindExecutable(JoinPath(GetPathFolder(toolPath), kSvnDiffWrapperName));
}
