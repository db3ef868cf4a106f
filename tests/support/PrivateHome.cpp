/*
 * Makes the config and data folders inside the temporary folder, then points the registry and XDG
 * variables at them.
 */
#include "PrivateHome.h"

#include <cstdlib>
#include <filesystem>

CPrivateHome::CPrivateHome()
{
    std::filesystem::create_directories(m_folder / "config");
    std::filesystem::create_directories(m_folder / "data");
    setenv("QUORVANE_REGISTRY", (m_folder / "config/registry.reg").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (m_folder / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (m_folder / "data").c_str(), 1);
}
