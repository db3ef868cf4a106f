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

// "Backup.Lines": diff-cmd's lines as they stood (absent when there was no option);
// "Backup.Added": what was written in front of ours; "Backup.Created" (1): the file was made.
// "Merge.Set" (1): merge-tool-cmd was set too, with "Merge.Lines" and "Merge.Added" its own.
constexpr const char* kLinesValue = "Backup.Lines";
constexpr const char* kAddedValue = "Backup.Added";
constexpr const char* kCreatedValue = "Backup.Created";
constexpr const char* kMergeSetValue = "Merge.Set";
constexpr const char* kMergeLinesValue = "Merge.Lines";
constexpr const char* kMergeAddedValue = "Merge.Added";

// What one option held before ours, as the edit that set ours tells it.
struct OPTION_BACKUP {
    std::optional<std::string> lines;
    std::string added;
    bool operator==(const OPTION_BACKUP&) const = default;
};

struct SVN_BACKUP {
    OPTION_BACKUP diff;
    std::optional<OPTION_BACKUP> merge; // none: merge-tool-cmd was left alone
    bool createdFile = false;
    bool operator==(const SVN_BACKUP&) const = default;
};

const RegistryValue kOne{REG_DWORD, std::string("\1\0\0\0", 4)};

std::optional<SVN_BACKUP> ReadBackup(const CRegistry& registry)
{
    if (!registry.KeyExists(kUser, kBackupKey))
        return std::nullopt;
    SVN_BACKUP backup;
    backup.diff.lines = registry.ReadString(kUser, kBackupKey, kLinesValue);
    backup.diff.added = registry.ReadString(kUser, kBackupKey, kAddedValue).value_or("");
    backup.createdFile = registry.ReadDword(kUser, kBackupKey, kCreatedValue).value_or(0) != 0;
    if (registry.ReadDword(kUser, kBackupKey, kMergeSetValue).value_or(0) != 0)
        backup.merge =
            OPTION_BACKUP{registry.ReadString(kUser, kBackupKey, kMergeLinesValue),
                          registry.ReadString(kUser, kBackupKey, kMergeAddedValue).value_or("")};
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
        const auto writeOption = [&](const OPTION_BACKUP& option, const char* lines,
                                     const char* added) {
            if (option.lines)
                tree.WriteValue(kUser, kBackupKey, lines, RegistryValue{REG_SZ, *option.lines});
            if (!option.added.empty())
                tree.WriteValue(kUser, kBackupKey, added, RegistryValue{REG_SZ, option.added});
        };
        writeOption(backup->diff, kLinesValue, kAddedValue);
        if (backup->merge) {
            tree.WriteValue(kUser, kBackupKey, kMergeSetValue, kOne);
            writeOption(*backup->merge, kMergeLinesValue, kMergeAddedValue);
        }
        if (backup->createdFile)
            tree.WriteValue(kUser, kBackupKey, kCreatedValue, kOne);
        return true;
    });
}

bool NamesWrapper(const std::optional<CONFIG_OPTION_SPAN>& option,
                  const char* wrapper = kSvnDiffWrapperName)
{
    return option && GetPathName(option->value) == wrapper;
}

bool NamesMergeWrapper(std::string_view text)
{
    return NamesWrapper(CSubversionConfigText::FindOption(text, kSvnMergeOption),
                        kSvnMergeWrapperName);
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
    const bool oursMerge = NamesMergeWrapper(*text);
    CONFIG_OPTION_EDIT edit = CSubversionConfigText::SetDiffCommand(*text, wrapperPath);
    // The merge tool beside the diff program, where it is installed.
    const std::string mergeWrapper = FindSvnMergeWrapper(wrapperPath);
    std::optional<CONFIG_OPTION_EDIT> mergeEdit;
    if (!mergeWrapper.empty() && CSubversionConfigText::CanHold(mergeWrapper))
        mergeEdit = CSubversionConfigText::SetOption(edit.text, kSvnMergeOption, mergeWrapper);
    // The backup comes first. Over our own line it is kept as it is (or, lost, says to remove
    // the line); over a value the user set since, it is taken anew. Each option on its own.
    SVN_BACKUP backup = ours && kept ? *kept
                                     : SVN_BACKUP{{ours ? std::nullopt : edit.replaced, edit.added},
                                                  kept ? kept->merge : std::nullopt,
                                                  !exists};
    if (mergeEdit && !(oursMerge && backup.merge))
        backup.merge =
            OPTION_BACKUP{oursMerge ? std::nullopt : mergeEdit->replaced, mergeEdit->added};
    if (backup != kept && WriteBackup(m_registry, backup) != 0)
        return -1;
    const std::string& written = mergeEdit ? mergeEdit->text : edit.text;
    if (written == *text)
        return 0;
    if (WriteConfigFile(path, written, false) != 0) {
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
    // The options go back in the reverse order of their setting: merge-tool-cmd was set in
    // the file diff-cmd's setting had made.
    std::string restored = *text;
    if (backup->merge && NamesMergeWrapper(restored))
        restored = *CSubversionConfigText::RestoreOption(
            restored, kSvnMergeOption, backup->merge->lines, backup->merge->added);
    if (NamesWrapper(CSubversionConfigText::FindDiffCommand(restored)))
        restored = *CSubversionConfigText::RestoreDiffCommand(restored, backup->diff.lines,
                                                              backup->diff.added);
    if (restored != *text && WriteConfigFile(path, restored, backup->createdFile) != 0)
        return -1;
    return WriteBackup(m_registry, std::nullopt);
}

std::string FindSvnDiffWrapper(const std::string& toolPath)
{
    if (toolPath.empty())
        return std::string();
    return FindExecutable(JoinPath(GetPathFolder(toolPath), kSvnDiffWrapperName));
}

std::string FindSvnMergeWrapper(const std::string& diffWrapperPath)
{
    if (diffWrapperPath.empty())
        return std::string();
    return FindExecutable(JoinPath(GetPathFolder(diffWrapperPath), kSvnMergeWrapperName));
}
