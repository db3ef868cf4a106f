// The emulated per-user registry: keys and typed values under two hives, kept in one
// REGEDIT4 text file that several processes may read and write at the same time.
// It stands in for the system registry that the settings, the file-manager integration
// and the version-control integration were designed around.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

enum class RegistryHive { CurrentUser, ClassesRoot };

// Value types, numbered as the REGEDIT4 format and the system registry number them.
enum RegistryValueType : uint32_t {
    REG_SZ = 1,
    REG_BINARY = 3,
    REG_DWORD = 4,
    REG_QWORD = 11,
};

struct RegistryValue {
    RegistryValueType type = REG_SZ;
    // REG_SZ: the string's bytes (no terminator); REG_BINARY: the bytes;
    // REG_DWORD / REG_QWORD: 4 / 8 bytes, little-endian.
    std::string data;
};

class CRegistryTree;
class IPrompt;

// Who chose the file: the program (its own file in the configuration folder, which it may set
// aside when it is damaged) or the user (a file named in the environment, which may be any
// file and is never renamed unless it is a registry file).
enum class RegistryLocation { Own, Chosen };

// What CheckFile finds at the registry's path.
enum class RegistryFileStatus { Missing, Present, Unusable };

// Access to the registry file. Key paths are relative to a hive, separated by '\'
// ("Software\Ostrinel\Quorvane\Settings"); key and value names match without regard to
// ASCII letter case and keep the case they were created with. An empty value name is the
// key's default value.
//
// Every call reads the file afresh (cheaply: an unchanged file is not parsed again), so
// another process's changes are seen on the next read. Every change is one locked
// read-modify-write of the whole file through a temporary file and a rename; Modify()
// groups many changes into one such write. Operations returning int give 0 on success and
// -1 on failure (the file cannot be written, the key or value does not exist, a name holds a
// control byte). One instance may be used from several threads at once.
//
// Damage: reading never moves or changes the file. Lines that cannot be read are skipped and
// the rest is used; a file that is no registry file at all reads as empty. Only when the
// program is about to write is a damaged file set aside (as .bad, .bad.1, ...) and the new
// file written with what could be read; the prompt is told once, naming the kept copy. A
// file that cannot be read or checked at all (no permission, a link loop) is never written
// over: reads give the defaults, writes fail, and the prompt is told once why.
class CRegistry {
public:
    // The registry at the given file path.
    explicit CRegistry(std::string filePath, RegistryLocation location = RegistryLocation::Own);
    ~CRegistry();

    // $QUORVANE_REGISTRY, else $XDG_CONFIG_HOME/quorvane/registry.reg (~/.config/...).
    static std::string DefaultPath();
    // The process-wide registry at DefaultPath(), made on first use.
    static CRegistry& User();

    const std::string& FilePath() const { return m_filePath; }
    // Where messages about the file go (none: they are only kept for LastNotice).
    void SetPrompt(IPrompt* prompt);
    // Whether the file is there and can be read; `message` says why not when it cannot.
    RegistryFileStatus CheckFile(std::string& message) const;
    // The last message told about the file, or empty.
    std::string LastNotice() const;

    bool KeyExists(RegistryHive hive, const std::string& key) const;
    int CreateKey(RegistryHive hive, const std::string& key);
    // Deletes the key with its values and all its subkeys.
    int DeleteKey(RegistryHive hive, const std::string& key);
    // Names of the direct subkeys / of the values of a key, in file order.
    std::vector<std::string> EnumKeys(RegistryHive hive, const std::string& key) const;
    std::vector<std::string> EnumValues(RegistryHive hive, const std::string& key) const;

    std::optional<RegistryValue> ReadValue(RegistryHive hive, const std::string& key,
                                           const std::string& name) const;
    // Typed reads: nothing when the value is missing or has another type.
    std::optional<std::string> ReadString(RegistryHive hive, const std::string& key,
                                          const std::string& name) const;
    std::optional<uint32_t> ReadDword(RegistryHive hive, const std::string& key,
                                      const std::string& name) const;
    std::optional<uint64_t> ReadQword(RegistryHive hive, const std::string& key,
                                      const std::string& name) const;
    std::optional<std::string> ReadBinary(RegistryHive hive, const std::string& key,
                                          const std::string& name) const;

    // Writes create the key and its parents.
    int WriteValue(RegistryHive hive, const std::string& key, const std::string& name,
                   const RegistryValue& value);
    int WriteString(RegistryHive hive, const std::string& key, const std::string& name,
                    const std::string& value);
    int WriteDword(RegistryHive hive, const std::string& key, const std::string& name,
                   uint32_t value);
    int WriteQword(RegistryHive hive, const std::string& key, const std::string& name,
                   uint64_t value);
    int WriteBinary(RegistryHive hive, const std::string& key, const std::string& name,
                    const std::string& bytes);
    int DeleteValue(RegistryHive hive, const std::string& key, const std::string& name);

    // Runs `change` on the current contents under the file lock and writes the result once.
    // Nothing is written when `change` returns false or leaves the contents as they were.
    // Returns 0, or -1 when the file could not be read or written (it is then unchanged).
    // `change` must not call back into a CRegistry: the lock is held while it runs.
    int Modify(const std::function<bool(CRegistryTree&)>& change);

    // Path of the file that a damaged registry file was moved to by the last write, or empty.
    std::string LastBadFilePath() const;

private:
    struct Cache;

    // The current contents: the cached tree while the file is unchanged, else read afresh.
    std::shared_ptr<const CRegistryTree> Load() const;
    std::optional<std::string> ReadData(RegistryHive hive, const std::string& key,
                                        const std::string& name, RegistryValueType type) const;
    // Modify() with one tree operation: its result, or -1 when the file cannot be written.
    int ModifyWith(const std::function<int(CRegistryTree&)>& operation);

    int ModifyLocked(const std::function<bool(CRegistryTree&)>& change, std::string& notice);
    // Shows a message about the file unless the same one was the last shown.
    void Tell(const std::string& text) const;

    std::string m_filePath;
    RegistryLocation m_location;
    std::unique_ptr<Cache> m_cache; // guarded by its own mutex: one CRegistry serves all threads
};
