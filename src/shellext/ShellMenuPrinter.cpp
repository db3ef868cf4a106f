/*
 * Turns a built menu tree into indented text or into JSON, each by a recursive walk that emits an
 * item and then its children. Both printers only read the items.
 */
#include "ShellMenuPrinter.h"

#include <cstdio>

namespace {

void AppendText(std::string& out, const std::vector<SHELL_MENU_ITEM>& items, int depth)
{
    for (const SHELL_MENU_ITEM& item : items) {
        out.append(static_cast<size_t>(depth) * 2, ' ');
        // The kind is printed as the integer value of the ShellCommandKind enum.
        out += item.text + "\t" + std::to_string(static_cast<int>(item.kind));
        if (!item.helpText.empty())
            out += "\t" + item.helpText;
        out += "\n";
        // Children are printed right after their parent, one level deeper.
        AppendText(out, item.children, depth + 1);
    }
}

std::string JsonString(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

const char* ImageName(ShellMenuImage image)
{
    switch (image) {
    case ShellMenuImage::Compare:
        return "compare";
    case ShellMenuImage::Left:
        return "left";
    default:
        // ShellMenuImage::None gives "" rather than leaving the field out, so every object has the
        // same five fields.
        return "";
    }
}

void AppendJson(std::string& out, const std::vector<SHELL_MENU_ITEM>& items)
{
    out += "[";
    for (size_t i = 0; i < items.size(); ++i) {
        const SHELL_MENU_ITEM& item = items[i];
        // A comma goes before every object except the first.
        out += i ? "," : "";
        out += "{\"text\":" + JsonString(item.text) +
               ",\"kind\":" + std::to_string(static_cast<int>(item.kind)) +
               ",\"image\":" + JsonString(ImageName(item.image)) +
               ",\"help\":" + JsonString(item.helpText) + ",\"items\":";
        // A leaf item still gets "items":[].
        AppendJson(out, item.children);
        out += "}";
    }
    out += "]";
}

} // namespace

std::string PrintShellMenuText(const std::vector<SHELL_MENU_ITEM>& items)
{
    std::string out;
    AppendText(out, items, 0);
    return out;
}

std::string PrintShellMenuJson(const std::vector<SHELL_MENU_ITEM>& items)
{
    std::string out;
    AppendJson(out, items);
    // A single newline ends the whole array.
    return out + "\n";
}
