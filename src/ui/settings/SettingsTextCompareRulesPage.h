// "Rules": the default rules of new text comparisons, with the same boxes as a comparison's
// "Rules" page. The line filter is kept (and joins the recent line filters) only while its box
// is checked; one that does not compile keeps the page shown.
#pragma once

#include "ui/settings/SettingsPage.h"

class CRecentStringList;
class CRuleBoxes;
class CTextCompareSettings;

class CSettingsTextCompareRulesPage : public CSettingsPage {
    Q_OBJECT
public:
    // `settings` and `recentFilters` must outlive the page.
    CSettingsTextCompareRulesPage(CTextCompareSettings& settings, CRecentStringList& recentFilters,
                                  QWidget* parent = nullptr);

    void Save() override;
    QString Problem() const override;

private:
    CTextCompareSettings& m_settings;
    CRecentStringList& m_recentFilters;
    CRuleBoxes* m_boxes;
};
