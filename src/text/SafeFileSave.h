// Replaces a file's contents so that a failure at any point leaves the old file as it was:
// the new contents go to a temporary file that takes the target's place only once complete.
#pragma once

#include <string>
#include <sys/stat.h>

// Usage: Begin(path), write the complete new contents to GetTempPath(), then Commit(); on a
// write failure Abort() (the destructor aborts as well). A symbolic link is followed: the file
// it points to is replaced and the link stays. Normally the temporary file is made in the
// target's folder and renamed over it, with the target's mode and, when allowed, owner. When
// that folder cannot take a new file but the target is writable, or the target has other hard
// links, the temporary file is made in the temporary folder and copied over the target in place.
// Only a regular file is replaced: a folder, device, FIFO or socket at the path is refused. The
// new file gets what the old one carried: owner (where allowed), extended attributes and ACLs,
// and the mode with its setuid and setgid bits; what could not be kept is told by
// GetWarningText() after a successful Commit().
class CSafeFileSave {
public:
    CSafeFileSave() = default;
    ~CSafeFileSave();
    CSafeFileSave(const CSafeFileSave&) = delete;
    CSafeFileSave& operator=(const CSafeFileSave&) = delete;

    bool Begin(const std::string& path);
    const std::string& GetTempPath() const { return m_tempPath; }
    // The file that is written: the path with its symbolic links followed.
    const std::string& GetTargetPath() const { return m_target; }
    bool Commit();
    void Abort();
    // The system message of the last failure; errno is set to its number as well.
    const std::string& GetErrorText() const { return m_errorText; }
    // After a Commit() that succeeded: empty, or the sentence telling what the old file carried
    // that the new one could not be given.
    const std::string& GetWarningText() const { return m_warningText; }

private:
    bool InspectTarget();
    bool CreateTempFile();
    bool CopyInPlace();
    void GiveMetadata();
    bool Fail(int error);

    std::string m_target;
    std::string m_tempPath;
    std::string m_errorText;
    std::string m_warningText;
    bool m_exists = false;
    bool m_inPlace = false;
    // The mode of a new file, or the status of the file replaced.
    mode_t m_mode = 0;
    struct stat m_status {};
};
