// Saving a hex edit buffer: the changed bytes written in place, or the whole content through
// a temporary file that replaces the target only once it is complete, with an optional backup.
#include "SwiftHexEditBuffer.h"

#include "internal/HexFileMessages.h"

#include "platform/FileMetadata.h"
#include "platform/FileSystem.h"
#include "platform/Prompt.h"
#include "store/settings/SwiftHexEditSettings.h"
#include "text/SafeFileSave.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace {

// Bytes written per block when the whole content is streamed.
constexpr uint64_t SAVE_BLOCK_SIZE = 1 << 20;
// Names tried for the new backup before it replaces the old one.
constexpr int BACKUP_NAME_COUNT = 1000;

bool WriteAllAt(int fd, const uint8_t* data, uint64_t count, uint64_t offset)
{
    while (count > 0) {
        const ssize_t written = pwrite(fd, data, count, off_t(offset));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        count -= uint64_t(written);
        offset += uint64_t(written);
    }
    return true;
}

// Copies the file `source` to the new file `destination`; false with errno set.
bool CopyFile(const std::string& source, const std::string& destination)
{
    CUniqueFd from(OpenRegularFile(source));
    CUniqueFd to(open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!from.IsValid() || !to.IsValid())
        return false;
    std::vector<uint8_t> block(SAVE_BLOCK_SIZE);
    uint64_t offset = 0;
    for (;;) {
        const ssize_t got = ReadFull(from.Get(), block.data(), block.size());
        if (got < 0 || (got > 0 && !WriteAllAt(to.Get(), block.data(), uint64_t(got), offset)))
            return false;
        if (got == 0)
            break;
        offset += uint64_t(got);
    }
    return fsync(to.Get()) == 0;
}

// Makes a copy of `target` under a free temporary name in `folder`, as a second link when the
// file has no other (it is about to be replaced by a rename) or as a copy of its bytes when it
// has (it is about to be overwritten in place). The name, or "" when none could be made.
std::string MakeBackupCopy(const std::string& target, const std::string& folder)
{
    struct stat info;
    if (stat(target.c_str(), &info) != 0)
        return std::string();
    for (int number = 0; number < BACKUP_NAME_COUNT; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "~HE%03d.bak", number);
        const std::string candidate = JoinPath(folder, name);
        const bool made = info.st_nlink == 1 ? link(target.c_str(), candidate.c_str()) == 0
                                             : CopyFile(target, candidate);
        if (made)
            return candidate;
        if (errno != EEXIST)
            return std::string();
    }
    return std::string();
}

bool FileExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

} // namespace

int CSwiftHexEditBuffer::Save(const std::string& path)
{
    m_lastEditor = nullptr;
    const bool backup = CSwiftHexEditSettings::Instance().m_backupFile;
    if (!backup && !m_noWriteAccess && path == m_path && CanSaveInPlace()) {
        if (!WriteInPlace())
            return 0;
        Rebase();
        return 1;
    }
    return SaveThroughTemporary(path, backup);
}

int CSwiftHexEditBuffer::WriteInPlace()
{
    int error = 0;
    struct stat before {};
    const bool modeKnown = fstat(m_file.Get(), &before) == 0;
    {
        std::lock_guard lock(m_lock);
        const std::vector<HEX_PIECE>& pieces = m_pieces.Pieces();
        for (size_t index = 0; index < pieces.size() && error == 0; ++index) {
            const HEX_PIECE& piece = pieces[index];
            if (piece.kind == HexPieceKind::Memory &&
                !WriteAllAt(m_file.Get(), m_records[piece.record].data.data() + piece.source,
                            piece.length, m_pieces.Start(index)))
                error = errno;
        }
        if (error == 0 && fsync(m_file.Get()) != 0)
            error = errno;
    }
    if (error != 0) {
        ShowError(m_prompt, WriteFailureMessage(m_path, error));
        return 0;
    }
    if (modeKnown && RestoreSpecialBits(m_file.Get(), before.st_mode) != 0)
        ShowWarning(m_prompt, MetadataLossText(m_path, errno));
    return 1;
}

int CSwiftHexEditBuffer::WriteContent(int fd, const std::string& target)
{
    const uint64_t size = GetSize();
    std::vector<uint8_t> block(std::min(size, SAVE_BLOCK_SIZE));
    for (uint64_t position = 0; position < size;) {
        const uint64_t got =
            Read(block.data(), std::min(size - position, SAVE_BLOCK_SIZE), position);
        if (got == 0) {
            ShowError(m_prompt, "\"" + m_path + "\" could not be read, so \"" + target +
                                    "\" was not saved.\nCheck that the file is still there.");
            return 0;
        }
        if (!WriteAllAt(fd, block.data(), got, position)) {
            ShowError(m_prompt, WriteFailureMessage(target, errno));
            return 0;
        }
        position += got;
    }
    if (fsync(fd) != 0) {
        ShowError(m_prompt, WriteFailureMessage(target, errno));
        return 0;
    }
    return 1;
}

int CSwiftHexEditBuffer::SaveThroughTemporary(const std::string& path, bool backup)
{
    CSafeFileSave save;
    if (!save.Begin(path)) {
        ShowError(m_prompt, CreateFailureMessage(path, errno));
        return 0;
    }
    const std::string& target = save.GetTargetPath();
    CUniqueFd fd(open(save.GetTempPath().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (!fd.IsValid()) {
        ShowError(m_prompt, CreateFailureMessage(target, errno));
        return 0;
    }
    if (!WriteContent(fd.Get(), target))
        return 0;
    if (close(fd.Release()) != 0) {
        ShowError(m_prompt, WriteFailureMessage(target, errno));
        return 0;
    }
    // The new backup is made before anything is replaced, and takes the old one's place only
    // once the new file is in place: a failure on the way leaves both as they were.
    const std::string backupPath = target + ".bak";
    std::string backupCopy;
    if (backup && FileExists(target)) {
        std::string folder = GetPathFolder(target);
        backupCopy = MakeBackupCopy(target, folder.empty() ? "." : folder);
        if (backupCopy.empty()) {
            ShowError(m_prompt, "Could not create backup file\n \"" + backupPath + "\"");
            return 0;
        }
    }
    const std::string temporary = save.GetTempPath();
    if (!save.Commit()) {
        if (!backupCopy.empty())
            unlink(backupCopy.c_str());
        ShowError(m_prompt, "File \"" + temporary + "\" could not be renamed\n  to \"" + target +
                                "\"\n" + save.GetErrorText());
        return 0;
    }
    if (!save.GetWarningText().empty())
        ShowWarning(m_prompt, save.GetWarningText());
    if (!backupCopy.empty() && rename(backupCopy.c_str(), backupPath.c_str()) != 0) {
        unlink(backupCopy.c_str());
        ShowWarning(m_prompt, "Could not create backup file\n \"" + backupPath +
                                  "\"\nThe file itself was saved.");
    }
    if (!Open(path))
        return 0;
    Rebase();
    return 1;
}
