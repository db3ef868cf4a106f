/*
 * Builds the two-tab filter dialog from a copy of a CComboFilters and reads the edited copy back.
 * The constructor makes the pages, and each Make* helper creates widgets and stores pointers to
 * them in members that Filters() later reads: line edits, BOUND_FIELD pairs of check box and
 * field, and FLAG_BOX lists. Filters() starts from the loaded copy, so anything the dialog does
 * not show is returned unchanged. The anonymous helpers convert between stored values (bytes,
 * seconds, bit words) and widget values, with 0 meaning an unset bound.
 */
#include "ui/sheets/FiltersSheet.h"

#include "folder/FilterEditing.h"
#include "platform/LocalTime.h"
#include "store/settings/FolderCompareSettings.h"
#include "ui/adapters/QtConvert.h"
#include "ui/sheets/PresetButton.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {

// Bits of the excluded-attributes words; both pages use these four, and FlagWord keeps any other
// bits as loaded.
constexpr uint32_t READ_ONLY = 0x1;
constexpr uint32_t HIDDEN = 0x2;
constexpr uint32_t SYSTEM = 0x4;
constexpr uint32_t ARCHIVE = 0x20;

// Spin box showing a byte count in whole kilobytes via BytesToKilobytes. The count is clamped to
// INT_MAX because QSpinBox holds an int, so a larger stored size shows as INT_MAX KB.
QSpinBox* MakeKilobyteBox(uint64_t bytes, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setRange(0, INT_MAX);
    box->setSuffix(QObject::tr(" KB"));
    box->setValue(static_cast<int>(std::min<uint64_t>(BytesToKilobytes(bytes), INT_MAX)));
    return box;
}

// Date editor for a stored time in epoch seconds, shown as its local date. A value of 0 (an unset
// bound) shows today, so checking the bound's box starts from the current date.
QDateEdit* MakeDateBox(int64_t seconds, QWidget* parent)
{
    const QDate date =
        seconds ? QDateTime::fromSecsSinceEpoch(seconds).date() : QDate::currentDate();
    auto* box = new QDateEdit(date, parent);
    box->setCalendarPopup(true);
    return box;
}

// Turns a picked date back into stored seconds through LocalMidnight of its year, month and day.
// The time of day of a loaded value is not kept, so pressing OK stores that day's LocalMidnight
// value instead.
int64_t MidnightOf(const QDate& date)
{
    return LocalMidnight(date.year(), date.month(), date.day());
}

// Merges the check boxes into the loaded word: each box sets or clears only its own bit, and every
// other bit passes through. Example: loaded 0x121 with only Hidden checked among the four
// attribute boxes gives 0x120 after Read-only is cleared, 0x122 after Hidden is set, and 0x102
// after Archive is cleared.
uint32_t FlagWord(const auto& boxes, uint32_t loaded)
{
    uint32_t word = loaded;
    for (const auto& flag : boxes)
        word = flag.box->isChecked() ? word | flag.bit : word & ~flag.bit;
    return word;
}

// Bytes for a size bound: 0 when its box is unchecked, otherwise the spin box value through
// KilobytesToBytes. The cast holds because MakeFilePage builds the size bounds on MakeKilobyteBox
// fields.
uint64_t Kilobytes(const auto& bound)
{
    return bound.box->isChecked() ? KilobytesToBytes(static_cast<QSpinBox*>(bound.field)->value())
                                  : 0;
}

// Stored seconds for a date bound, or 0 when unchecked. Its field comes from MakeDateBox, so the
// cast to QDateEdit holds.
int64_t Day(const auto& bound)
{
    return bound.box->isChecked() ? MidnightOf(static_cast<QDateEdit*>(bound.field)->date()) : 0;
}

} // namespace

// Keeps a copy of the filters so Filters() can return the unshown parts untouched. The two pages
// fill the member widget pointers that Filters() dereferences.
CFiltersSheet::CFiltersSheet(const CComboFilters& filters, const CFolderCompareSettings& settings,
                             QWidget* parent)
    : QDialog(parent), m_filters(filters)
{
    setWindowTitle(tr("Filters"));
    auto* tabs = new QTabWidget(this);
    tabs->addTab(MakeFilePage(settings), tr("File Filters"));
    tabs->addTab(MakeFolderPage(settings), tr("Folder Filters"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
}

QWidget* CFiltersSheet::MakeFilePage(const CFolderCompareSettings& settings)
{
    const CFileFilters& files = m_filters.files;
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(MakePatternGroup(files.name, m_fileInclude, m_fileExclude,
                                       settings.m_fileIncludePresets,
                                       settings.m_fileExcludePresets));

    auto* bounds = new QGroupBox(tr("Size and Last Modified"), page);
    auto* grid = new QGridLayout(bounds);
    // Each bound's box starts checked only when its stored value is nonzero, and its field is
    // enabled to match. The fields are created with `bounds` as parent before MakeBound runs,
    // which puts each check box in the same group.
    m_smallest = MakeBound(tr("&Smallest:"), MakeKilobyteBox(files.size.smallest, bounds),
                           files.size.smallest != 0);
    m_largest = MakeBound(tr("&Largest:"), MakeKilobyteBox(files.size.largest, bounds),
                          files.size.largest != 0);
    m_earliest = MakeBound(tr("Modified &from:"), MakeDateBox(files.time.earliest, bounds),
                           files.time.earliest != 0);
    m_latest = MakeBound(tr("Modified t&o:"), MakeDateBox(files.time.latest, bounds),
                         files.time.latest != 0);
    // Two columns: the check box acting as label in column 0 and its field in column 1, one row
    // per bound in the order smallest, largest, from, to.
    int row = 0;
    for (const BOUND_FIELD& bound : {m_smallest, m_largest, m_earliest, m_latest}) {
        grid->addWidget(bound.box, row, 0);
        grid->addWidget(bound.field, row++, 1);
    }
    layout->addWidget(bounds);

    auto* flags = new QHBoxLayout;
    // Attribute and type groups sit side by side; their boxes are recorded in m_fileAttributes and
    // m_fileTypes for Filters().
    flags->addWidget(MakeFlagGroup(tr("Exclude Attributes"), m_fileAttributes,
                                   {{tr("&Read-only"), READ_ONLY},
                                    {tr("&Hidden"), HIDDEN},
                                    {tr("S&ystem"), SYSTEM},
                                    {tr("&Archive"), ARCHIVE}},
                                   files.attributes.excludedAttributes));
    flags->addWidget(MakeFlagGroup(tr("Exclude Types"), m_fileTypes,
                                   {{tr("Te&xt files"), CTypeFilter::FTF_TEXT},
                                    {tr("&Binary files"), CTypeFilter::FTF_BINARY}},
                                   files.types.excludedTypes));
    layout->addLayout(flags);
    layout->addStretch();
    return page;
}

QWidget* CFiltersSheet::MakeFolderPage(const CFolderCompareSettings& settings)
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    // Same name rows and attribute bits as the file page, with no size, date or type filters.
    layout->addWidget(MakePatternGroup(m_filters.folders.name, m_folderInclude, m_folderExclude,
                                       settings.m_folderIncludePresets,
                                       settings.m_folderExcludePresets));
    layout->addWidget(MakeFlagGroup(tr("Exclude Attributes"), m_folderAttributes,
                                    {{tr("&Read-only"), READ_ONLY},
                                     {tr("&Hidden"), HIDDEN},
                                     {tr("S&ystem"), SYSTEM},
                                     {tr("&Archive"), ARCHIVE}},
                                    m_filters.folders.attributes.excludedAttributes));
    layout->addStretch();
    return page;
}

// Builds the include and exclude rows and writes the new line edits into the caller's pointers
// `include` and `exclude`, which is how the member pointers get set.
QWidget* CFiltersSheet::MakePatternGroup(const CNameFilter& name, QLineEdit*& include,
                                         QLineEdit*& exclude,
                                         const std::vector<PRESET_FILE_FILTER>& includePresets,
                                         const std::vector<PRESET_FILE_FILTER>& excludePresets)
{
    auto* group = new QGroupBox(tr("Names"), this);
    auto* grid = new QGridLayout(group);
    // Each row refers to the caller's pointer and pattern string by reference, so assigning
    // entry.field in the loop stores into the member pointer itself.
    const struct {
        QLineEdit*& field;
        QString label;
        QString presets;
        const std::string& patterns;
        const std::vector<PRESET_FILE_FILTER>& list;
    } rows[] = {{include, tr("&Include:"), tr("&Presets..."), name.include, includePresets},
                {exclude, tr("&Exclude:"), tr("Prese&ts..."), name.exclude, excludePresets}};
    int row = 0;
    for (const auto& entry : rows) {
        entry.field = new QLineEdit(ToQString(entry.patterns), group);
        // Wide enough for about 32 average characters of patterns.
        entry.field->setMinimumWidth(entry.field->fontMetrics().averageCharWidth() * 32);
        auto* label = new QLabel(entry.label, group);
        label->setBuddy(entry.field);
        // The button keeps a reference to the preset list in the settings. A chosen preset
        // replaces the whole field text rather than appending to it.
        auto* button = new CPresetButton(entry.presets, entry.list, group);
        connect(button, &CPresetButton::PatternsChosen, entry.field, &QLineEdit::setText);
        grid->addWidget(label, row, 0);
        grid->addWidget(entry.field, row, 1);
        grid->addWidget(button, row++, 2);
    }
    return group;
}

// Adds one check box per flag, checked when its bit is set in `word`, and appends it to `boxes` so
// FlagWord can read the bits back in Filters().
QWidget* CFiltersSheet::MakeFlagGroup(const QString& title, std::vector<FLAG_BOX>& boxes,
                                      std::initializer_list<std::pair<QString, uint32_t>> flags,
                                      uint32_t word)
{
    auto* group = new QGroupBox(title, this);
    auto* layout = new QVBoxLayout(group);
    for (const auto& [text, bit] : flags) {
        auto* box = new QCheckBox(text, group);
        box->setChecked((word & bit) != 0);
        layout->addWidget(box);
        boxes.push_back({box, bit});
    }
    layout->addStretch();
    return group;
}

// Pairs a check box with its field in the field's parent. The field is enabled exactly while the
// box is checked, both at start and on each toggle, so the field must already have its parent.
CFiltersSheet::BOUND_FIELD CFiltersSheet::MakeBound(const QString& label, QWidget* field, bool set)
{
    auto* box = new QCheckBox(label, field->parentWidget());
    box->setChecked(set);
    field->setEnabled(set);
    connect(box, &QCheckBox::toggled, field, &QWidget::setEnabled);
    return {box, field};
}

// Builds the result on the loaded copy: names, size, time and the shown flag bits are replaced
// from the widgets, and everything else is returned as loaded. Size and time are replaced as whole
// structs, so an unchecked bound yields 0.
CComboFilters CFiltersSheet::Filters() const
{
    CComboFilters filters = m_filters;
    CFileFilters& files = filters.files;
    files.name.include = ToUtf8(m_fileInclude->text());
    files.name.exclude = ToUtf8(m_fileExclude->text());
    files.size = {.smallest = Kilobytes(m_smallest), .largest = Kilobytes(m_largest)};
    files.time = {.earliest = Day(m_earliest), .latest = Day(m_latest)};
    files.attributes.excludedAttributes =
        FlagWord(m_fileAttributes, files.attributes.excludedAttributes);
    files.types.excludedTypes = FlagWord(m_fileTypes, files.types.excludedTypes);
    CFolderFilters& folders = filters.folders;
    folders.name.include = ToUtf8(m_folderInclude->text());
    folders.name.exclude = ToUtf8(m_folderExclude->text());
    folders.attributes.excludedAttributes =
        FlagWord(m_folderAttributes, folders.attributes.excludedAttributes);
    return filters;
}
