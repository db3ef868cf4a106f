// The ordered list of external comparison tools, with finding the tool for a pair of files
// and starting it.
#pragma once

#include "ExternalTool.h"

#include <string>
#include <vector>

class CSettingsStore;

// Section "FileCompare\Settings\ExternalTools": "Name%d", "Extensions%d", "Command%d" and
// "Arguments%d" numbered from 1. Indices are 0-based.
class CExternalToolList {
public:
    // Index of the first tool that matches the pair (CExternalTool::Matches), or -1.
    int FindTool(const std::string& leftPath, const std::string& rightPath) const;
    // Starts tool `index` on the pair, or with -1 the tool FindTool gives. Returns 0 when
    // started, -1 with a message for the user when no tool is found or it cannot start.
    int RunTool(const std::string& leftPath, const std::string& rightPath, int index,
                std::string& errorMessage) const;

    // Reads tools 1, 2, ... up to the first empty name, keeping only complete ones.
    void Load(const CSettingsStore& store);
    // Replaces the section by the complete tools, numbered from 1 without gaps.
    void Save(CSettingsStore& store) const;

    bool operator==(const CExternalToolList&) const = default;

    std::vector<CExternalTool> m_tools;
};
