/*
 * Builds the Misc page: three check boxes, then two program rows, each a caption over a path field
 * and a browse button, all filled from CAppSettings. Save copies the boxes back and stores the
 * trimmed field texts as paths.
 */
#include "ui/settings/SettingsMiscPage.h"

#include "store/settings/AppSettings.h"
#include "ui/adapters/QtConvert.h"
#include "ui/settings/EntryDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CSettingsMiscPage::CSettingsMiscPage(CAppSettings& settings, IDesktopServices& desktop,
                                     QWidget* parent)
    : CSettingsPage(parent), m_settings(settings), m_desktop(desktop),
      m_escapeCloses(AddBox(tr("Escape to close the active window"), settings.m_escToClose)),
      m_longTitle(AddBox(tr("Show &full path in window title"), settings.m_showLongTitle)),
      m_fileWatch(
          AddBox(tr("&Detect when file is changed outside the environment"), settings.m_fileWatch))
{
    // The layout must exist before AddProgramRow runs, since that method appends to layout() and
    // would otherwise use a null layout.
    auto* layout = new QVBoxLayout(this);
    for (QCheckBox* box : {m_escapeCloses, m_longTitle, m_fileWatch})
        layout->addWidget(box);
    m_textEditor = AddProgramRow(tr("&Use external text editor instead of internal one:"),
                                 tr("&Browse..."), settings.m_externalTextEditor);
    m_hexEditor = AddProgramRow(tr("U&se external binary editor instead of internal one:"),
                                tr("B&rowse..."), settings.m_externalHexEditor);
    layout->addStretch();
}

QLineEdit* CSettingsMiscPage::AddProgramRow(const QString& label, const QString& browse,
                                            const std::string& program)
{
    // The stored path goes through PathToQString here; Save converts it back with QStringToPath.
    auto* field = new QLineEdit(PathToQString(program), this);
    auto* caption = new QLabel(label, this);
    caption->setBuddy(field);
    auto* button = new QPushButton(browse, this);
    // Each button browses into its own field, which is captured by pointer and owned by the page.
    connect(button, &QPushButton::clicked, this,
            [this, field] { BrowseForProgram(m_desktop, field); });
    auto* rows = new QGridLayout;
    // The caption spans both columns, above the field and its button.
    rows->addWidget(caption, 0, 0, 1, 2);
    rows->addWidget(field, 1, 0);
    rows->addWidget(button, 1, 1);
    static_cast<QVBoxLayout*>(layout())->addLayout(rows);
    return field;
}

void CSettingsMiscPage::Save()
{
    m_settings.m_escToClose = m_escapeCloses->isChecked();
    m_settings.m_showLongTitle = m_longTitle->isChecked();
    m_settings.m_fileWatch = m_fileWatch->isChecked();
    // Trimmed, so that spaces around a typed or pasted path are not stored; a blank field stores
    // an empty path.
    m_settings.m_externalTextEditor = QStringToPath(m_textEditor->text().trimmed());
    m_settings.m_externalHexEditor = QStringToPath(m_hexEditor->text().trimmed());
}
