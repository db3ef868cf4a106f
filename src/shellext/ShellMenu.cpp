/*
 * Builds the items of one file-manager menu from an already checked selection. The constructor
 * drops the remembered left item for drops. Build then picks the commands from the item count and
 * the file or folder mode and, when cascaded, wraps them in a single "&Quorvane" submenu.
 * AddCommand records each command's kind in m_kinds as it appends the item, so m_kinds lists every
 * command, nested ones included, in depth-first order, and an item's number is its index there.
 * HelpText reads the same selection and left item to word the help line of each command.
 */
#include "ShellMenu.h"

#include "platform/FileSystem.h"

#include <algorithm>

namespace {

// The texts of one menu style: flat items, or items inside the "&Quorvane" submenu.
struct MENU_TEXTS {
    const char* compare;
    const char* compareIn;
    const char* compareLeft;
    const char* compareLeftIn;
    const char* compareTo;
};

// The flat set has no accelerators and the cascaded set does. The two "%s" texts are always passed
// through FormatMenuText with the left item's name before they are shown.
constexpr MENU_TEXTS kFlatTexts = {"Compare", "Compare in", "Compare to \"%s\"",
                                   "Compare to \"%s\" in", "Compare to..."};
constexpr MENU_TEXTS kCascadedTexts = {"&Compare", "Compare &in", "&Compare to \"%s\"",
                                       "Compare to \"%s\" &in", "Compare &to..."};

} // namespace

// Only the first "%s" is searched for and replaced, and the inserted value is not searched again.
// A text without "%s" comes back unchanged. For example, "Compare to \"%s\"" with "a.txt" gives
// Compare to "a.txt".
std::string FormatMenuText(const std::string& text, const std::string& value)
{
    std::string result = text;
    size_t at = result.find("%s");
    if (at != std::string::npos)
        result.replace(at, 2, value);
    return result;
}

// For a drop, m_left is forced empty, so LeftKnown() is false and no compare-left command can
// appear in a drop menu.
CShellMenu::CShellMenu(const CShellSelection& selection, const std::string& left,
                       const SHELL_MENU_OPTIONS& options)
    : m_selection(selection), m_left(selection.dropMode ? std::string() : left)
{
    // Build reads m_left and m_selection, so it runs in the body, after both members are set.
    Build(options.cascaded);
}

// This is a linear search of m_kinds, which also holds the Text and Hex commands nested in
// submenus.
bool CShellMenu::Offers(ShellCommandKind kind) const
{
    return std::find(m_kinds.begin(), m_kinds.end(), kind) != m_kinds.end();
}

// A drop must be tested before the one-item case, because Initialize also sets itemCount to 1 for
// a drop. Folder selections never get the Text/Hex submenu. Any item count other than 1 or 2
// leaves the list empty.
void CShellMenu::Build(bool cascaded)
{
    const MENU_TEXTS& texts = cascaded ? kCascadedTexts : kFlatTexts;
    const bool fileMode = !m_selection.folderMode;
    const char* selectLeft = m_selection.folderMode ? "Select &Left Folder" : "Select &Left File";
    std::vector<SHELL_MENU_ITEM> items;
    if (m_selection.dropMode && m_selection.itemCount == 1) {
        AddCommand(items, texts.compare, ShellCommandKind::CompareDrop, ShellMenuImage::Compare);
        if (fileMode)
            AddTextHexSubmenu(items, texts.compareIn, ShellCommandKind::CompareDropText,
                              ShellCommandKind::CompareDropHex);
    } else if (m_selection.itemCount == 1) {
        if (!m_left.empty()) {
            // The menu text shows only the left item's name, while HelpText puts the full m_left
            // path into the help line.
            std::string name = GetPathName(m_left);
            AddCommand(items, FormatMenuText(texts.compareLeft, name),
                       ShellCommandKind::CompareLeft, ShellMenuImage::Compare);
            if (fileMode)
                AddTextHexSubmenu(items, FormatMenuText(texts.compareLeftIn, name),
                                  ShellCommandKind::CompareText, ShellCommandKind::CompareHex);
        }
        // Select Left and Compare To are always offered for one item, whether or not a left item
        // is known.
        AddCommand(items, selectLeft, ShellCommandKind::SelectLeft, ShellMenuImage::Left);
        AddCommand(items, texts.compareTo, ShellCommandKind::CompareTo, ShellMenuImage::Compare);
    } else if (m_selection.itemCount == 2) {
        AddCommand(items, texts.compare, ShellCommandKind::Compare, ShellMenuImage::Compare);
        if (fileMode)
            AddTextHexSubmenu(items, texts.compareIn, ShellCommandKind::CompareText,
                              ShellCommandKind::CompareHex);
    }
    // An empty list stays empty even when cascaded, so a selection with no commands never gets a
    // bare "&Quorvane" submenu.
    if (items.empty() || !cascaded) {
        m_items = std::move(items);
        return;
    }
    // The wrapper keeps kind None and no help text, so it adds no entry to m_kinds.
    SHELL_MENU_ITEM submenu;
    submenu.text = "&Quorvane";
    submenu.image = ShellMenuImage::Compare;
    submenu.children = std::move(items);
    m_items.push_back(std::move(submenu));
}

// Pushing the kind here, at the same moment the item is appended, keeps an item's number equal to
// its position in m_kinds.
void CShellMenu::AddCommand(std::vector<SHELL_MENU_ITEM>& items, std::string text,
                            ShellCommandKind kind, ShellMenuImage image)
{
    SHELL_MENU_ITEM item;
    item.text = std::move(text);
    item.kind = kind;
    item.image = image;
    item.helpText = HelpText(kind);
    items.push_back(std::move(item));
    m_kinds.push_back(kind);
}

// Only the two children are numbered, Text before Hex. The submenu item itself keeps kind None and
// no help text.
void CShellMenu::AddTextHexSubmenu(std::vector<SHELL_MENU_ITEM>& items, std::string text,
                                   ShellCommandKind textKind, ShellCommandKind hexKind)
{
    SHELL_MENU_ITEM submenu;
    submenu.text = std::move(text);
    AddCommand(submenu.children, "&Text", textKind, ShellMenuImage::None);
    AddCommand(submenu.children, "&Hex", hexKind, ShellMenuImage::None);
    items.push_back(std::move(submenu));
}

std::string CShellMenu::HelpText(ShellCommandKind kind) const
{
    // Drop items get no help text at all.
    if (m_selection.dropMode)
        return std::string();
    const bool folders = m_selection.folderMode;
    switch (kind) {
    case ShellCommandKind::SelectLeft:
        return folders ? "Remember selected folder as the left folder for later comparision "
                         "using Quorvane"
                       : "Remember selected file as the left file for later comparision using "
                         "Quorvane";
    case ShellCommandKind::CompareLeft:
        // This uses the full remembered path, unlike the menu text, which shows only the name.
        return FormatMenuText("Compare to \"%s\" using Quorvane", m_left);
    case ShellCommandKind::CompareTo:
        return folders ? "Compare selected folder to another folder using Quorvane"
                       : "Compare selected file to another file using Quorvane";
    case ShellCommandKind::Compare:
        return folders ? "Compare selected folders using Quorvane"
                       : "Compare selected files using Quorvane";
    // Text and hex help has no folder wording because Build adds these kinds only for files.
    case ShellCommandKind::CompareText:
        return "Compare selected files in text using Quorvane";
    case ShellCommandKind::CompareHex:
        return "Compare selected files in hex using Quorvane";
    // The drop kinds and any other kind fall here and get no help text.
    default:
        return std::string();
    }
}
