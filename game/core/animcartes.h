// Card-movement slots: one per seat, each carrying the card that seat plays
// from its start point to its resting place in the middle of the table. A
// move is timed on the 32-bit tick count (so a slow frame rate shortens the
// path in frames, not in time); only the shrinking of the drawn height counts
// position requests.
#pragma once

#include <array>
#include <cstdint>

#include "cartes.h"
#include "etat.h"

namespace korval {

// Geometry of the cards and of the user's hand, in pixels: a card is 106 ×
// 166; hand slot i (1..8) lies at (`xmain` + 60 × (i − 1), `ymain`).
inline constexpr int kLargeurCarte = 106;
inline constexpr int kHauteurCarte = 166;
inline constexpr int kPasMain = 60;

// Length of every card move, ms.
inline constexpr std::int32_t kDureeMouvement = 1000;

// Fills the slot of seat `s` (1..4) for a new move that starts now (tick
// count `maintenant`): request count 0, state moving.
void lancemouvement(std::array<Mouvement, 5>& mouvements, Place s, Point depart, Point arrivee,
                    float valeur, float valeurcible, std::int32_t duree, Carte carte,
                    std::uint32_t maintenant);

// One position request at tick count `maintenant`: advances the request count
// and the height reduction, and returns the card's current top-left corner.
// The reduction steps by the request count towards its target (0 to 66 gives
// 1, 3, 6, ..., 55, 66). The point moves in a straight line at constant speed
// and is the end point from the first request at which `duree` ms have
// passed; the elapsed time is the 32-bit difference, right across a wrap.
Point positionmouvement(Mouvement& m, std::uint32_t maintenant);

}  // namespace korval
