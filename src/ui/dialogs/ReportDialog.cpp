/*
 * Builds the shared report dialog: a headline and a form of options on the left, and a vertical
 * column of Save, Copy, Preview and Close on the right. Each action first calls the subclass's
 * StoreOptions. It then runs the subclass's writer or builder on the worker of a modal
 * CReportProgressDialog that Cancel can stop. Finally it acts on the returned status: -1 shows an
 * error, TASK_STOPPED ends quietly and 0 carries on. The two free functions turn write and open
 * failures into messages through the prompt.
 */
#include "ui/dialogs/ReportDialog.h"

#include "platform/Prompt.h"
#include "ui/adapters/DesktopServices.h"
#include "ui/adapters/QtConvert.h"
#include "ui/dialogs/ReportProgressDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

void ShowCannotCreateFile(IPrompt* prompt, const std::string& path, const std::string& errorText)
{
    // Doing nothing would leave the user believing the page was written.
    ShowError(prompt, "Cannot create file \"" + path + "\".\n\n" + errorText);
}

void OpenPreviewPage(IDesktopServices& desktop, IPrompt* prompt, const std::string& path)
{
    if (!desktop.OpenUrl(QUrl::fromLocalFile(PathToQString(path))))
        ShowError(prompt, "No program could open the page \"" + path +
                              "\". Open it in your web browser yourself.");
}

CReportDialog::CReportDialog(const QString& caption, const QString& headline,
                             IDesktopServices& desktop, IPrompt* prompt, QWidget* parent)
    : QDialog(parent), m_desktop(desktop), m_prompt(prompt)
{
    setWindowTitle(caption);
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(headline, this));
    m_options = new QFormLayout;
    left->addLayout(m_options);
    left->addStretch();
    layout->addLayout(left, 1);

    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    // Every action button has auto-default turned off, so Enter does not fire whichever button
    // last had focus. Save is then made the one default button.
    auto addButton = [&](const QString& text, void (CReportDialog::*action)()) {
        QPushButton* button = buttons->addButton(text, QDialogButtonBox::ActionRole);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, action);
        return button;
    };
    addButton(tr("&Save..."), &CReportDialog::Save)->setDefault(true);
    addButton(tr("&Copy"), &CReportDialog::Copy);
    addButton(tr("&Preview"), &CReportDialog::Preview);
    // With the reject role, this button makes the box emit rejected, which is connected to the
    // dialog's reject.
    QPushButton* close = buttons->addButton(tr("Close"), QDialogButtonBox::RejectRole);
    close->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void CReportDialog::AddTitleBox(const QString& title, const QString& otherTitle)
{
    m_title = new QComboBox(this);
    m_title->setEditable(true);
    // The box is editable, so the title can be either offered text or anything the user types. The
    // first offered title is selected at the start.
    m_title->addItems({title, otherTitle});
    m_title->setCurrentIndex(0);
    m_title->setMinimumContentsLength(40);
    m_title->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_options->addRow(tr("&Report Title:"), m_title);
}

QString CReportDialog::ReportTitle() const
{
    // A dialog that never called AddTitleBox reports an empty title.
    return m_title ? m_title->currentText() : QString();
}

void CReportDialog::Save()
{
    StoreOptions();
    const QString chosen = m_desktop.ChooseSaveFile(
        this, tr("Save As"), tr("HTML Files (*.html);;All Files (*)"), "html", ProposedFileName());
    if (chosen.isEmpty())
        return;
    const std::string path = QStringToPath(chosen);
    std::string errorText;
    CReportProgressDialog progress(this);
    // The lambda captures path and errorText by reference. Run keeps this frame alive until the
    // worker has ended, even when it has to stop the worker after exec, so the references stay
    // valid.
    const int status = progress.Run([this, &path, &errorText](const CProgress& sink) {
        return WriteReport(path, sink, errorText);
    });
    // Only -1 is reported. A run stopped by Cancel writes nothing further and shows nothing.
    if (status == -1)
        ShowCannotCreateFile(m_prompt, path, errorText);
}

void CReportDialog::Copy()
{
    StoreOptions();
    std::optional<std::string> page;
    CReportProgressDialog progress(this);
    progress.Run([this, &page](const CProgress& sink) {
        page = BuildReport(sink);
        // A missing page is reported as a stop, so a cancelled build leaves the clipboard
        // unchanged.
        return page ? 0 : TASK_STOPPED;
    });
    if (!page)
        return;
    // The clipboard takes ownership of the mime data, which is why it is allocated with new and
    // not deleted here.
    auto* data = new QMimeData;
    const QString text = ToQString(*page);
    data->setText(text);
    // The same string is offered both as plain text and as HTML, so each target can take the
    // format it accepts.
    data->setHtml(text);
    QApplication::clipboard()->setMimeData(data);
}

void CReportDialog::Preview()
{
    StoreOptions();
    std::string path;
    std::string errorText;
    CReportProgressDialog progress(this);
    const int status = progress.Run([this, &path, &errorText](const CProgress& sink) {
        path = WritePreview(sink, errorText);
        // The result is decided in three ways. A non-empty path is success (0). An empty path with
        // no error text means the run was stopped. An empty path with error text is a failure
        // (-1).
        return !path.empty() ? 0 : errorText.empty() ? TASK_STOPPED : -1;
    });
    if (status == -1) {
        ShowError(m_prompt, errorText);
        return;
    }
    // Only a page that was written completely is opened. A stopped run opens nothing.
    if (status == 0)
        OpenPreviewPage(m_desktop, m_prompt, path);
}
