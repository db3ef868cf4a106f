// The program's keys under HKEY_CLASSES_ROOT of the emulated registry: the class of the menu
// handler, its names, and the handler keys of files, folders, drag and drop and folder
// backgrounds. They record that the integration is on and which library serves it; the
// file-manager menu files (CFileManagerMenus) are what the file managers read.
#pragma once

#include <string>

class CRegistry;

inline constexpr const char* kShellClassId = "{5E1A7C3D-2B94-4F06-9D8E-61C0B7A4F219}";
inline constexpr const char* kShellTypeLibraryId = "{8B3F0D62-A71E-4C95-B2D4-3E9F6A18C70B}";

// How much of the integration is in place: none, some or all of the handler keys.
enum class ShellIntegrationState { None = 0, Some = 1, All = 2 };

// Writes every key, replacing those of an earlier registration, in one write of the file.
// `libraryPath` is the full path of the shell library. 0, or -1 when the registry cannot be
// written (then nothing changed).
int RegisterShellKeys(CRegistry& registry, const std::string& libraryPath);
// Deletes every key that registration wrote, in one write, and leaves the shared parents
// ("CLSID", "*\ShellEx"...). 0, or -1 when the registry cannot be written.
int UnregisterShellKeys(CRegistry& registry);
// From the file, folder and drag-and-drop handler keys.
ShellIntegrationState GetShellKeysState(const CRegistry& registry);
