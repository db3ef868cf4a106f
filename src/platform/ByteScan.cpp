/*
 * Reads two byte sources chunk by chunk over a clamped window, retrying short and interrupted
 * reads, and hands the bytes both sides returned in each chunk to the visitor. ReadUntilFull is
 * the retry loop every read of the scan goes through. ScanTwoSides stops at the first side that
 * comes back short, a failed read or a false from the visitor, and records in BYTE_SCAN where it
 * stopped and why.
 */
#include "ByteScan.h"

#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>

ssize_t ReadUntilFull(const ByteReader& reader, void* buffer, size_t size, uint64_t offset)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t got = reader(static_cast<char*>(buffer) + done, size - done, offset + done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += size_t(got);
    }
    return ssize_t(done);
}

ByteReader FileByteReader(int fd)
{
    return [fd](void* buffer, size_t size, uint64_t offset) {
        return pread(fd, buffer, size, off_t(offset));
    };
}

BYTE_SCAN ScanTwoSides(const BYTE_SCAN_REQUEST& request, const ChunkVisitor& visit)
{
    assert(request.chunkSize > 0 && "a scan needs chunks to read into");
    BYTE_SCAN scan;
    scan.common = request.from;
    // Clamping keeps from + length from wrapping. For example, from 10 with the default length
    // UINT64_MAX gives an end of UINT64_MAX, not 9.
    const uint64_t end =
        request.length > UINT64_MAX - request.from ? UINT64_MAX : request.from + request.length;
    while (scan.common < end) {
        const size_t wanted = size_t(std::min<uint64_t>(request.chunkSize, end - scan.common));
        size_t got[2];
        for (int side = 0; side < 2; ++side) {
            // Once the left side ended short, one byte more than it holds tells the right
            // side's story.
            const size_t size = side == 1 && got[0] < wanted ? got[0] + 1 : wanted;
            const ssize_t read =
                ReadUntilFull(request.readers[side], request.chunks[side], size, scan.common);
            if (read < 0) {
                scan.end = ScanEnd::ReadFailed;
                scan.side = side;
                scan.error = errno;
                return scan;
            }
            got[side] = size_t(read);
        }
        const size_t count = std::min(got[0], got[1]);
        if (count > 0 && !visit(request.chunks[0], request.chunks[1], count, scan.common)) {
            scan.end = ScanEnd::Stopped;
            return scan;
        }
        scan.common += count;
        // Example: wanted is 4096 and the left side gives 100 bytes, so the right side is read for
        // at most 101. Getting 101 marks side 0 as the one that ended, after the 100 common bytes
        // were visited.
        if (got[0] != got[1]) {
            scan.end = ScanEnd::OneEnded;
            scan.side = got[0] < got[1] ? 0 : 1;
            return scan;
        }
        if (count < wanted)
            return scan; // both ended here
    }
    return scan;
}
