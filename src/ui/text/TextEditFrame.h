// The tabbed window of a text editor of its own: one file in an editing pane with its status
// line (position, line ending, encoding, INS/OVR, RO), the editing, find, go-to, view and
// language commands of the pane, saving, reloading, printing and Go to Source/Header.
#pragma once

#include "text/TextEditDoc.h"
#include "ui/app/AppletFrame.h"
#include "ui/text/TextPaneCommands.h"

#include <memory>
#include <string>

class CElidedLabel;
class CQtMessagePoster;
class CSwiftTextEditView;
class CTextViewOptions;
class IDesktopServices;
class IPrompt;
class QPrinter;

// UI thread only. The prompt and desktop services must outlive the window.
class CTextEditFrame : public CAppletFrame, private ITextEditFrame, private ITextPaneCommandHost {
    Q_OBJECT
public:
    CTextEditFrame(IPrompt& prompt, IDesktopServices& desktop, QWidget* parent = nullptr);
    ~CTextEditFrame() override;

    // Reads the file into the pane; 0, or -1 after telling why (the window should then go).
    int Open(const std::string& path);

    CTextEditDoc& Doc() { return *m_doc; }
    CSwiftTextEditView* Pane() const { return m_pane; }
    // The status line under the pane.
    QString PaneStatusText() const;
    // Whole paths in the title; the application passes its "ShowLongTitle".
    void SetLongTitle(bool longTitle);
    // Paints the text on the printer's pages; false when the printer could not be started.
    bool PrintTo(QPrinter& printer) const;

    int Kind() const override { return KIND_TEXT_EDITOR; }
    // The file's name ("* " before it while modified), or the whole path with long titles.
    QString Title() const override;
    QString ToolTip() const override;
    bool SaveModified() override;

    bool QueryCommand(CommandId id, COMMAND_STATE& state) override;
    bool OnCommand(CommandId id) override;

signals:
    // Go to Source/Header found the file that belongs with this one; it opens in an editor
    // of its own with the caret at its start.
    void OpenEditorRequested(const std::string& path);

private:
    // ITextEditFrame
    bool AskSaveAs(TEXT_SAVE_AS_CHOICE& choice) override;
    void OnReloaded() override;
    // ITextPaneCommandHost
    CSwiftTextEditView& CommandPane() const override { return *m_pane; }
    std::string CommandPanePath() const override { return m_doc->GetPath(); }
    void SetWrapLines(bool wrap) override;

    void GoToSourceHeader();
    void AskLineEndings();
    void AskEncoding();
    void Print(bool preview);
    void UpdateStatus();

    // Made before the document, which watches its file through it, and gone after it.
    std::unique_ptr<CQtMessagePoster> m_poster;
    std::unique_ptr<CTextEditDoc> m_doc;
    IPrompt& m_prompt;
    IDesktopServices& m_desktop;
    CSwiftTextEditView* m_pane;
    CElidedLabel* m_status;
    std::unique_ptr<CTextViewOptions> m_viewOptions;
    std::unique_ptr<CTextPaneCommands> m_commands;
    bool m_longTitle = false;
    bool m_wasModified = false;
};
