/*
 * Builds the two preset pages on CEntryList, a two-column Name/Filter list whose entry form
 * requires the filter. The text page holds one list of line filters that CheckLineFilter checks;
 * the folder page holds four lists in a stack that a combo box switches between. Each list is
 * filled from the settings when the page is made, and Save replaces each stored vector with that
 * list's rows, in list order.
 */
#include "ui/settings/SettingsPresetPages.h"

#include "store/session/LineFilter.h"
#include "store/settings/FolderCompareSettings.h"
#include "store/settings/TextCompareSettings.h"
#include "ui/adapters/QtConvert.h"
#include "ui/settings/EntryList.h"

#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

CEntryList* MakePresetList(const QString& formTitle, const QString& filterHint, QWidget* parent,
                           ENTRY_CHECK check = {})
{
    // Columns 110 and 200 wide. required {1} names the filter field, so a name may be left empty.
    // check defaults to none.
    return new CEntryList({{QObject::tr("Name"), 110}, {QObject::tr("Filter"), 200}},
                          {.title = formTitle,
                           .fields = {{.label = QObject::tr("&Name:")},
                                      {.label = QObject::tr("&Filter:"), .hint = filterHint}},
                           .required = {1},
                           .check = std::move(check)},
                          nullptr, parent);
}

QLabel* MakeIntroduction(QWidget* parent)
{
    auto* label = new QLabel(
        QObject::tr("You can save frequently used filters as \"Presets\" for easy access."),
        parent);
    label->setWordWrap(true);
    return label;
}

// A preset as the list holds it: name and filter.
template <typename Preset>
std::vector<QStringList> Rows(const std::vector<Preset>& presets, auto filterOf)
{
    // filterOf picks the member that holds the filter, since line presets keep it in expression
    // and file presets in patterns.
    std::vector<QStringList> rows;
    for (const Preset& preset : presets)
        rows.push_back({ToQString(preset.name), ToQString(filterOf(preset))});
    return rows;
}

std::vector<PRESET_FILE_FILTER> FilePresets(const CEntryList& list)
{
    // Each row holds the name at index 0 and the filter at index 1.
    std::vector<PRESET_FILE_FILTER> presets;
    for (const QStringList& row : list.Entries())
        presets.push_back({ToUtf8(row[0]), ToUtf8(row[1])});
    return presets;
}

} // namespace

CSettingsTextComparePresetsPage::CSettingsTextComparePresetsPage(CTextCompareSettings& settings,
                                                                 QWidget* parent)
    : CSettingsPage(parent), m_settings(settings),
      m_presets(MakePresetList(tr("Preset Line Filter"), tr("(Regular expression)"), this,
                               [](const QStringList& values) {
                                   // A blank filter is left to the form's rule for required
                                   // fields. Otherwise the check shows the text CheckLineFilter
                                   // returns, and an empty text accepts the entry.
                                   if (values[1].trimmed().isEmpty())
                                       return QString();
                                   return ToQString(CheckLineFilter(ToUtf8(values[1])));
                               }))
{
    // The rows appear in the order the presets are stored.
    m_presets->SetEntries(Rows(settings.m_presetLineFilters,
                               [](const PRESET_LINE_FILTER& preset) { return preset.expression; }));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeIntroduction(this));
    layout->addWidget(m_presets, 1);
}

void CSettingsTextComparePresetsPage::Save()
{
    std::vector<PRESET_LINE_FILTER> presets;
    for (const QStringList& row : m_presets->Entries())
        presets.push_back({ToUtf8(row[0]), ToUtf8(row[1])});
    // The whole vector is replaced, so removed rows drop out and the list order becomes the stored
    // order.
    m_settings.m_presetLineFilters = std::move(presets);
}

CSettingsFolderComparePresetsPage::CSettingsFolderComparePresetsPage(
    CFolderCompareSettings& settings, QWidget* parent)
    : CSettingsPage(parent), m_settings(settings)
{
    // Pairs each combo text with its source vector; the position in this table is the index into
    // m_lists that Save maps back to the same member.
    const std::pair<QString, const std::vector<PRESET_FILE_FILTER>*> lists[] = {
        {tr("File Include Filters"), &settings.m_fileIncludePresets},
        {tr("File Exclude Filters"), &settings.m_fileExcludePresets},
        {tr("Folder Include Filters"), &settings.m_folderIncludePresets},
        {tr("Folder Exclude Filters"), &settings.m_folderExcludePresets},
    };
    auto* choice = new QComboBox(this);
    auto* stack = new QStackedWidget(this);
    for (int index = 0; index < 4; ++index) {
        // Each list is parented to the stack, which shows one of them at a time.
        m_lists[index] = MakePresetList(tr("Preset File Filter"), tr("(Sample: *.cpp;*.h)"), stack);
        m_lists[index]->SetEntries(Rows(*lists[index].second, [](const PRESET_FILE_FILTER& preset) {
            return preset.patterns;
        }));
        choice->addItem(lists[index].first);
        stack->addWidget(m_lists[index]);
    }
    // Combo index and stack index match, because both were filled in the same loop order.
    connect(choice, &QComboBox::currentIndexChanged, stack, &QStackedWidget::setCurrentIndex);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeIntroduction(this));
    layout->addWidget(choice);
    layout->addWidget(stack, 1);
}

void CSettingsFolderComparePresetsPage::Save()
{
    // Indices 0 to 3 follow the order of the table in the constructor.
    m_settings.m_fileIncludePresets = FilePresets(*m_lists[0]);
    m_settings.m_fileExcludePresets = FilePresets(*m_lists[1]);
    m_settings.m_folderIncludePresets = FilePresets(*m_lists[2]);
    m_settings.m_folderExcludePresets = FilePresets(*m_lists[3]);
}
