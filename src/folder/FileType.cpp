#include "FileType.h"

#include "platform/FileSystem.h"
#include "platform/UniqueFd.h"

#include <cstring>
#include <memory>

namespace {

// The result is the same for any block size; large blocks only read faster.
constexpr size_t kBlockSize = 1 << 16;

bool StartsWithByteOrderMark(const unsigned char* bytes, size_t size)
{
    if (size >= 2 &&
        ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF)))
        return true;
    return size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF;
}

} // namespace

int GetFileType(const std::string& path)
{
    if (path.empty())
        return FILE_TYPE_UNKNOWN;
    CUniqueFd fd(OpenRegularFile(path));
    if (!fd.IsValid())
        return FILE_TYPE_UNKNOWN;
    // One block per thread, reused: a folder comparison asks for the type of many files.
    thread_local const std::unique_ptr<unsigned char[]> buffer(new unsigned char[kBlockSize]);
    unsigned char* const block = buffer.get();
    bool first = true;
    for (;;) {
        const ssize_t got = ReadFull(fd.Get(), block, kBlockSize);
        if (got < 0)
            return FILE_TYPE_UNKNOWN;
        if (got == 0)
            return FILE_TYPE_TEXT;
        if (first && StartsWithByteOrderMark(block, size_t(got)))
            return FILE_TYPE_TEXT;
        first = false;
        if (std::memchr(block, 0, size_t(got)))
            return FILE_TYPE_BINARY;
        // ReadFull stops short only at the end of the file.
        if (size_t(got) < kBlockSize)
            return FILE_TYPE_TEXT;
    }
}
