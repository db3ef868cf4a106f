// Stored form and range checks of the program-wide settings.
#include "AppSettings.h"

#include "DisplayMetrics.h"
#include "SettingsExchange.h"

namespace {

// The section shared by most keys below; the few keys stored elsewhere name their section inline.
const std::string kSection = "Settings";

// `value` when it lies in [low, high], otherwise `fallback`.
int InRangeOr(int value, int low, int high, int fallback)
{
    // The bounds are inclusive: with low 0 and high 15, the value 15 is kept and 16 becomes the
    // fallback.
    return value < low || value > high ? fallback : value;
}

} // namespace

CAppSettings& CAppSettings::Instance()
{
    // A function-local static, so there is one instance, built on the first call, and its
    // initialization is thread-safe under C++11.
    static CAppSettings settings;
    return settings;
}

void CAppSettings::Validate()
{
    // The screen size caps the two bar sizes: on a screen 1920 pixels wide the map bar must lie in
    // 1..960, or it reverts to DEFAULT_MAP_BAR_SIZE.
    const IDisplayMetrics& metrics = GetDisplayMetrics();
    m_maxMRU = InRangeOr(m_maxMRU, 0, 1000, DEFAULT_MAX_MRU);
    // Unlike the other count limits, the files limit allows at most 15.
    m_maxFiles = InRangeOr(m_maxFiles, 0, 15, DEFAULT_MAX_FILES);
    m_maxComparisons = InRangeOr(m_maxComparisons, 0, 1000, DEFAULT_MAX_COMPARISONS);
    m_maxPairs = InRangeOr(m_maxPairs, 0, 1000, DEFAULT_MAX_PAIRS);
    // Zero is out of range for both bars, whereas every count limit above accepts 0.
    m_mapBarSize = InRangeOr(m_mapBarSize, 1, metrics.GetScreenWidth() / 2, DEFAULT_MAP_BAR_SIZE);
    m_resultsBar = InRangeOr(m_resultsBar, 1, metrics.GetScreenHeight() / 2, DEFAULT_RESULTS_BAR);
}

void CAppSettings::Exchange(const CSettingsExchange& exchange)
{
    // Each call pairs a section and a key with the member it is exchanged with. Validate is a
    // separate method, so nothing exchanged here is range checked by this method.
    exchange.Bool(kSection, "ShowStartPage", m_showStartPage);
    exchange.Bool(kSection, "ShowLeftBar", m_showLeftBar);
    exchange.Bool(kSection, "ShowLongTitle", m_showLongTitle);
    exchange.Bool(kSection, "TabbedDocuments", m_tabbedDocuments);
    exchange.Bool(kSection, "SynchronizeScrolling", m_synchronizeScrolling);
    exchange.Int(kSection, "PanesOrientation", m_panesOrientation);
    // These three keys are stored outside kSection, under the file comparison and shell
    // integration sections.
    exchange.Bool("FileCompare\\Settings", "FileWatch", m_fileWatch);
    exchange.Bool("Integration\\Shell", "Cascaded", m_shellCascaded);
    exchange.Bool("Integration\\Shell", "Background", m_shellBackground);
    // The bar visibility keys and the window geometry live in helper methods, but they are
    // exchanged in the same pass, at these points in the key order.
    ExchangeBars(exchange);
    exchange.Bool(kSection, "EnableEmbeddedCompare", m_enableEmbeddedCompare);
    exchange.Bool(kSection, "AutoPick", m_autoPick);
    exchange.Int(kSection, "MaxMRU", m_maxMRU);
    exchange.Int(kSection, "MaxFiles", m_maxFiles);
    exchange.Int(kSection, "MaxComparisons", m_maxComparisons);
    exchange.Int(kSection, "MaxPairs", m_maxPairs);
    exchange.String(kSection, "ExternalTextEditor", m_externalTextEditor);
    exchange.String(kSection, "ExternalHexEditor", m_externalHexEditor);
    exchange.Bool(kSection, "LoadLastFolderComparison", m_loadLastFolderComparison);
    exchange.Bool(kSection, "LoadLastFileComparison", m_loadLastFileComparison);
    // Maps four keys onto bits of m_historyMask; each entry names its key and its bit, and all
    // four carry the third value true.
    exchange.Flags(kSection,
                   {{"SaveFolderComparisons", HISTORY_FOLDER, true},
                    {"SaveProjectComparisons", HISTORY_PROJECT, true},
                    {"SaveTextComparisons", HISTORY_TEXT, true},
                    {"SaveHexComparisons", HISTORY_HEX, true}},
                   m_historyMask);
    exchange.Bool(kSection, "NoDuplicatePairs", m_noDuplicatePairs);
    exchange.Bool(kSection, "AutoSaveModified", m_autoSaveModified);
    exchange.Bool(kSection, "AutoSaveModifiedEmbedded", m_autoSaveModifiedEmbedded);
    ExchangeWindow(exchange);
    exchange.Bool(kSection, "EscToClose", m_escToClose);
}

void CAppSettings::ExchangeBars(const CSettingsExchange& exchange)
{
    exchange.Bool(kSection, "ShowMenuBar", m_showMenuBar);
    exchange.Bool(kSection, "ShowStandardToolBar", m_showStandardToolBar);
    exchange.Bool(kSection, "ShowFindToolBar", m_showFindToolBar);
    exchange.Bool(kSection, "ShowMapBar", m_showMapBar);
    exchange.Bool(kSection, "ShowTextDetailsBar", m_showTextDetailsBar);
    exchange.Bool(kSection, "ShowHexDetailsBar", m_showHexDetailsBar);
    exchange.Bool(kSection, "ShowMergeBar", m_showMergeBar);
    exchange.Bool(kSection, "ShowBrowseBarV", m_showBrowseBarV);
    exchange.Bool(kSection, "ShowObjectControlBars", m_showObjectControlBars);
    exchange.Bool(kSection, "ShowObjectStatusBars", m_showObjectStatusBars);
    exchange.Bool(kSection, "ShowStatusBar", m_showStatusBar);
    exchange.Bool(kSection, "ShowBrowseBarH", m_showBrowseBarH);
}

void CAppSettings::ExchangeWindow(const CSettingsExchange& exchange)
{
    exchange.Int(kSection, "WindowPosX", m_windowPosX);
    exchange.Int(kSection, "WindowPosY", m_windowPosY);
    exchange.Int(kSection, "WindowSizeCX", m_windowSizeCX);
    exchange.Int(kSection, "WindowSizeCY", m_windowSizeCY);
    exchange.Bool(kSection, "WindowMaximized", m_windowMaximized);
    exchange.Bool(kSection, "WindowFullScreen", m_windowFullScreen);
    // MapBarSize and ResultsBar are exchanged here with the window geometry; they are the two
    // values that Validate checks against the screen size.
    exchange.Int(kSection, "MapBarSize", m_mapBarSize);
    exchange.Int(kSection, "ResultsBar", m_resultsBar);
}
