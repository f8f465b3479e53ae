// The rules of following, trumping and over-trumping for the user's card, as
// a pure reading of the state: the play applies the verdict, and the headless
// table uses it to pick a legal card without touching the game.
#pragma once

#include "etat.h"

namespace korval {

// What the rules say of the card in the user's hand slot `emplacement`.
struct Examen {
  bool legale = false;
  bool monter = false;   // a higher trump is required ("Vous devez monter à l'atout")
  bool couper = false;   // no card of the led suit but a trump ("Vous devez couper")
  bool fournir = false;  // the led suit is held and not played ("Vous devez fournir ...")
  bool pisse = false;    // the user holds neither the led suit nor a trump
  bool appel = false;    // the card calls its suit to the partner
};

// Verdict for the card in slot `emplacement` (1..8) of the user's hand at
// position `coup` of the current trick. An empty slot is never legal.
Examen examinecarte(const Etat& e, int emplacement);

}  // namespace korval
