#include "ContentCompare.h"

#include "FolderItem.h"
#include "platform/FileSystem.h"
#include "platform/UniqueFd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>

namespace {

// Large enough that the system reads ahead well, small enough that a difference near the
// start of two big files is found after little reading.
constexpr size_t BLOCK_SIZE = 256 * 1024;

struct OPENED_FILE {
    CUniqueFd fd;
    // The length when it was opened; the file is read up to there.
    uint64_t length = 0;
    std::string reason;
};

OPENED_FILE OpenForComparison(const CONTENT_SOURCE& source)
{
    // The listing has seen a regular file here (special files are never opened), so it is
    // opened without a look first; anything that took its place since is closed unread.
    OPENED_FILE file;
    file.fd.Reset(OpenListedFile(source.node, source.folderFd, file.length));
    if (!file.fd.IsValid())
        file.reason = UnreadableReason(source.node.GetPath(), errno);
    return file;
}

CONTENT_VERDICT ChangedWhileRead(const CFolderItem& node)
{
    return {ContentVerdict::Unreadable,
            "\"" + node.GetPath() + "\" changed while it was read; compare it again."};
}

} // namespace

int OpenListedFile(const CFolderItem& node, int folderFd, uint64_t& length)
{
    if (folderFd >= 0)
        return OpenListedFileAt(folderFd, node.GetName(), length);
    return OpenListedFileAt(AT_FDCWD, node.GetPath(), length);
}

std::string UnreadableReason(const std::string& path, int error)
{
    return "Cannot read \"" + path + "\": " + std::generic_category().message(error) + ".";
}

std::string ListingErrorReason(const std::string& path, int error)
{
    return "Cannot read the folder \"" + path + "\": " + std::generic_category().message(error) +
           ".";
}

CONTENT_VERDICT CompareFileContents(const CONTENT_SOURCE& left, const CONTENT_SOURCE& right,
                                    const CProgress& progress)
{
    const CFolderItem* nodes[2] = {&left.node, &right.node};
    OPENED_FILE files[2] = {OpenForComparison(left), OpenForComparison(right)};
    for (const OPENED_FILE& file : files)
        if (!file.fd.IsValid())
            return {ContentVerdict::Unreadable, file.reason};
    // A file that reports no length is read to its end all the same: files of the system's
    // virtual folders (/proc, /sys) say 0 and still hold text. Then the lengths tell nothing
    // and where the reading ends is part of the answer.
    const bool toTheEnd = files[0].length == 0 || files[1].length == 0;
    // Both were listed with the same length: when they differ now, one changed since.
    if (!toTheEnd && files[0].length != files[1].length)
        return ChangedWhileRead(*nodes[files[0].length != nodes[0]->GetSize() ? 0 : 1]);
    // One allocation per comparing thread, reused for every file pair.
    thread_local std::unique_ptr<char[]> buffers(new char[2 * BLOCK_SIZE]);
    char* blocks[2] = {buffers.get(), buffers.get() + BLOCK_SIZE};
    const uint64_t length = files[0].length;
    uint64_t offset = 0;
    while (toTheEnd || offset < length) {
        if (progress.StopRequested())
            return {ContentVerdict::Stopped, {}};
        const size_t wanted =
            toTheEnd ? BLOCK_SIZE : std::min<uint64_t>(BLOCK_SIZE, length - offset);
        ssize_t lengths[2];
        // The side that stated no length first: when it is truly empty and the other stated
        // a length, the other need not be read.
        const int first = files[0].length == 0 ? 0 : 1;
        for (const int side : {first, 1 - first}) {
            lengths[side] = ReadFull(files[side].fd.Get(), blocks[side], wanted);
            if (lengths[side] < 0) {
                const int error = errno;
                return {ContentVerdict::Unreadable,
                        UnreadableReason(nodes[side]->GetPath(), error)};
            }
            if (toTheEnd && side == first && offset == 0 && lengths[side] == 0 &&
                files[1 - side].length != 0)
                return {ContentVerdict::Different, {}};
        }
        const size_t common = static_cast<size_t>(std::min(lengths[0], lengths[1]));
        if (std::memcmp(blocks[0], blocks[1], common) != 0)
            return {ContentVerdict::Different, {}};
        if (lengths[0] != lengths[1]) {
            // Read to the end, one file simply holds more; read to a stated length, it
            // shrank or grew since.
            if (toTheEnd)
                return {ContentVerdict::Different, {}};
            return ChangedWhileRead(*nodes[lengths[0] < lengths[1] ? 0 : 1]);
        }
        if (lengths[0] < static_cast<ssize_t>(wanted))
            break; // both ended early, at the same place
        offset += wanted;
    }
    return {ContentVerdict::Same, {}};
}
