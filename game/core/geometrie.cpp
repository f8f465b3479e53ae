/*
 * Derives the table's fixed layout from the window's size: the area above the button bar, the top
 * of the user's hand, the table centre and each seat's resting point for its trick card.
 */
#include "geometrie.h"

#include "animcartes.h"

namespace korval {

void placetable(Etat& e, int largeur, int hauteur) {
  e.largeurtable = largeur;
  e.hauteurtable = hauteur - kHauteurBarre;
  // The hand's lowest 30 pixels hide under the button bar.
  e.ymain = e.hauteurtable - kHauteurCarte + 30;
  const int cx = largeur / 2, cy = kCentreY;
  e.centrex = cx;
  e.centrey = cy;
  constexpr int demil = kLargeurCarte / 2, demih = kHauteurCarte / 2;  // 53, 83
  // Seats 1 to 4 are set here, and slot 0 is left untouched.
  e.ciblepli[1] = {cx - demil - 30, cy + 20};
  e.ciblepli[2] = {cx + demil - 50, cy - demih + 20};
  e.ciblepli[3] = {cx - demil - 30, cy - kHauteurCarte + 40};
  e.ciblepli[4] = {cx - kLargeurCarte - 70, cy - demih + 20};
}

}  // namespace korval
