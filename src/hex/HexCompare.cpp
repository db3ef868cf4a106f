#include "HexCompare.h"

#include "SwiftHexEditBuffer.h"

#include "folder/CompareResult.h"
#include "platform/ByteScan.h"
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
    ByteReader readers[2];
    for (int side = 0; side < 2; ++side) {
        if (files[side].IsValid() && m_sides[side]->GetRecordCount() == 0) {
            readers[side] = FileByteReader(files[side].Get());
            continue;
        }
        readers[side] = [buffer = m_sides[side], fd = files[side].Get()](
                            void* destination, size_t size, uint64_t position) {
            return ssize_t(buffer->Read(static_cast<uint8_t*>(destination), size, position, fd));
        };
    }
    std::vector<uint8_t> chunks[2] = {std::vector<uint8_t>(CHUNK_SIZE),
                                      std::vector<uint8_t>(CHUNK_SIZE)};
    BYTE_SCAN_REQUEST request{{std::move(readers[0]), std::move(readers[1])},
                              {chunks[0].data(), chunks[1].data()},
                              CHUNK_SIZE};
    progress.Begin();
    progress.SetRange(std::max(m_sides[0]->GetSize(), m_sides[1]->GetSize()));
    const BYTE_SCAN scan = ScanTwoSides(
        request, [&](const uint8_t* left, const uint8_t* right, size_t count, uint64_t position) {
            if (std::memcmp(left, right, count) != 0)
                return false;
            progress.SetPosition(position + count);
            return !progress.StopRequested();
        });
    progress.End();
    if (scan.end == ScanEnd::ReadFailed)
        return -1;
    // Sides that end at different places differ, whether they always did or one grew or
    // shrank under the pass.
    return scan.end == ScanEnd::Together && !progress.StopRequested() ? RESULT_IDENTICAL
                                                                      : RESULT_DIFFERENT;
}
