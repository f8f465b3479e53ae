// The speech bubbles of the bidding: "Je passe" after every pass and "Je
// prends" after a take, springing out from the player towards the middle of
// the table. Each holds the window's thread in a loop on the millisecond
// clock (800 ms for a pass, 2500 ms for a take) and returns when the time is
// up: the bidding goes on after it. No window message runs meanwhile. The
// frames come at the pace of a screen (one every 16 ms), the take bubble gets
// one on each whole multiple of 125 ms after its start, where its offset
// moves, and a pass bubble at rest waits for its last frame; between frames
// the thread sleeps. The bubble is drawn on the
// composition only; the saved background never changes, and the last frame
// shows the table without it.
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
  // `attends(t)` returns once the clock has reached t (in 32 bits, across
  // its wrap); without it the frames follow each other at once.
  Bulles(const Etat& etat, Surfaces& surfaces, std::function<std::uint32_t()> horloge,
         std::function<void(std::uint32_t)> attends = {})
      : e_(etat), surfaces_(surfaces), horloge_(std::move(horloge)), attends_(std::move(attends)) {}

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
  // Until the next frame of a bubble started at t0: the next 16 ms step,
  // or, with `pas125`, the next whole multiple of 125 ms when it comes first.
  void attendsimage(std::uint32_t t0, bool pas125);

  const Etat& e_;
  Surfaces& surfaces_;
  std::function<std::uint32_t()> horloge_;
  std::function<void(std::uint32_t)> attends_;
};

}  // namespace korval
