// The application folder: the "AppFolder" value under the program's settings root when the
// installation set one, else the folder of the running executable.
#pragma once

#include <string>

std::string GetAppFolder();
