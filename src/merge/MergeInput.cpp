// Reading the inputs of a merge, setting one aside between the two comparisons.
#include "MergeInput.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

namespace {

bool SameFile(const struct stat& a, const struct stat& b)
{
    // Device, inode, size and modification time down to the nanosecond must all match, so a file
    // replaced by another or rewritten at the same size still counts as different.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

} // namespace

int CMergeInput::Read(const std::string& path, std::string& error)
{
    m_path = path;
    m_bytes.clear();
    m_setAside = false;
    // Standard input leaves m_regular false, so SetAside keeps its bytes: it cannot be read a
    // second time.
    if (path == "-") {
        m_regular = false;
        return ReadAll(STDIN_FILENO, error);
    }
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open '" + path + "': " + std::strerror(errno) + ".";
        return -1;
    }
    int result = -1;
    if (fstat(fd, &m_info) != 0) {
        error = "cannot read '" + path + "': " + std::strerror(errno) + ".";
    } else if (S_ISDIR(m_info.st_mode)) {
        error = "'" + path + "' is a folder; a merge takes three files.";
    } else {
        m_regular = S_ISREG(m_info.st_mode);
        // Reserving the whole size lets ReadAll read straight into the string instead of through
        // its stack piece.
        if (m_regular)
            m_bytes.reserve(size_t(m_info.st_size));
        result = ReadAll(fd, error);
    }
    close(fd);
    // Only a regular file gets a hash, because only a set-aside file is compared again in Restore.
    if (result == 0 && m_regular)
        m_hash = std::hash<std::string_view>()(m_bytes);
    return result;
}

int CMergeInput::ReadAll(int fd, std::string& error)
{
    char piece[1 << 16];
    for (;;) {
        // Straight into the room the bytes have (a regular file's whole size is reserved),
        // else a piece at a time.
        const size_t size = m_bytes.size();
        // While there is spare capacity the string is grown over it and read into, then cut back
        // to the bytes that arrived (a failed read adds none); once it is full, reads go through
        // the 64 KiB piece and are appended.
        const size_t room = m_bytes.capacity() - size;
        if (room > 0)
            m_bytes.resize(size + room);
        const ssize_t got =
            room > 0 ? read(fd, m_bytes.data() + size, room) : read(fd, piece, sizeof piece);
        if (room > 0)
            m_bytes.resize(size + size_t(std::max<ssize_t>(got, 0)));
        if (got == 0)
            return 0;
        if (got > 0 && room == 0)
            m_bytes.append(piece, size_t(got));
        // An interrupted read just loops and tries again; any other error ends the read with a
        // message.
        if (got < 0 && errno != EINTR) {
            error = "cannot read '" + m_path + "': " + std::strerror(errno) + ".";
            return -1;
        }
    }
}

void CMergeInput::SetAside()
{
    if (!m_regular)
        return;
    // Swapping with an empty string releases the capacity, which clear() would keep.
    std::string().swap(m_bytes);
    m_setAside = true;
}

int CMergeInput::Restore(std::string& error)
{
    if (!m_setAside)
        return 0;
    // Read overwrites m_info and m_hash and clears m_setAside, so the first values are copied out
    // beforehand.
    const struct stat first = m_info;
    const size_t hash = m_hash;
    if (Read(m_path, error) != 0)
        return -1;
    if (!SameFile(first, m_info) || hash != m_hash) {
        error = "'" + m_path + "' changed while it was being merged; merge it again.";
        return -1;
    }
    return 0;
}

int ReadAndMerge(const std::string paths[3], CMergeInput inputs[3], CTextCompare& engine,
                 const CProgress& progress, std::vector<MERGE_CHUNK>& chunks, std::string& error)
{
    engine.m_stop = progress.StopFlag();
    progress.SetRange(2);
    std::vector<TEXT_HUNK> hunks[2];
    {
        if (inputs[MergeLocal].Read(paths[MergeLocal], error) != 0 ||
            inputs[MergeBase].Read(paths[MergeBase], error) != 0)
            return -1;
        const CCompareText base = CCompareText::FromBytes(inputs[MergeBase].Bytes());
        if (CompareWithBase(inputs[MergeLocal].Bytes(), base, engine, hunks[0]) != 0)
            return TASK_STOPPED;
        progress.SetPosition(1);
        // LOCAL is dropped once its hunks exist, so only BASE and REMOTE are held while REMOTE is
        // compared.
        inputs[MergeLocal].SetAside();
        if (inputs[MergeRemote].Read(paths[MergeRemote], error) != 0)
            return -1;
        if (CompareWithBase(inputs[MergeRemote].Bytes(), base, engine, hunks[1]) != 0)
            return TASK_STOPPED;
        progress.SetPosition(2);
    }
    // The block has ended by now and BASE's line table is gone before LOCAL's bytes are read back
    // in.
    if (inputs[MergeLocal].Restore(error) != 0)
        return -1;
    const std::string_view texts[3] = {inputs[0].Bytes(), inputs[1].Bytes(), inputs[2].Bytes()};
    chunks = GroupMergeChunks(hunks[0], hunks[1], texts);
    return 0;
}
