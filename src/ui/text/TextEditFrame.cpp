/*
 * Shows one text file in a single editable pane with a status line under it, and handles the
 * editor window's commands. The document owns the buffer and asks this frame for save choices
 * through SetFrame, and the poster hands file change notices from the document's watch back on the
 * UI thread. Commands the frame does not handle itself go on to the shared pane commands, and
 * after each handled command the status line and the title's modified mark are refreshed.
 */
#include "ui/text/TextEditFrame.h"

#include "platform/Prompt.h"
#include "syntax/SyntaxParserFactory.h"
#include "text/LanguageViewOptions.h"
#include "text/TextFileSupport.h"
#include "ui/adapters/QtConvert.h"
#include "ui/adapters/QtMessagePoster.h"
#include "ui/app/AppletStatusBar.h"
#include "ui/dialogs/PanePrinting.h"
#include "ui/text/EncodingDlg.h"
#include "ui/text/LineEndingsDlg.h"
#include "ui/text/SaveFileDlg.h"
#include "ui/text/SwiftTextEditView.h"
#include "ui/text/TextPanePrinter.h"
#include "ui/text/TextViewOptions.h"
#include "ui/widgets/ElidedLabel.h"

#include <QPrinter>

namespace {

// The editor window's view options: a language chosen from the menu is the document's, so
// that it outlasts reading the file again.
class CTextEditViewOptions : public CTextViewOptions {
public:
    CTextEditViewOptions(CSwiftTextEditView* pane, CTextEditDoc& doc)
        : CTextViewOptions({pane}), m_doc(doc)
    {
    }

protected:
    // The language is stored in the document, not the pane, so the single pane given to the base
    // is repainted to show it.
    void SetLanguage(int index) override
    {
        m_doc.SetLanguage(CSyntaxParserFactory::Instance().GetByIndex(index));
        Panes().front()->viewport()->update();
    }

private:
    CTextEditDoc& m_doc;
};

// The text after the last path separator.
QString FileNamePart(const QString& path)
{
    // lastIndexOf gives -1 when there is no '/', so the whole path is kept; for "a/b.txt" the
    // index is 1 and the result is "b.txt".
    return path.mid(path.lastIndexOf('/') + 1);
}

} // namespace

CTextEditFrame::CTextEditFrame(IPrompt& prompt, IDesktopServices& desktop, QWidget* parent)
    : CAppletFrame(parent), m_poster(std::make_unique<CQtMessagePoster>(
                                this,
                                [this](uint32_t message, const MessagePayload& payload) {
                                    // Only file change notices reach the document; any other
                                    // message is ignored, and the payload is narrowed to 32 bits.
                                    if (message == QM_FILE_CHANGED)
                                        m_doc->OnFileChanged(uint32_t(payload.value));
                                })),
      m_doc(std::make_unique<CTextEditDoc>(&prompt)), m_prompt(prompt), m_desktop(desktop),
      m_pane(new CSwiftTextEditView), m_status(new CElidedLabel),
      m_viewOptions(std::make_unique<CTextEditViewOptions>(m_pane, *m_doc)),
      m_commands(std::make_unique<CTextPaneCommands>(this, KIND_TEXT_EDITOR,
                                                     static_cast<ITextPaneCommandHost&>(*this),
                                                     *m_viewOptions, &prompt, desktop))
{
    m_pane->SetPrompt(&prompt);
    m_status->setContentsMargins(4, 0, 4, 0);
    auto* statusBar = new CAppletStatusBar;
    statusBar->addPermanentWidget(m_status);
    SetContent(m_pane, statusBar);
    setFocusProxy(m_pane);
    // The document reaches this frame for Save As choices, and its file watch posts through
    // m_poster, which must already exist here.
    m_doc->SetFrame(this);
    m_doc->SetWatchTarget(m_poster.get());
    connect(m_pane, &CSwiftTextEditView::CursorMoved, this, &CTextEditFrame::UpdateStatus);
    connect(m_pane, &CSwiftTextEditView::EditFinished, this, &CTextEditFrame::UpdateStatus);
}

CTextEditFrame::~CTextEditFrame()
{
    // The pane lets go of the buffer before the document goes.
    delete m_pane;
    // The document is told the frame is gone before the members are torn down.
    m_doc->SetFrame(nullptr);
}

int CTextEditFrame::Open(const std::string& path)
{
    // On failure the pane keeps whatever it showed and -1 is returned.
    if (m_doc->Open(path) != 0)
        return -1;
    OnReloaded();
    // A fresh file starts with the caret at its beginning, overriding the position OnReloaded
    // carried over.
    m_pane->SetCursor(TEXTPOS{});
    return 0;
}

void CTextEditFrame::OnReloaded()
{
    // Caret and top line are read before SetBuffer replaces the text they refer to.
    const TEXTPOS cursor = m_pane->GetCursor();
    const int top = m_pane->TopLine();
    m_pane->SetBuffer(&m_doc->Buffer());
    // Wrapping follows the flag recorded for the buffer's language, so a reload with another
    // syntax can change it.
    m_pane->SetWrapLines(CLanguageViewOptions::Instance().Get(m_doc->Buffer().GetSyntax().get()) &
                         VIEW_OPTION_WRAP_LINES);
    // The caret stays where it was, as far as the new text reaches.
    m_pane->SetCursor(cursor);
    m_pane->SetTopLine(top);
    UpdateStatus();
}

QString CTextEditFrame::PaneStatusText() const
{
    return m_status->text();
}

void CTextEditFrame::SetLongTitle(bool longTitle)
{
    m_longTitle = longTitle;
    emit TitleChanged();
}

QString CTextEditFrame::Title() const
{
    const QString path = PathToQString(m_doc->GetPath());
    // A modified file "/x/y.txt" gives "* y.txt", or "* /x/y.txt" with the long title.
    return (m_doc->IsModified() ? "* " : "") + (m_longTitle ? path : FileNamePart(path));
}

QString CTextEditFrame::ToolTip() const
{
    return (m_doc->IsModified() ? "* " : "") + PathToQString(m_doc->GetPath());
}

bool CTextEditFrame::SaveModified()
{
    const bool mayClose = m_doc->SaveModified();
    // Saving may clear the modified flag, and UpdateStatus then updates the title.
    UpdateStatus();
    return mayClose;
}

void CTextEditFrame::UpdateStatus()
{
    const CSwiftTextEditBufferEx& buffer = m_doc->Buffer();
    const TEXTPOS cursor = m_pane->GetCursor();
    QStringList parts{tr("Ln %1, Col %2").arg(cursor.line + 1).arg(m_pane->CursorColumn() + 1),
                      ToQString(EolName(buffer.GetLineTerminator(cursor.line))),
                      ToQString(EncodingShortName(buffer.GetEncodingKind(), buffer.GetCodePage())),
                      m_pane->IsOvertype() ? tr("OVR") : tr("INS"),
                      m_doc->IsReadOnly() ? tr("RO") : QString()};
    // A writable file leaves the RO part empty; removing it keeps the join from adding a trailing
    // separator.
    parts.removeAll(QString());
    m_status->setText(parts.join("   "));
    // The title signal fires only when the modified flag flips, not on every caret move.
    if (m_doc->IsModified() != m_wasModified) {
        m_wasModified = m_doc->IsModified();
        emit TitleChanged();
    }
}

bool CTextEditFrame::AskSaveAs(TEXT_SAVE_AS_CHOICE& choice)
{
    return CSaveFileDlg::Ask(tr("Save As"), choice, m_doc->Buffer().GetSyntax().get(), m_desktop,
                             &m_prompt, this);
}

bool CTextEditFrame::QueryCommand(CommandId id, COMMAND_STATE& state)
{
    switch (id) {
    case ID_FILE_SAVE:
        state.enabled = m_doc->IsModified();
        return true;
    case ID_FILE_SAVE_AS:
    case ID_LINE_ENDINGS:
    case ID_CHARACTER_ENCODING:
        state.enabled = !m_doc->IsReadOnly();
        return true;
    case ID_RELOAD:
        state.enabled = !m_doc->GetPath().empty();
        return true;
    case ID_TEXT_GO_TO:
        state.text = tr("&Go to Line...");
        return true;
    case ID_GO_TO_SOURCE_HEADER: {
        const QString text = ToQString(CTextEditDoc::SourceHeaderMenuText(m_doc->GetPath()));
        // When the document proposes no menu text, a fixed label with its F12 key is shown.
        state.text = text.isEmpty() ? tr("Go to Source/Header File\tF12") : text;
        state.enabled = m_doc->IsSourceOrHeader();
        return true;
    }
    case ID_PRINT_BOTH:
        state.text = tr("&Print...");
        return true;
    case ID_PRINT_PREVIEW_BOTH:
        state.text = tr("Print Pre&view");
        return true;
    default:
        return m_commands->QueryCommand(id, state);
    }
}

bool CTextEditFrame::OnCommand(CommandId id)
{
    // The base frame sees every command first; the frame then handles its own, and false is
    // returned only when the pane commands do not take it either.
    CAppletFrame::OnCommand(id);
    switch (id) {
    case ID_FILE_SAVE:
        m_doc->Save();
        break;
    case ID_FILE_SAVE_AS:
        m_doc->SaveAs();
        // Save As may change the path, which the title shows.
        emit TitleChanged();
        break;
    case ID_RELOAD:
        m_doc->Reload();
        break;
    case ID_LINE_ENDINGS:
        AskLineEndings();
        break;
    case ID_CHARACTER_ENCODING:
        AskEncoding();
        break;
    case ID_TEXT_GO_TO:
        m_pane->AskGoToLine();
        break;
    case ID_GO_TO_SOURCE_HEADER:
        GoToSourceHeader();
        break;
    case ID_PRINT_BOTH:
    case ID_PRINT_PREVIEW_BOTH:
        Print(id == ID_PRINT_PREVIEW_BOTH);
        break;
    default:
        if (!m_commands->OnCommand(id))
            return false;
        break;
    }
    UpdateStatus();
    return true;
}

void CTextEditFrame::SetWrapLines(bool wrap)
{
    // Every later view of the language wraps too, for the rest of the run.
    CLanguageViewOptions::Instance().SetBit(m_doc->Buffer().GetSyntax().get(),
                                            VIEW_OPTION_WRAP_LINES, wrap);
    m_pane->SetWrapLines(wrap);
}

void CTextEditFrame::GoToSourceHeader()
{
    const std::string partner = m_doc->FindSourceHeaderPartner();
    // No partner file was found, so the user is told and nothing opens.
    if (partner.empty()) {
        PromptMessage message;
        message.text = "Can not find source/header file!";
        Ask(&m_prompt, message);
        return;
    }
    // The partner opens only once this file's changes are safely on disk.
    if (m_doc->IsModified() && !m_doc->Save())
        return;
    // The owner of the frame opens the partner in an editor.
    emit OpenEditorRequested(partner);
}

void CTextEditFrame::AskLineEndings()
{
    // The document's line endings change only when the dialog returns a choice.
    if (const std::optional<EolMode> chosen = CLineEndingsDlg::Ask(
            PathToQString(m_doc->GetPath()), m_doc->Buffer().GetEolMode(), this))
        m_doc->SetEolMode(*chosen);
}

void CTextEditFrame::AskEncoding()
{
    const CSwiftTextEditBufferEx& buffer = m_doc->Buffer();
    int kind = buffer.GetEncodingKind();
    int codePage = buffer.GetCodePage();
    // kind and codePage go in as the buffer's current values and come back as the user's choice.
    if (CEncodingDlg::Ask(PathToQString(m_doc->GetPath()), kind, codePage, this))
        m_doc->SetEncoding(kind, codePage);
}

bool CTextEditFrame::PrintTo(QPrinter& printer) const
{
    // Prints straight onto the given printer, returning the printer helper's result.
    return CTextPanePrinter(*m_pane).Print(printer);
}

void CTextEditFrame::Print(bool preview)
{
    PrintPanePages(std::make_shared<CTextPanePrinter>(*m_pane), nullptr, Title(), preview,
                   &m_prompt, this);
}
