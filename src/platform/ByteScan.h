// The one way two byte sources are read side by side: a chunk at a time, each side read until
// its end whatever length it stated, with the bytes both sides have handed to a visitor. Byte
// comparison, difference listing and equality checks of files and edit buffers all run on it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>

// Reads up to `size` bytes at `offset` into `buffer`: the count read, which may be short before
// the end; 0 only at the end; -1 with errno set on an error (EINTR is retried by the scan). A
// source that cannot seek (a pipe) may ignore `offset`: the scan asks for its bytes in order.
using ByteReader = std::function<ssize_t(void* buffer, size_t size, uint64_t offset)>;

// A reader of an open file descriptor by position (pread).
ByteReader FileByteReader(int fd);
// Calls `reader` from `offset` on until `size` bytes came or it reports the end (0), retrying
// an interrupted read: the count, or -1 with errno set.
ssize_t ReadUntilFull(const ByteReader& reader, void* buffer, size_t size, uint64_t offset);

// Is handed the bytes both sides have, chunk by chunk and in order: `count` bytes of each side
// at `offset`. Returns false to end the scan.
using ChunkVisitor =
    std::function<bool(const uint8_t* left, const uint8_t* right, size_t count, uint64_t offset)>;

enum class ScanEnd {
    Together,   // both sides ended at the same offset, or the window was scanned
    OneEnded,   // `side` ended at `common` and the other has at least one byte more
    Stopped,    // the visitor ended the scan
    ReadFailed, // a read of `side` failed with `error`
};

struct BYTE_SCAN {
    ScanEnd end = ScanEnd::Together;
    // The offset up to which both sides were read and visited.
    uint64_t common = 0;
    // OneEnded: the side that ended first; ReadFailed: the side whose read failed.
    int side = -1;
    int error = 0;
};

struct BYTE_SCAN_REQUEST {
    ByteReader readers[2];
    // Two buffers of `chunkSize` bytes owned by the caller, reused for every chunk.
    uint8_t* chunks[2] = {nullptr, nullptr};
    size_t chunkSize = 0;
    // The window scanned: `length` bytes from `from`; the sides are read no further.
    uint64_t from = 0;
    uint64_t length = UINT64_MAX;
};

// Reads both sides in steps of the chunk size until one ends, a read fails or the visitor
// says stop. A read that comes back short is read on: only a read of 0 bytes ends a side, so a
// file that states no length (/proc) or grows under the scan is read to where it truly ends,
// and one that shrinks ends early. When the left side ends within a chunk, the right one is
// read only one byte past it: enough to know which is longer. Safe on any thread; the readers
// are called on the caller's.
BYTE_SCAN ScanTwoSides(const BYTE_SCAN_REQUEST& request, const ChunkVisitor& visit);
