// "Quitter" clicked while a modal window of the game (a question of the
// bidding, the score sheet, the options, a box) blocks the table window: Qt
// drops any press on a blocked window, and the request to end was lost,
// unlike the close box's. The press and its release are read before Qt sees
// them, and as the button itself does, a release on it that follows a press
// on it runs `surquitter` on the message loop. X11 only; elsewhere nothing is
// installed.
#pragma once

#include <functional>

class QWidget;

namespace korval {

// `bouton` is the table window's "Quitter".
void ecoutequitterbloque(QWidget& bouton, std::function<void()> surquitter);

}  // namespace korval
