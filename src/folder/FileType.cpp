#include "FileType.h"

#include "platform/FileSystem.h"
#include "platform/UniqueFd.h"

#include <cstring>
#include <vector>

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
    std::vector<unsigned char> block(kBlockSize);
    bool first = true;
    for (;;) {
        const ssize_t got = ReadFull(fd.Get(), block.data(), block.size());
        if (got < 0)
            return FILE_TYPE_UNKNOWN;
        if (got == 0)
            return FILE_TYPE_TEXT;
        if (first && StartsWithByteOrderMark(block.data(), size_t(got)))
            return FILE_TYPE_TEXT;
        first = false;
        if (std::memchr(block.data(), 0, size_t(got)))
            return FILE_TYPE_BINARY;
    }
}
