// Saving the sides of a text comparison: in place or as another file, asking before a
// modified side is dropped, and the line endings and encoding a side is saved with.
#include "TextCompareDoc.h"

#include "folder/FileWatchService.h"
#include "platform/FileSystem.h"
#include "store/settings/AppSettings.h"

// Saves in place only when the side's path names a file that exists, lacks the read-only attribute
// and is not read-only in the session; otherwise the cleared path makes DoSaveSide ask for one.
// After a save, the side's object info is read again so its size and time describe the written
// file.
bool CTextCompareDoc::SaveSide(int side)
{
    std::string path = m_session.objects[side].path;
    FINDDATA data;
    if (path.empty() || !GetFindData(path, data) || (data.attributes & FILE_ATTRIBUTE_READONLY) ||
        m_session.IsReadOnly(side))
        path.clear();
    if (!DoSaveSide(side, path, true))
        return false;
    m_session.objects[side].ReadObjectInfo();
    return true;
}

// An empty path asks the frame for one, proposing the side's own path or, when it has none, the
// other side's. For example, an unnamed left side beside "b.txt" proposes "b.txt". With no frame,
// or an empty answer, nothing is written and false comes back. Only with replace does the side
// take the written path as its own.
bool CTextCompareDoc::DoSaveSide(int side, const std::string& path, bool replace)
{
    std::string target = path;
    if (target.empty()) {
        const std::string& own = m_session.objects[side].path;
        const std::string proposed = own.empty() ? m_session.objects[1 - side].path : own;
        if (m_frame)
            target = m_frame->AskSavePath(side, proposed, replace);
        if (target.empty())
            return false;
    }
    // A failed save goes through a temporary file and leaves the chosen path as it was, so
    // nothing is deleted here: the file may be one the user already had.
    if (!WriteSide(side, target))
        return false;
    if (replace)
        SetSidePath(side, target, true);
    return true;
}

// A side that was not loaded is refused before anything touches the disk.
bool CTextCompareDoc::WriteSide(int side, const std::string& path)
{
    CMyTextCompareObjectBuffer& buffer = *m_sides[side];
    if (m_load[side] != SideLoad::Loaded) {
        // Its text is not the file's: writing it would replace the file with nothing.
        ShowError(GetPrompt(), "Cannot save file\n" + path +
                                   "\n\nThis side was not loaded from its file, so it "
                                   "holds none of the file's text.");
        return false;
    }
    // Characters the target encoding cannot hold are written only after a Yes answer. No, or
    // closing the question, writes nothing.
    CharacterLoss loss = CharacterLoss::Refuse;
    if (std::string lossText = buffer.FindCharacterLoss(path); !lossText.empty()) {
        PromptMessage question;
        question.text = lossText + "\n\nSave anyway, with those characters written as \"?\"?";
        question.icon = PromptIcon::Warning;
        question.buttons = {PromptAnswer::Yes, PromptAnswer::No};
        question.defaultAnswer = PromptAnswer::No;
        if (Ask(GetPrompt(), question) != PromptAnswer::Yes)
            return false;
        loss = CharacterLoss::Accept;
    }
    // The write sits between BeginOwnSave and EndOwnSave, with this side's watch stopped inside.
    // EndOwnSave is given the outcome, so the service learns whether the file really changed.
    CFileWatchService& watches = CFileWatchService::Instance();
    watches.BeginOwnSave(path);
    StopWatch(side);
    std::string error;
    // SaveFile returns 0 on success. The modified state is refreshed whether or not the write
    // succeeded.
    const bool saved = buffer.SaveFile(path, false, error, EolMode::Auto, true, loss) == 0;
    OnSideModifiedChanged();
    StartWatch(side);
    watches.EndOwnSave(path, saved);
    if (!saved)
        ShowError(GetPrompt(), "Cannot save file\n" + path + "\n\n" + error);
    else if (!buffer.GetSaveWarning().empty())
        ShowWarning(GetPrompt(), buffer.GetSaveWarning());
    return saved;
}

// The dialog starts from the side's current path, encoding, code page and line endings. The chosen
// encoding and line endings go into the buffer before the write, so they stay even if the write
// fails.
bool CTextCompareDoc::SaveSideAs(int side)
{
    CMyTextCompareObjectBuffer& buffer = *m_sides[side];
    TEXT_SAVE_AS_CHOICE choice;
    choice.path = m_session.objects[side].path;
    choice.encodingKind = buffer.GetEncodingKind();
    choice.codePage = buffer.GetCodePage();
    choice.eolMode = buffer.GetEolMode();
    if (!m_frame || !m_frame->AskSaveAs(side, choice) || choice.path.empty())
        return false;
    SetSideEncoding(side, choice.encodingKind, choice.codePage);
    // A mode outside Crlf..Lf, or the one already set, leaves the terminators alone.
    if (choice.eolMode >= EolMode::Crlf && choice.eolMode <= EolMode::Lf &&
        choice.eolMode != buffer.GetEolMode()) {
        buffer.SetEolMode(choice.eolMode);
        buffer.ApplyEolMode();
    }
    return DoSaveSide(side, choice.path, true);
}

// Returns true when the document may close. With nothing modified it closes at once.
bool CTextCompareDoc::SaveModified()
{
    const bool modified[2] = {IsSideModified(0), IsSideModified(1)};
    if (!modified[0] && !modified[1])
        return true;
    CAppSettings& settings = CAppSettings::Instance();
    // A reference into the settings, one per variant, so the dialog's "don't ask" answer is stored
    // for the next close.
    bool& autoSave = m_variant == TextDocVariant::Standalone ? settings.m_autoSaveModified
                                                             : settings.m_autoSaveModifiedEmbedded;
    bool save[2] = {modified[0], modified[1]};
    if (!autoSave) {
        if (!m_frame)
            return false;
        const TEXT_SAVE_FILES_ANSWER answer = m_frame->AskSaveFiles(modified, autoSave);
        using Button = TEXT_SAVE_FILES_ANSWER::Button;
        if (answer.button == Button::Cancel)
            return false;
        if (answer.button == Button::DiscardAll)
            return true;
        // Stored before the button is examined, so it holds for Save as well as OK. Any button
        // other than OK saves every modified side.
        autoSave = answer.autoSave;
        if (answer.button == Button::Ok)
            for (int side = 0; side < 2; ++side)
                save[side] = modified[side] && answer.save[side];
    }
    // The document closes only when every save asked for succeeded: a failed one keeps its
    // side's edits on screen. Nothing to save (OK with every side discarded) keeps it open.
    bool anySaved = false;
    for (int side = 0; side < 2; ++side) {
        if (!save[side])
            continue;
        // The first failed save stops the loop. Sides saved before it stay saved, and later sides
        // are not tried. For example, with both sides modified and only the left ticked under OK,
        // only the left is saved.
        if (!SaveSide(side))
            return false;
        anySaved = true;
    }
    return anySaved;
}

// Out-of-range modes and sides that cannot be edited are ignored. The comparison is redone only
// when applying the mode changed the revision or the modified flag.
void CTextCompareDoc::SetSideEolMode(int side, EolMode eolMode)
{
    if (eolMode < EolMode::Crlf || eolMode > EolMode::Lf || !m_sides[side]->IsEditable())
        return;
    CMyTextCompareObjectBuffer& buffer = *m_sides[side];
    const uint32_t revision = buffer.GetCurrentRevision();
    const bool wasModified = buffer.IsModified();
    buffer.SetEolMode(eolMode);
    buffer.ApplyEolMode();
    if (buffer.GetCurrentRevision() != revision || buffer.IsModified() != wasModified)
        Recompare(true);
}

// A non-zero code page wins over encodingKind and always marks the side modified, even when it is
// already set. With code page 0, only a different kind marks it.
void CTextCompareDoc::SetSideEncoding(int side, int encodingKind, int codePage)
{
    CMyTextCompareObjectBuffer& buffer = *m_sides[side];
    if (m_load[side] != SideLoad::Loaded)
        return;
    if (codePage != 0) {
        buffer.SetEncodingKind(EncodingCodePage);
        buffer.SetCodePage(codePage);
        buffer.SetModified(true);
    } else if (encodingKind != buffer.GetEncodingKind()) {
        buffer.SetEncodingKind(encodingKind);
        buffer.SetModified(true);
    }
}
