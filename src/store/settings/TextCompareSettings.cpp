// Stored form of the text comparison settings.
#include "TextCompareSettings.h"

#include "PresetStorage.h"
#include "store/session/SessionFlags.h"
#include "SettingsExchange.h"

namespace {

const std::string kSection = "TextCompare\\Settings";
// The default rules and line filter have their own subsection below the main one.
const std::string kRulesSection = "TextCompare\\Settings\\Rules\\Default";
const std::string kLineFilterPresetSection = "TextCompare\\Settings\\Rules\\Preset\\LineFilters";

} // namespace

// New comparisons start with only TCR_IGNORE_EOLS, the one flag whose entry below defaults to
// true.
CTextCompareSettings::CTextCompareSettings() : m_defaultRules(TCR_IGNORE_EOLS)
{
}

CTextCompareSettings& CTextCompareSettings::Instance()
{
    static CTextCompareSettings settings;
    return settings;
}

void CTextCompareSettings::Exchange(const CSettingsExchange& exchange)
{
    // The bars settings write their own entries into the same main section, ahead of the values
    // that follow.
    m_bars.Exchange(exchange, kSection);
    exchange.Bool(kSection, "QuickMergeMode", m_quickMergeMode);
    exchange.Bool(kSection, "HighlightSyntax", m_highlightSyntax);
    exchange.Bool(kSection, "AutoRecompare", m_autoRecompare);
    exchange.Bool(kSection, "HighlightLineDifferences", m_highlightLineDifferences);
    // A DETAIL_* value; it is not range-checked, because this class does not override Validate.
    exchange.Int(kSection, "DetailLevel", m_detailLevel);
    exchange.Int(kSection, "WordBreak", m_wordBreak);
    exchange.String(kSection, "CustomWordBreak", m_customWordBreak);
    exchange.Bool(kSection, "HighlightTrivialDifferences", m_highlightTrivialDifferences);
    exchange.Int(kSection, "DisplayFilters", m_displayFilters);
    exchange.Bool(kSection, "JumpToFirstDifference", m_jumpToFirstDifference);
    exchange.Bool(kSection, "LineDifferenceFullTextSearch", m_lineDifferenceFullTextSearch);
    // The last compared file is kept with the settings, so it comes back with the next Load.
    exchange.String(kSection, "LastFile", m_lastFile);
    // Each entry names a stored value, the TCR_* bit of m_defaultRules it stands for, and that
    // bit's default. The defaults agree with the constructor's single IgnoreEOLs bit.
    exchange.Flags(kRulesSection,
                   {{"IgnoreAllSpace", TCR_IGNORE_ALL_SPACE, false},
                    {"IgnoreSpaceDifferences", TCR_IGNORE_SPACE_DIFFERENCES, false},
                    {"IgnoreTabExpansion", TCR_IGNORE_TAB_EXPANSION, false},
                    {"IgnoreLeadingSpace", TCR_IGNORE_LEADING_SPACE, false},
                    {"IgnoreTrailingSpace", TCR_IGNORE_TRAILING_SPACE, false},
                    {"IgnoreCase", TCR_IGNORE_CASE, false},
                    {"IgnoreEOLs", TCR_IGNORE_EOLS, true},
                    {"IgnoreBlankLines", TCR_IGNORE_BLANK_LINES, false},
                    {"IgnoreComments", TCR_IGNORE_COMMENTS, false},
                    {"IgnoreLinesMatchingFilter", TCR_IGNORE_LINES_MATCHING_FILTER, false}},
                   m_defaultRules);
    // The line filter is stored beside the flags, so the TCR_IGNORE_LINES_MATCHING_FILTER bit and
    // its expression sit in one section.
    exchange.String(kRulesSection, "LineFilter", m_defaultLineFilter);
    // The presets go in their own subsection. The member pointer names the PRESET_LINE_FILTER
    // field that is exchanged for each preset.
    ExchangePresets(exchange, kLineFilterPresetSection, m_presetLineFilters,
                    &PRESET_LINE_FILTER::expression);
}
