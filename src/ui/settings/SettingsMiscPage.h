// "Misc": Escape closing the active window, full paths in window titles,
// watching files for changes by other programs, and external editors used instead of the
// program's own.
#pragma once

#include "ui/settings/SettingsPage.h"

class CAppSettings;
class IDesktopServices;
class QCheckBox;
class QLineEdit;

class CSettingsMiscPage : public CSettingsPage {
    Q_OBJECT
public:
    // `settings` and `desktop` must outlive the page.
    CSettingsMiscPage(CAppSettings& settings, IDesktopServices& desktop, QWidget* parent = nullptr);

    void Save() override;

private:
    QLineEdit* AddProgramRow(const QString& label, const QString& browse,
                             const std::string& program);

    CAppSettings& m_settings;
    IDesktopServices& m_desktop;
    QCheckBox* m_escapeCloses;
    QCheckBox* m_longTitle;
    QCheckBox* m_fileWatch;
    QLineEdit* m_textEditor;
    QLineEdit* m_hexEditor;
};
