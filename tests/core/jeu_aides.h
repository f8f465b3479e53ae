// Tricks in progress on the headless table, for the tests of the play: named
// cards, the user to play at a given position, and a press on a card.
#pragma once

#include <string>
#include <vector>

#include "table_aides.h"
#include "table_sans_ecran.h"

namespace korval {

inline constexpr Couleur kCoeur = 1, kCarreau = 2, kPique = 3, kTrefle = 4;
inline constexpr std::uint8_t kSept = 1, kHuit = 2, kNeuf = 3, kDix = 4, kValet = 5, kDame = 6,
                              kRoi = 7, kAs = 8;

constexpr Carte carte(std::uint8_t h, Couleur u) { return fairecarte(u, h); }

// A deal in play under the trump suit `atout`, taken by the user, with the
// user to play at position pli.size() + 1: the seats before him have played
// `pli` in order; his hand holds `main`, sorted as the deal sorts it. No
// timer runs and no card of his is pending.
inline void aujoueur(TableSansEcran& x, Couleur atout, const std::vector<Carte>& pli,
                     const std::vector<Carte>& main) {
  Etat& e = x.e;
  e.atout = fairecarte(atout, kHuit);
  e.etatdonne = kPrise;
  e.quiprend = 1;
  e.xmain = 244;
  e.joueur = 1;
  e.cartejouee = 0;
  e.carteposee = 0;
  x.f.minuteries.clear();
  e.coup = static_cast<std::uint8_t>(pli.size() + 1);
  e.videpli();
  for (size_t i = 0; i < pli.size(); ++i) e.pli[i + 1] = pli[i];
  e.carteentame = e.pli[1];
  donnemain(e, 1, main);
  e.triemains();
  e.plisrestants = static_cast<std::int32_t>(main.size());
  e.decalagefleche = 15;
}

// The point at `dx` pixels from the left edge of the user's hand and `dy`
// from its top.
inline void pressea(TableSansEcran& x, int dx, int dy = 10) {
  x.t.cliquecarte(x.e.xmain + dx, x.e.ymain + dy);
}

// A press on the visible strip of card `c` of the user's hand.
inline void presse(TableSansEcran& x, Carte c) {
  const int k = x.e.placecarte(1, c);
  pressea(x, kPasMain * (k - 1) + 10);
}

}  // namespace korval
