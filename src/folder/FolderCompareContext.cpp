/*
 * Takes the snapshot of settings that one comparison run uses.
 */
#include "FolderCompareContext.h"

#include "store/session/SessionFlags.h"
#include "store/settings/FolderCompareSettings.h"
#include "store/settings/SwiftTextEditSettings.h"
#include "store/settings/TextCompareSettings.h"

FOLDER_METHOD_SETTINGS FOLDER_METHOD_SETTINGS::FromSettings()
{
    FOLDER_METHOD_SETTINGS settings;
    const int tolerance = CFolderCompareSettings::Instance().m_smallTimeToIgnore;
    // A negative tolerance falls back to 2 seconds: -1 becomes 2, while 0 is kept and means exact
    // times.
    settings.smallTimeToIgnore = tolerance < 0 ? 2 : tolerance;
    const CTextCompareSettings& text = CTextCompareSettings::Instance();
    settings.textOptions.rules = static_cast<int>(text.m_defaultRules);
    settings.textOptions.tabSize = CSwiftTextEditSettings::Instance().m_tabSize;
    // The line filter is copied only when its rule is on; otherwise the default from
    // TEXT_CONTENT_OPTIONS stays.
    if (text.m_defaultRules & TCR_IGNORE_LINES_MATCHING_FILTER)
        settings.textOptions.lineFilter = text.m_defaultLineFilter;
    return settings;
}
