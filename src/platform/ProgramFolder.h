// Where the program is installed: the folder of the running executable, as read from
// /proc/self/exe. The installation may override it in the settings ("AppFolder").
#pragma once

#include <string>

// The folder of the running executable without a trailing '/'; empty when it cannot be read.
std::string GetExecutableFolder();
