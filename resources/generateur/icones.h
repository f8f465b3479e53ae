// Small pictures of the windows: the four suit pictures of the trump panel
// and the trump dialogs, the connection picture, the program's icon, and the
// empty hand area.
#pragma once

#include <QImage>

namespace korval::gen {

// Suit s (1..4) filling a `largeur` x `hauteur` picture on a white,
// fully transparent ground (ARGB32).
QImage imageEnseigne(int s, int largeur, int hauteur);

// The "connected" picture: a small globe, 30 x 30 (ARGB32).
QImage logoInternet(int taille = 30);

// The program's icon: two fanned cards (ARGB32).
QImage icone(int taille = 64);

// The hand area over the user's cards: transparent throughout (ARGB32).
QImage zoneMain(int largeur, int hauteur);

}  // namespace korval::gen
