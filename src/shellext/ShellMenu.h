// The comparison commands a file-manager menu offers for a selection: the items with their
// texts (with '&' accelerators), images, submenus, command kinds and help texts. The menu
// compares nothing; a chosen item is carried out by CShellCommand.
#pragma once

#include "ShellCommandKind.h"
#include "ShellSelection.h"

#include <string>
#include <vector>

enum class ShellMenuImage { None, Compare, Left };

struct SHELL_MENU_ITEM {
    std::string text;
    ShellCommandKind kind = ShellCommandKind::None; // None for a submenu
    ShellMenuImage image = ShellMenuImage::None;
    std::string helpText;                  // empty where the item has none
    std::vector<SHELL_MENU_ITEM> children; // the items of a submenu

    bool operator==(const SHELL_MENU_ITEM&) const = default;
};

// The menu of one selection. Items are numbered from 0 in the order they are listed, depth
// first; CommandKinds() gives the kind of each number.
class CShellMenu {
public:
    // `left` is the remembered left item of the selection's kind (folder or file) when it
    // still exists, else empty.
    CShellMenu(const CShellSelection& selection, const std::string& left,
               const SHELL_MENU_OPTIONS& options);

    // The items to insert: one "&Quorvane" submenu when cascaded, else the items themselves.
    // Empty when the selection gets no menu.
    const std::vector<SHELL_MENU_ITEM>& Items() const { return m_items; }
    const std::vector<ShellCommandKind>& CommandKinds() const { return m_kinds; }
    bool LeftKnown() const { return !m_left.empty(); }
    bool Offers(ShellCommandKind kind) const;

private:
    void Build(bool cascaded);
    void AddCommand(std::vector<SHELL_MENU_ITEM>& items, std::string text, ShellCommandKind kind,
                    ShellMenuImage image);
    void AddTextHexSubmenu(std::vector<SHELL_MENU_ITEM>& items, std::string text,
                           ShellCommandKind textKind, ShellCommandKind hexKind);
    std::string HelpText(ShellCommandKind kind) const;

    CShellSelection m_selection;
    std::string m_left;
    std::vector<SHELL_MENU_ITEM> m_items;
    std::vector<ShellCommandKind> m_kinds;
};

// The text with its "%s" replaced by `value` (once, as the menus use it).
std::string FormatMenuText(const std::string& text, const std::string& value);
