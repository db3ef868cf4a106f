// The font the text panes draw with: the face the editor settings name, at their size, or the
// system's fixed-pitch font at that size when the face is not installed here (the stored
// default names a face that Linux systems seldom have).
#pragma once

#include "store/settings/LogFont.h"

#include <QFont>

// The stored font as a Qt font at `dpi`. The stored description is never changed, so a face
// installed later is taken again and the settings written at exit keep the user's choice.
QFont EditorFont(const CLogFont& stored, int dpi);
