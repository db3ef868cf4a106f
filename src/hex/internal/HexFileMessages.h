// The texts that tell why a hex edit buffer could not open or write a file, chosen by the
// error number of the failed call and, where it helps, by what the path names.
#pragma once

#include <string>

// "<path>\n<reason>" for a file that could not be opened for editing.
std::string OpenFailureMessage(const std::string& path, int error);
// "File \"<path>\"\n<reason>" for a file that could not be created next to `path`.
std::string CreateFailureMessage(const std::string& path, int error);
// "Error writing file" with the cause, for a failed write of the file at `path`.
std::string WriteFailureMessage(const std::string& path, int error);
