// The speech bubbles of the bidding: "Je passe" after every pass and "Je
// prends" after a take, springing out from the player towards the middle of
// the table. Each holds the window's thread in a loop on the millisecond
// clock (800 ms for a pass, 2500 ms for a take), drawing frames as fast as the
// machine allows, and returns when the time is up: the bidding goes on after
// it. The bubble is drawn on the composition only; the saved background never
// changes, and the last frame shows the table without it.
#pragma once

#include <cstdint>
#include <functional>

#include "etat.h"
#include "surfaces.h"

namespace korval {

// Top-left corner of the bubble of seat s for the slide offset `taille`
// around the table centre (cx, cy).
Point coinbulle(Place s, int cx, int cy, int taille);

class Bulles {
 public:
  Bulles(const Etat& etat, Surfaces& surfaces, std::function<std::uint32_t()> horloge)
      : e_(etat), surfaces_(surfaces), horloge_(std::move(horloge)) {}

  // `affichepasse`: the pass bubble of seat s for 800 ms.
  void affichepasse(Place s);
  // `afficheprends`: the take bubble of the taker s for 2500 ms while
  // `montrer` ("Affichage de Prends et Passe") answers true; nothing at all
  // when it answers false.
  void afficheprends(Place s, const std::function<bool()>& montrer);

  // `taillebulle`: the slide offset, kept from one bubble to the next.
  int taillebulle = 0;

  // Called after each frame is shown, with the seat and the offset drawn.
  std::function<void(Place, int)> apreschaqueimage;

 private:
  void image(Place s, const QImage& masque, const QImage& bulle);

  const Etat& e_;
  Surfaces& surfaces_;
  std::function<std::uint32_t()> horloge_;
};

}  // namespace korval
