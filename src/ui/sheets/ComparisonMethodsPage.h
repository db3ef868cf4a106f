// "Methods": the folder comparison methods and the automatic scan of all subfolders. The
// content choice is enabled only while "Compare file contents" is checked; the page shows and
// keeps the last content method the comparison runs.
#pragma once

#include "ui/sheets/ComparisonPage.h"

class CFolderCompareSession;
class QCheckBox;
class QRadioButton;

class CComparisonMethodsPage : public CComparisonPage {
    Q_OBJECT
public:
    // `session` must outlive the page.
    explicit CComparisonMethodsPage(CFolderCompareSession& session, QWidget* parent = nullptr);

    void Save() override;

private:
    CFolderCompareSession& m_session;
    QCheckBox* m_time;
    QCheckBox* m_size;
    QCheckBox* m_attributes;
    QCheckBox* m_version;
    QCheckBox* m_contents;
    QRadioButton* m_binary;
    QRadioButton* m_text;
    QRadioButton* m_crc;
    QCheckBox* m_autoScan;
};
