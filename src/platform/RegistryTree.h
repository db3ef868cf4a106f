// The contents of a registry file in memory: two hives of keys holding named values.
// CRegistry parses a file into this tree, lets callers change it, and writes it back.
#pragma once

#include "Registry.h"

#include <memory>
#include <string>
#include <vector>

// How a text parsed: every line understood, some damaged lines skipped (the tree holds the
// rest), or not a registry file at all (the tree is empty).
enum class RegistryParse { Clean, LinesSkipped, NotRegistry };

// Key paths, name matching and results as CRegistry documents them. A key path of more than
// 256 parts is refused like a name with a control byte. Names holding a control
// byte (below 0x20, or 0x7f) cannot stand on one line of the file and are refused with -1.
// A tree is a plain value: copies are deep, and one tree is not for use by two threads at once.
class CRegistryTree {
public:
    CRegistryTree();
    ~CRegistryTree();
    CRegistryTree(const CRegistryTree& other);
    CRegistryTree& operator=(const CRegistryTree& other);
    CRegistryTree(CRegistryTree&& other) noexcept;
    CRegistryTree& operator=(CRegistryTree&& other) noexcept;

    // Same meaning and results as the CRegistry operations of the same names, on memory.
    bool KeyExists(RegistryHive hive, const std::string& key) const;
    int CreateKey(RegistryHive hive, const std::string& key);
    int DeleteKey(RegistryHive hive, const std::string& key);
    std::vector<std::string> EnumKeys(RegistryHive hive, const std::string& key) const;
    std::vector<std::string> EnumValues(RegistryHive hive, const std::string& key) const;
    const RegistryValue* FindValue(RegistryHive hive, const std::string& key,
                                   const std::string& name) const;
    int WriteValue(RegistryHive hive, const std::string& key, const std::string& name,
                   const RegistryValue& value);
    int DeleteValue(RegistryHive hive, const std::string& key, const std::string& name);

    // REGEDIT4 text of the whole tree.
    std::string Serialize() const;
    // Parses REGEDIT4 text into the tree, keeping what can be read (see RegistryParse).
    RegistryParse Parse(const std::string& text);

private:
    struct Key;
    class CParser;

    Key* FindKey(RegistryHive hive, const std::string& key) const;
    Key* MakeKey(RegistryHive hive, const std::string& key);
    void Clear();

    std::unique_ptr<Key> m_hives[2];
};
