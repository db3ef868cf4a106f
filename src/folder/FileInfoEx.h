// File information plus the values that cost a read of the file — the version number of
// its version resource, its type (text or binary) and its CRC-32 — each worked out on first
// request and cached until forced or reset.
#pragma once

#include "FileInfo.h"

#include <cstdint>
#include <string>

// Cache bits live in the valid flags (FIV_VERSION, FIV_FILE_TYPE, FIV_CRC); reading the
// information again clears them. Not thread-safe: one thread reads a record at a time.
class CFileInfoEx : public CFileInfo {
public:
    using CFileInfo::CopyFrom;

    // Also forgets the cached version (0, 0), file type (-1) and CRC.
    void Reset() override;

    // -1 not known yet (or the file is missing), 1 text, 2 binary.
    virtual int GetFileType() const { return m_fileType; }
    // All bits set while not known; 0 for a folder or an unreadable file.
    virtual uint32_t GetCrc() const { return m_crc; }
    // The most and least significant words of the file version; 0, 0 when there is none.
    virtual void GetVersion(uint32_t& mostSignificant, uint32_t& leastSignificant) const;
    // "%d,%d,%d,%d" from the high and low halves of both words.
    virtual std::string GetVersionString() const;
    // Hexadecimal without leading zeros; "" while the CRC has not been read.
    virtual std::string GetCrcString(bool upperCase) const;
    // Each reads its value unless it is cached and `force` is false. ReadVersion answers
    // whether the file has a version resource; ReadFileType the type; ReadCrc 0, or -1 when
    // the file could not be read (its CRC is then 0, which must not count as a match).
    virtual bool ReadVersion(bool force);
    virtual int ReadFileType(bool force);
    virtual int ReadCrc(bool force);
    // ReadCrc for a file a listing found to be a regular file, by its name in the open folder
    // `folderFd`: it is opened without a look first, and what took its place since is closed
    // unread (-1), as the content methods open the files they compare. With -1, ReadCrc.
    int ReadListedCrc(int folderFd, bool force);
    // CopyFrom of the base, plus version, file type and CRC with their cache bits.
    virtual void CopyFrom(const CFileInfoEx& other);

protected:
    uint32_t m_versionMS = 0;
    uint32_t m_versionLS = 0;
    int m_fileType = -1;
    uint32_t m_crc = 0xFFFFFFFF;
    bool m_crcUnreadable = false;
    bool m_hasVersion = false;
};
