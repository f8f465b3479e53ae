// Cost of one computer decision, leading a trick and following, over a pool
// of seeded random positions of a deal. The trace lines are built as in play
// but not kept, so that the measure does not grow with the run.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "fenetre_fake.h"
#include "positions_aleatoires.h"
#include "table.h"

namespace korval {
namespace {

class FenetreMuette : public FenetreFake {
 public:
  void trace(const std::string& ligne) override { benchmark::DoNotOptimize(ligne.data()); }
};

// 512 positions where a seat with cards leads (or follows) a trick.
std::vector<Etat> positions(bool entame) {
  std::mt19937 g(entame ? 1 : 2);
  std::vector<Etat> v;
  while (v.size() < 512) {
    Etat e;
    positionaleatoire(e, g);
    if ((e.coup == 1) == entame && e.nbcouleur(e.joueur, 0) < 8) v.push_back(e);
  }
  return v;
}

void decision(benchmark::State& state, bool entame) {
  const std::vector<Etat> v = positions(entame);
  FenetreMuette f;
  Table t(f);
  size_t i = 0;
  for (auto _ : state) {
    t.etat = v[i++ % v.size()];
    t.ordinateurreflechis();
    benchmark::DoNotOptimize(t.etat.cartechoisie);
  }
}

void BM_ordinateurreflechis_entame(benchmark::State& state) { decision(state, true); }
void BM_ordinateurreflechis_suite(benchmark::State& state) { decision(state, false); }
BENCHMARK(BM_ordinateurreflechis_entame)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_ordinateurreflechis_suite)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace korval
