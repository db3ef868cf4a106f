/*
 * Extends the file record with a version, a file type and a CRC. Each is read only when its
 * valid-flag bit is clear or `force` is set, and is then marked with that bit. Reset puts all
 * three back to their not-known values. ReadListedCrc opens the file by name in an already open
 * folder and passes ComputeOpenFile the listed size, so the file is looked at only when its
 * reading does not end at that size.
 */
#include "FileInfoEx.h"

#include "CrcCalculator.h"
#include "FileType.h"
#include "FileVersion.h"
#include "platform/LanguageId.h"
#include "platform/UniqueFd.h"

#include <cstdio>

void CFileInfoEx::Reset()
{
    CFileInfo::Reset();
    m_versionMS = 0;
    m_versionLS = 0;
    m_hasVersion = false;
    m_fileType = FILE_TYPE_UNKNOWN;
    // All bits set marks a CRC not computed yet; GetCrcString checks FIV_CRC rather than this
    // value.
    m_crc = 0xFFFFFFFF;
    m_crcUnreadable = false;
}

void CFileInfoEx::GetVersion(uint32_t& mostSignificant, uint32_t& leastSignificant) const
{
    mostSignificant = m_versionMS;
    leastSignificant = m_versionLS;
}

std::string CFileInfoEx::GetVersionString() const
{
    char text[64];
    // Each 32-bit word holds two parts of the version, the higher part in the upper half.
    auto upper = [](uint32_t word) { return unsigned(word >> 16); };
    auto lower = [](uint32_t word) { return unsigned(word & UINT16_MAX); };
    // Words 0x00010002 and 0x00030004 give "1,2,3,4".
    std::snprintf(text, sizeof text, "%u,%u,%u,%u", upper(m_versionMS), lower(m_versionMS),
                  upper(m_versionLS), lower(m_versionLS));
    return text;
}

std::string CFileInfoEx::GetCrcString(bool upperCase) const
{
    if (!(m_validFlags & FIV_CRC))
        return std::string();
    char text[16];
    std::snprintf(text, sizeof text, upperCase ? "%X" : "%x", m_crc);
    return text;
}

bool CFileInfoEx::ReadVersion(bool force)
{
    if ((m_validFlags & FIV_VERSION) && !force)
        return m_hasVersion;
    CFileVersion version;
    // The fixed words are copied whether or not Read succeeds; m_hasVersion tells which.
    m_hasVersion = version.Read(GetPath(), GetUserDefaultLanguageId());
    m_versionMS = version.GetFixedInfo().fileVersionMS;
    m_versionLS = version.GetFixedInfo().fileVersionLS;
    m_validFlags |= FIV_VERSION;
    return m_hasVersion;
}

int CFileInfoEx::ReadFileType(bool force)
{
    if (!(m_validFlags & FIV_FILE_TYPE) || force) {
        m_fileType = ::GetFileType(GetPath());
        m_validFlags |= FIV_FILE_TYPE;
    }
    return m_fileType;
}

int CFileInfoEx::ReadCrc(bool force)
{
    if (!(m_validFlags & FIV_CRC) || force) {
        // A folder keeps CRC 0 and counts as readable; a failed read leaves 0, since ComputeFile
        // clears the CRC before reading.
        m_crc = 0;
        m_crcUnreadable = !IsFolder() && CCrcCalculator::ComputeFile(GetPath(), m_crc) != 0;
        m_validFlags |= FIV_CRC;
    }
    return m_crcUnreadable ? -1 : 0;
}

int CFileInfoEx::ReadListedCrc(int folderFd, bool force)
{
    // Without an open folder, the file is opened by its full path.
    if (folderFd < 0)
        return ReadCrc(force);
    if (!(m_validFlags & FIV_CRC) || force) {
        m_crc = 0;
        m_crcUnreadable = false;
        if (!IsFolder()) {
            // The length is the listed one: a file that still has it is taken for what the
            // listing saw without another look.
            CUniqueFd fd(OpenListedEntryAt(folderFd, GetName()));
            // The false tells ComputeOpenFile the file was not looked at: it reads by offset and
            // checks the type only if the first read misses the listed length.
            m_crcUnreadable = !fd.IsValid() || CCrcCalculator::ComputeOpenFile(
                                                   fd.Get(), GetSize(), m_crc, {}, false) != 0;
        }
        m_validFlags |= FIV_CRC;
    }
    return m_crcUnreadable ? -1 : 0;
}

void CFileInfoEx::CopyFrom(const CFileInfoEx& other)
{
    CFileInfo::CopyFrom(other);
    m_versionMS = other.m_versionMS;
    m_versionLS = other.m_versionLS;
    m_hasVersion = other.m_hasVersion;
    m_fileType = other.m_fileType;
    m_crc = other.m_crc;
    m_crcUnreadable = other.m_crcUnreadable;
}
