// The program's icons. A command's icon comes from the desktop's icon theme by its freedesktop
// name, with the program's own drawing standing in where the theme lacks the name or the
// command has none. The drawings (resources/icons, compiled in) are symbolic: one stroke style,
// drawn in the text colour of the palette given, so they read on light and dark desktops alike
// and stay sharp at any scale.
#pragma once

#include <QIcon>

class QPalette;
struct COMMAND_INFO;

// The drawing `name` (icons/<name>.svg) in the palette's window text colour, greyed as the
// palette's disabled text when disabled; a null icon when there is no such drawing.
QIcon BundledIcon(const QString& name, const QPalette& palette);
// The theme's `themeName`, else the drawing `bundledName`; either may be empty.
QIcon ThemedIcon(const char* themeName, const char* bundledName, const QPalette& palette);
// The command's icon; null for a command without one.
QIcon CommandIcon(const COMMAND_INFO& info, const QPalette& palette);
// The program's own icon, the one the desktop file names.
QIcon ProgramIcon();
