/*
 * Shows the text editor settings (tab size, tab mode, default code page and font), filling each
 * control from the settings, and Save writes them all back. The code page box carries each page
 * number as item data. Save reads that number back rather than the shown description.
 */
#include "ui/settings/SettingsTextEditPage.h"

#include "platform/CodePages.h"
#include "store/settings/SwiftTextEditSettings.h"
#include "ui/adapters/QtConvert.h"
#include "ui/settings/IntegerField.h"
#include "ui/settings/SettingsChoosers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A tab stop of 0 columns would divide by zero wherever tabs are expanded.
constexpr int SMALLEST_TAB = 1;
// The tab size field is built with the stored value and this range, 1 to 64.
constexpr int LARGEST_TAB = 64;

} // namespace

CSettingsTextEditPage::CSettingsTextEditPage(CSwiftTextEditSettings& settings,
                                             ISettingsChoosers& choosers, QWidget* parent)
    : CSettingsPage(parent), m_settings(settings),
      m_tabSize(AddIntegerField(settings.m_tabSize, SMALLEST_TAB, LARGEST_TAB)),
      m_keepTabs(new QRadioButton(tr("&Keep tabs"), this)),
      m_insertSpaces(new QRadioButton(tr("&Insert spaces"), this)), m_codePage(new QComboBox(this)),
      m_font(new CFontRow(settings.m_font, true, choosers, this))
{
    (settings.m_insertTabs ? m_keepTabs : m_insertSpaces)->setChecked(true);
    // The stored page is added at the front when missing, so it is always in the list that the
    // loop below fills.
    std::vector<int> pages = GetKnownCodePages();
    // A stored page the system does not list still shows, so that OK does not change it.
    if (std::find(pages.begin(), pages.end(), settings.m_defaultCodePage) == pages.end())
        pages.insert(pages.begin(), settings.m_defaultCodePage);
    // Each page becomes one item whose data is the page number, and the item for the stored page
    // is made current as it is added.
    for (int page : pages) {
        m_codePage->addItem(ToQString(CodePageDescription(page)), page);
        if (page == settings.m_defaultCodePage)
            m_codePage->setCurrentIndex(m_codePage->count() - 1);
    }
    auto* tabs = new QFormLayout;
    tabs->addRow(tr("&Tab Size:"), m_tabSize);
    auto* modes = new QHBoxLayout;
    modes->addWidget(m_keepTabs);
    modes->addWidget(m_insertSpaces);
    modes->addStretch();
    // As the buddy, the code page box takes focus from the label's "&S" mnemonic.
    auto* codePageLabel =
        new QLabel(tr("&Select the default codepage assumed when loading ANSI files:"), this);
    codePageLabel->setBuddy(m_codePage);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tabs);
    layout->addLayout(modes);
    layout->addWidget(codePageLabel);
    layout->addWidget(m_codePage);
    layout->addWidget(m_font);
    layout->addStretch();
}

void CSettingsTextEditPage::Save()
{
    m_settings.m_tabSize = m_tabSize->Value();
    // Only "Keep tabs" is read: both radio buttons share this page as parent, so Qt's
    // auto-exclusivity keeps one checked and "Insert spaces" is its negation.
    m_settings.m_insertTabs = m_keepTabs->isChecked();
    // currentData is the page number given to addItem, so the description text never has to be
    // parsed back.
    m_settings.m_defaultCodePage = m_codePage->currentData().toInt();
    m_settings.m_font = m_font->Font();
}
