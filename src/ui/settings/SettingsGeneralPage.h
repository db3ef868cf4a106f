// "General": the start page, what is loaded at start-up, the sizes of the recent lists and of
// the pairs kept for AutoPick, and which comparisons the history keeps.
#pragma once

#include "ui/settings/SettingsPage.h"

class CAppSettings;
class CIntegerField;
class QCheckBox;

class CSettingsGeneralPage : public CSettingsPage {
    Q_OBJECT
public:
    // `settings` must outlive the page.
    explicit CSettingsGeneralPage(CAppSettings& settings, QWidget* parent = nullptr);

    void Save() override;

private:
    CAppSettings& m_settings;
    QCheckBox* m_showStartPage;
    QCheckBox* m_loadLastFolder;
    QCheckBox* m_loadLastFile;
    CIntegerField* m_maxComparisons;
    QCheckBox* m_folderComparisonsOnly;
    QCheckBox* m_noDuplicatePairs;
    QCheckBox* m_autoPick;
    CIntegerField* m_maxPairs;
};
