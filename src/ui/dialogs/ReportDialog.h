// What the folder and the text comparison report dialogs share: the headline, the report
// title box, and the three actions "Save...", "Copy" and "Preview", each of which stores the
// dialog's choices and then builds the page on a worker inside the progress dialog. The dialog
// stays open after an action.
#pragma once

#include "platform/Progress.h"

#include <QDialog>

#include <optional>
#include <string>

class IDesktopServices;
class IPrompt;
class QComboBox;
class QFormLayout;

// Tells that the page could not be written to `path`, with the reason in `errorText`.
void ShowCannotCreateFile(IPrompt* prompt, const std::string& path, const std::string& errorText);
// Opens a written preview page in the desktop's browser; tells when no program took it.
void OpenPreviewPage(IDesktopServices& desktop, IPrompt* prompt, const std::string& path);

class CReportDialog : public QDialog {
    Q_OBJECT
public:
    // Failures are told through `prompt`; the save chooser and the browser come from `desktop`.
    CReportDialog(const QString& caption, const QString& headline, IDesktopServices& desktop,
                  IPrompt* prompt, QWidget* parent);

    // The actions of the buttons.
    void Save();
    void Copy();
    void Preview();

protected:
    // Where the dialogs put their choices, above the title box.
    QFormLayout* Options() const { return m_options; }
    // Adds "&Report Title:", starting with `title` and offering it and `otherTitle`.
    void AddTitleBox(const QString& title, const QString& otherTitle);
    QString ReportTitle() const;

    // Writes the dialog's choices into the report options.
    virtual void StoreOptions() = 0;
    // The file name the save chooser proposes.
    virtual QString ProposedFileName() const = 0;
    // Run on the worker while the dialog is modal. 0, -1 (errorText), TASK_STOPPED.
    virtual int WriteReport(const std::string& path, const CProgress& progress,
                            std::string& errorText) = 0;
    // The preview file's path; empty when stopped or on failure (errorText).
    virtual std::string WritePreview(const CProgress& progress, std::string& errorText) = 0;
    // The page; nothing when stopped.
    virtual std::optional<std::string> BuildReport(const CProgress& progress) = 0;

private:
    IDesktopServices& m_desktop;
    IPrompt* m_prompt;
    QFormLayout* m_options;
    QComboBox* m_title = nullptr;
};
