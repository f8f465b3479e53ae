// The fixed geometry of the table, derived once from the table window's size
// when the window is created: the table area above the button bar, the top of
// the user's hand, the table centre and the point where each seat's card comes
// to rest in the middle of the table.
#pragma once

#include "etat.h"

namespace korval {

// Height of the button bar under the table, pixels.
inline constexpr int kHauteurBarre = 80;
// y of the table centre, the same in every display mode.
inline constexpr int kCentreY = 194;

// Sets `largeurtable`, `hauteurtable`, `ymain`, `centrex`, `centrey` and
// `ciblepli` for a window of `largeur` × `hauteur` pixels (its outer size).
// `xmain` is left alone: each new game sets it.
void placetable(Etat& e, int largeur, int hauteur);

}  // namespace korval
