// The X11 primary selection as the text panes use it: what a pane selects is offered to other
// programs, and a middle click pastes what was offered last, by this program or another.
#pragma once

#include <QString>

namespace PrimarySelection {

// Offers the text; an empty text offers nothing. Where the platform has no primary selection
// the text stays within the program, so that a middle click still pastes the last selection.
void Offer(const QString& text);
QString Text();

} // namespace PrimarySelection
