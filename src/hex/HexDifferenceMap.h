// The map of a hex comparison: where along the larger side the bytes differ, in as many parts
// as the map bar has rows, so that a bar a few hundred pixels high stands for a file of any size.
#pragma once

#include "platform/MessagePoster.h"
#include "platform/Progress.h"

#include <cstdint>
#include <vector>

class CSwiftHexEditBuffer;

// A map that was made posts this to its window; value: the number of the run that made it.
constexpr uint32_t QM_HEX_MAP_DONE = 0x400 + 51;

enum class HexMapMark : uint8_t { Equal, Different, OneSideOnly };

// One mark per part of [0, larger size): Different when any byte in it differs, OneSideOnly
// when it lies past the shorter side, else Equal. A part is read only until its first
// difference. Empty when both sides are; stops early, with the parts not yet read Equal, when
// the progress says so. Safe on a worker: the buffers lock their own reads.
std::vector<HexMapMark> MapHexDifferences(const CSwiftHexEditBuffer& left,
                                          const CSwiftHexEditBuffer& right, size_t parts,
                                          const CProgress& progress);

// The part of `parts` that the byte at `offset` of content of `size` bytes falls in, and the
// first offset of a part.
size_t MapPartOf(uint64_t offset, uint64_t size, size_t parts);
uint64_t MapPartStart(size_t part, uint64_t size, size_t parts);
