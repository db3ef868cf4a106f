// Paths written into URLs: "file://" links in reports and the Path= line of the Trash's
// .trashinfo files both need the bytes of a path percent-encoded.
#pragma once

#include <string>

// Every byte except the unreserved characters (letters, digits, "-._~") and "/" as %XX.
std::string PercentEncodePath(const std::string& path);
// "file://" and the encoded absolute path.
std::string FileUrlFromPath(const std::string& path);
