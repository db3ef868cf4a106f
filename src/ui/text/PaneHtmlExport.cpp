/*
 * Turns a pane's text into a syntax-coloured HTML page and writes it either to a file the user
 * picks or to the shared preview file, which is then opened. ExportText gathers the lines first on
 * the calling thread. The page is then built inside CReportProgressDialog::Run, whose lambda
 * returns 0, TASK_STOPPED or -1. Exporter and PreviewFile are function-local statics, so every
 * export shares one exporter and one preview file.
 */
#include "ui/text/PaneHtmlExport.h"

#include "platform/Prompt.h"
#include "report/ReportPage.h"
#include "store/settings/SwiftTextEditSettings.h"
#include "syntax/SyntaxTextExport.h"
#include "text/SwiftTextEditBuffer.h"
#include "text/SwiftTextLineInfo.h"
#include "ui/adapters/DesktopServices.h"
#include "ui/adapters/QtConvert.h"
#include "ui/dialogs/ReportDialog.h"
#include "ui/dialogs/ReportProgressDialog.h"
#include "ui/text/SwiftTextEditView.h"

#include <QFileInfo>

#include <ctime>

namespace {

// One exporter and one preview file serve the program, like the reports.
// Its head gives the time of each export.
CSyntaxTextExport& Exporter()
{
    static CSyntaxTextExport exporter(CSwiftTextEditSettings::Instance());
    exporter.m_generatedAt = std::time(nullptr);
    return exporter;
}

CReportPreviewFile& PreviewFile()
{
    static CReportPreviewFile file;
    return file;
}

// The pane's own lines, without the fillers that align it with the other side.
SYNTAX_EXPORT_TEXT ExportText(const CSwiftTextEditView& pane, const std::string& filePath)
{
    SYNTAX_EXPORT_TEXT text;
    text.path = filePath;
    text.charset = PageCharset(); // the text in memory is in the default code page
    CSwiftTextEditBuffer* buffer = pane.Buffer();
    // With no buffer the text keeps its path and charset but gets no parser and no lines.
    if (!buffer)
        return text;
    text.parser = buffer->GetSyntax().get();
    text.tabSize = buffer->GetTabSize();
    const int count = buffer->GetLineCount();
    text.lines.reserve(size_t(count));
    for (int line = 0; line < count; ++line)
        if (!(buffer->GetLineFlags(line) & LF_FILLER))
            text.lines.push_back(buffer->GetLineText(line));
    return text;
}

} // namespace

void CPaneHtmlExport::Save(const CSwiftTextEditView& pane, const std::string& filePath,
                           QWidget* parent)
{
    // For example, a pane showing /src/a.cpp proposes a.cpp.html.
    const QString proposed = QFileInfo(PathToQString(filePath)).fileName() + ".html";
    const QString chosen = m_desktop.ChooseSaveFile(
        parent, QObject::tr("Save As"), QObject::tr("HTML Files (*.html);;All Files (*)"), "html",
        proposed);
    // An empty result means the chooser was cancelled, so nothing is written.
    if (chosen.isEmpty())
        return;
    const std::string path = QStringToPath(chosen);
    const SYNTAX_EXPORT_TEXT text = ExportText(pane, filePath);
    std::string errorText;
    CReportProgressDialog progress(parent);
    // The exporter's status passes straight through Run. Only -1 counts as a failure to create the
    // file; any other status shows nothing.
    const int status = progress.Run(
        [&](const CProgress& sink) { return Exporter().WriteToFile(text, path, sink, errorText); });
    if (status == -1)
        ShowCannotCreateFile(m_prompt, path, errorText);
}

void CPaneHtmlExport::Preview(const CSwiftTextEditView& pane, const std::string& filePath,
                              QWidget* parent)
{
    const SYNTAX_EXPORT_TEXT text = ExportText(pane, filePath);
    std::string path;
    std::string errorText;
    CReportProgressDialog progress(parent);
    const int status = progress.Run([&](const CProgress& sink) {
        path = PreviewFile().Write(
            [&](CReportOutput& output) {
                std::optional<std::string> page = Exporter().Build(text, sink);
                // Build gives no page when the sink stopped it, and the writer then returns
                // TASK_STOPPED.
                if (!page)
                    return TASK_STOPPED;
                output.Page() += *page;
                return 0;
            },
            errorText);
        // A non-empty path means the page was written (0). An empty path with no error text means
        // the build was stopped. Otherwise -1 reports errorText.
        return !path.empty() ? 0 : errorText.empty() ? TASK_STOPPED : -1;
    });
    // Only status 0 opens the page; a stopped build shows neither an error nor the page.
    if (status == -1)
        ShowError(m_prompt, errorText);
    else if (status == 0)
        OpenPreviewPage(m_desktop, m_prompt, path);
}
