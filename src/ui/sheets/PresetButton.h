// The "Presets..." button beside a filter field: a click opens "Select Filter" on its preset
// list (or, for a button that has no dialog, the menu), a right click shows the same list as a
// menu of "name (patterns)" entries (or the one disabled "No Preset Filters"); either way the
// patterns chosen are handed to the field.
#pragma once

#include "store/session/FilterParts.h"

#include <QPushButton>

#include <vector>

class CPresetButton : public QPushButton {
    Q_OBJECT
public:
    enum class Click { PickDialog, Menu };

    // `presets` must outlive the button.
    CPresetButton(const QString& text, const std::vector<PRESET_FILE_FILTER>& presets,
                  QWidget* parent = nullptr, Click click = Click::PickDialog);

    // The right click's menu, built afresh from the list.
    QMenu* MakeMenu(QWidget* parent);

signals:
    void PatternsChosen(const QString& patterns);

private:
    void OpenPickDialog();
    void PopUpMenu(const QPoint& at);

    const std::vector<PRESET_FILE_FILTER>& m_presets;
};
