// Comparison files (".cmp"): compare sessions saved as XML so that comparisons can be opened
// again later. The comparison history is kept in the same form.
#pragma once

#include "store/session/CompareSession.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Reader and writer without state of its own. Paths, name patterns and the line filter are
// stored byte for byte and read back unchanged, whatever bytes they hold. Times are seconds
// since 1970 in full 64 bits; files written before 2038 look as they always did.
class CComparisonFileIO {
public:
    // The only version the reader accepts and the writer writes.
    static constexpr const char* FILE_VERSION = "2.0.0";
    // The largest file the reader takes; a larger one is refused before it is read, since its
    // parsed form would take many times its size. The largest real file is a history of
    // 1000 sessions whose paths are as long as paths get (4095 bytes), about 9 MB.
    static constexpr int64_t MAX_FILE_SIZE = int64_t(16) << 20;

    // Writes the first `maximumCount` sessions of the list (-1: all), skipping null entries;
    // a session of a kind the format does not know leaves an empty "Session" element.
    // 0, or -1 with `errorText` set when the file cannot be written; an earlier file of the
    // name is then unchanged.
    static int Save(const std::string& path, const std::vector<const CCompareSession*>& sessions,
                    int maximumCount, std::string* errorText = nullptr);
    // Appends every session the file holds, in file order; sessions of unknown kinds are
    // skipped. 0 when the document was read, even if it held no session. -1, appending
    // nothing and with `errorText` set, when the file cannot be read, is larger than
    // MAX_FILE_SIZE, is not XML, or is not a comparison file of version 2.0.0.
    static int Load(const std::string& path,
                    std::vector<std::unique_ptr<CCompareSession>>& sessions,
                    std::string* errorText = nullptr);
    // True when the extension (from the last dot) is ".cmp", in any letter case.
    static bool IsComparisonFile(const std::string& path);
};
