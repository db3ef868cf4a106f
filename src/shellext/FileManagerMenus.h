// The user's menu files of the common Linux file managers, which call quorvane-shell so that
// the menu logic lives in one place:
//   Dolphin   $XDG_DATA_HOME/kio/servicemenus/ and kservices5/ServiceMenus/ (KF6 and KF5)
//   Nemo      $XDG_DATA_HOME/nemo/actions/
//   Files     $XDG_DATA_HOME/nautilus-python/extensions/quorvane.py where nautilus-python is
//             installed (the live menu), else $XDG_DATA_HOME/nautilus/scripts/ (in a
//             "Quorvane" folder when cascaded)
//   Caja      $XDG_CONFIG_HOME/caja/scripts/ (likewise)
//   Thunar    custom actions merged into $XDG_CONFIG_HOME/Thunar/uca.xml (CThunarActions)
// These menus are fixed when written, so "Compare" decides at the click: two items are
// compared, one item with the remembered left item, else the program opens with that side.
#pragma once

#include "ShellSelection.h"

#include <string>
#include <vector>

// A menu file with its contents; scripts and service menus carry the execute bit.
struct MENU_FILE {
    std::string path;
    std::string contents;
    bool executable = false;
};

class CFileManagerMenus {
public:
    // Menus that start `toolPath` (the quorvane-shell executable), shaped by `options`, for
    // the file managers found on $PATH.
    CFileManagerMenus(std::string toolPath, const SHELL_MENU_OPTIONS& options);

    // The files for the file managers found (Thunar's shared file apart).
    const std::vector<MENU_FILE>& Files() const { return m_files; }
    // How many pieces install writes: the files, and Thunar's actions as one.
    int PieceCount() const;

    // Writes every piece. A path that holds something install did not write (a file without
    // our mark, a link, a folder) is the user's: it is left as it is, added to `leftAlone`,
    // and that piece is not installed. 0, or -1 when a piece could not be written (the others
    // are written).
    int Install(std::vector<std::string>* leftAlone = nullptr) const;
    // Removes every file an install may have written, with any options, that is still a
    // regular file carrying the mark install puts in it: a user's own file of the same name,
    // or a link, is left alone. Also
    // removes the script folders install made once they are empty. 0, or -1 when one
    // could not be removed.
    static int RemoveMenuFiles();
    // RemoveMenuFiles, and our actions out of Thunar's file.
    static int Uninstall();
    // How many pieces are in place as install would write them.
    int CountInstalled() const;

private:
    void AddDolphinMenus(const std::string& dataHome);
    void AddNemoActions(const std::string& dataHome);
    void AddScripts(const std::string& scriptsFolder);

    std::string m_toolPath;
    SHELL_MENU_OPTIONS m_options;
    std::vector<MENU_FILE> m_files;
    bool m_thunar = false;
};

// `argument` as one argument of a desktop entry's Exec key, escaped for the key file as well.
std::string QuoteDesktopExecArgument(const std::string& argument);
// `argument` in single quotes for a POSIX shell (' written as '\'').
std::string QuoteShellArgument(const std::string& argument);
