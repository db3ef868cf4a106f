/*
 * Runs the hex comparison document. The constructor ties two side buffers, the compare buffer and
 * the worker to one session, and OpenFromSession loads each side from the session's paths, starts
 * a pass and then watches both files. Edits reach the document through the IHexSideOwner
 * callbacks, which refresh the views, restart the pass when auto recompare is on and keep
 * m_undoOrder with one side number per recorded edit. Saving pauses the side's watch and brackets
 * the write with the watch service's own-save calls; Reload and ApplySettings reopen through
 * OpenFromSession.
 */
#include "HexCompareDoc.h"

#include "HexTransferLimit.h"

#include "folder/FileType.h"
#include "folder/FileWatchService.h"
#include "platform/FileSystem.h"
#include "platform/NumberFormat.h"
#include "platform/PathCompare.h"
#include "platform/Prompt.h"
#include "store/session/FolderCompareSession.h"
#include "store/session/HexCompareSession.h"
#include "store/session/TextCompareSession.h"
#include "store/settings/AppSettings.h"
#include "store/settings/HexCompareSettings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

namespace {

// Anything stat reaches counts, a folder included; a failed stat counts as absent.
bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// True when the file at `path` is one its owner may not write.
bool IsReadOnlyFile(const std::string& path)
{
    // Only the owner's write bit is tested, so a file the group may write but its owner may not is
    // read-only here; a file stat cannot reach is not.
    struct stat info;
    return stat(path.c_str(), &info) == 0 && (info.st_mode & S_IWUSR) == 0;
}

std::string BinaryDigits(uint8_t byte)
{
    // Bits go most significant first, so 0x05 gives 00000101.
    std::string digits(8, '0');
    for (int bit = 0; bit < 8; ++bit)
        if (byte & (0x80 >> bit))
            digits[size_t(bit)] = '1';
    return digits;
}

} // namespace

CHexCompareDoc::CHexCompareDoc(IPrompt* prompt, IMessagePoster* leftView)
    : m_prompt(prompt), m_leftView(leftView), m_session(std::make_unique<CHexCompareSession>()),
      m_worker(m_compareBuffer), m_autoRecompare(CHexCompareSettings::Instance().m_autoRecompare)
{
    // The privately inherited interface can only be reached inside the class, so the sides get it
    // through this reference.
    IHexSideOwner& owner = *this;
    for (int side = 0; side < 2; ++side)
        m_sides[side] = std::make_unique<CHexCompareObjectBuffer>(side, owner, prompt);
    m_compareBuffer.SetSideBuffers(m_sides[0].get(), m_sides[1].get());
    m_compareBuffer.SetSession(m_session.get());
}

CHexCompareDoc::~CHexCompareDoc()
{
    // Done in the body, before any member is destroyed, so no pass is still reading a side or the
    // compare buffer while they go.
    m_worker.Stop();
    for (int side = 0; side < 2; ++side)
        Unwatch(side);
}

int CHexCompareDoc::OpenFromSession(const CHexCompareSession& session)
{
    // Cleared first, so a load that fails leaves the session marked not opened.
    m_session->opened = false;
    // Reload passes the document's own session, and copying it onto itself is skipped.
    if (&session != m_session.get())
        m_session->CopyFrom(session);
    m_compareBuffer.SetSession(m_session.get());
    for (int side = 0; side < 2; ++side)
        if (LoadSide(side) != 0)
            return -1;
    Recompare();
    if (OpenCommon() != 0)
        return -1;
    for (int side = 0; side < 2; ++side) {
        m_session->objects[side].ReadObjectInfo();
        Watch(side);
    }
    m_session->opened = true;
    return 0;
}

int CHexCompareDoc::LoadSide(int side)
{
    CHexCompareObjectBuffer& buffer = *m_sides[side];
    const std::string& path = m_session->objects[side].path;
    // A missing file is not an error: the side is closed and shown empty, and it still takes its
    // read-only mode from the session.
    if (!path.empty() && Exists(path)) {
        if (!buffer.Load(path))
            return -1;
    } else {
        buffer.Close();
    }
    buffer.SetReadOnlyMode(IsSideReadOnly(side));
    return 0;
}

bool CHexCompareDoc::Recompare()
{
    return m_worker.StartPass(m_leftView);
}

void CHexCompareDoc::OnPassDone()
{
    m_compareBuffer.SetState(PHASE_COMPARED);
    UpdateAllViews();
}

int CHexCompareDoc::Reload()
{
    // The watches go before the sides close; only a successful OpenFromSession sets them again.
    for (int side = 0; side < 2; ++side)
        Unwatch(side);
    Reset();
    if (OpenFromSession(*m_session) != 0)
        return -1;
    UpdateAllViews();
    return 0;
}

void CHexCompareDoc::Reset()
{
    // The pass is stopped and waited for before the sides it reads are closed.
    m_worker.AbortPass();
    m_session->opened = false;
    for (const auto& side : m_sides)
        side->Close();
    // The entries name edits of the buffers just closed.
    m_undoOrder.clear();
}

int CHexCompareDoc::ApplySettings(const CHexCompareSession& changed)
{
    bool pathChanged = false;
    for (int side = 0; side < 2; ++side) {
        // The read-only flags take effect at once, whether or not a reload follows.
        SetSideReadOnly(side, (changed.objects[side].flags & OBJ_READ_ONLY) != 0);
        // Sameness is decided by IsSamePath, so two spellings it treats as one path cause no
        // reload.
        pathChanged =
            pathChanged || !IsSamePath(changed.objects[side].path, m_session->objects[side].path);
    }
    // Copied before the reload, which reopens from m_session.
    m_session->CopyFrom(changed);
    return pathChanged ? Reload() : 0;
}

void CHexCompareDoc::UpdateFileWatch()
{
    for (int side = 0; side < 2; ++side)
        Watch(side);
}

void CHexCompareDoc::Watch(int side)
{
    Unwatch(side);
    const std::string& path = m_session->objects[side].path;
    // Without a poster, a path or the global setting, the side's watch id stays 0.
    if (m_leftView && !path.empty() && CAppSettings::Instance().m_fileWatch)
        m_watches[side] = CFileWatchService::Instance().AddWatch(path, m_leftView);
}

void CHexCompareDoc::Unwatch(int side)
{
    if (m_watches[side] != 0)
        CFileWatchService::Instance().RemoveWatch(m_watches[side]);
    m_watches[side] = 0;
}

int CHexCompareDoc::SaveSide(int side)
{
    const std::string& path = m_session->objects[side].path;
    // An empty path makes SaveSideAs ask for a name, so a file its owner may not write is saved
    // elsewhere; a file that does not exist is written to its path.
    const int saved = SaveSideAs(side, IsReadOnlyFile(path) ? std::string() : path);
    // SaveSideAs has already re-read the info only when the path changed; this refreshes it after
    // every successful save.
    if (saved)
        m_session->objects[side].ReadObjectInfo();
    return saved;
}

int CHexCompareDoc::SaveSideAs(int side, const std::string& path)
{
    std::string target = path;
    if (target.empty()) {
        // Without a path dialog, nothing is saved and the result is 0.
        if (!m_savePathDialog)
            return 0;
        target = m_savePathDialog(m_session->objects[side].path);
        if (target.empty())
            return 0;
    }
    // The watch would report the document's own write as a change by someone else.
    CFileWatchService& watches = CFileWatchService::Instance();
    // Begun before the watch is removed and the write starts, and ended only after the watch is
    // set again, with the outcome passed in.
    watches.BeginOwnSave(target);
    Unwatch(side);
    const int saved = m_sides[side]->Save(target);
    if (saved) {
        // Worked example: order [0,1,0] and side 0 saved gives [1]; if side 1 is not modified
        // either, the order becomes empty.
        RemoveUndoEntries(side);
        if (!m_sides[0]->IsModified() && !m_sides[1]->IsModified())
            m_undoOrder.clear();
        // The side now shows the file it was written to: a reload, a recompare and the
        // title go there too, not back to the file it came from.
        SESSION_OBJECT& object = m_session->objects[side];
        if (!IsSamePath(object.path, target)) {
            object.path = target;
            object.ReadObjectInfo();
        }
    }
    // The watch is set again on success or failure, on the side's path, which after a successful
    // save under a new name is the new target.
    Watch(side);
    watches.EndOwnSave(target, saved != 0);
    return saved;
}

void CHexCompareDoc::SetSaveDialogs(SaveFilesDialog saveFiles, SavePathDialog savePath)
{
    m_saveFilesDialog = std::move(saveFiles);
    m_savePathDialog = std::move(savePath);
}

int CHexCompareDoc::SaveSides(const bool which[2])
{
    // Counts failures: a side not chosen or not modified is skipped and counts as neither.
    int failed = 0;
    for (int side = 0; side < 2; ++side)
        if (which[side] && m_sides[side]->IsModified() && !SaveSide(side))
            ++failed;
    return failed;
}

bool CHexCompareDoc::SaveModifiedOnClose(bool embedded)
{
    const bool modified[2] = {m_sides[0]->IsModified(), m_sides[1]->IsModified()};
    if (!modified[0] && !modified[1])
        return true;
    CAppSettings& settings = CAppSettings::Instance();
    // A reference, so the dialog's checkbox below is written into the setting; embedded and
    // standalone documents keep separate settings.
    bool& autoSave = embedded ? settings.m_autoSaveModifiedEmbedded : settings.m_autoSaveModified;
    // A side whose save failed keeps the document open: closing would lose its edits.
    if (autoSave)
        return SaveSides(modified) == 0;
    if (!m_saveFilesDialog)
        return false;
    const SAVE_FILES_ANSWER answer = m_saveFilesDialog(modified);
    switch (answer.button) {
    case SaveFilesButton::Cancel:
        return false;
    case SaveFilesButton::SaveAll:
        autoSave = answer.autoSave;
        return SaveSides(modified) == 0;
    // Ok saves only the sides the answer marks, and of those only the modified ones.
    case SaveFilesButton::Ok:
        autoSave = answer.autoSave;
        return SaveSides(answer.save) == 0;
    // Closes without saving and leaves the auto-save setting as it was.
    case SaveFilesButton::DiscardAll:
        break;
    }
    return true;
}

int CHexCompareDoc::Undo()
{
    if (m_undoOrder.empty())
        return -1;
    // The order is not popped here; it shrinks only through OnSideRecordRemoved.
    const int side = m_undoOrder.back();
    m_sides[side]->Undo(nullptr);
    return side;
}

void CHexCompareDoc::RemoveUndoEntries(int side)
{
    // Removes every entry of the side and keeps the other side's entries in order.
    std::erase(m_undoOrder, side);
}

bool CHexCompareDoc::CanCopyTo(int target, const HEX_RANGE& selection) const
{
    return !IsSideReadOnly(target) && m_sides[target]->IsEditable() && !selection.IsEmpty();
}

HEX_RANGE CHexCompareDoc::CopySelection(int source, const HEX_RANGE& selection)
{
    // The sides are 0 and 1, so 1 - source is the other one.
    const int target = 1 - source;
    if (!CanCopyTo(target, selection))
        return HEX_RANGE{};
    std::vector<uint8_t> bytes;
    // A failed or empty read copies nothing and gives an empty range.
    if (!ReadHexTransfer(*m_sides[source], selection, HexTransfer::OtherSide, m_prompt, bytes) ||
        bytes.empty())
        return HEX_RANGE{};
    CHexCompareObjectBuffer& buffer = *m_sides[target];
    const uint64_t size = buffer.GetSize();
    // Worked example: with a target of 100 bytes, 10 bytes selected from offset 40 are written at
    // 40 and give 40..50; a selection starting at 120 is inserted at 100 and gives 100..110.
    const bool replace = selection.start < size;
    const uint64_t at = replace ? selection.start : size;
    buffer.Edit(replace ? HexEditType::Replace : HexEditType::Insert, at, bytes.size(),
                bytes.data(), 0, nullptr);
    return HEX_RANGE{at, at + bytes.size()};
}

void CHexCompareDoc::SetAutoRecompare(bool on)
{
    // Stored in the shared settings as well, so documents made later start with it.
    m_autoRecompare = on;
    CHexCompareSettings::Instance().m_autoRecompare = on;
    if (on)
        Recompare();
}

bool CHexCompareDoc::IsSideReadOnly(int side) const
{
    return (m_session->objects[side].flags & OBJ_READ_ONLY) != 0;
}

void CHexCompareDoc::SetSideReadOnly(int side, bool readOnly)
{
    uint32_t& flags = m_session->objects[side].flags;
    flags = readOnly ? flags | OBJ_READ_ONLY : flags & ~OBJ_READ_ONLY;
    m_sides[side]->SetReadOnlyMode(readOnly);
}

std::unique_ptr<CTextCompareSession> CHexCompareDoc::MakeTextSession() const
{
    // Both files must be text by type; one binary side refuses the whole text comparison.
    if (GetFileType(m_session->objects[0].path) != FILE_TYPE_TEXT ||
        GetFileType(m_session->objects[1].path) != FILE_TYPE_TEXT) {
        Ask(m_prompt,
            PromptMessage{"Binary files can not compare in text.", PromptIcon::Information});
        return nullptr;
    }
    auto session = std::make_unique<CTextCompareSession>();
    for (int side = 0; side < 2; ++side)
        session->objects[side].path = m_session->objects[side].path;
    return session;
}

std::unique_ptr<CFolderCompareSession> CHexCompareDoc::MakeContainingFolderSession() const
{
    auto session = std::make_unique<CFolderCompareSession>();
    for (int side = 0; side < 2; ++side)
        session->objects[side].path = GetPathFolder(m_session->objects[side].path);
    return session;
}

void CHexCompareDoc::OnSideEdited(int /*side*/)
{
    UpdateAllViews();
    // Each edit or undo restarts the pass when auto recompare is on, aborting the one running.
    if (m_autoRecompare)
        Recompare();
}

void CHexCompareDoc::OnSideModifiedChanged(int /*side*/)
{
    // A side that is not set yet counts as unmodified, as does a document in which neither side is
    // modified.
    SetDocumentModified(m_sides[0] && m_sides[1] &&
                        (m_sides[0]->IsModified() || m_sides[1]->IsModified()));
}

void CHexCompareDoc::OnSideRecordAppended(int side)
{
    // Each record appended on either side pushes its side, so the back names the side of the
    // newest edit.
    m_undoOrder.push_back(side);
}

void CHexCompareDoc::OnSideRecordRemoved(int /*side*/)
{
    // An empty order is left as it is.
    if (!m_undoOrder.empty())
        m_undoOrder.pop_back();
}

std::string CHexCompareDoc::GetStatusText() const
{
    // The phase is checked first, because while a new pass runs the result still holds the last
    // finished pass.
    if (m_compareBuffer.GetState() == PHASE_COMPARING)
        return "Comparing";
    const int result = m_compareBuffer.GetResult();
    if (result == RESULT_UNKNOWN)
        return "Unknown";
    if (m_compareBuffer.IsIdentical())
        return "Identical";
    if (m_compareBuffer.IsDifferent())
        return "Different";
    // Any other result shows no text.
    return std::string();
}

std::string CHexCompareDoc::GetByteText(int side, uint64_t offset, bool upperCase) const
{
    uint8_t byte = 0;
    if (m_sides[side]->Read(&byte, 1, offset) != 1)
        return std::string();
    // Control bytes 0 to 31 show in caret form: byte 1 prints as ^A, since 1 + 64 is 'A'.
    const bool control = byte < 32;
    const char* format =
        upperCase ? (control ? "%02X, %d, %03o, %8s, '^%c'" : "%02X, %d, %03o, %8s, '%c'")
                  : (control ? "%02x, %d, %03o, %8s, '^%c'" : "%02x, %d, %03o, %8s, '%c'");
    char text[64];
    // Worked example: 0x41 prints as 41, 65, 101, 01000001, 'A'.
    std::snprintf(text, sizeof text, format, byte, byte, byte, BinaryDigits(byte).c_str(),
                  control ? byte + 64 : byte);
    return text;
}

std::string CHexCompareDoc::GetOffsetText(int side, uint64_t offset, bool upperCase) const
{
    // A side without a file gives no text, even for offset 0.
    if (!m_sides[side]->IsOpen())
        return std::string();
    char text[32];
    // The hex is padded to at least eight digits; larger offsets print all their digits.
    std::snprintf(text, sizeof text, upperCase ? "0x%08llX | " : "0x%08llx | ",
                  static_cast<unsigned long long>(offset));
    return text + FormatGroupedNumber(offset);
}
