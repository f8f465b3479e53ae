// Random positions of a deal for tests and benchmarks of the computer
// players: a shuffled deal sorted under a random trump, then cards played in
// turn and tricks closed into the piles as the play does (whoever plays the
// strongest card wins and leads), with no check of the rules of following.
#pragma once

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "etat.h"

namespace korval {

inline int auhasard(std::mt19937& g, int min, int max) {
  return std::uniform_int_distribution<int>(min, max)(g);
}

// A new deal in play: eight sorted cards a seat, a trump, a taker, a first
// leader, computer levels; no mark and no call.
inline void distribuealeatoire(Etat& e, std::mt19937& g) {
  e = Etat{};
  std::array<Carte, 32> paquet;
  std::iota(paquet.begin(), paquet.end(), Carte{1});
  std::shuffle(paquet.begin(), paquet.end(), g);
  for (Place s = 1; s <= 4; ++s)
    for (int i = 1; i <= 8; ++i) e.mains[s][i] = paquet[(s - 1) * 8 + i - 1];
  e.atout = fairecarte(static_cast<Couleur>(auhasard(g, 1, 4)), 2);
  e.triemains();
  e.quiprend = static_cast<Place>(auhasard(g, 1, 4));
  e.joueur = static_cast<Place>(auhasard(g, 1, 4));
  e.coup = 1;
  e.plisrestants = 8;
  e.etatdonne = kPrise;
  e.niveaux = {0, kExpert, auhasard(g, 1, 3), auhasard(g, 1, 3), auhasard(g, 1, 3)};
}

// Seat `joueur` plays the card of `slot`; the fourth card closes the trick
// into the winners' pile and the winner leads the next one.
inline void joueslot(Etat& e, int slot) {
  const Carte c = e.mains[e.joueur][slot];
  e.mains[e.joueur][slot] = 0;
  e.pli[e.coup] = c;
  if (e.coup == 1) e.carteentame = c;
  if (e.coup < 4) {
    ++e.coup;
    e.joueur = suivant(e.joueur);
    return;
  }
  const int q = e.quigagnepli();
  const Place gagnant = static_cast<Place>((e.joueur + q - 1) % 4 + 1);
  auto& pile = equipe(gagnant) == kNous ? e.plisnous : e.pliseux;
  auto& nb = equipe(gagnant) == kNous ? e.nbnous : e.nbeux;
  for (int i = 1; i <= 4; ++i) {
    e.atoutspasses += e.estatout(e.pli[i]);
    pile[++nb] = e.pli[i];
  }
  e.videpli();
  e.carteentame = 0;
  e.coup = 1;
  e.joueur = gagnant;
  --e.plisrestants;
}

// A random occupied slot of seat `joueur`, 0 when the hand is empty.
inline int slotaleatoire(const Etat& e, std::mt19937& g) {
  std::vector<int> pleins;
  for (int i = 1; i <= 8; ++i)
    if (e.mains[e.joueur][i] != 0) pleins.push_back(i);
  if (pleins.empty()) return 0;
  return pleins[auhasard(g, 0, static_cast<int>(pleins.size()) - 1)];
}

// A position somewhere in a deal: 0 to 31 random cards played, then random
// marks and a random call (by any seat, of any suit, or none).
inline void positionaleatoire(Etat& e, std::mt19937& g) {
  distribuealeatoire(e, g);
  for (int k = auhasard(g, 0, 31); k > 0; --k) joueslot(e, slotaleatoire(e, g));
  for (Place s = 1; s <= 4; ++s) e.pisse[s] = auhasard(g, 0, 3) == 0;
  if (auhasard(g, 0, 1)) {
    e.appeljoueur = static_cast<std::uint8_t>(auhasard(g, 1, 4));
    e.appelcouleur = static_cast<std::uint8_t>(auhasard(g, 1, 4));
  }
}

}  // namespace korval
