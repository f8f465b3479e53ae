/*
 * Names, points, strength and searches over the card collections of Cartes. Points and strength
 * are looked up through couleuratout at each call, so every search below follows whatever `atout`
 * holds at that moment. Searches return a slot 1..8, with 0 or kAucuneCarte meaning none.
 */
#include "cartes.h"

#include <utility>

namespace korval {

std::string nomcouleur(std::uint8_t n) {
  // Any other value yields "Bug " followed by the number.
  if (n >= 1 && n <= 4) return std::string(nomscouleurs[n]);
  return "Bug " + std::to_string(n);
}

std::string nomcarte(Carte c) {
  if (couleur(c) == 0) return {};
  return std::string(nomshauteurs[hauteur(c)]) + " de " + std::string(nomscouleursmin[couleur(c)]);
}

std::string nomhauteur(Carte c) {
  if (couleur(c) == 0) return {};
  return std::string(nomshauteurscourts[hauteur(c)]);
}

std::uint8_t Cartes::pointscarte(Carte c) const {
  if (couleur(c) == 0) return kPointsSansCarte;
  return couleur(c) == couleuratout() ? pointsatout[hauteur(c)] : pointsnormaux[hauteur(c)];
}

std::uint8_t Cartes::forcecarte(Carte c) const {
  if (couleur(c) == 0) return 0;
  return couleur(c) == couleuratout() ? forceatout[hauteur(c)] : forcenormale[hauteur(c)];
}

void Cartes::initjeu() {
  // Position 0 stays untouched, and card i lands at position i.
  for (int i = 1; i <= 32; ++i) jeu[i] = static_cast<Carte>(i);
}

void Cartes::melangejeu(const Tirage& tirage) {
  for (int n = 0; n < 32; ++n) {
    // tirage(32) gives 0..31, so both positions fall in 1..32. A draw may also swap a card with
    // itself.
    const int p = 1 + tirage(32);
    const int q = 1 + tirage(32);
    std::swap(jeu[p], jeu[q]);
  }
}

void Cartes::videpli() {
  for (int i = 1; i <= 4; ++i) pli[i] = 0;
}

void Cartes::videmains() {
  for (int s = 1; s <= 4; ++s)
    for (int i = 1; i <= 8; ++i) mains[s][i] = 0;
}

void Cartes::videplis() {
  for (int i = 1; i <= 32; ++i) plisnous[i] = pliseux[i] = 0;
}

void Cartes::videjeu() {
  for (int i = 1; i <= 32; ++i) jeu[i] = 0;
}

// Only a strictly greater strength replaces the leader, so seat 1 wins by default. A card that is
// neither trump nor of the led suit scores 0 and can never win. Every trump (11..18) beats every
// plain card (1..8).
int Cartes::quigagnepli() const {
  int best = 0;
  int winner = 1;
  const Couleur demandee = couleur(pli[1]);
  for (int i = 1; i <= 4; ++i) {
    const Couleur u = couleur(pli[i]);
    const int v = (u == couleuratout() || u == demandee) ? forcecarte(pli[i]) : 0;
    if (v > best) {
      winner = i;
      best = v;
    }
  }
  return winner;
}

void Cartes::triemains() {
  for (int s = 1; s <= 4; ++s) {
    auto& m = mains[s];
    // Code pass: empty slots stay put and no card crosses one.
    for (bool echange = true; echange;) {
      echange = false;
      for (int k = 2; k <= 8; ++k) {
        if (m[k] != 0 && m[k] < m[k - 1]) {
          std::swap(m[k - 1], m[k]);
          echange = true;
        }
      }
    }
    // With no trump chosen, the code pass alone orders the hand.
    if (atout <= 0) continue;
    // Trump pass: a trump moves right past plain cards, empty slots and weaker trumps.
    for (bool echange = true; echange;) {
      echange = false;
      for (int k = 2; k <= 8; ++k) {
        // For example, the Valet of trump (18) swaps with a plain As (8) on its right. Trumps
        // therefore gather at the right end in rising strength.
        if (estatout(m[k - 1]) && forcecarte(m[k]) < forcecarte(m[k - 1])) {
          std::swap(m[k - 1], m[k]);
          echange = true;
        }
      }
    }
  }
}

bool Cartes::alacouleur(Place s, Couleur u) const {
  if (s < 1 || s > 4 || u < 1 || u > 4) return false;
  for (int i = 1; i <= 8; ++i)
    if (couleur(mains[s][i]) == u) return true;
  return false;
}

bool Cartes::alacarte(Place s, Carte c) const { return placecarte(s, c) != 0; }

int Cartes::placecarte(Place s, Carte c) const {
  // Returns the first matching slot. The 0 for "absent" is what alacarte tests.
  if (s < 1 || s > 4 || c < 1 || c > 32) return 0;
  for (int i = 1; i <= 8; ++i)
    if (mains[s][i] == c) return i;
  return 0;
}

int Cartes::nbcartespli() const {
  int n = 0;
  while (n < 4 && pli[n + 1] != 0) ++n;
  return n;
}

int Cartes::nbcouleur(Place s, Couleur u) const {
  int n = 0;
  for (int i = 1; i <= 8; ++i)
    if (couleur(mains[s][i]) == u) ++n;
  return n;
}

int Cartes::premieratout(Place s) const {
  // While no trump is chosen the trump suit is 0, which every empty slot has.
  for (int i = 1; i <= 8; ++i)
    if (couleur(mains[s][i]) == couleuratout()) return i;
  return 0;
}

bool Cartes::cartetombee(Carte c) const {
  for (int i = 1; i <= 32; ++i)
    if (plisnous[i] == c || pliseux[i] == c) return true;
  return false;
}

// A card is master when no stronger card of its suit is missing from both won piles. Cards still
// held in hands count as not fallen. For example, a plain Roi (6) becomes master once the Dix (7)
// and As (8) have fallen.
bool Cartes::cartemaitre(Carte c) const {
  for (int x = 1; x <= 32; ++x) {
    const Carte cx = static_cast<Carte>(x);
    if (couleur(cx) == couleur(c) && forcecarte(cx) > forcecarte(c) && !cartetombee(cx)) return false;
  }
  return true;
}

int Cartes::petitecarte(Place s, Couleur u) const {
  const auto& m = mains[s];
  // Each step keeps the first slot that matches, in slot order.
  auto premier = [&](auto&& convient) {
    for (int i = 1; i <= 8; ++i)
      if (m[i] != 0 && convient(m[i])) return i;
    return 0;
  };
  auto cherche = [&](auto&& dans) {
    // Threshold 1 keeps 0-point cards, 3 keeps cards worth 0..2, and 10 keeps cards under 10.
    // After that, any card of the set is taken.
    for (int seuil : {1, 3, 10}) {  // worth 0, then under 3, then under 10
      if (int i = premier([&](Carte c) { return dans(c) && pointscarte(c) < seuil; })) return i;
    }
    return premier(dans);
  };
  if (u == 0) {
    // With no trump chosen the trump suit is 0, so every card passes this filter.
    if (int i = cherche([&](Carte c) { return couleur(c) != couleuratout(); })) return i;
    if (int i = premier([](Carte) { return true; })) return i;
    return kAucuneCarte;
  }
  if (int i = cherche([&](Carte c) { return couleur(c) == u; })) return i;
  return kAucuneCarte;
}

bool Cartes::atoutsurtable() const {
  for (int i = 1; i <= 4; ++i)
    if (couleur(pli[i]) == couleuratout()) return true;
  return false;
}

Couleur Cartes::couleurlongue(Place s) const {
  std::array<int, 5> n{};
  int m = 0;
  for (Couleur u = 1; u <= 4; ++u) {
    n[u] = (u == couleuratout()) ? 0 : nbcouleur(s, u);
    m = maxi(m, n[u]);
  }
  for (Couleur u = 1; u <= 4; ++u)
    if (u != couleuratout() && n[u] == m) return u;
  return 0;  // not reached: at most one suit is trump
}

bool Cartes::acartepoints(Place s, int p, Couleur u) const {
  if (u == 0) return false;
  for (int i = 1; i <= 8; ++i)
    if (couleur(mains[s][i]) == u && pointscarte(mains[s][i]) == p) return true;
  return false;
}

int Cartes::cherchepoints(Place s, int p, Couleur u) const {
  // With a suit given, 5 is a yes flag. Without one, this counts matches across slots 1..8, and
  // empty slots (255) never match.
  if (u != 0) return acartepoints(s, p, u) ? 5 : 0;
  int n = 0;
  for (int i = 1; i <= 8; ++i)
    if (pointscarte(mains[s][i]) == p) ++n;
  return n;
}

std::uint8_t Cartes::pointsmain(Place s, Carte c) const {
  std::uint8_t total = pointscarte(c);
  // Only the given card and slots 1..5 are summed, in 8-bit arithmetic.
  for (int i = 1; i <= 5; ++i) total = static_cast<std::uint8_t>(total + pointscarte(mains[s][i]));
  return total;
}

bool Cartes::abelote(Place s, Couleur u) const {
  // The Dame (3) and Roi (4) are worth the same as trump or plain, so the test holds whatever the
  // trump is.
  return u != 0 && acartepoints(s, 3, u) && acartepoints(s, 4, u);
}

}  // namespace korval
