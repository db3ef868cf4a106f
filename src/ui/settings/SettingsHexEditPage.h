// "Binary Editor": a backup before the first edit, the row size and byte grouping of the hex
// panes, upper-case hex digits and the panes' font.
#pragma once

#include "ui/settings/SettingsPage.h"

class CFontRow;
class CIntegerField;
class ISettingsChoosers;
class CSwiftHexEditSettings;
class QCheckBox;

class CSettingsHexEditPage : public CSettingsPage {
    Q_OBJECT
public:
    // `settings` and `choosers` must outlive the page.
    CSettingsHexEditPage(CSwiftHexEditSettings& settings, ISettingsChoosers& choosers,
                         QWidget* parent = nullptr);

    // Stores the row at least 4 bytes and one group long, a group at least 2 bytes.
    void Save() override;

private:
    CSwiftHexEditSettings& m_settings;
    QCheckBox* m_backup;
    CIntegerField* m_rowSize;
    CIntegerField* m_groupSize;
    QCheckBox* m_uppercase;
    CFontRow* m_font;
};
