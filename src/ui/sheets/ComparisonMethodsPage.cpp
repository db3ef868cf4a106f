#include "ui/sheets/ComparisonMethodsPage.h"

#include "app/ComparisonPages.h"
#include "store/session/FolderCompareSession.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QVBoxLayout>

CComparisonMethodsPage::CComparisonMethodsPage(CFolderCompareSession& session, QWidget* parent)
    : CComparisonPage(tr("Comparison Methods"),
                      tr("Select the comparison methods for comparing folders"), tr("Methods"),
                      parent),
      m_session(session), m_time(new QCheckBox(tr("Compare file last modified &time"), this)),
      m_size(new QCheckBox(tr("Compare file &size"), this)),
      m_attributes(new QCheckBox(tr("Compare file &attributes"), this)),
      m_version(new QCheckBox(tr("Compare file &version"), this)),
      m_contents(new QCheckBox(tr("Compare file &contents"), this)),
      m_binary(new QRadioButton(tr("Compare in &hex (byte-by-byte)"), this)),
      m_text(new QRadioButton(tr("Compare in &text"), this)),
      m_crc(new QRadioButton(tr("Compare C&RC"), this)),
      m_autoScan(new QCheckBox(tr("A&utomatically scan all subfolders"), this))
{
    const METHODS_PAGE page = LoadMethodsPage(session.methods, session.options);
    m_time->setChecked(page.time);
    m_size->setChecked(page.size);
    m_attributes->setChecked(page.attributes);
    m_version->setChecked(page.version);
    m_contents->setChecked(page.contents);
    (page.content == ContentMethod::Text  ? m_text
     : page.content == ContentMethod::Crc ? m_crc
                                          : m_binary)
        ->setChecked(true);
    m_autoScan->setChecked(page.autoScan);

    auto* layout = new QVBoxLayout(this);
    for (QCheckBox* box : {m_time, m_size, m_attributes, m_version, m_contents})
        layout->addWidget(box);
    auto* choice = new QVBoxLayout;
    choice->setContentsMargins(style()->pixelMetric(QStyle::PM_IndicatorWidth) * 2, 0, 0, 0);
    for (QRadioButton* button : {m_binary, m_text, m_crc}) {
        choice->addWidget(button);
        button->setEnabled(page.contents);
        connect(m_contents, &QCheckBox::toggled, button, &QWidget::setEnabled);
    }
    layout->addLayout(choice);
    layout->addSpacing(layout->spacing() * 2);
    layout->addWidget(m_autoScan);
    layout->addStretch();
}

void CComparisonMethodsPage::Save()
{
    const METHODS_PAGE page{
        .time = m_time->isChecked(),
        .size = m_size->isChecked(),
        .attributes = m_attributes->isChecked(),
        .version = m_version->isChecked(),
        .contents = m_contents->isChecked(),
        .content = m_text->isChecked()  ? ContentMethod::Text
                   : m_crc->isChecked() ? ContentMethod::Crc
                                        : ContentMethod::Binary,
        .autoScan = m_autoScan->isChecked(),
    };
    m_session.methods = MethodsWord(page);
    m_session.options = OptionsWord(page);
}
