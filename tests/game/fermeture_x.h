// The close request that a window manager sends to a window when its close
// box is pressed (WM_DELETE_WINDOW), sent by the test itself: its X server
// runs no window manager. Kept apart from the tests, whose headers do not mix
// with Xlib's macros.
#pragma once

#include <string>

namespace korval::test {

// Sends the close request to the window `fenetre` of the display `affichage`;
// false when the display cannot be opened.
bool demandeFermeture(const std::string& affichage, unsigned long fenetre);

}  // namespace korval::test
