// The rules of following, trumping and over-trumping for a card about to be
// played, as a pure reading of the state: the play applies the verdict to the
// user's card, and the tests hold every seat's card to it.
#pragma once

#include "etat.h"

namespace korval {

// What the rules say of the card in a hand slot.
struct Examen {
  bool legale = false;
  bool monter = false;   // a higher trump is required ("Vous devez monter à l'atout")
  bool couper = false;   // no card of the led suit but a trump ("Vous devez couper")
  bool fournir = false;  // the led suit is held and not played ("Vous devez fournir ...")
  bool pisse = false;    // the seat holds neither the led suit nor a trump
  bool appel = false;    // the card calls its suit to the partner
};

// Verdict for the card in slot `emplacement` (1..8) of seat `s`'s hand, played
// at position `coup` of the current trick (`pli` holds the cards before it).
// An empty slot is never legal.
Examen examinecarte(const Etat& e, Place s, int emplacement);

}  // namespace korval
