/*
 * Percent-encodes the bytes of a path for file URLs and .trashinfo Path= lines, keeping unreserved
 * characters and '/'.
 */
#include "Url.h"

namespace {

bool IsKeptInUrl(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

} // namespace

std::string PercentEncodePath(const std::string& path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(path.size());
    for (unsigned char c : path) {
        if (IsKeptInUrl(c)) {
            encoded += char(c);
        } else {
            encoded += '%';
            // High nibble then low, in uppercase: a space (0x20) gives %20, and byte 0xC3 gives
            // %C3.
            encoded += hex[c >> 4];
            encoded += hex[c & 0xF];
        }
    }
    return encoded;
}

std::string FileUrlFromPath(const std::string& path)
{
    return "file://" + PercentEncodePath(path);
}
