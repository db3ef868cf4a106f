/*
 * Edits the methods and options of one folder comparison through a CMethodBoxes widget loaded from
 * the session's two words; Save splits the shown state back into those two words.
 */
#include "ui/sheets/ComparisonMethodsPage.h"

#include "store/session/FolderCompareSession.h"
#include "ui/sheets/MethodBoxes.h"

#include <QVBoxLayout>

// contentOrder lists the content methods in the order the boxes offer them: binary, text, CRC.
CComparisonMethodsPage::CComparisonMethodsPage(CFolderCompareSession& session, QWidget* parent)
    : CComparisonPage(tr("Comparison Methods"),
                      tr("Select the comparison methods for comparing folders"), tr("Methods"),
                      parent),
      m_session(session),
      m_boxes(new CMethodBoxes(
          LoadMethodsPage(session.methods, session.options),
          {.time = tr("Compare file last modified &time"),
           .autoScan = tr("A&utomatically scan all subfolders"),
           .contentOrder = {ContentMethod::Binary, ContentMethod::Text, ContentMethod::Crc}},
          this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_boxes);
    layout->addStretch();
}

void CComparisonMethodsPage::Save()
{
    const METHODS_PAGE shown = m_boxes->Shown();
    m_session.methods = MethodsWord(shown);
    m_session.options = OptionsWord(shown);
}
