#include "HexCompare.h"

#include "SwiftHexEditBuffer.h"

#include "folder/CompareResult.h"
#include "platform/UniqueFd.h"

#include <algorithm>
#include <cstring>
#include <vector>

void CHexCompare::SetSides(CSwiftHexEditBuffer* left, CSwiftHexEditBuffer* right)
{
    m_sides[0] = left;
    m_sides[1] = right;
}

int CHexCompare::Compare(const CProgress& progress) const
{
    if (!m_sides[0] || !m_sides[1] || m_sides[0]->GetSize() != m_sides[1]->GetSize())
        return RESULT_DIFFERENT;
    return CompareContents(progress);
}

int CHexCompare::CompareContents(const CProgress& progress) const
{
    // The pass reads the files through descriptors of its own.
    CUniqueFd files[2];
    for (int side = 0; side < 2; ++side)
        if (!m_sides[side]->OpenReader(files[side]))
            return -1;
    const uint64_t size = m_sides[0]->GetSize();
    const uint64_t chunk = std::min(size, CHUNK_SIZE);
    std::vector<uint8_t> chunks[2] = {std::vector<uint8_t>(chunk), std::vector<uint8_t>(chunk)};
    progress.Begin();
    progress.SetRange(size);
    uint64_t position = 0;
    while (position < size && !progress.StopRequested()) {
        const uint64_t wanted = std::min(chunk, size - position);
        const uint64_t left = m_sides[0]->Read(chunks[0].data(), wanted, position, files[0].Get());
        const uint64_t right = m_sides[1]->Read(chunks[1].data(), wanted, position, files[1].Get());
        // A short read means the file changed under the pass: the contents cannot be equal.
        if (left != wanted || right != wanted ||
            std::memcmp(chunks[0].data(), chunks[1].data(), wanted) != 0)
            break;
        position += wanted;
        progress.SetPosition(position);
    }
    progress.End();
    return position == size ? RESULT_IDENTICAL : RESULT_DIFFERENT;
}
