/*
 * Keeps one file in an edit buffer, writes it back, and keeps a file watch on it between those
 * steps. Open, SaveAs, WriteTo and Reload stop the watch before they change the path, the file or
 * the buffer, and start it again afterwards; WriteTo also brackets the save with BeginOwnSave and
 * EndOwnSave so the watch service can tell this program's writes from others. Reload reads into a
 * second buffer and swaps it in only when that read worked, telling the frame before the old
 * buffer is destroyed. Every question and error goes through the prompt.
 */
#include "TextEditDoc.h"

#include "folder/FileWatchService.h"
#include "platform/FileSystem.h"
#include "platform/Prompt.h"
#include "store/settings/AppSettings.h"
#include "text/SourceHeaderPartner.h"
#include "text/TextFileSupport.h"

#include <utility>

// The buffer starts empty with LF endings, so Buffer() is usable before any Open.
CTextEditDoc::CTextEditDoc(IPrompt* prompt)
    : m_prompt(prompt), m_buffer(std::make_unique<CSwiftTextEditBufferEx>(true))
{
    m_buffer->ResetToEmpty(EolMode::Lf);
}

CTextEditDoc::~CTextEditDoc()
{
    StopWatch();
}

int CTextEditDoc::Open(const std::string& path)
{
    // Any watch on the previous path goes first, and a hand-chosen language is forgotten; the
    // watch is restarted only after a successful load.
    StopWatch();
    m_chosenLanguage.reset();
    FINDDATA data;
    if (!GetFindData(path, data)) {
        // A new file: the first save creates it.
        m_buffer->ResetToEmpty(EolMode::Lf);
        // No watch is started for a path that does not exist yet; StartWatch would refuse it
        // anyway, since its GetFindData check fails.
        m_path = path;
        return 0;
    }
    if (data.attributes & FILE_ATTRIBUTE_DIRECTORY) {
        ShowError(m_prompt, "Cannot open file\n" + path + "\n\nIt is a folder, not a file.");
        return -1;
    }
    std::string error;
    const int result = m_buffer->LoadFile(path, EolMode::Auto, GetDefaultCodePage(), error);
    if (result == LoadFailed) {
        // An empty error text from LoadFile is reported as a missing file.
        ShowError(m_prompt, error.empty() ? "File not found: " + path
                                          : "Cannot open file\n" + path + "\n\n" + error);
        return -1;
    }
    if (result == LoadBinary) {
        // The buffer holds none of it now; saving that would empty the file.
        ShowError(m_prompt, "Cannot open file\n" + path +
                                "\n\nThe file holds binary data (NUL bytes), so it cannot be "
                                "edited as text. Open it in a hex comparison instead.");
        return -1;
    }
    if (result == LoadMixedEol)
        SetKeepMixedEol();
    m_path = path;
    StartWatch();
    return 0;
}

bool CTextEditDoc::Save()
{
    FINDDATA data;
    const bool exists = GetFindData(m_path, data);
    // Only an existing read-only file sends the save to SaveAs; a path with no file yet is written
    // directly, which creates it.
    if (m_path.empty() || (exists && (data.attributes & FILE_ATTRIBUTE_READONLY)))
        return SaveAs();
    return WriteTo(m_path);
}

bool CTextEditDoc::SaveAs()
{
    TEXT_SAVE_AS_CHOICE choice;
    choice.path = m_path;
    choice.encodingKind = m_buffer->GetEncodingKind();
    choice.codePage = m_buffer->GetCodePage();
    choice.eolMode = m_buffer->GetEolMode();
    // Without a frame there is no dialog to ask, so SaveAs saves nothing and returns false.
    if (!m_frame || !m_frame->AskSaveAs(choice) || choice.path.empty())
        return false;
    // The chosen encoding and line endings are set before writing, so they stay set, and the
    // document stays modified, even when the write fails.
    SetEncoding(choice.encodingKind, choice.codePage);
    SetEolMode(choice.eolMode);
    if (!WriteTo(choice.path))
        return false;
    // The path changes only after a successful write, and the watch moves from the old path to the
    // new one.
    StopWatch();
    m_path = choice.path;
    StartWatch();
    return true;
}

void CTextEditDoc::SetEolMode(EolMode eolMode)
{
    // Only modes from Crlf to Lf are accepted; an unchanged mode or a non-editable buffer leaves
    // everything, including the modified flag, as it was.
    if (eolMode < EolMode::Crlf || eolMode > EolMode::Lf || eolMode == m_buffer->GetEolMode() ||
        !m_buffer->IsEditable())
        return;
    m_buffer->SetEolMode(eolMode);
    m_buffer->ApplyEolMode();
    m_buffer->SetModified(true);
}

void CTextEditDoc::SetEncoding(int encodingKind, int codePage)
{
    if (IsReadOnly())
        return;
    // A nonzero code page selects the code-page kind whatever encodingKind says. With code page 0,
    // encodingKind is taken as given, and the document is marked modified only when the kind
    // changes.
    if (codePage != 0 &&
        (m_buffer->GetEncodingKind() != EncodingCodePage || m_buffer->GetCodePage() != codePage)) {
        m_buffer->SetEncodingKind(EncodingCodePage);
        m_buffer->SetCodePage(codePage);
        m_buffer->SetModified(true);
    } else if (codePage == 0 && encodingKind != m_buffer->GetEncodingKind()) {
        m_buffer->SetEncodingKind(encodingKind);
        m_buffer->SetModified(true);
    }
}

bool CTextEditDoc::WriteTo(const std::string& path)
{
    // Saving refuses lost characters unless the user accepts them; FindCharacterLoss gives an
    // empty text when the encoding can write every character.
    CharacterLoss loss = CharacterLoss::Refuse;
    if (std::string lossText = m_buffer->FindCharacterLoss(path); !lossText.empty()) {
        PromptMessage question;
        question.text = lossText + "\n\nSave anyway, with those characters written as \"?\"?";
        question.icon = PromptIcon::Warning;
        question.buttons = {PromptAnswer::Yes, PromptAnswer::No};
        question.defaultAnswer = PromptAnswer::No;
        if (Ask(m_prompt, question) != PromptAnswer::Yes)
            return false;
        loss = CharacterLoss::Accept;
    }
    // Our own write is no change for the watch to report.
    CFileWatchService& watches = CFileWatchService::Instance();
    // BeginOwnSave comes before the watch is dropped and EndOwnSave gets the result. Restarting
    // gives a new watch id, so a report still queued under the old id is ignored by OnFileChanged.
    watches.BeginOwnSave(path);
    StopWatch();
    std::string error;
    const bool saved = m_buffer->SaveFile(path, false, error, EolMode::Auto, true, loss) == 0;
    StartWatch();
    watches.EndOwnSave(path, saved);
    if (!saved)
        ShowError(m_prompt, "Cannot save file\n" + path + "\n\n" + error);
    else if (!m_buffer->GetSaveWarning().empty())
        ShowWarning(m_prompt, m_buffer->GetSaveWarning());
    return saved;
}

bool CTextEditDoc::SaveModified()
{
    if (!IsModified())
        return true;
    PromptMessage message;
    message.text = "Save changes to " + m_path + "?";
    message.icon = PromptIcon::Question;
    message.buttons = {PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::Cancel};
    // Cancel is the default, and any answer other than Yes or No blocks the close; Yes blocks it
    // too when the save fails or is cancelled.
    message.defaultAnswer = PromptAnswer::Cancel;
    switch (Ask(m_prompt, message)) {
    case PromptAnswer::Yes:
        return Save();
    case PromptAnswer::No:
        return true;
    default:
        return false;
    }
}

bool CTextEditDoc::MayDiscardEdits()
{
    if (!IsModified())
        return true;
    return AskYesNo(m_prompt, "Reloading reads the file again, and the changes not saved to it "
                              "will be lost:\n" +
                                  m_path + "\n\nReload anyway?") == PromptAnswer::Yes;
}

void CTextEditDoc::SetLanguage(std::shared_ptr<CTextSyntax> syntax)
{
    // Assigning a shared_ptr engages the optional even when it is null, so choosing "no language"
    // by hand also survives reloads.
    m_chosenLanguage = syntax;
    m_buffer->SetSyntax(std::move(syntax));
}

bool CTextEditDoc::Reload()
{
    if (!MayDiscardEdits())
        return false;
    FINDDATA data;
    if (!GetFindData(m_path, data)) {
        ShowError(m_prompt, "File not found: " + m_path);
        return false;
    }
    // Read into a buffer of its own: a file that can no longer be read as text leaves the
    // text on screen as it was.
    auto fresh = std::make_unique<CSwiftTextEditBufferEx>(true);
    std::string error;
    // Only the fresh buffer is loaded; on failure it is dropped and the shown buffer, its edits
    // and the watch are left untouched.
    const int result = fresh->LoadFile(m_path, EolMode::Auto, GetDefaultCodePage(), error);
    if (result == LoadFailed || result == LoadBinary) {
        ShowError(m_prompt, "Cannot open file\n" + m_path + "\n\n" +
                                (result == LoadBinary ? std::string("The file now holds binary "
                                                                    "data (NUL bytes); the text "
                                                                    "is kept as it was.")
                                                      : error));
        return false;
    }
    if (result == LoadMixedEol)
        SetKeepMixedEol();
    // Without a hand-chosen language, no syntax is set here.
    if (m_chosenLanguage)
        fresh->SetSyntax(*m_chosenLanguage);
    StopWatch();
    // The window lets go of the old buffer before it goes.
    const std::unique_ptr<CSwiftTextEditBufferEx> old = std::exchange(m_buffer, std::move(fresh));
    if (m_frame)
        m_frame->OnReloaded();
    StartWatch();
    return true;
}

void CTextEditDoc::OnFileChanged(uint32_t watchId)
{
    // Id 0 is never a live watch, and a report for a replaced watch does not match m_watchId.
    if (watchId == 0 || watchId != m_watchId)
        return;
    // The program's own save from another window, with no edits here to lose: read again
    // without a word.
    if ((CFileWatchService::Instance().IsOwnSave(watchId) && !IsModified()) ||
        AskYesNo(m_prompt, m_path + " is changed, reload it?") == PromptAnswer::Yes)
        Reload();
}

bool CTextEditDoc::IsSourceOrHeader() const
{
    const auto& syntax = m_buffer->GetSyntax();
    // C/C++ is recognised by the syntax definition's name, not by the file's extension.
    return syntax && syntax->Definition().name == kSourceHeaderLanguage;
}

std::string CTextEditDoc::FindSourceHeaderPartner() const
{
    if (!IsSourceOrHeader())
        return {};
    // A name without a partner form (".cxx") is its own only candidate, which is no partner.
    std::string partner = ::FindSourceHeaderPartner(m_path);
    return partner == m_path ? std::string() : partner;
}

std::string CTextEditDoc::SourceHeaderMenuText(const std::string& path)
{
    // Decided by the path alone, whatever language the document shows.
    switch (SourceHeaderKindOf(path)) {
    case SourceHeaderKind::Source:
        return "Go to Header File\tF12";
    case SourceHeaderKind::Header:
        return "Go to Source File\tF12";
    case SourceHeaderKind::None:
        break;
    }
    return {};
}

void CTextEditDoc::UpdateFileWatch()
{
    if (CAppSettings::Instance().m_fileWatch)
        StartWatch();
    else
        StopWatch();
}

void CTextEditDoc::StartWatch()
{
    FINDDATA data;
    // A watch needs a report target, no watch already active, the FileWatch setting on, and an
    // existing file; otherwise nothing happens.
    if (!m_watchTarget || m_watchId != 0 || !CAppSettings::Instance().m_fileWatch ||
        !GetFindData(m_path, data))
        return;
    m_watchId = CFileWatchService::Instance().AddWatch(m_path, m_watchTarget);
}

void CTextEditDoc::StopWatch()
{
    // Safe to call repeatedly: with no active watch it does nothing.
    if (m_watchId == 0)
        return;
    CFileWatchService::Instance().RemoveWatch(m_watchId);
    m_watchId = 0;
}
