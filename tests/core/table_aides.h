// Small helpers for tests of the table's routines: a table on a recording
// window, and setting or reading hands and piles.
#pragma once

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "etat.h"
#include "fenetre_fake.h"
#include "table.h"

namespace korval {

// A table on a fake window, with a short name for its state.
struct TableFake {
  FenetreFake f;
  Table t{f};
  Etat& e = t.etat;
};

// Slots 1.. of hand s hold the given cards; the other slots are emptied.
inline void donnemain(Etat& e, Place s, const std::vector<Carte>& cartes) {
  e.mains[s].fill(0);
  int i = 1;
  for (Carte c : cartes) e.mains[s][i++] = c;
}

// Slots 1..8 of hand s.
inline std::vector<Carte> mainde(const Etat& e, Place s) {
  return {e.mains[s].begin() + 1, e.mains[s].begin() + 9};
}

// The cards at the given deck positions, in rising code order.
inline std::vector<Carte> positions(const Etat& e, std::initializer_list<int> pos) {
  std::vector<Carte> v;
  for (int p : pos) v.push_back(e.jeu[p]);
  std::sort(v.begin(), v.end());
  return v;
}

inline std::vector<Carte> triees(std::vector<Carte> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// Piles of a finished deal whose gathering gives `paquet` (positions 1..32):
// the Eux pile holds its first 16 cards, the Nous pile the last 16.
inline void pilespour(Etat& e, const std::array<Carte, 33>& paquet) {
  e.videplis();
  for (int i = 1; i <= 16; ++i) {
    e.pliseux[i] = paquet[i];
    e.plisnous[i] = paquet[16 + i];
  }
  e.nbeux = e.nbnous = 16;
}

// The state that the end of a deal leaves for the next one: piles full, no
// deal in play, no shuffle pending.
inline void findedonne(Etat& e, std::uint8_t donneur, const std::array<Carte, 33>& paquet) {
  pilespour(e, paquet);
  e.quidonne = donneur;
  e.etatdonne = kPasDeDonne;
  e.partieneuve = 0;
  e.personneapris = 0;
  e.melangechaquedonne = 0;
  e.donnesuivante = 1;
  e.atout = 0;
}

// The deck 1..32 in code order.
inline std::array<Carte, 33> paquetordonne() {
  std::array<Carte, 33> p{};
  for (int i = 1; i <= 32; ++i) p[i] = static_cast<Carte>(i);
  return p;
}

// How many draws of 0..n-1 the window gave.
inline int tirages(const FenetreFake& f, int n) {
  return static_cast<int>(std::count_if(f.tiragesfaits.begin(), f.tiragesfaits.end(),
                                        [n](const auto& t) { return t.first == n; }));
}

}  // namespace korval
