/*
 * Fills a file record from a path or from a listing's find data, and derives the texts shown for
 * it. ReadFromPath and SetFromFindData both begin with Reset, then take attributes, times and size
 * through TakeFindData, which sets the valid flags to FIV_INFO alone. Name, title, extension,
 * folder and URL are worked out from GetPath() on every call, so a subclass that overrides GetPath
 * changes all of them.
 */
#include "FileInfo.h"

#include "platform/LocalTime.h"
#include "platform/NumberFormat.h"
#include "platform/Url.h"

CFileInfo::CFileInfo() = default;

void CFileInfo::Reset()
{
    // The path and the valid flags are left as they are.
    m_attributes = 0;
    m_creationTime = 0;
    m_lastAccessTime = 0;
    m_lastWriteTime = 0;
    m_size = 0;
    m_status = FIS_AFTER_RESET;
}

bool CFileInfo::ReadFromPath(const std::string& path)
{
    Reset();
    m_path = path;
    FINDDATA data;
    if (!GetFindData(path, data)) {
        m_status = FIS_NOT_FOUND;
        return false;
    }
    TakeFindData(data);
    return true;
}

bool CFileInfo::Refresh()
{
    // GetPath may build a full path while m_path holds only a name; ReadFromPath stores what it is
    // given, so the old value is put back afterwards.
    const std::string stored = m_path;
    const bool found = ReadFromPath(GetPath());
    m_path = stored;
    return found;
}

void CFileInfo::SetFromFindData(const FINDDATA& data)
{
    Reset();
    TakeFindData(data);
}

void CFileInfo::TakeFindData(const FINDDATA& data)
{
    m_attributes = data.attributes;
    m_creationTime = data.creationTime;
    m_lastAccessTime = data.lastAccessTime;
    m_lastWriteTime = data.lastWriteTime;
    m_size = (data.attributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : data.size;
    // Assigned, not or-ed: the cache bits for version, type and CRC drop, so those values are read
    // again.
    m_validFlags = FIV_INFO;
}

std::string CFileInfo::GetName() const
{
    return GetPathName(GetPath());
}

std::string CFileInfo::GetTitle() const
{
    const std::string name = GetName();
    // For "report.tar.gz" the extension is ".gz", which leaves "report.tar".
    return name.substr(0, name.size() - GetExtension().size());
}

std::string CFileInfo::GetExtension() const
{
    const std::string name = GetName();
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
}

std::string CFileInfo::GetUrl() const
{
    return FileUrlFromPath(GetPath());
}

std::string CFileInfo::GetFolder() const
{
    return GetPathFolder(GetPath());
}

bool CFileInfo::IsDots() const
{
    const std::string name = GetName();
    return IsFolder() && (name == "." || name == "..");
}

std::string CFileInfo::GetAttributeString(bool upperCase) const
{
    struct Letter {
        uint32_t bit;
        char letter;
    };
    static constexpr Letter kLetters[] = {{FILE_ATTRIBUTE_READONLY, 'R'},
                                          {FILE_ATTRIBUTE_ARCHIVE, 'A'},
                                          {FILE_ATTRIBUTE_SYSTEM, 'S'},
                                          {FILE_ATTRIBUTE_HIDDEN, 'H'}};
    std::string text;
    for (const Letter& entry : kLetters) {
        if (!HasAttribute(entry.bit))
            text += '-';
        else
            text += upperCase ? entry.letter : char(entry.letter + ('a' - 'A'));
    }
    return text;
}

std::string CFileInfo::GetSizeString() const
{
    return IsFolder() ? std::string() : FormatGroupedNumber(GetSize());
}

void CFileInfo::CopyFrom(const CFileInfo& other)
{
    m_path = other.m_path;
    m_size = other.m_size;
    m_creationTime = other.m_creationTime;
    m_lastAccessTime = other.m_lastAccessTime;
    m_lastWriteTime = other.m_lastWriteTime;
    m_attributes = other.m_attributes;
    m_status = other.m_status;
    m_validFlags = other.m_validFlags;
}

std::string CFileInfo::FormatTime(uint64_t fileTime)
{
    return FormatLocalTime(FileTimeToTime(fileTime), "%Y-%m-%d %H:%M:%S");
}
