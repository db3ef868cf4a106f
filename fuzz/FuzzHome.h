// A private home for one fuzzing process: the registry file and the XDG folders are pointed
// at a fresh temporary folder, so no input ever reads or changes the user's own settings.
#pragma once

#include <cstdlib>
#include <filesystem>

// Makes the folder (left behind on exit, like libFuzzer's own artefacts) and returns it.
inline std::filesystem::path MakeFuzzHome()
{
    char pattern[] = "/tmp/quorvane-fuzz-XXXXXX";
    if (!mkdtemp(pattern))
        std::abort();
    std::filesystem::path home = pattern;
    std::filesystem::create_directories(home / "config");
    std::filesystem::create_directories(home / "data");
    setenv("QUORVANE_REGISTRY", (home / "config/registry.reg").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    return home;
}
