#include "ContentCompare.h"

#include "FolderItem.h"
#include "platform/ByteScan.h"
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
    // The length it stated when it was opened; the file is read to its end all the same.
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
    const bool statedNone = files[0].length == 0 || files[1].length == 0;
    // Both were listed with the same length: when they differ now, one changed since.
    if (!statedNone && files[0].length != files[1].length)
        return ChangedWhileRead(*nodes[files[0].length != nodes[0]->GetSize() ? 0 : 1]);
    // The side that stated no length is read first: when it is truly empty, one byte of the
    // other tells the answer.
    if (progress.StopRequested())
        return {ContentVerdict::Stopped, {}};
    const int first = files[0].length == 0 ? 0 : 1;
    const int order[2] = {first, 1 - first};
    // One allocation per comparing thread, reused for every file pair.
    thread_local std::unique_ptr<uint8_t[]> buffers(new uint8_t[2 * BLOCK_SIZE]);
    BYTE_SCAN_REQUEST request{
        {FileByteReader(files[order[0]].fd.Get()), FileByteReader(files[order[1]].fd.Get())},
        {buffers.get(), buffers.get() + BLOCK_SIZE},
        BLOCK_SIZE};
    bool differ = false;
    const BYTE_SCAN scan = ScanTwoSides(
        request, [&](const uint8_t* one, const uint8_t* other, size_t count, uint64_t) {
            differ = std::memcmp(one, other, count) != 0;
            return !differ && !progress.StopRequested();
        });
    if (differ)
        return {ContentVerdict::Different, {}};
    switch (scan.end) {
    case ScanEnd::Stopped:
        return {ContentVerdict::Stopped, {}};
    case ScanEnd::ReadFailed:
        return {ContentVerdict::Unreadable,
                UnreadableReason(nodes[order[scan.side]]->GetPath(), scan.error)};
    case ScanEnd::OneEnded: {
        // Without stated lengths, one file simply holds more. With them, the lengths were
        // the same: one of the files shrank or grew while it was read, the one that ended
        // away from its stated length.
        if (statedNone)
            return {ContentVerdict::Different, {}};
        const int shorter = order[scan.side];
        const int changed = scan.common != files[shorter].length ? shorter : 1 - shorter;
        return ChangedWhileRead(*nodes[changed]);
    }
    case ScanEnd::Together:
        break;
    }
    return {ContentVerdict::Same, {}};
}
