// A font as the settings describe it: the five fields that a stored font string carries.
// The UI turns it into a real font; the core only stores and compares it.
#pragma once

#include <string>

struct CLogFont {
    std::string faceName;
    // Logical units; negative means the character height rather than the cell height.
    int height = 0;
    // 400 normal, 700 bold.
    int weight = 400;
    bool italic = false;
    // 0 ANSI, 1 default, 255 OEM.
    int charSet = 1;

    bool operator==(const CLogFont&) const = default;
};
