// What the folder comparison knows of one file or folder: its path, attributes, three
// times and size as read from the file system, and the texts that lists and reports show
// for them.
#pragma once

#include "platform/FileSystem.h"

#include <cstdint>
#include <ctime>
#include <string>

// Status bits.
constexpr uint32_t FIS_NOT_FOUND = 0x1;    // the path could not be found
constexpr uint32_t FIS_AFTER_RESET = 0x30; // what Reset leaves
// Valid flags: which values have been read (the cached ones belong to CFileInfoEx).
constexpr uint32_t FIV_INFO = 0x1;
constexpr uint32_t FIV_VERSION = 0x100;
constexpr uint32_t FIV_FILE_TYPE = 0x200;
constexpr uint32_t FIV_CRC = 0x800;

// Reading never fails loudly: a missing path leaves the fields cleared and status
// FIS_NOT_FOUND. The stored path is the full path, except in a folder-tree item with a
// parent, which keeps only its own name and overrides GetPath to build the full one. Times
// are file times (100 ns since 1601, UTC); the time_t getters give whole seconds.
class CFileInfo {
public:
    CFileInfo();
    virtual ~CFileInfo() = default;

    // Clears attributes, times and size; status becomes FIS_AFTER_RESET.
    virtual void Reset();
    // Stores the path and reads its find data; false (status FIS_NOT_FOUND) when the path
    // is not there.
    virtual bool ReadFromPath(const std::string& path);
    // ReadFromPath with GetPath(), keeping the stored path as it was.
    virtual bool Refresh();
    // Reset, then attributes, times and size (not for a folder) from a listing; the path is
    // left to the caller.
    virtual void SetFromFindData(const FINDDATA& data);
    virtual uint64_t GetSize() const { return m_size; }
    // The last component of GetPath().
    virtual std::string GetName() const;
    virtual std::string GetPath() const { return m_path; }
    // The name without its extension.
    virtual std::string GetTitle() const;
    // The extension with its dot, "" when there is none. A leading dot starts no extension:
    // ".profile" has none, as a Linux user reads it.
    virtual std::string GetExtension() const;
    // "file://" and the percent-encoded full path.
    virtual std::string GetUrl() const;
    // The full path less its last component ("" when there is none).
    virtual std::string GetFolder() const;
    // A folder named "." or "..".
    virtual bool IsDots() const;
    virtual time_t GetLastWriteTime() const { return FileTimeToTime(m_lastWriteTime); }
    virtual uint64_t GetLastWriteFileTime() const { return m_lastWriteTime; }
    virtual time_t GetLastAccessTime() const { return FileTimeToTime(m_lastAccessTime); }
    virtual uint64_t GetLastAccessFileTime() const { return m_lastAccessTime; }
    virtual time_t GetCreationTime() const { return FileTimeToTime(m_creationTime); }
    virtual uint64_t GetCreationFileTime() const { return m_creationTime; }
    virtual bool Exists() const { return !HasStatus(FIS_NOT_FOUND); }
    // "RASH" for read-only, archive, system and hidden, "-" where a bit is clear; upper or
    // lower case letters by the flag.
    virtual std::string GetAttributeString(bool upperCase) const;
    // The size grouped by the user's locale; "" for a folder.
    virtual std::string GetSizeString() const;
    virtual std::string GetLastWriteTimeString() const { return FormatTime(m_lastWriteTime); }
    virtual std::string GetLastAccessTimeString() const { return FormatTime(m_lastAccessTime); }
    virtual std::string GetCreationTimeString() const { return FormatTime(m_creationTime); }
    // Path, size, times, attributes, status and valid flags.
    virtual void CopyFrom(const CFileInfo& other);
    virtual bool HasAttribute(uint32_t mask) const { return (m_attributes & mask) != 0; }
    virtual bool HasStatus(uint32_t mask) const { return (m_status & mask) != 0; }

    // A file time as local time, "%Y-%m-%d %H:%M:%S".
    static std::string FormatTime(uint64_t fileTime);

    uint32_t GetAttributes() const { return m_attributes; }
    uint32_t GetStatus() const { return m_status; }
    void SetStatus(uint32_t mask, bool set) { m_status = set ? m_status | mask : m_status & ~mask; }
    uint32_t GetValidFlags() const { return m_validFlags; }
    bool IsFolder() const { return HasAttribute(FILE_ATTRIBUTE_DIRECTORY); }

protected:
    // The 32-bit fields last, so that those of the classes built on this one fill the space
    // after them: a comparison holds one record for every entry of both trees.
    std::string m_path;
    uint64_t m_creationTime = 0;
    uint64_t m_lastAccessTime = 0;
    uint64_t m_lastWriteTime = 0;
    uint64_t m_size = 0;
    uint32_t m_attributes = 0;
    uint32_t m_status = FIS_AFTER_RESET;
    uint32_t m_validFlags = 0;

private:
    void TakeFindData(const FINDDATA& data);
};
