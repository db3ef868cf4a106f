// A fixture for what a file carries besides its bytes, to check that a save or a copy keeps
// it: a user.* extended attribute, an access ACL naming another user, and setuid, setgid and
// group execute, which a change of owner clears.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <vector>

constexpr mode_t CARRIED_MODE = 06754;

// What a file carries, as read back from it.
struct CARRIED_METADATA {
    std::string userAttribute; // user.test, "<none>" when absent
    std::string accessAcl;     // system.posix_acl_access as stored, "<none>" when absent
    mode_t mode = 0;

    bool operator==(const CARRIED_METADATA&) const = default;
};

inline void PrintTo(const CARRIED_METADATA& carried, std::ostream* out)
{
    *out << "{user.test=" << carried.userAttribute << ", ACL of " << carried.accessAcl.size()
         << " bytes, mode " << std::oct << carried.mode << std::dec << "}";
}

inline std::string ReadAttribute(const std::string& path, const char* name)
{
    std::vector<char> value(4096);
    const ssize_t size = getxattr(path.c_str(), name, value.data(), value.size());
    return size < 0 ? "<none>" : std::string(value.data(), size_t(size));
}

inline CARRIED_METADATA ReadCarriedMetadata(const std::string& path)
{
    struct stat status {};
    stat(path.c_str(), &status);
    return {ReadAttribute(path, "user.test"), ReadAttribute(path, "system.posix_acl_access"),
            status.st_mode & 07777};
}

// Gives `path` the attribute, an ACL (owner rwx, user 1234 r, group r-x, mask r-x, others r)
// and CARRIED_MODE. false when the file system holds no such attributes: the test skips.
inline bool GiveCarriedMetadata(const std::string& path)
{
    struct ACL_ENTRY {
        uint16_t tag;
        uint16_t permissions;
        uint32_t id;
    };
    constexpr uint32_t kNoId = 0xFFFFFFFF;
    const ACL_ENTRY entries[] = {
        {0x01, 7, kNoId}, {0x02, 4, 1234}, {0x04, 5, kNoId}, {0x10, 5, kNoId}, {0x20, 4, kNoId}};
    std::string acl = {2, 0, 0, 0}; // the format's version, little-endian like the entries
    for (const ACL_ENTRY& entry : entries)
        acl.append(reinterpret_cast<const char*>(&entry), sizeof entry);
    const std::string value = "kept";
    return setxattr(path.c_str(), "user.test", value.data(), value.size(), 0) == 0 &&
           setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0 &&
           chmod(path.c_str(), CARRIED_MODE) == 0;
}

#define SKIP_WITHOUT_CARRIED_METADATA(path)                                                        \
    if (!GiveCarriedMetadata(path))                                                                \
    GTEST_SKIP() << "the temporary folder's file system holds no user.* attributes or ACLs"
