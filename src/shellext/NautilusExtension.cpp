/*
 * Builds the Python source of the Files extension as text: a mark comment line, the import head, a
 * TOOL line that carries the shell tool's path, then the body. The body's menu provider asks the
 * tool for JSON menu entries and runs the kind the user picks. Whether nautilus-python is present
 * is found by globbing for its loader library. The install path is under the user's data folder.
 */
#include "NautilusExtension.h"

#include "MenuActions.h"

#include "platform/FileSystem.h"
#include "platform/XdgFolders.h"

#include <glob.h>

namespace {

// The source; the tool's path goes in as hexadecimal bytes, so no name can break the Python.
constexpr const char* kSourceHead = R"(# Quorvane's menus in GNOME Files.
import json
import os
import subprocess

import gi

for _version in ("4.0", "3.0"):
    try:
        gi.require_version("Nautilus", _version)
        break
    except ValueError:
        pass
from gi.repository import GObject, Nautilus

)";

// Each item's name is Quorvane:: plus its position path, so names stay unique across submenus;
// e.g. the second child of the first entry is Quorvane::0_1. A click sends the same arguments back
// with the entry's kind.
constexpr const char* kSourceBody = R"(

def _path(info):
    location = info.get_location()
    return location.get_path() if location is not None else None


def _menu(arguments):
    try:
        result = subprocess.run([TOOL, "menu", "--json"] + arguments, capture_output=True,
                                timeout=10)
    except (OSError, subprocess.SubprocessError):
        return []
    if result.returncode != 0:
        return []
    return json.loads(result.stdout.decode("utf-8", "surrogateescape"))


def _label(text):
    # Files shows no accelerators: "&x" is "x" and "&&" is "&".
    return text.replace("&&", "\0").replace("&", "").replace("\0", "&")


def _run(_item, kind, arguments):
    # quorvane-shell starts the program detached and returns at once.
    try:
        subprocess.run([TOOL, "run", str(kind)] + arguments, timeout=10)
    except (OSError, subprocess.SubprocessError):
        pass


def _items(entries, arguments, prefix):
    items = []
    for number, entry in enumerate(entries):
        name = "Quorvane::%s%d" % (prefix, number)
        item = Nautilus.MenuItem(name=name, label=_label(entry["text"]), tip=entry["help"])
        if entry["items"]:
            submenu = Nautilus.Menu()
            item.set_submenu(submenu)
            for child in _items(entry["items"], arguments, "%s%d_" % (prefix, number)):
                submenu.append_item(child)
        else:
            item.connect("activate", _run, entry["kind"], arguments)
        items.append(item)
    return items


class QuorvaneMenuProvider(GObject.GObject, Nautilus.MenuProvider):
    # Files 43 and later pass (files), earlier versions (window, files).
    def get_file_items(self, *args):
        paths = [_path(info) for info in args[-1]]
        if not paths or None in paths:
            return []
        arguments = ["--"] + paths
        return _items(_menu(arguments), arguments, "")

    def get_background_items(self, *args):
        folder = _path(args[-1])
        if folder is None:
            return []
        arguments = ["--background", folder]
        return _items(_menu(arguments), arguments, "background")
)";

// Two lowercase digits per byte, high nibble first: the bytes "a/" become 612f, which
// bytes.fromhex turns back into bytes and os.fsdecode turns into the path as Python sees it.
std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 0xF];
    }
    return hex;
}

} // namespace

std::string NautilusExtensionSource(const std::string& toolPath)
{
    // The TOOL line comes after the head because it uses os, which the head imports, and before
    // the body, whose functions read TOOL.
    return std::string("# ") + kMenuMark + "\n" + kSourceHead +
           "TOOL = os.fsdecode(bytes.fromhex(\"" + Hex(toolPath) + "\"))\n" + kSourceBody;
}

bool IsNautilusPythonInstalled()
{
    glob_t found{};
    bool any = false;
    // The first pattern covers multiarch folders such as /usr/lib/x86_64-linux-gnu, the second
    // lib64-style folders. The first match ends the search, and each result is freed before the
    // next glob reuses `found`.
    for (const char* pattern : {"/usr/lib/*/nautilus/extension-*/libnautilus-python.so",
                                "/usr/lib*/nautilus/extension-*/libnautilus-python.so"}) {
        any = glob(pattern, 0, nullptr, &found) == 0 && found.gl_pathc > 0;
        globfree(&found);
        if (any)
            break;
    }
    return any;
}

std::string NautilusExtensionPath()
{
    return JoinPath(GetXdgDataHome(), "nautilus-python/extensions/quorvane.py");
}
