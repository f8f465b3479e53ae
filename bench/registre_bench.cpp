// Cost of opening a large settings file (read and index every line) and of saving
// it back, by number of values and values per section. A million values of ten
// bytes make a 10 MB file; the game opens its file twice at start and once at quit.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "registre.h"

namespace korval {
namespace {

namespace fs = std::filesystem;

// A configuration folder of its own holding "VESPANE/KORVAL 2.ini" with `valeurs`
// lines "k000123=v" in sections of `parSection` values.
class FichierGeant {
 public:
  FichierGeant(std::int64_t valeurs, std::int64_t parSection) {
    char modele[] = "/tmp/korval-bench-XXXXXX";
    racine_ = ::mkdtemp(modele);
    ::setenv("XDG_CONFIG_HOME", racine_.c_str(), 1);
    fs::create_directories(racine_ / "VESPANE");
    std::string texte;
    texte.reserve(static_cast<size_t>(valeurs) * 10 + 16 * (valeurs / parSection + 1));
    char ligne[32];
    for (std::int64_t i = 0; i < valeurs; ++i) {
      if (i % parSection == 0) texte += "[S" + std::to_string(i / parSection) + "]\n";
      std::snprintf(ligne, sizeof ligne, "k%06lld=v\n", static_cast<long long>(i % 1000000));
      texte += ligne;
    }
    std::ofstream(racine_ / "VESPANE/KORVAL 2.ini", std::ios::binary) << texte;
    octets_ = static_cast<std::int64_t>(texte.size());
  }
  ~FichierGeant() {
    std::error_code ec;
    fs::remove_all(racine_, ec);
  }
  std::int64_t octets() const { return octets_; }

 private:
  fs::path racine_;
  std::int64_t octets_ = 0;
};

void BM_Ouverture(benchmark::State& state) {
  const FichierGeant f(state.range(0), state.range(1));
  for (auto _ : state) {
    const VueRegistre vue("SOFTWARE\\VESPANE\\KORVAL 2");
    benchmark::DoNotOptimize(vue.lisTexte("S0", "k000000", ""));
  }
  state.SetBytesProcessed(state.iterations() * f.octets());
}

void BM_Enregistrement(benchmark::State& state) {
  const FichierGeant f(state.range(0), state.range(1));
  VueRegistre vue("SOFTWARE\\VESPANE\\KORVAL 2");
  int n = 0;
  for (auto _ : state) {
    vue.ecrisEntier("Options", "valeurprise", ++n);
    vue.enregistre();
  }
  state.SetBytesProcessed(state.iterations() * f.octets());
}

// {values, values per section}: one huge section, then many small ones.
void Tailles(benchmark::internal::Benchmark* b) {
  for (std::int64_t n : {10000, 30000, 95000, 1000000}) {
    b->Args({n, n});
    b->Args({n, 10});
  }
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(BM_Ouverture)->Apply(Tailles);
BENCHMARK(BM_Enregistrement)->Apply(Tailles);

}  // namespace
}  // namespace korval
