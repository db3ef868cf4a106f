// The palette the program draws itself in when the desktop prefers dark colours and the
// platform theme does not pass a dark palette on; the tests and the screenshot tool use it to
// look at the windows as a dark desktop shows them.
#pragma once

#include <QPalette>

QPalette DarkPalette();
