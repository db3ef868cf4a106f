// Which pairs of a folder comparison are shown as rows: the display filter word that selects
// identical, different, one-sided and newer files, the suppress-filters switch, and the
// selection sets ("All Different", "Left Orphans", ...) the views select rows by.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CFolderCompareItem;

// Bits of the display filter word.
constexpr uint32_t DF_IDENTICAL = 0x1;
constexpr uint32_t DF_DIFFERENT = 0x2;
constexpr uint32_t DF_LEFT_ONLY = 0x10;
constexpr uint32_t DF_RIGHT_ONLY = 0x20;
constexpr uint32_t DF_LEFT_NEWER = 0x100;
constexpr uint32_t DF_RIGHT_NEWER = 0x200;
constexpr uint32_t DF_ALL = 0x333;
// The words of the presets that are not a single bit.
constexpr uint32_t DF_ORPHANS = DF_LEFT_ONLY | DF_RIGHT_ONLY;
constexpr uint32_t DF_DIFFERENT_AND_ORPHANS = DF_ALL & ~DF_IDENTICAL;
constexpr uint32_t DF_DIFFERENT_BUT_ORPHANS = DF_DIFFERENT | DF_LEFT_NEWER | DF_RIGHT_NEWER;
constexpr uint32_t DF_ALL_BUT_ORPHANS = DF_ALL & ~DF_ORPHANS;
constexpr uint32_t DF_LEFT_NEWER_AND_ORPHANS = DF_LEFT_NEWER | DF_LEFT_ONLY;
constexpr uint32_t DF_RIGHT_NEWER_AND_ORPHANS = DF_RIGHT_NEWER | DF_RIGHT_ONLY;

// A menu entry of the display filter: a bit it toggles, or a word it sets.
struct DISPLAY_FILTER_COMMAND {
    const char* text;
    uint32_t value;
};
// "Show &Identical" ... "Show Right Newer", each with its bit.
const std::vector<DISPLAY_FILTER_COMMAND>& DisplayFilterToggles();
// "Show All" (DF_ALL) ... "Show Just Identical" (DF_IDENTICAL), each with its word.
const std::vector<DISPLAY_FILTER_COMMAND>& DisplayFilterPresets();

// The word of one document and its suppress flag; no view, no settings.
class CFolderDisplayFilter {
public:
    explicit CFolderDisplayFilter(uint32_t word = DF_ALL) : m_word(word & DF_ALL) {}

    uint32_t GetWord() const { return m_word; }
    // False when the word was already that.
    bool SetWord(uint32_t word);
    bool ShowAll() { return SetWord(DF_ALL); }
    bool Toggle(uint32_t bit) { return SetWord(m_word ^ bit); }
    // Checked while its bit is set, and every toggle while all bits are.
    bool IsToggleChecked(uint32_t bit) const { return (m_word & bit) != 0; }
    // Checked when the word equals the preset; with all bits set only "Show All" is.
    bool IsPresetChecked(uint32_t word) const { return m_word == word; }

    bool IsSuppressed() const { return m_suppressed; }
    void SetSuppressed(bool suppressed) { m_suppressed = suppressed; }

    // Whether the item is a row: suppressed filters show everything; hidden and excluded
    // items are not shown; then the word decides (folder pairs always pass).
    bool IsVisible(const CFolderCompareItem& item) const;

private:
    bool PassesWord(const CFolderCompareItem& item) const;

    uint32_t m_word;
    bool m_suppressed = false;
};

enum class SelectionSet {
    AllFiles,
    AllDifferent,
    DifferentButOrphans,
    Orphans,
    LeftOrphans,
    RightOrphans,
    LeftNewer,
    RightNewer,
    LeftNewerAndOrphans,
    RightNewerAndOrphans,
};

// Whether a row belongs to the set; folder rows never do.
bool IsInSelectionSet(const CFolderCompareItem& item, SelectionSet set);
// The rows of `rows` in the set, in their order.
std::vector<CFolderCompareItem*> SelectFiles(const std::vector<CFolderCompareItem*>& rows,
                                             SelectionSet set);
// The left side's last write time is later (`side` 0) or the right's (1), for a pair whose
// time relation says one is newer.
bool IsNewerOn(const CFolderCompareItem& item, int side);

// A pattern that matches exactly `name`: the characters the patterns give a meaning (';',
// '*', '?', '[', '`', '!') are preceded by a backquote.
std::string EscapePatternName(const std::string& name);
