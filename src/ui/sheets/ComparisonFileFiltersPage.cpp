/*
 * Builds the "Filters" page of a folder comparison: four editable pattern boxes, each with a
 * pick-from-in-use button and a preset button, plus buttons that rewrite the whole filter set. The
 * page holds its state in two parts: Show spreads a CComboFilters over the four pattern texts and
 * m_kept, and Filters joins the current texts with m_kept back into one set. The button handlers
 * and the "More Filters..." sheet all go through this Filters-then-Show round trip. Nothing
 * reaches the session until Save stores Filters().
 */
#include "ui/sheets/ComparisonFileFiltersPage.h"

#include "folder/FilterEditing.h"
#include "store/persist/RecentStringList.h"
#include "store/session/FolderCompareSession.h"
#include "store/settings/FolderCompareSettings.h"
#include "ui/adapters/QtConvert.h"
#include "ui/sheets/FiltersSheet.h"
#include "ui/sheets/InUsePicker.h"
#include "ui/sheets/PresetButton.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The box is editable so any pattern can be typed, and the recent entries are only suggestions;
// the minimum contents length makes the box ask for room for 32 characters.
QComboBox* MakePatternBox(const CRecentStringList& recent, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->setMinimumContentsLength(32);
    for (const std::string& patterns : recent.GetEntries())
        box->addItem(ToQString(patterns));
    return box;
}

} // namespace

CComparisonFileFiltersPage::CComparisonFileFiltersPage(CFolderCompareSession& session,
                                                       const FILTER_PATTERN_LISTS& recent,
                                                       const CFolderCompareSettings& settings,
                                                       QWidget* parent)
    : CComparisonPage(tr("File and Folder Filters"),
                      tr("Select filters to include and/or exclude files and folders"),
                      tr("Filters"), parent),
      m_session(session), m_settings(settings),
      m_fileInclude(MakePatternBox(recent.fileInclude, this)),
      m_fileExclude(MakePatternBox(recent.fileExclude, this)),
      m_folderInclude(MakePatternBox(recent.folderInclude, this)),
      m_folderExclude(MakePatternBox(recent.folderExclude, this))
{
    // Describes the file and folder groups so one loop builds both the same way; the preset
    // references point into `settings`, which outlives the page.
    const struct {
        QString group;
        QComboBox* include;
        QComboBox* exclude;
        QString includeLabel;
        QString excludeLabel;
        const std::vector<PRESET_FILE_FILTER>& includePresets;
        const std::vector<PRESET_FILE_FILTER>& excludePresets;
        InUseKind pickKind;
    } groups[] = {
        {tr("File Filters"), m_fileInclude, m_fileExclude, tr("&Include:"), tr("&Exclude:"),
         settings.m_fileIncludePresets, settings.m_fileExcludePresets, InUseKind::FileTypes},
        {tr("Folder Filters"), m_folderInclude, m_folderExclude, tr("I&nclude:"), tr("E&xclude:"),
         settings.m_folderIncludePresets, settings.m_folderExcludePresets, InUseKind::Folders},
    };
    auto* layout = new QVBoxLayout(this);
    for (const auto& each : groups) {
        auto* group = new QGroupBox(each.group, this);
        auto* grid = new QGridLayout(group);
        // Each group has two rows, include then exclude, each pairing a box with its label text
        // and its preset list.
        const std::tuple<QComboBox*, QString, const std::vector<PRESET_FILE_FILTER>&> rows[] = {
            {each.include, each.includeLabel, each.includePresets},
            {each.exclude, each.excludeLabel, each.excludePresets}};
        int row = 0;
        // Each row is laid out as label, pattern box, pick button and preset button in grid
        // columns 0 to 3.
        for (const auto& [box, text, presets] : rows) {
            auto* label = new QLabel(text, group);
            label->setBuddy(box);
            auto* button = new CPresetButton(tr("&Presets..."), presets, group);
            connect(button, &CPresetButton::PatternsChosen, box, &QComboBox::setEditText);
            auto* pick = new QToolButton(group);
            pick->setText(tr("..."));
            pick->setToolTip(each.pickKind == InUseKind::FileTypes
                                 ? tr("Pick from file types in use")
                                 : tr("Pick from folders in use"));
            // The box pointer and the kind are captured by value, because `rows` and `each` are
            // gone by the time the button is clicked.
            connect(pick, &QToolButton::clicked, this, [this, box, kind = each.pickKind] {
                // Without a path source from SetPathSource, the picker gets two empty paths.
                const auto [left, right] =
                    m_paths ? m_paths() : std::pair<std::string, std::string>();
                // A cancelled pick (an empty optional) leaves the box text as it was.
                if (const std::optional<QString> chosen = PickInUse(kind, left, right, this))
                    box->setEditText(*chosen);
            });
            grid->addWidget(label, row, 0);
            grid->addWidget(box, row, 1);
            grid->addWidget(pick, row, 2);
            // The post-increment puts the include row at grid row 0 and the exclude row at row 1.
            grid->addWidget(button, row++, 3);
        }
        layout->addWidget(group);
    }

    auto* includeAll = new QPushButton(tr("Include &All"), this);
    auto* excludeFolders = new QPushButton(tr("Exclude A&ll Folders"), this);
    auto* more = new QPushButton(tr("&More Filters..."), this);
    // Starts from the shown state, including edits not yet saved, and shows the changed set again,
    // so the session itself is untouched.
    connect(includeAll, &QPushButton::clicked, this, [this] {
        CComboFilters filters = Filters();
        IncludeAll(filters);
        Show(filters);
    });
    connect(excludeFolders, &QPushButton::clicked, this, [this] {
        CComboFilters filters = Filters();
        // Only the folder part of the set changes; the file patterns and the kept parts stay as
        // shown.
        ExcludeAllFolders(filters.folders);
        Show(filters);
    });
    connect(more, &QPushButton::clicked, this, &CComparisonFileFiltersPage::OpenMoreFilters);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {includeAll, excludeFolders, more})
        buttons->addWidget(button);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();

    // Replaces the first recent entry that each editable box started with by the session's own
    // patterns.
    Show(session.filters);
}

void CComparisonFileFiltersPage::Show(const CComboFilters& filters)
{
    const FILTERS_PAGE page = LoadFiltersPage(filters);
    // The parts of the set that the four boxes do not show are kept here so that Filters can put
    // them back.
    m_kept = page.kept;
    m_fileInclude->setEditText(ToQString(page.fileInclude));
    m_fileExclude->setEditText(ToQString(page.fileExclude));
    m_folderInclude->setEditText(ToQString(page.folderInclude));
    m_folderExclude->setEditText(ToQString(page.folderExclude));
}

CComboFilters CComparisonFileFiltersPage::Filters() const
{
    // The designated initializers must follow the member order of the page struct.
    return FiltersOfPage({.fileInclude = ToUtf8(m_fileInclude->currentText()),
                          .fileExclude = ToUtf8(m_fileExclude->currentText()),
                          .folderInclude = ToUtf8(m_folderInclude->currentText()),
                          .folderExclude = ToUtf8(m_folderExclude->currentText()),
                          .kept = m_kept});
}

void CComparisonFileFiltersPage::OpenMoreFilters()
{
    // The sheet edits a set built from the current texts; if it is cancelled, the page stays as it
    // was.
    CFiltersSheet sheet(Filters(), m_settings, this);
    if (sheet.exec() == QDialog::Accepted)
        Show(sheet.Filters());
}

void CComparisonFileFiltersPage::Save()
{
    // Only the session's filters are written; the recent pattern lists are not touched here.
    m_session.filters = Filters();
}
