// Thunar's custom actions. They live in one file of the user's, $XDG_CONFIG_HOME/Thunar/uca.xml,
// beside the user's own actions, so ours are merged in and taken out by their unique ids
// ("quorvane-..."), the file read and written as XML in its own encoding, never patched as text.
// Before the first change the user's file is copied to uca.xml.quorvane-backup. Thunar's actions
// are always flat: older versions refuse the whole file over a submenu element.
#pragma once

#include <string>

class CThunarActions {
public:
    // Actions that start `toolPath`.
    explicit CThunarActions(std::string toolPath);

    static std::string FilePath();

    // Replaces our actions in the file, keeping every other. 0, or -1 when the file does not
    // read as Thunar's actions (it is then left alone) or cannot be written.
    int Install() const;
    // Removes our actions and the backup: the user's file comes back from the backup byte for
    // byte when nothing else in it changed since, else it keeps the user's changes and loses
    // only our actions. The file goes when install made it and nothing else was put in it.
    // 0 (also when there is no file), or -1.
    static int Uninstall();
    // Every action of ours is in the file, as Install would write it.
    bool IsInstalled() const;

private:
    std::string m_toolPath;
};
