// "Hex Comparison": whether a hex comparison compares again after each edit.
#pragma once

#include "ui/settings/SettingsPage.h"

class CHexCompareSettings;
class QCheckBox;

class CSettingsHexComparePage : public CSettingsPage {
    Q_OBJECT
public:
    // `settings` must outlive the page.
    explicit CSettingsHexComparePage(CHexCompareSettings& settings, QWidget* parent = nullptr);

    void Save() override;

private:
    CHexCompareSettings& m_settings;
    QCheckBox* m_autoRecompare;
};
