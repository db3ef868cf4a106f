// Helpers shared by the hex tests: files made of bytes, a view that records the hints it is
// told, and the whole content of a buffer as bytes.
#pragma once

#include "hex/SwiftHexEditBuffer.h"

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

inline Bytes ToBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

inline Bytes ReadAll(const CSwiftHexEditBuffer& buffer)
{
    Bytes bytes(buffer.GetSize());
    bytes.resize(buffer.Read(bytes.data(), bytes.size(), 0));
    return bytes;
}

inline std::string AsText(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Collects the hints a buffer sends.
class CRecordingView : public IHexEditView {
public:
    void OnBufferUpdate(const HexBufferHint& hint) override { hints.push_back(hint); }
    std::vector<HexBufferHint> hints;
};
