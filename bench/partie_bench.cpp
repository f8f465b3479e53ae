// Headless whole games through the score sheet: a new game, every deal with
// its bidding, eight tricks with every card move and trick arrow ticked
// through (each card landing at its first full frame, the user playing the
// advice's card) and the scoring, until the game ends; on the recording
// window with nothing kept.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "table_sans_ecran.h"

namespace korval {
namespace {

// Argument 0: a game to 1000 points; 1: a game of 12 deals.
void BM_PartieSansEcran(benchmark::State& state) {
  TableSansEcran x(11);
  x.f.enregistre = false;
  x.f.repondForm4 = [](Carte) { return 1; };  // the user takes when asked
  x.f.coches["CheckBox13"] = state.range(0) == 1;
  x.f.valeurs["SpinEdit1"] = 1000;
  std::int64_t donnes = 0;
  for (auto _ : state) {
    x.nouvellepartie();
    if (!x.joue(1000) || x.donnes.empty() || !x.donnes.back().partiefinie) {
      state.SkipWithError("the game did not end");
      break;
    }
    donnes += static_cast<std::int64_t>(x.donnes.size());
    x.donnes.clear();
    x.fs.ListBoxScore.clear();
  }
  state.counters["parties/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["donnes/partie"] =
      static_cast<double>(donnes) /
      static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
}
BENCHMARK(BM_PartieSansEcran)->Arg(0)->Arg(1)->ArgName("douze");

}  // namespace
}  // namespace korval
