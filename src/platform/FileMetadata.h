// What a file carries besides its bytes: extended attributes (access control lists among them),
// owner and group, and the mode with its setuid and setgid bits. A save that replaces a file by
// a new one, and a copy, give these to the new file, as `cp -a` keeps them.
#pragma once

#include <string>
#include <sys/stat.h>

// Copies every extended attribute of the file `from` (a path; a symbolic link is followed) onto
// the open file `to`. ACLs are the system.posix_acl_* attributes, so they come along. An
// attribute that `to` holds already with the same value is no failure, nor is one the file
// system of `to` cannot hold at all. 0, or -1 with errno of the first attribute that could not
// be copied; the others are still tried.
[[nodiscard]] int CopyExtendedAttributes(const std::string& from, int to);
// The same from the open file `from`.
[[nodiscard]] int CopyExtendedAttributes(int from, int to);

// Gives the new file `to` the owner, the extended attributes of the file at `from` and the mode
// in `source` (the status of `from`), in the order that keeps them all: the owner first (a
// change of owner clears setuid and setgid), then the attributes (an ACL sets the group bits of
// the mode), the mode last. Only root may give a file away: for anyone else the group alone is
// kept where allowed, and an owner not kept is no failure. 0, or -1 with errno set when an
// attribute or a mode bit could not be kept; the file itself is whole either way.
[[nodiscard]] int CopyFileMetadata(const std::string& from, const struct stat& source, int to);

// After the file open as `fd` was written in place: gives back the setuid and setgid bits of
// `mode` (its mode before), which the system clears on a write by anyone but root. 0, or -1
// with errno set.
[[nodiscard]] int RestoreSpecialBits(int fd, mode_t mode);

// The sentence that tells the user a file was written but lost some of what it carried.
std::string MetadataLossText(const std::string& path, int error);
