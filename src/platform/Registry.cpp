// The registry file on disk: reading with a cache keyed on the file's identity, and locked
// read-modify-write cycles that replace the file through a temporary file and a rename.
#include "Registry.h"

#include "AtomicFile.h"
#include "Prompt.h"
#include "RegistryTree.h"
#include "UniqueFd.h"
#include "XdgFolders.h"
#include "internal/RegistryValueBytes.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file larger than this is not a registry file of ours; it is set aside like any other
// file that does not parse, rather than read whole into memory.
constexpr off_t kMaxFileSize = off_t(64) << 20;

// Which version of the file a tree was read from. A replaced file has a new inode, and an
// edit in place changes the size or the modification time.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    bool SameVersion(const FileStamp& other) const
    {
        return exists && other.exists && device == other.device && inode == other.inode &&
               size == other.size && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

FileStamp StampOf(const struct stat& info)
{
    return {true, info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

// An exclusive flock on a lock file beside the registry file. The lock is not on the
// registry file itself, which every write replaces by a rename.
class CFileLock {
public:
    explicit CFileLock(const std::string& registryPath)
        : m_fd(open((registryPath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        while (m_fd.Get() >= 0 && flock(m_fd.Get(), LOCK_EX) != 0)
            if (errno != EINTR)
                return;
        m_locked = m_fd.Get() >= 0;
    }
    bool Locked() const { return m_locked; }

private:
    CUniqueFd m_fd;
    bool m_locked = false;
};

// Damaged: some lines were skipped, the tree holds the rest. Foreign: no registry file (no
// header, or too large), the tree is empty.
enum class FileState { Missing, Unchanged, Good, Damaged, Foreign, Unreadable };

struct LoadedFile {
    FileState state = FileState::Missing;
    FileStamp stamp;
    CRegistryTree tree; // filled when Good or Damaged
    int error = 0;      // why the file is Unreadable
};

FileState StateOf(RegistryParse parse)
{
    switch (parse) {
    case RegistryParse::Clean:
        return FileState::Good;
    case RegistryParse::LinesSkipped:
        return FileState::Damaged;
    case RegistryParse::NotRegistry:
        break;
    }
    return FileState::Foreign;
}

std::string ErrorText(int error)
{
    char buffer[256];
    return strerror_r(error, buffer, sizeof buffer);
}

bool ReadAll(int fd, off_t expectedSize, std::string& text)
{
    text.clear();
    text.reserve(static_cast<size_t>(expectedSize));
    char buffer[65536];
    for (;;) {
        ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return count == 0;
        text.append(buffer, static_cast<size_t>(count));
        if (text.size() > static_cast<size_t>(kMaxFileSize))
            return true; // too large to be ours: the parse below refuses it
    }
}

// Reads and parses the file unless it is still the version `known` describes. A file that
// is there but cannot be read (a folder, a device, no permission) is Unreadable.
LoadedFile LoadFile(const std::string& path, const FileStamp& known)
{
    LoadedFile file;
    CUniqueFd fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) {
        file.error = errno;
        file.state =
            errno == ENOENT || errno == ENOTDIR ? FileState::Missing : FileState::Unreadable;
        return file;
    }
    struct stat info;
    std::string text;
    if (fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        file.error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        file.state = FileState::Unreadable;
        return file;
    }
    file.stamp = StampOf(info);
    if (file.stamp.SameVersion(known)) {
        file.state = FileState::Unchanged;
    } else if (!ReadAll(fd.Get(), info.st_size, text)) {
        file.error = errno;
        file.state = FileState::Unreadable;
    } else if (text.size() > static_cast<size_t>(kMaxFileSize)) {
        file.state = FileState::Foreign;
    } else if (text.empty()) {
        // Made empty by hand to start afresh: nothing in it to keep or set aside.
        file.state = FileState::Good;
    } else {
        file.state = StateOf(file.tree.Parse(text));
    }
    return file;
}

// Moves a file that did not parse to the first free name of .bad, .bad.1, .bad.2, ... and
// returns that name, or empty when it could not be moved. An earlier one is never replaced.
std::string SetAside(const std::string& path)
{
    for (int number = 0; number < INT_MAX; ++number) {
        std::string target = path + ".bad" + (number ? "." + std::to_string(number) : "");
        if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
            return target;
        if (errno == EINVAL || errno == ENOSYS) { // no RENAME_NOREPLACE on this file system
            if (link(path.c_str(), target.c_str()) == 0) {
                unlink(path.c_str());
                return target;
            }
        }
        if (errno != EEXIST)
            return {};
    }
    return {};
}

// Loads the file under the write lock for a change. A damaged file is set aside and its
// readable lines are kept; a file that is no registry file is set aside when it is the
// program's own, and left alone (-1) when the user named it. -1 as well when the file cannot
// be read or set aside: writing over it would destroy what it holds. `notice` gets what the
// user must be told.
int LoadLocked(const std::string& path, RegistryLocation location, LoadedFile& file,
               std::string& badPath, std::string& notice)
{
    file = LoadFile(path, FileStamp());
    if (file.state == FileState::Unreadable) {
        notice = "Cannot read the settings file \"" + path + "\": " + ErrorText(file.error) +
                 ". Settings are not saved; check the file and the folders above it.";
        return -1;
    }
    if (file.state == FileState::Foreign && location == RegistryLocation::Chosen) {
        notice = "\"" + path + "\" is not a settings file, so settings are not saved to it. " +
                 "Name another file in QUORVANE_REGISTRY.";
        return -1;
    }
    if (file.state != FileState::Damaged && file.state != FileState::Foreign)
        return 0;
    badPath = SetAside(path);
    if (badPath.empty()) {
        notice = "Cannot set the damaged settings file \"" + path +
                 "\" aside: " + ErrorText(errno) +
                 ". Settings are not saved until it is moved or removed.";
        return -1;
    }
    notice = file.state == FileState::Damaged
                 ? "The settings file \"" + path + "\" was damaged. It was kept as \"" + badPath +
                       "\"; the settings that could be read are kept, the others are back to " +
                       "their defaults."
                 : "The settings file \"" + path + "\" could not be read as settings. It was " +
                       "kept as \"" + badPath + "\" and every setting is back to its default.";
    if (file.state == FileState::Foreign)
        file.tree = CRegistryTree();
    return 0;
}

// Replaces the file under the write lock and tells which version is now there.
int WriteLocked(const std::string& path, const std::string& text, FileStamp& stamp)
{
    struct stat info;
    if (WriteFileAtomically(path, text) != 0 || stat(path.c_str(), &info) != 0)
        return -1;
    stamp = StampOf(info);
    return 0;
}

} // namespace

struct CRegistry::Cache {
    std::mutex mutex;
    FileStamp stamp; // the version `tree` was read from; a missing file matches nothing
    std::shared_ptr<const CRegistryTree> tree = std::make_shared<CRegistryTree>();
    std::string lastBadPath;
    IPrompt* prompt = nullptr;
    std::string lastNotice;

    void Store(const FileStamp& fileStamp, CRegistryTree&& contents)
    {
        stamp = fileStamp;
        tree = std::make_shared<const CRegistryTree>(std::move(contents));
    }
};

CRegistry::CRegistry(std::string filePath, RegistryLocation location)
    : m_filePath(std::move(filePath)), m_location(location), m_cache(std::make_unique<Cache>())
{
}

CRegistry::~CRegistry() = default;

std::string CRegistry::DefaultPath()
{
    const char* explicitPath = std::getenv("QUORVANE_REGISTRY");
    if (explicitPath && *explicitPath)
        return explicitPath;
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG base directory rules say.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder = config && config[0] == '/' ? config : GetHomeFolder() + "/.config";
    return folder + "/quorvane/registry.reg";
}

CRegistry& CRegistry::User()
{
    static CRegistry registry(DefaultPath(),
                              std::getenv("QUORVANE_REGISTRY") && *std::getenv("QUORVANE_REGISTRY")
                                  ? RegistryLocation::Chosen
                                  : RegistryLocation::Own);
    return registry;
}

std::string CRegistry::LastBadFilePath() const
{
    std::lock_guard lock(m_cache->mutex);
    return m_cache->lastBadPath;
}

void CRegistry::SetPrompt(IPrompt* prompt)
{
    std::lock_guard lock(m_cache->mutex);
    m_cache->prompt = prompt;
}

std::string CRegistry::LastNotice() const
{
    std::lock_guard lock(m_cache->mutex);
    return m_cache->lastNotice;
}

void CRegistry::Tell(const std::string& text) const
{
    IPrompt* prompt = nullptr;
    {
        std::lock_guard lock(m_cache->mutex);
        if (text.empty() || text == m_cache->lastNotice)
            return;
        m_cache->lastNotice = text;
        prompt = m_cache->prompt;
    }
    // Outside the locks: the user may take a while to read it.
    if (prompt)
        ShowWarning(prompt, text);
}

RegistryFileStatus CRegistry::CheckFile(std::string& message) const
{
    message.clear();
    const LoadedFile file = LoadFile(m_filePath, FileStamp());
    switch (file.state) {
    case FileState::Missing:
        return RegistryFileStatus::Missing;
    case FileState::Unreadable:
        message = "Cannot read the settings file \"" + m_filePath + "\": " + ErrorText(file.error) +
                  ". Check the file and the folders above it.";
        return RegistryFileStatus::Unusable;
    default:
        return RegistryFileStatus::Present;
    }
}

std::shared_ptr<const CRegistryTree> CRegistry::Load() const
{
    std::shared_ptr<const CRegistryTree> tree;
    int error = 0;
    {
        Cache& cache = *m_cache;
        std::lock_guard guard(cache.mutex);
        LoadedFile file = LoadFile(m_filePath, cache.stamp);
        // Whatever could be read is used as it is; the file stays where it is until a write.
        if (file.state != FileState::Unchanged)
            cache.Store(file.stamp, std::move(file.tree));
        if (file.state == FileState::Unreadable)
            error = file.error;
        tree = cache.tree;
    }
    if (error)
        Tell("Cannot read the settings file \"" + m_filePath + "\": " + ErrorText(error) +
             ". Every setting has its default; check the file and the folders above it.");
    return tree;
}

int CRegistry::Modify(const std::function<bool(CRegistryTree&)>& change)
{
    std::string notice;
    const int result = ModifyLocked(change, notice);
    Tell(notice);
    return result;
}

int CRegistry::ModifyLocked(const std::function<bool(CRegistryTree&)>& change, std::string& notice)
{
    Cache& cache = *m_cache;
    std::lock_guard guard(cache.mutex);
    std::error_code ignored; // a folder that cannot be made fails the lock below
    std::filesystem::create_directories(std::filesystem::path(m_filePath).parent_path(), ignored);
    CFileLock lock(m_filePath);
    if (!lock.Locked()) {
        notice = "Cannot save the settings in \"" + m_filePath + "\": " + ErrorText(errno) +
                 ". Check the file and the folders above it.";
        return -1;
    }
    LoadedFile file;
    if (LoadLocked(m_filePath, m_location, file, cache.lastBadPath, notice) != 0)
        return -1;
    std::string before = file.tree.Serialize();
    if (!change(file.tree))
        return 0;
    std::string after = file.tree.Serialize();
    if (after != before && WriteLocked(m_filePath, after, file.stamp) != 0)
        return -1;
    cache.Store(file.stamp, std::move(file.tree));
    return 0;
}

int CRegistry::ModifyWith(const std::function<int(CRegistryTree&)>& operation)
{
    int result = -1;
    if (Modify([&](CRegistryTree& tree) { return (result = operation(tree)) == 0; }) != 0)
        return -1;
    return result;
}

bool CRegistry::KeyExists(RegistryHive hive, const std::string& key) const
{
    return Load()->KeyExists(hive, key);
}

int CRegistry::CreateKey(RegistryHive hive, const std::string& key)
{
    return ModifyWith([&](CRegistryTree& tree) { return tree.CreateKey(hive, key); });
}

int CRegistry::DeleteKey(RegistryHive hive, const std::string& key)
{
    return ModifyWith([&](CRegistryTree& tree) { return tree.DeleteKey(hive, key); });
}

std::vector<std::string> CRegistry::EnumKeys(RegistryHive hive, const std::string& key) const
{
    return Load()->EnumKeys(hive, key);
}

std::vector<std::string> CRegistry::EnumValues(RegistryHive hive, const std::string& key) const
{
    return Load()->EnumValues(hive, key);
}

std::optional<RegistryValue> CRegistry::ReadValue(RegistryHive hive, const std::string& key,
                                                  const std::string& name) const
{
    auto tree = Load();
    const RegistryValue* value = tree->FindValue(hive, key, name);
    return value ? std::optional<RegistryValue>(*value) : std::nullopt;
}

std::optional<std::string> CRegistry::ReadData(RegistryHive hive, const std::string& key,
                                               const std::string& name,
                                               RegistryValueType type) const
{
    auto value = ReadValue(hive, key, name);
    if (!value || value->type != type)
        return std::nullopt;
    return std::move(value->data);
}

std::optional<std::string> CRegistry::ReadString(RegistryHive hive, const std::string& key,
                                                 const std::string& name) const
{
    return ReadData(hive, key, name, REG_SZ);
}

std::optional<uint32_t> CRegistry::ReadDword(RegistryHive hive, const std::string& key,
                                             const std::string& name) const
{
    auto data = ReadData(hive, key, name, REG_DWORD);
    return data ? std::optional<uint32_t>(static_cast<uint32_t>(LittleEndianNumber(*data)))
                : std::nullopt;
}

std::optional<uint64_t> CRegistry::ReadQword(RegistryHive hive, const std::string& key,
                                             const std::string& name) const
{
    auto data = ReadData(hive, key, name, REG_QWORD);
    return data ? std::optional<uint64_t>(LittleEndianNumber(*data)) : std::nullopt;
}

std::optional<std::string> CRegistry::ReadBinary(RegistryHive hive, const std::string& key,
                                                 const std::string& name) const
{
    return ReadData(hive, key, name, REG_BINARY);
}

int CRegistry::WriteValue(RegistryHive hive, const std::string& key, const std::string& name,
                          const RegistryValue& value)
{
    return ModifyWith([&](CRegistryTree& tree) { return tree.WriteValue(hive, key, name, value); });
}

int CRegistry::WriteString(RegistryHive hive, const std::string& key, const std::string& name,
                           const std::string& value)
{
    return WriteValue(hive, key, name, {REG_SZ, value});
}

int CRegistry::WriteDword(RegistryHive hive, const std::string& key, const std::string& name,
                          uint32_t value)
{
    return WriteValue(hive, key, name, {REG_DWORD, LittleEndianBytes(value, 4)});
}

int CRegistry::WriteQword(RegistryHive hive, const std::string& key, const std::string& name,
                          uint64_t value)
{
    return WriteValue(hive, key, name, {REG_QWORD, LittleEndianBytes(value, 8)});
}

int CRegistry::WriteBinary(RegistryHive hive, const std::string& key, const std::string& name,
                           const std::string& bytes)
{
    return WriteValue(hive, key, name, {REG_BINARY, bytes});
}

int CRegistry::DeleteValue(RegistryHive hive, const std::string& key, const std::string& name)
{
    return ModifyWith([&](CRegistryTree& tree) { return tree.DeleteValue(hive, key, name); });
}
