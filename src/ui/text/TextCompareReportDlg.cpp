/*
 * Collects the options of an HTML text comparison report and hands writing, preview and building
 * to one report object shared by every such dialog. The constructor fills its controls from that
 * report's options, and StoreOptions writes them back with the title. The write methods pass the
 * document and progress straight to the report.
 */
#include "ui/text/TextCompareReportDlg.h"

#include "store/settings/AppSettings.h"
#include "store/settings/FileCompareSettings.h"
#include "store/settings/SwiftTextEditSettings.h"
#include "text/TextCompareDoc.h"
#include "ui/adapters/QtConvert.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>

CTextCompareReport& CTextCompareReportDlg::Report()
{
    // A function-local static, made on first use from the comparison and editor settings, so
    // options stored by one dialog are where the next dialog in the same run starts.
    static CTextCompareReport report(CFileCompareSettings::Instance(),
                                     CSwiftTextEditSettings::Instance());
    return report;
}

CTextCompareReportDlg::CTextCompareReportDlg(CTextCompareDoc& doc, IDesktopServices& desktop,
                                             IPrompt* prompt, QWidget* parent)
    : CReportDialog(tr("Text Comparison Report"),
                    tr("Generate Text Comparison Report (Html Format)"), desktop, prompt, parent),
      m_doc(doc)
{
    const CTextCompareReport& report = Report();
    m_include = new QComboBox(this);
    // Each choice carries its ReportLines value as item data, so the stored option finds its item
    // through findData and StoreOptions reads it back through currentData.
    m_include->addItem(tr("All lines"), int(ReportLines::All));
    m_include->addItem(tr("Just different"), int(ReportLines::JustDifferent));
    m_include->addItem(tr("Just identical"), int(ReportLines::JustIdentical));
    m_include->setCurrentIndex(m_include->findData(int(report.m_includeLines)));
    Options()->addRow(tr("&Include Lines:"), m_include);
    m_syntax = AddCheck(tr("S&yntax highlighting"), report.m_syntaxHighlighting);
    m_lineNumbers = AddCheck(tr("I&nclude line numbers"), report.m_lineNumbers);
    m_lineDifferences =
        AddCheck(tr("&Highlight line differences"), report.m_highlightLineDifferences);
    // The title box starts from the document's title, long or short as the application setting
    // says.
    AddTitleBox(ToQString(m_doc.GetTitle(CAppSettings::Instance().m_showLongTitle, false, nullptr)),
                tr("File Comparison"));
}

QCheckBox* CTextCompareReportDlg::AddCheck(const QString& text, bool checked)
{
    auto* check = new QCheckBox(text, this);
    check->setChecked(checked);
    Options()->addRow(check);
    return check;
}

void CTextCompareReportDlg::StoreOptions()
{
    CTextCompareReport& report = Report();
    report.m_includeLines = ReportLines(m_include->currentData().toInt());
    report.m_syntaxHighlighting = m_syntax->isChecked();
    report.m_lineNumbers = m_lineNumbers->isChecked();
    report.m_highlightLineDifferences = m_lineDifferences->isChecked();
    // The title is taken from ReportTitle and stored as UTF-8.
    report.m_title = ToUtf8(ReportTitle());
}

QString CTextCompareReportDlg::ProposedFileName() const
{
    // The document's short title, asked for with "-" as its third argument, gets an ".html"
    // extension.
    return PathToQString(m_doc.GetTitle(false, false, "-")) + ".html";
}

int CTextCompareReportDlg::WriteReport(const std::string& path, const CProgress& progress,
                                       std::string& errorText)
{
    // Writing, preview and building all use the shared report with the options it holds.
    return Report().WriteToFile(path, m_doc, progress, errorText);
}

std::string CTextCompareReportDlg::WritePreview(const CProgress& progress, std::string& errorText)
{
    return Report().Preview(m_doc, progress, errorText);
}

std::optional<std::string> CTextCompareReportDlg::BuildReport(const CProgress& progress)
{
    return Report().Build(m_doc, progress);
}
