// Shared main() of the unit tests: every test process gets its own registry file and XDG
// folders in a temporary folder, so tests never read or change the user's own settings.
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    CTempDir home;
    std::filesystem::create_directories(home / "config");
    std::filesystem::create_directories(home / "data");
    setenv("QUORVANE_REGISTRY", (home / "config/registry.reg").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    return RUN_ALL_TESTS();
}
