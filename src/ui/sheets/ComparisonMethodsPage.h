// "Methods": the folder comparison methods and the automatic scan of all subfolders of one
// comparison.
#pragma once

#include "ui/sheets/ComparisonPage.h"

class CFolderCompareSession;
class CMethodBoxes;

class CComparisonMethodsPage : public CComparisonPage {
    Q_OBJECT
public:
    // `session` must outlive the page.
    explicit CComparisonMethodsPage(CFolderCompareSession& session, QWidget* parent = nullptr);

    void Save() override;

private:
    CFolderCompareSession& m_session;
    CMethodBoxes* m_boxes;
};
