#include "CommandScript.h"

#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

int WriteCommandScript(const std::string& path, const std::string& commandLine,
                       std::string& errorText)
{
    if (WriteFileAtomically(path, "#!/bin/sh\n" + commandLine + "\n",
                            NewFileAccess::Umask) != 0) {
        errorText = "Cannot create file \"" + path + "\".\n" + std::strerror(errno);
        return -1;
    }
    // A new file has the mode the umask gives; the execute bits follow its read bits.
    struct stat info;
    if (stat(path.c_str(), &info) == 0) {
        mode_t read = info.st_mode & (S_IRUSR | S_IRGRP | S_IROTH);
        chmod(path.c_str(), (info.st_mode & 07777) | (read >> 2));
    }
    return 0;
}
