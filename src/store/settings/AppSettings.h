// The program-wide settings: start page, window layout, bars, recent list sizes, history,
// external editors and the file-manager menu options.
#pragma once

#include "SettingsObject.h"

#include <cstdint>
#include <string>

// Section "Settings", plus "FileWatch" in "FileCompare\Settings" and "Cascaded" and
// "Background" in "Integration\Shell". Fields are public: the UI and the settings dialog
// read and change them in memory; nothing is stored before Save().
class CAppSettings : public CSettingsObject {
public:
    // Bits of the history mask: which kinds of comparison the history keeps.
    static constexpr uint32_t HISTORY_FOLDER = 0x1;
    static constexpr uint32_t HISTORY_PROJECT = 0x2;
    static constexpr uint32_t HISTORY_TEXT = 0x4;
    static constexpr uint32_t HISTORY_HEX = 0x8;

    static constexpr int DEFAULT_MAX_MRU = 20;
    static constexpr int DEFAULT_MAX_FILES = 10;
    static constexpr int DEFAULT_MAX_COMPARISONS = 100;
    static constexpr int DEFAULT_MAX_PAIRS = 100;
    static constexpr int DEFAULT_MAP_BAR_SIZE = 56;
    static constexpr int DEFAULT_RESULTS_BAR = 240;

    CAppSettings() = default;

    // The process-wide instance, made with the defaults on first use.
    static CAppSettings& Instance();

    bool m_showStartPage = true;
    bool m_showLeftBar = true;
    bool m_showLongTitle = false;
    bool m_tabbedDocuments = true;
    bool m_synchronizeScrolling = true;
    int m_panesOrientation = 1;
    bool m_fileWatch = true;
    bool m_shellCascaded = true;
    bool m_shellBackground = false;
    bool m_showMenuBar = true;
    bool m_showStandardToolBar = true;
    bool m_showFindToolBar = true;
    bool m_showMapBar = true;
    bool m_showTextDetailsBar = true;
    bool m_showHexDetailsBar = true;
    bool m_showMergeBar = true;
    bool m_showBrowseBarV = true;
    bool m_showObjectControlBars = true;
    bool m_showObjectStatusBars = true;
    bool m_showStatusBar = true;
    bool m_showBrowseBarH = true;
    bool m_enableEmbeddedCompare = true;
    bool m_autoPick = true;
    int m_maxMRU = DEFAULT_MAX_MRU;
    int m_maxFiles = DEFAULT_MAX_FILES;
    int m_maxComparisons = DEFAULT_MAX_COMPARISONS;
    int m_maxPairs = DEFAULT_MAX_PAIRS;
    std::string m_externalTextEditor;
    std::string m_externalHexEditor;
    bool m_loadLastFolderComparison = false;
    bool m_loadLastFileComparison = false;
    // HISTORY_* bits; all bits set until the settings are loaded.
    uint32_t m_historyMask = 0xFFFF;
    bool m_noDuplicatePairs = false;
    bool m_autoSaveModified = false;
    bool m_autoSaveModifiedEmbedded = false;
    // The main window's rectangle; all four -1 means none is stored.
    int m_windowPosX = -1;
    int m_windowPosY = -1;
    int m_windowSizeCX = -1;
    int m_windowSizeCY = -1;
    bool m_windowMaximized = true;
    bool m_windowFullScreen = false;
    int m_mapBarSize = DEFAULT_MAP_BAR_SIZE;
    int m_resultsBar = DEFAULT_RESULTS_BAR;
    bool m_escToClose = true;

protected:
    void Exchange(const CSettingsExchange& exchange) override;
    // Replaces out-of-range sizes by their defaults; "MapBarSize" and "ResultsBar" are
    // limited to half the screen's width and height.
    void Validate() override;

private:
    void ExchangeBars(const CSettingsExchange& exchange);
    void ExchangeWindow(const CSettingsExchange& exchange);
};
