/*
 * A push button that offers a preset list, either through the pick dialog or a popup menu, and
 * emits PatternsChosen with the chosen patterns. The list is held by reference, so each menu or
 * dialog shows it as it is at that moment.
 */
#include "ui/sheets/PresetButton.h"

#include "folder/FilterEditing.h"
#include "ui/adapters/QtConvert.h"
#include "ui/sheets/PresetPickDialog.h"

#include <QMenu>

CPresetButton::CPresetButton(const QString& text, const std::vector<PRESET_FILE_FILTER>& presets,
                             QWidget* parent, Click click)
    : QPushButton(text, parent), m_presets(presets)
{
    // A left click opens the pick dialog, or in Menu mode pops up the menu at the button's
    // bottom-left corner.
    if (click == Click::PickDialog)
        connect(this, &QPushButton::clicked, this, &CPresetButton::OpenPickDialog);
    else
        connect(this, &QPushButton::clicked, this, [this] { PopUpMenu(rect().bottomLeft()); });
    // A right click asks for a custom menu at a widget-local point, which PopUpMenu maps to screen
    // coordinates.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &CPresetButton::PopUpMenu);
}

QMenu* CPresetButton::MakeMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    for (const PRESET_MENU_ENTRY& entry : PresetMenuEntries(m_presets)) {
        QAction* action = menu->addAction(ToQString(entry.text));
        action->setEnabled(entry.enabled);
        // Entry ids start at PRESET_MENU_FIRST_ID, so PRESET_MENU_FIRST_ID + 2 maps to preset 2.
        // Only enabled entries within the list are wired, so a placeholder entry does nothing.
        const size_t index = entry.id - PRESET_MENU_FIRST_ID;
        if (entry.enabled && index < m_presets.size()) {
            // The patterns are copied now, when the menu is built.
            const QString patterns = ToQString(m_presets[index].patterns);
            connect(action, &QAction::triggered, this,
                    [this, patterns] { emit PatternsChosen(patterns); });
        }
    }
    return menu;
}

void CPresetButton::OpenPickDialog()
{
    CPresetPickDialog dialog(m_presets, window());
    if (dialog.exec() == QDialog::Accepted && !dialog.ChosenPatterns().isEmpty())
        emit PatternsChosen(dialog.ChosenPatterns());
}

void CPresetButton::PopUpMenu(const QPoint& at)
{
    QMenu* menu = MakeMenu(this);
    // The menu is freed when closed, so menus built on each click do not pile up under the button.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(mapToGlobal(at));
}
