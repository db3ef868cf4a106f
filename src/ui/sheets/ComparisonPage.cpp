/*
 * Marks the page as shown once Qt first shows it; the sheet then lets only shown pages check and
 * save. By default every page passes its check.
 */
#include "ui/sheets/ComparisonPage.h"

CComparisonPage::CComparisonPage(const QString& title, const QString& subTitle,
                                 const QString& tabCaption, QWidget* parent)
    : QWizardPage(parent), m_tabCaption(tabCaption)
{
    setTitle(title);
    setSubTitle(subTitle);
}

void CComparisonPage::showEvent(QShowEvent* event)
{
    m_shown = true;
    QWizardPage::showEvent(event);
}

bool CComparisonPage::Check(IPrompt*)
{
    return true;
}
