// The GNOME Files (Nautilus) extension in Python, for where nautilus-python is installed: it
// asks `quorvane-shell menu --json` for the menu of each selection and folder background, so
// Files shows the live menu ("Compare to "name"", the submenus) instead of fixed scripts.
#pragma once

#include <string>

// The extension's source, starting `toolPath`.
std::string NautilusExtensionSource(const std::string& toolPath);
// nautilus-python is installed for the system's Files (its loader library was found).
bool IsNautilusPythonInstalled();
// $XDG_DATA_HOME/nautilus-python/extensions/quorvane.py
std::string NautilusExtensionPath();
