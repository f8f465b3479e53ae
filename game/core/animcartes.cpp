/*
 * Starts and advances the per-seat card moves. lancemouvement resets one slot of the array, and
 * positionmouvement is then called on that slot each time a position is needed. Each of those
 * calls mutates the slot, so calling it more often shrinks the height faster.
 */
#include "animcartes.h"

#include <cmath>

namespace korval {

void lancemouvement(std::array<Mouvement, 5>& mouvements, Place s, Point depart, Point arrivee,
                    float valeur, float valeurcible, std::int32_t duree, Carte carte,
                    std::uint32_t maintenant) {
  // Slot 0 is never used, and a seat outside 1..4 leaves every slot untouched.
  if (s < 1 || s > 4) return;
  Mouvement& m = mouvements[s];
  m.depart = depart;
  m.arrivee = arrivee;
  m.valeur = valeur;
  m.valeurcible = valeurcible;
  m.duree = duree;
  m.carte = carte;
  m.tickdepart = maintenant;
  m.nbappels = 0;
  m.etat = kMouvementEnCours;
}

namespace {

// One coordinate after `ecoule` ms: the product in 64 bits, the division
// truncating toward zero.
std::int32_t coordonnee(std::int32_t depart, std::int32_t arrivee, std::uint32_t ecoule,
                        std::int32_t duree) {
  // A zero or negative duration jumps straight to the end point. The 64-bit cast keeps the
  // comparison signed.
  if (duree <= 0 || static_cast<std::int64_t>(ecoule) >= duree) return arrivee;
  const std::int64_t trajet = static_cast<std::int64_t>(arrivee) - depart;
  // For example, 0 to 300 with 250 of 1000 ms elapsed gives 0 + 300 × 250 / 1000 = 75.
  return static_cast<std::int32_t>(depart + trajet * static_cast<std::int64_t>(ecoule) / duree);
}

}  // namespace

Point positionmouvement(Mouvement& m, std::uint32_t maintenant) {
  ++m.nbappels;

  if (m.valeur != m.valeurcible) {
    // The step grows by one with each request, so from 0 the value reads 1, 3, 6, 10 and so on.
    const float pas = static_cast<float>(m.nbappels);
    // A step never carries the value past its target.
    if (m.valeur < m.valeurcible)
      m.valeur = std::fmin(m.valeur + pas, m.valeurcible);
    else
      m.valeur = std::fmax(m.valeur - pas, m.valeurcible);
    // Any gap left under 3 is closed at once.
    if (std::fabs(m.valeurcible - m.valeur) < 3.0f) m.valeur = m.valeurcible;
  }

  // Unsigned subtraction gives the true elapsed ticks even when the counter has wrapped since the
  // start.
  const std::uint32_t ecoule = maintenant - m.tickdepart;
  return {coordonnee(m.depart.x, m.arrivee.x, ecoule, m.duree),
          coordonnee(m.depart.y, m.arrivee.y, ecoule, m.duree)};
}

}  // namespace korval
