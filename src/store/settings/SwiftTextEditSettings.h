// The text editor settings: display options, the code page assumed for 8-bit files, line
// wrapping, fonts and colours, and the tab settings of the running program.
#pragma once

#include "Color.h"
#include "SettingsObject.h"
#include "SyntaxColors.h"
#include "SyntaxEditFonts.h"

// Sections "TextEdit\Settings" and "TextEdit\Settings\Colors". Fields are public: the UI
// and the settings dialog change them in memory; nothing is stored before Save().
class CSwiftTextEditSettings : public CSyntaxColors,
                               public CSyntaxEditFonts,
                               public CSettingsObject {
public:
    CSwiftTextEditSettings();

    // The process-wide instance, made with the defaults on first use.
    static CSwiftTextEditSettings& Instance();

    bool m_showLineNumbers = true;
    bool m_showIndicatorMargin = true;
    bool m_trackChanges = true;
    bool m_showWhitespace = false;
    bool m_showLineEndings = false;
    bool m_highlightSyntax = true;
    bool m_highlightCurrentLine = true;
    // Code page assumed when an 8-bit file is loaded; the system code page by default.
    int m_defaultCodePage;
    int m_wrapLines = 0;

    // Not stored: every start begins with a tab size of 4 and tabs kept as tabs.
    int m_tabSize = 4;
    bool m_insertTabs = true;

    // Fixed colours that are not stored.
    static constexpr COLORREF FIXED_COLORS[3] = {RGB(224, 240, 255), RGB(255, 192, 0),
                                                 RGB(0, 192, 0)};

protected:
    void Exchange(const CSettingsExchange& exchange) override;
};
