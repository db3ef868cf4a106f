// The little-endian byte form in which REG_DWORD and REG_QWORD values carry their numbers.
// Shared by the registry file's reader and writer and the typed registry calls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline uint64_t LittleEndianNumber(std::string_view bytes)
{
    uint64_t number = 0;
    for (size_t i = bytes.size(); i-- > 0;)
        number = number << 8 | static_cast<unsigned char>(bytes[i]);
    return number;
}

inline std::string LittleEndianBytes(uint64_t number, size_t count)
{
    std::string bytes;
    for (size_t i = 0; i < count; ++i, number >>= 8)
        bytes.push_back(static_cast<char>(number & 0xff));
    return bytes;
}
