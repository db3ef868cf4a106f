// "Text Editor": the tab size and tab mode of the running program, the code page assumed for
// 8-bit files, and the editor font.
#pragma once

#include "ui/settings/SettingsPage.h"

class CFontRow;
class CIntegerField;
class CSwiftTextEditSettings;
class ISettingsChoosers;
class QComboBox;
class QRadioButton;

class CSettingsTextEditPage : public CSettingsPage {
    Q_OBJECT
public:
    // `settings` and `choosers` must outlive the page.
    CSettingsTextEditPage(CSwiftTextEditSettings& settings, ISettingsChoosers& choosers,
                          QWidget* parent = nullptr);

    void Save() override;

private:
    CSwiftTextEditSettings& m_settings;
    CIntegerField* m_tabSize;
    QRadioButton* m_keepTabs;
    QRadioButton* m_insertSpaces;
    QComboBox* m_codePage;
    CFontRow* m_font;
};
