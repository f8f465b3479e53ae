// Per-call cost of the card routines the computer players call most.
#include "cartes.h"

#include <benchmark/benchmark.h>

#include <random>

namespace korval {
namespace {

// Deals seat s the cards jeu[(s-1)*8+1 .. s*8], so seat 2 holds jeu[9..16].
Cartes donneAuHasard(unsigned graine) {
  Cartes c;
  std::mt19937 gen(graine);
  c.initjeu();
  // The shuffle draws through this callback, uniform over 0..n-1, so one seed repeats the same
  // draws.
  c.melangejeu([&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); });
  for (int s = 1; s <= 4; ++s)
    for (int i = 1; i <= 8; ++i) c.mains[s][i] = c.jeu[(s - 1) * 8 + i];
  c.atout = 17;
  return c;
}

void BM_quigagnepli(benchmark::State& state) {
  Cartes c = donneAuHasard(1);
  for (int i = 1; i <= 4; ++i) c.pli[i] = c.mains[i][1];
  for (auto _ : state) benchmark::DoNotOptimize(c.quigagnepli());
}
BENCHMARK(BM_quigagnepli);

void BM_triemains(benchmark::State& state) {
  const Cartes depart = donneAuHasard(2);
  Cartes c = depart;
  for (auto _ : state) {
    // Restores the unsorted hands on every pass, so each timed sort starts from the same deal
    // rather than sorted hands.
    c.mains = depart.mains;
    c.triemains();
    benchmark::DoNotOptimize(c.mains);
  }
}
BENCHMARK(BM_triemains);

void BM_cartemaitre(benchmark::State& state) {
  Cartes c = donneAuHasard(3);
  for (int i = 1; i <= 12; ++i) c.plisnous[i] = c.mains[(i % 4) + 1][(i % 8) + 1];
  Carte carte = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(c.cartemaitre(carte));
    // Cycles the card through 1..32: 32 % 32 + 1 wraps back to 1.
    carte = static_cast<Carte>(carte % 32 + 1);
  }
}
BENCHMARK(BM_cartemaitre);

}  // namespace
}  // namespace korval
