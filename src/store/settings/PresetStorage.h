// Stored form of the named preset lists (filter patterns, line filters): numbered
// "Filter%d" and "Name%d" values in one section.
#pragma once

#include "SettingsExchange.h"

#include <string>
#include <utility>
#include <vector>

class CSettingsStore;

// (name, pattern) pairs read from 1 up to the first missing or empty pattern.
std::vector<std::pair<std::string, std::string>> ReadPresetPairs(const CSettingsStore& store,
                                                                 const std::string& section);
// Replaces the section by the pairs whose pattern is not empty, numbered from 1 without gaps.
void WritePresetPairs(CSettingsStore& store, const std::string& section,
                      const std::vector<std::pair<std::string, std::string>>& pairs);

// Reads or writes a list of records with a `name` and the given pattern member.
template <class Preset>
void ExchangePresets(const CSettingsExchange& exchange, const std::string& section,
                     std::vector<Preset>& presets, std::string Preset::*pattern)
{
    if (exchange.IsLoading()) {
        presets.clear();
        for (auto& [name, value] : ReadPresetPairs(exchange.Store(), section)) {
            Preset& preset = presets.emplace_back();
            preset.name = std::move(name);
            preset.*pattern = std::move(value);
        }
        return;
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const Preset& preset : presets)
        pairs.emplace_back(preset.name, preset.*pattern);
    WritePresetPairs(exchange.Writer(), section, pairs);
}
