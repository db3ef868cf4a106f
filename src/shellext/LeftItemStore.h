// The remembered left file and left folder of the file-manager menus. Every menu click is a
// process of its own, so they live in two small files of the login session's runtime folder
// ($XDG_RUNTIME_DIR/quorvane, else $XDG_STATE_HOME/quorvane), written atomically; a path is
// kept as its bytes, so any name works, line breaks included.
#pragma once

#include <string>

class CLeftItemStore {
public:
    // The store in the user's runtime (or state) folder.
    CLeftItemStore();
    // The store in a given folder, made on the first write.
    explicit CLeftItemStore(std::string folder);

    const std::string& Folder() const { return m_folder; }

    // The remembered left folder (`folder` true) or file; empty when none was remembered.
    std::string Get(bool folder) const;
    // Remembers `path` in the folder or the file slot. 0, or -1 when it cannot be written.
    int Set(bool folder, const std::string& path);
    // The remembered item when it still exists as the kind its slot holds, else empty.
    std::string GetExisting(bool folder) const;

    // $XDG_RUNTIME_DIR/quorvane when the runtime folder is set, else
    // $XDG_STATE_HOME/quorvane (~/.local/state/quorvane).
    static std::string DefaultFolder();

private:
    std::string SlotPath(bool folder) const;

    std::string m_folder;
};
