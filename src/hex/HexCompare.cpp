#include "HexCompare.h"

#include "SwiftHexEditBuffer.h"

#include "folder/CompareResult.h"
#include "platform/FileSystem.h"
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
    if (!m_sides[0] || !m_sides[1])
        return RESULT_DIFFERENT;
    const uint64_t sizes[2] = {m_sides[0]->GetSize(), m_sides[1]->GetSize()};
    // A length of 0 may be one the file does not state (/proc): such a side is read.
    if (sizes[0] != sizes[1] && sizes[0] != 0 && sizes[1] != 0)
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
    // A side without edits shows its file as it is: the file is read to its end, whatever
    // length it stated when it was opened or has now. An edited side is what it shows.
    bool wholeFile[2];
    for (int side = 0; side < 2; ++side)
        wholeFile[side] = files[side].IsValid() && m_sides[side]->GetRecordCount() == 0;
    auto read = [&](int side, uint8_t* destination, uint64_t position) -> uint64_t {
        if (!wholeFile[side])
            return m_sides[side]->Read(destination, CHUNK_SIZE, position, files[side].Get());
        const ssize_t got = ReadFullAt(files[side].Get(), destination, CHUNK_SIZE, position);
        return got > 0 ? uint64_t(got) : 0;
    };
    std::vector<uint8_t> chunks[2] = {std::vector<uint8_t>(CHUNK_SIZE),
                                      std::vector<uint8_t>(CHUNK_SIZE)};
    progress.Begin();
    progress.SetRange(std::max(m_sides[0]->GetSize(), m_sides[1]->GetSize()));
    int result = RESULT_DIFFERENT;
    for (uint64_t position = 0; !progress.StopRequested();) {
        const uint64_t left = read(0, chunks[0].data(), position);
        const uint64_t right = read(1, chunks[1].data(), position);
        // Sides that end at different places differ, whether they always did or one grew or
        // shrank under the pass; a read that fails ends its side early.
        if (left != right || std::memcmp(chunks[0].data(), chunks[1].data(), left) != 0)
            break;
        position += left;
        progress.SetPosition(position);
        if (left < CHUNK_SIZE) {
            result = RESULT_IDENTICAL;
            break;
        }
    }
    progress.End();
    return result;
}
