/*
 * Shows a preset list in a two-column tree and returns the patterns of the current row. Rows are
 * added in list order, so a row index is also the index into the list, which ChosenPatterns relies
 * on. The list is held by reference and must outlive the dialog.
 */
#include "ui/sheets/PresetPickDialog.h"

#include "ui/adapters/QtConvert.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int NAME_COLUMN_WIDTH = 110;
constexpr int FILTER_COLUMN_WIDTH = 200;

} // namespace

CPresetPickDialog::CPresetPickDialog(const std::vector<PRESET_FILE_FILTER>& presets,
                                     QWidget* parent)
    : QDialog(parent), m_presets(presets), m_list(new QTreeWidget(this))
{
    setWindowTitle(tr("Select Filter"));
    auto* label = new QLabel(tr("&Select from preset filters:"), this);
    label->setBuddy(m_list);
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({tr("Name"), tr("Filter")});
    m_list->header()->resizeSection(0, NAME_COLUMN_WIDTH);
    m_list->header()->resizeSection(1, FILTER_COLUMN_WIDTH);
    for (const PRESET_FILE_FILTER& preset : presets)
        new QTreeWidgetItem(m_list, {ToQString(preset.name), ToQString(preset.patterns)});
    // The first preset starts current so OK takes it without a click; an empty list leaves nothing
    // current and OK disabled.
    if (!presets.empty())
        m_list->setCurrentItem(m_list->topLevelItem(0));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!presets.empty());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double-click accepts, just as OK does.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
}

QString CPresetPickDialog::ChosenPatterns() const
{
    // Gives -1 when no item is current; a row outside the list also yields empty text.
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    if (row < 0 || static_cast<size_t>(row) >= m_presets.size())
        return {};
    return ToQString(m_presets[row].patterns);
}
