// The program's settings pages, in the order of the dialog's tree, each over the settings
// object it edits.
#include "store/persist/FilterHistory.h"
#include "store/settings/AppSettings.h"
#include "store/settings/FileCompareSettings.h"
#include "store/settings/FolderCompareSettings.h"
#include "store/settings/HexCompareSettings.h"
#include "store/settings/SwiftHexEditSettings.h"
#include "store/settings/SwiftTextEditSettings.h"
#include "store/settings/TextCompareSettings.h"
#include "ui/settings/SettingsChoosers.h"
#include "ui/settings/SettingsColorsPage.h"
#include "ui/settings/SettingsFileComparePage.h"
#include "ui/settings/SettingsFolderCompareFiltersPage.h"
#include "ui/settings/SettingsFolderCompareMethodsPage.h"
#include "ui/settings/SettingsFolderComparePage.h"
#include "ui/settings/SettingsGeneralPage.h"
#include "ui/settings/SettingsHexComparePage.h"
#include "ui/settings/SettingsHexEditPage.h"
#include "ui/settings/SettingsIntegrationPage.h"
#include "ui/settings/SettingsMiscPage.h"
#include "ui/settings/SettingsPresetPages.h"
#include "ui/settings/SettingsSheet.h"
#include "ui/settings/SettingsTextComparePage.h"
#include "ui/settings/SettingsTextCompareRulesPage.h"
#include "ui/settings/SettingsTextEditPage.h"

#include <QObject>

namespace {

// An entry whose page is made over the settings object `Settings` with `args`.
template <typename Page, typename Settings, typename... Args>
SETTINGS_PAGE_ENTRY Entry(const char* treeText, const char* caption, int depth, Args&... args)
{
    // The factory captures `args` by reference, so the objects passed in must outlive the entry;
    // the settings object is looked up only when the page is made, and the page gets it first,
    // then `args`, then its parent, e.g.
    // CSettingsFolderCompareFiltersPage(CFolderCompareSettings::Instance(), history, parent).
    return {QObject::tr(treeText), QObject::tr(caption), depth, [&args...](QWidget* parent) {
                return new Page(Settings::Instance(), args..., parent);
            }};
}

// A "Colors" entry over the colour table of `Settings`.
template <typename Settings, typename Colors>
SETTINGS_PAGE_ENTRY ColorsEntry(int depth, COLOR_PAGE_FORM form, ISettingsChoosers& choosers)
{
    // Unlike Entry, the form is moved into the factory and kept there, while `choosers` is held by
    // reference and must outlive the entry.
    return {QObject::tr("Colors"), QObject::tr("Colors"), depth,
            [form = std::move(form), &choosers](QWidget* parent) {
                // Each page made builds a fresh colour table of type `Colors` over the settings
                // object and hands its ownership to the page.
                Settings& settings = Settings::Instance();
                return new CSettingsColorsPage(settings, std::make_unique<Colors>(settings), form,
                                               choosers, parent);
            }};
}

// The two colour schemes the folder and file colour pages offer, in this order.
QStringList SchemeNames()
{
    return {QObject::tr("Concise Style (Default)"), QObject::tr("Detailed Style")};
}

COLOR_PAGE_FORM FolderColors()
{
    using C = CFolderCompareColors;
    // Rows appear in the order the page lists them; each row sets only the colour slots it edits:
    // Identical names none, Newer/Larger only a text colour, Different both.
    return {
        .rows = {{.label = QObject::tr("Pending/Unknown:"), .background = C::BACKGROUND_UNKNOWN},
                 {.label = QObject::tr("Identical:"),
                  .textCaption = QObject::tr("Identical"),
                  .fixed = true},
                 {.label = QObject::tr("Same Path:"), .background = C::BACKGROUND_SAME_PATH},
                 {.label = QObject::tr("Similar:"), .background = C::BACKGROUND_SIMILAR},
                 {.label = QObject::tr("Different:"),
                  .background = C::BACKGROUND_DIFFERENT,
                  .text = C::TEXT_DIFFERENT,
                  .textCaption = QObject::tr("Different")},
                 {.label = QObject::tr("Newer/Larger:"),
                  .text = C::TEXT_NEWER,
                  .textCaption = QObject::tr("Newer")},
                 {.label = QObject::tr("Inserted:"), .background = C::BACKGROUND_INSERTED},
                 {.label = QObject::tr("Removed:"), .background = C::BACKGROUND_REMOVED},
                 {.label = QObject::tr("Path Not Exists:"),
                  .background = C::BACKGROUND_NOT_EXISTING,
                  .text = C::TEXT_NOT_EXISTING,
                  .textCaption = QObject::tr("Not Exists")}},
        .schemes = SchemeNames()};
}

COLOR_PAGE_FORM FileColors()
{
    using C = CFileCompareColors;
    // Inline Differences is the only file row with a text colour and a caption.
    return {.rows = {{.label = QObject::tr("Identical:"), .fixed = true},
                     {.label = QObject::tr("Different:"), .background = C::BACKGROUND_DIFFERENT},
                     {.label = QObject::tr("Trivial:"), .background = C::BACKGROUND_TRIVIAL},
                     {.label = QObject::tr("Inserted:"), .background = C::BACKGROUND_INSERTED},
                     {.label = QObject::tr("Removed:"), .background = C::BACKGROUND_REMOVED},
                     {.label = QObject::tr("Inline Differences:"),
                      .background = C::BACKGROUND_INLINE,
                      .text = C::TEXT_INLINE,
                      .textCaption = QObject::tr("Details")}},
            .schemes = SchemeNames()};
}

COLOR_PAGE_FORM TextEditColors()
{
    using C = CSyntaxColors;
    // Every syntax row edits a text colour, shows its sample verbatim rather than translated, and
    // is bold unless changed.
    const auto row = [](const char* label, int index, const char* sample) {
        return COLOR_ROW{.label = QObject::tr(label),
                         .text = index,
                         .textCaption = QString::fromUtf8(sample),
                         .bold = true};
    };
    COLOR_ROW normal = row("Normal:", C::COLORINDEX_NORMALTEXT, "Normal");
    // Normal text is the one syntax row not shown in bold.
    normal.bold = false;
    // The background row names a second background index as its twin, and the sample background is
    // the editor's background index; this form and the binary editor's offer a defaults button and
    // no schemes.
    return {.rows = {normal,
                     {.label = QObject::tr("Background:"),
                      .background = C::COLORINDEX_BACKGROUND,
                      .backgroundTwin = C::COLORINDEX_BACKGROUND2},
                     row("Keywords:", C::COLORINDEX_KEYWORD, "return"),
                     row("Function Names:", C::COLORINDEX_FUNCNAME, "Function"),
                     row("Comments:", C::COLORINDEX_COMMENT, "/*comment*/"),
                     row("Numbers:", C::COLORINDEX_NUMBER, "0123456789"),
                     row("Strings:", C::COLORINDEX_STRING, "string"),
                     row("Operators:", C::COLORINDEX_OPERATOR, "{}() :: ; ,"),
                     row("Preprocessors:", C::COLORINDEX_PREPROCESSOR, "#include")},
            .defaultsButton = true,
            .sampleBackground = C::COLORINDEX_BACKGROUND};
}

COLOR_PAGE_FORM HexEditColors()
{
    using C = CHexColors;
    const auto row = [](const char* label, int index, const char* sample) {
        return COLOR_ROW{
            .label = QObject::tr(label), .text = index, .textCaption = QString::fromUtf8(sample)};
    };
    // The binary editor's rows edit text colours only, none bold, with samples shown verbatim.
    return {.rows = {row("ASCII:", C::ASCII, "41 42 43"),
                     row("TAB, LF, CR:", C::WHITESPACE, "09 0A 0D"),
                     row("ASCI:", C::UPPER_PRINTABLE, "82 91 9F"),
                     row("Other:", C::OTHER, "00 01 02")},
            .defaultsButton = true};
}

} // namespace

// Returns the dialog's pages in tree order with each entry's depth, so Methods, Filters, Presets
// and the first Colors sit under Folder Comparison, and Rules and the second Presets under Text
// Comparison; the repeated tree texts are told apart only by position and depth.
std::vector<SETTINGS_PAGE_ENTRY> ProgramSettingsPages(IDesktopServices& desktop,
                                                      ISettingsChoosers& choosers, IPrompt& prompt)
{
    // The filter history is shared: the Filters page gets all of it, and the Rules page only its
    // line filters.
    CFilterHistory& history = CFilterHistory::Instance();
    CRecentStringList& lineFilters = history.LineFilters();
    // No page is made here; each factory makes its page later, so the services passed in and the
    // history must outlive the returned entries.
    return {
        Entry<CSettingsGeneralPage, CAppSettings>("General", "General", 0),
        Entry<CSettingsFolderComparePage, CFolderCompareSettings>("Folder Comparison",
                                                                  "Folder Comparison", 0, choosers),
        Entry<CSettingsFolderCompareMethodsPage, CFolderCompareSettings>("Methods",
                                                                         "Comparison Methods", 1),
        Entry<CSettingsFolderCompareFiltersPage, CFolderCompareSettings>("Filters", "File Filters",
                                                                         1, history),
        Entry<CSettingsFolderComparePresetsPage, CFolderCompareSettings>("Presets",
                                                                         "Preset File Filters", 1),
        ColorsEntry<CFolderCompareSettings, CFolderCompareColors>(1, FolderColors(), choosers),
        Entry<CSettingsFileComparePage, CFileCompareSettings>("File Comparison", "File Comparison",
                                                              0, desktop),
        Entry<CSettingsTextComparePage, CTextCompareSettings>("Text Comparison", "Text Comparison",
                                                              1),
        Entry<CSettingsTextCompareRulesPage, CTextCompareSettings>("Rules", "Comparison Rules", 2,
                                                                   lineFilters),
        Entry<CSettingsTextComparePresetsPage, CTextCompareSettings>("Presets",
                                                                     "Preset Line Filters", 2),
        Entry<CSettingsHexComparePage, CHexCompareSettings>("Hex Comparison", "Hex Comparison", 1),
        ColorsEntry<CFileCompareSettings, CFileCompareColors>(1, FileColors(), choosers),
        Entry<CSettingsTextEditPage, CSwiftTextEditSettings>("Text Editor", "Syntax Edit", 0,
                                                             choosers),
        ColorsEntry<CSwiftTextEditSettings, CSyntaxColors>(1, TextEditColors(), choosers),
        Entry<CSettingsHexEditPage, CSwiftHexEditSettings>("Binary Editor", "Hex Edit", 0,
                                                           choosers),
        ColorsEntry<CSwiftHexEditSettings, CHexColors>(1, HexEditColors(), choosers),
        Entry<CSettingsIntegrationPage, CAppSettings>("Integration", "Integration", 0, prompt),
        Entry<CSettingsMiscPage, CAppSettings>("Misc", "Misc Options", 0, desktop),
    };
}
