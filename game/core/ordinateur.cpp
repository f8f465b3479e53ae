// Computer card choice and advice: the card that seat `joueur` plays.
#include "table.h"

namespace korval {

// For now the seat plays the card of its first occupied slot.
void Table::ordinateurreflechis() {
  Etat& e = etat;
  e.cartechoisie = kAucuneCarte;
  if (e.joueur < 1 || e.joueur > 4) return;
  for (int i = 1; i <= 8; ++i) {
    if (e.mains[e.joueur][i] != 0) {
      e.cartechoisie = i;
      return;
    }
  }
}

}  // namespace korval
