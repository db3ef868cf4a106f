// The user's folders as the XDG base directory rules name them, and the temporary folder.
#pragma once

#include <string>

// $HOME, else the home folder of the user's account; empty when neither is known.
std::string GetHomeFolder();
// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share; empty without a home.
std::string GetXdgDataHome();
// $TMPDIR when set, else /tmp.
std::string GetTempFolder();
