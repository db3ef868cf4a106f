// Saving a generated command line as a shell script the user can run again later.
#pragma once

#include <string>

// Writes "#!/bin/sh", a line break, the command line and a line break to `path` and makes
// the file executable for everyone who may read it. 0, or -1 with `errorText` holding
// "Cannot create file "<path>"." and the system's reason; an earlier file is then unchanged.
int WriteCommandScript(const std::string& path, const std::string& commandLine,
                       std::string& errorText);
