// Cost of the game side of a deal: gathering, cut, deal, both bidding rounds
// and the completion, on the recording window.
#include <benchmark/benchmark.h>

#include "fenetre_fake.h"
#include "table.h"

namespace korval {
namespace {

// One deal after a finished one: the piles hold the 32 cards; the computer
// seats bid against the default threshold and the user takes when asked, so
// the deal always ends with a take.
void BM_Battre1Click(benchmark::State& state) {
  FenetreFake f;
  Table t(f);
  Etat& e = t.etat;
  e.initjeu();
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 1; i <= 16; ++i) {
      e.pliseux[i] = e.jeu[i];
      e.plisnous[i] = e.jeu[16 + i];
    }
    e.etatdonne = kPasDeDonne;
    e.partieneuve = 0;
    e.personneapris = 0;
    e.quidonne = static_cast<std::uint8_t>(state.iterations() % 4 + 1);
    f.reponsesForm4 = {1};
    f.oublie();
    state.ResumeTiming();
    t.Battre1Click();
    benchmark::DoNotOptimize(e.mains);
  }
}
BENCHMARK(BM_Battre1Click);

// A whole new game up to the hand-over to the play.
void BM_nouvellepartieClick(benchmark::State& state) {
  FenetreFake f;
  Table t(f);
  for (auto _ : state) {
    state.PauseTiming();
    f.reponsesForm4 = {1};
    f.oublie();
    state.ResumeTiming();
    t.nouvellepartieClick();
    benchmark::DoNotOptimize(t.etat.mains);
  }
}
BENCHMARK(BM_nouvellepartieClick);

}  // namespace
}  // namespace korval
