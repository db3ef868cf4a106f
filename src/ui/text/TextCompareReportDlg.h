// The "Text Comparison Report" dialog: which lines the HTML report of a text comparison holds,
// with or without line numbers, syntax colours and inline differences, and its title; saves,
// copies or previews the page.
#pragma once

#include "report/TextCompareReport.h"
#include "ui/dialogs/ReportDialog.h"

class CTextCompareDoc;
class QCheckBox;
class QComboBox;

class CTextCompareReportDlg : public CReportDialog {
    Q_OBJECT
public:
    // `doc` must stay unchanged while the dialog is open.
    CTextCompareReportDlg(CTextCompareDoc& doc, IDesktopServices& desktop, IPrompt* prompt,
                          QWidget* parent = nullptr);

    // The program's one report object, whose options outlive each dialog.
    static CTextCompareReport& Report();

protected:
    void StoreOptions() override;
    QString ProposedFileName() const override;
    int WriteReport(const std::string& path, const CProgress& progress,
                    std::string& errorText) override;
    std::string WritePreview(const CProgress& progress, std::string& errorText) override;
    std::optional<std::string> BuildReport(const CProgress& progress) override;

private:
    QCheckBox* AddCheck(const QString& text, bool checked);

    CTextCompareDoc& m_doc;
    QComboBox* m_include = nullptr;
    QCheckBox* m_syntax = nullptr;
    QCheckBox* m_lineNumbers = nullptr;
    QCheckBox* m_lineDifferences = nullptr;
};
