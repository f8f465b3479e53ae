// Headless deals: bidding, eight tricks with every card move and trick arrow
// ticked through (the user playing the advice's card), the end of the deal
// and the next deal, on the recording window with nothing kept.
#include <benchmark/benchmark.h>

#include "table_sans_ecran.h"

namespace korval {
namespace {

// The argument is the milliseconds that pass at each tick of the move timer:
// 1000 lands every card at its first full frame; 50 is the real rate, with
// its twenty frames a card.
void BM_DonneSansEcran(benchmark::State& state) {
  TableSansEcran x(7);
  x.pas = static_cast<std::uint32_t>(state.range(0));
  x.f.enregistre = false;
  x.f.repondForm4 = [](Carte) { return 1; };  // the user takes when asked
  x.f.valeurs["SpinEdit1"] = 5000;
  x.nouvellepartie();
  for (auto _ : state) {
    // A game that has ended gives way to a new one.
    if (!x.donnes.empty() && x.donnes.back().partiefinie) x.nouvellepartie();
    if (!x.joue(1)) state.SkipWithError("the deal did not end");
    if (x.donnes.size() > 1000) x.donnes.clear();
  }
  state.counters["donnes/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DonneSansEcran)->Arg(1000)->Arg(50);

}  // namespace
}  // namespace korval
