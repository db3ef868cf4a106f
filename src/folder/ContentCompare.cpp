#include "ContentCompare.h"

#include "FolderItem.h"
#include "platform/FileSystem.h"
#include "platform/UniqueFd.h"

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

// Large enough that the system reads ahead well, small enough that a difference near the
// start of two big files is found after little reading.
constexpr size_t BLOCK_SIZE = 256 * 1024;

struct OPENED_FILE {
    CUniqueFd fd;
    std::string reason;
};

OPENED_FILE OpenForComparison(const CONTENT_SOURCE& source)
{
    OPENED_FILE file;
    file.fd =
        CUniqueFd(source.folderFd >= 0 ? OpenRegularFileAt(source.folderFd, source.node.GetName())
                                       : OpenRegularFile(source.node.GetPath()));
    const int error = errno;
    if (!file.fd.IsValid())
        file.reason = UnreadableReason(source.node.GetPath(), error);
    return file;
}

} // namespace

std::string UnreadableReason(const std::string& path, int error)
{
    return "Cannot read \"" + path + "\": " + std::strerror(error) + ".";
}

CONTENT_VERDICT CompareFileContents(const CONTENT_SOURCE& left, const CONTENT_SOURCE& right,
                                    const CProgress& progress)
{
    const CFolderItem* nodes[2] = {&left.node, &right.node};
    OPENED_FILE files[2] = {OpenForComparison(left), OpenForComparison(right)};
    for (const OPENED_FILE& file : files)
        if (!file.fd.IsValid())
            return {ContentVerdict::Unreadable, file.reason};
    // One allocation per comparing thread, reused for every file pair.
    thread_local std::unique_ptr<char[]> buffers(new char[2 * BLOCK_SIZE]);
    char* blocks[2] = {buffers.get(), buffers.get() + BLOCK_SIZE};
    for (;;) {
        if (progress.StopRequested())
            return {ContentVerdict::Stopped, {}};
        ssize_t lengths[2];
        for (int side = 0; side < 2; ++side) {
            lengths[side] = ReadFull(files[side].fd.Get(), blocks[side], BLOCK_SIZE);
            if (lengths[side] < 0) {
                const int error = errno;
                return {ContentVerdict::Unreadable,
                        UnreadableReason(nodes[side]->GetPath(), error)};
            }
        }
        if (lengths[0] != lengths[1])
            return {ContentVerdict::Unreadable,
                    "\"" + nodes[lengths[0] < lengths[1] ? 0 : 1]->GetPath() +
                        "\" changed while it was read; compare it again."};
        if (std::memcmp(blocks[0], blocks[1], static_cast<size_t>(lengths[0])) != 0)
            return {ContentVerdict::Different, {}};
        if (lengths[0] < static_cast<ssize_t>(BLOCK_SIZE))
            return {ContentVerdict::Same, {}};
    }
}
