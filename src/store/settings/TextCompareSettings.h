// The text comparison settings: bars, inline difference options, the default rules and
// line filter of new comparisons, and the preset line filters.
#pragma once

#include "CompareBarsSettings.h"
#include "PresetLineFilter.h"
#include "SettingsObject.h"

#include <cstdint>
#include <string>
#include <vector>

// Sections "TextCompare\Settings" and below. Fields are public: the UI and the settings
// dialog change them in memory; nothing is stored before Save().
class CTextCompareSettings : public CSettingsObject {
public:
    // "DetailLevel".
    enum { DETAIL_WORD = 0, DETAIL_CHARACTER = 1 };
    // "WordBreak": what separates words for inline differences.
    enum { WORDBREAK_SPACE = 0, WORDBREAK_PUNCTUATION = 1, WORDBREAK_CUSTOM = 2 };

    CTextCompareSettings();

    // The process-wide instance, made with the defaults on first use.
    static CTextCompareSettings& Instance();

    CCompareBarsSettings m_bars;
    bool m_quickMergeMode = false;
    bool m_highlightSyntax = true;
    bool m_autoRecompare = true;
    bool m_highlightLineDifferences = true;
    int m_detailLevel = DETAIL_CHARACTER;
    int m_wordBreak = WORDBREAK_PUNCTUATION;
    std::string m_customWordBreak = ",;:.";
    bool m_highlightTrivialDifferences = true;
    int m_displayFilters = 0;
    bool m_jumpToFirstDifference = false;
    bool m_lineDifferenceFullTextSearch = false;
    std::string m_lastFile;
    // TCR_* flags new comparisons start with.
    uint32_t m_defaultRules;
    std::string m_defaultLineFilter;
    std::vector<PRESET_LINE_FILTER> m_presetLineFilters;

protected:
    void Exchange(const CSettingsExchange& exchange) override;
};
