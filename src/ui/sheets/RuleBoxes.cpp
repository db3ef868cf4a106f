/*
 * Builds the text-rule check boxes and the line filter row from a RULES_PAGE and reads them back
 * with Shown(). Preset line filters are copied into the PRESET_FILE_FILTER form the preset button
 * takes, with the expression serving as patterns. UpdateEnabling runs Shown() through
 * RulesEnabling to enable or disable four whitespace boxes, at start and whenever either of the
 * first two whitespace boxes toggles.
 */
#include "ui/sheets/RuleBoxes.h"

#include "store/persist/RecentStringList.h"
#include "ui/adapters/QtConvert.h"
#include "ui/sheets/PresetButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

CRuleBoxes::CRuleBoxes(const RULES_PAGE& shown, const QString& filterLabel,
                       const CRecentStringList& recentFilters,
                       const std::vector<PRESET_LINE_FILTER>& presets, QWidget* parent)
    : QWidget(parent), m_allSpace(new QCheckBox(tr("Ignore &all whitespace"), this)),
      m_spaceDifferences(new QCheckBox(tr("Ignore &whitespace differences"), this)),
      m_tabExpansion(new QCheckBox(tr("Ignore tab e&xpansion"), this)),
      m_leadingSpace(new QCheckBox(tr("Ignore &leading whitespace"), this)),
      m_trailingSpace(new QCheckBox(tr("Ignore &trailing whitespace"), this)),
      m_blankLines(new QCheckBox(tr("Ignore &blank lines"), this)),
      m_letterCase(new QCheckBox(tr("Ignore c&haracter case"), this)),
      m_lineEndings(new QCheckBox(tr("Ignore line &endings"), this)),
      m_comments(new QCheckBox(tr("Ignore &comments"), this)),
      m_linesMatching(new QCheckBox(filterLabel, this)), m_lineFilter(new QComboBox(this))
{
    // Filled before the preset button is made and not changed afterwards, since the button keeps a
    // reference to this vector and growing it could move its elements.
    for (const PRESET_LINE_FILTER& preset : presets)
        m_presets.push_back({preset.name, preset.expression});

    // Each box with its starting state; this is also the order in which they are laid out.
    const std::pair<QCheckBox*, bool> boxes[] = {
        {m_allSpace, shown.allSpace},           {m_spaceDifferences, shown.spaceDifferences},
        {m_tabExpansion, shown.tabExpansion},   {m_leadingSpace, shown.leadingSpace},
        {m_trailingSpace, shown.trailingSpace}, {m_blankLines, shown.blankLines},
        {m_letterCase, shown.letterCase},       {m_lineEndings, shown.lineEndings},
        {m_comments, shown.comments},           {m_linesMatching, shown.linesMatchingFilter},
    };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const auto& [box, checked] : boxes) {
        box->setChecked(checked);
        layout->addWidget(box);
    }
    m_lineFilter->setEditable(true);
    // Recent filters fill the drop-down. The edit text is set afterwards, so the page's own filter
    // shows even when it is not among them.
    for (const std::string& filter : recentFilters.GetEntries())
        m_lineFilter->addItem(ToQString(filter));
    m_lineFilter->setEditText(ToQString(shown.lineFilter));
    auto* presetButton =
        new CPresetButton(tr("&Presets"), m_presets, this, CPresetButton::Click::Menu);
    connect(presetButton, &CPresetButton::PatternsChosen, m_lineFilter, &QComboBox::setEditText);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(m_lineFilter, 1);
    filterRow->addWidget(presetButton);
    layout->addLayout(filterRow);

    // Only these two boxes trigger a new enabling; the call after them sets the starting state
    // from `shown`.
    for (QCheckBox* box : {m_allSpace, m_spaceDifferences})
        connect(box, &QCheckBox::toggled, this, &CRuleBoxes::UpdateEnabling);
    UpdateEnabling();
}

RULES_PAGE CRuleBoxes::Shown() const
{
    RULES_PAGE page;
    page.allSpace = m_allSpace->isChecked();
    page.spaceDifferences = m_spaceDifferences->isChecked();
    page.tabExpansion = m_tabExpansion->isChecked();
    page.leadingSpace = m_leadingSpace->isChecked();
    page.trailingSpace = m_trailingSpace->isChecked();
    page.blankLines = m_blankLines->isChecked();
    page.letterCase = m_letterCase->isChecked();
    page.lineEndings = m_lineEndings->isChecked();
    page.comments = m_comments->isChecked();
    page.linesMatchingFilter = m_linesMatching->isChecked();
    // The currentText of an editable combo is its edit text, so a typed filter is returned even if
    // it was never added to the list.
    page.lineFilter = ToUtf8(m_lineFilter->currentText());
    return page;
}

void CRuleBoxes::UpdateEnabling()
{
    // Works on a full snapshot of the widgets. A disabled box keeps its checked state, and Shown()
    // still reports it.
    const RULES_ENABLING enabling = RulesEnabling(Shown());
    m_spaceDifferences->setEnabled(enabling.spaceDifferences);
    m_tabExpansion->setEnabled(enabling.tabExpansion);
    m_leadingSpace->setEnabled(enabling.leadingSpace);
    m_trailingSpace->setEnabled(enabling.trailingSpace);
}
