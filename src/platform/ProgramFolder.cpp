/*
 * Resolves the /proc/self/exe link and returns the executable's parent folder, or empty on error.
 */
#include "ProgramFolder.h"

#include <filesystem>
#include <system_error>

std::string GetExecutableFolder()
{
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return std::string();
    return executable.parent_path().string();
}
