// "Select Filter": the preset filters of one list with their names and patterns, of which the
// user picks one. Shared by every filter field that has a "Presets..." button.
#pragma once

#include "store/session/FilterParts.h"

#include <QDialog>

#include <vector>

class QTreeWidget;

class CPresetPickDialog : public QDialog {
    Q_OBJECT
public:
    CPresetPickDialog(const std::vector<PRESET_FILE_FILTER>& presets, QWidget* parent = nullptr);

    // The patterns of the preset picked, once the dialog was accepted with one selected.
    QString ChosenPatterns() const;

private:
    const std::vector<PRESET_FILE_FILTER>& m_presets;
    QTreeWidget* m_list;
};
