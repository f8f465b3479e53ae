// Headless deals: bidding, eight tricks with every card move and trick arrow
// ticked through, the end of the deal and the next deal, on the recording
// window with nothing kept.
#include <benchmark/benchmark.h>

#include "table_sans_ecran.h"

namespace korval {
namespace {

void BM_DonneSansEcran(benchmark::State& state) {
  TableSansEcran x(7);
  x.f.enregistre = false;
  x.f.repondForm4 = [](Carte) { return 1; };  // the user takes when asked
  x.nouvellepartie();
  for (auto _ : state) {
    if (!x.joue(1)) state.SkipWithError("the deal did not end");
    if (x.donnes.size() > 1000) x.donnes.clear();
  }
  state.counters["donnes/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DonneSansEcran);

}  // namespace
}  // namespace korval
