// The contents of a registry file in memory: two hives of keys holding named values.
// CRegistry parses a file into this tree, lets callers change it, and writes it back.
#pragma once

#include "Registry.h"

#include <string>
#include <vector>

class CRegistryTree {
public:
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
    // Parses REGEDIT4 text; false (and the tree left empty) when the text does not parse.
    bool Parse(const std::string& text);

    // Implementation detail is the implementer's; keep the public surface above.
};
