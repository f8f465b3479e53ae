// Cost of opening a large settings file (read and index every line) and of saving
// it back, by number of values and values per section. A million values of ten
// bytes make a 10 MB file; the game opens its file once at start and once at quit.
// Then the memory an opening takes at its peak, for files of one-value sections, the
// shape that costs the most per byte.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "registre.h"

namespace korval {
namespace {

namespace fs = std::filesystem;

// A configuration folder of its own holding "VESPANE/KORVAL 2.ini" with `texte`.
class FichierReglages {
 public:
  explicit FichierReglages(const std::string& texte) : octets_(std::ssize(texte)) {
    char modele[] = "/tmp/korval-bench-XXXXXX";
    racine_ = ::mkdtemp(modele);
    ::setenv("XDG_CONFIG_HOME", racine_.c_str(), 1);
    fs::create_directories(racine_ / "VESPANE");
    std::ofstream(racine_ / "VESPANE/KORVAL 2.ini", std::ios::binary) << texte;
  }
  ~FichierReglages() {
    std::error_code ec;
    fs::remove_all(racine_, ec);
  }
  std::int64_t octets() const { return octets_; }

 private:
  fs::path racine_;
  std::int64_t octets_ = 0;
};

// `valeurs` lines "k000123=v" in sections of `parSection` values.
std::string valeursEnSections(std::int64_t valeurs, std::int64_t parSection) {
  std::string texte;
  texte.reserve(static_cast<size_t>(valeurs) * 10 + 16 * (valeurs / parSection + 1));
  char ligne[32];
  for (std::int64_t i = 0; i < valeurs; ++i) {
    if (i % parSection == 0) texte += "[S" + std::to_string(i / parSection) + "]\n";
    std::snprintf(ligne, sizeof ligne, "k%06lld=v\n", static_cast<long long>(i % 1000000));
    texte += ligne;
  }
  return texte;
}

void BM_Ouverture(benchmark::State& state) {
  const FichierReglages f(valeursEnSections(state.range(0), state.range(1)));
  for (auto _ : state) {
    const VueRegistre vue("SOFTWARE\\VESPANE\\KORVAL 2");
    benchmark::DoNotOptimize(vue.lisTexte("S0", "k000000", ""));
  }
  state.SetBytesProcessed(state.iterations() * f.octets());
}

void BM_Enregistrement(benchmark::State& state) {
  const FichierReglages f(valeursEnSections(state.range(0), state.range(1)));
  VueRegistre vue("SOFTWARE\\VESPANE\\KORVAL 2");
  int n = 0;
  for (auto _ : state) {
    vue.ecrisEntier("Options", "valeurprise", ++n);
    vue.enregistre();
  }
  state.SetBytesProcessed(state.iterations() * f.octets());
}

// {values, values per section}: one huge section, then many small ones, then as many
// sections as values.
void Tailles(benchmark::internal::Benchmark* b) {
  for (std::int64_t n : {10000, 30000, 95000, 1000000}) {
    b->Args({n, n});
    b->Args({n, 10});
    b->Args({n, 1});
  }
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(BM_Ouverture)->Apply(Tailles);
BENCHMARK(BM_Enregistrement)->Apply(Tailles);

// `sections` sections "[s0000123]" of one value "k=v" each: 15 bytes a section, so that
// 3.7 million of them make 56 MB.
std::string sectionsDUneValeur(std::int64_t sections) {
  std::string texte;
  texte.reserve(static_cast<size_t>(sections) * 15);
  char ligne[32];
  for (std::int64_t i = 0; i < sections; ++i) {
    std::snprintf(ligne, sizeof ligne, "[s%07lld]\nk=v\n", static_cast<long long>(i));
    texte += ligne;
  }
  return texte;
}

// A line "VmHWM:   123 kB" of /proc/self/status, in bytes; -1 when absent.
std::int64_t etatMemoire(const char* champ) {
  std::ifstream f("/proc/self/status");
  std::string ligne;
  const std::string debut = std::string(champ) + ":";
  while (std::getline(f, ligne)) {
    if (ligne.rfind(debut, 0) == 0) return std::stoll(ligne.substr(debut.size())) * 1024;
  }
  return -1;
}

// Peak resident memory of opening the file, in bytes: measured in a child process of
// its own, from its resident size before (the heap that earlier runs freed given
// back, the peak reset) to its peak once the file is open.
std::int64_t picOuverture() {
  int tube[2];
  if (::pipe(tube) != 0) return -1;
  const pid_t enfant = ::fork();
  if (enfant == 0) {
    ::close(tube[0]);
    ::malloc_trim(0);
    std::int64_t octets[2] = {-1, -1};
    if (std::ofstream("/proc/self/clear_refs") << "5" << std::flush) {
      octets[0] = etatMemoire("VmRSS");
      const VueRegistre vue("SOFTWARE\\VESPANE\\KORVAL 2");
      benchmark::DoNotOptimize(vue.lisTexte("s0000000", "k", ""));
      octets[1] = etatMemoire("VmHWM");
    }
    const bool ecrit = ::write(tube[1], octets, sizeof octets) == sizeof octets;
    ::_exit(ecrit ? 0 : 1);
  }
  ::close(tube[1]);
  std::int64_t octets[2] = {-1, -1};
  const bool lu = ::read(tube[0], octets, sizeof octets) == sizeof octets;
  ::close(tube[0]);
  int etat = 0;
  ::waitpid(enfant, &etat, 0);
  if (!lu || !WIFEXITED(etat) || WEXITSTATUS(etat) != 0 || octets[0] < 0 || octets[1] < 0)
    return -1;
  return octets[1] - octets[0];
}

void BM_MemoireOuverture(benchmark::State& state) {
  const FichierReglages f(sectionsDUneValeur(state.range(0)));
  std::int64_t pic = 0;
  for (auto _ : state) pic = picOuverture();
  if (pic < 0) state.SkipWithError("no peak memory figure (/proc/self/clear_refs, VmHWM)");
  state.counters["fichier_Mo"] = static_cast<double>(f.octets()) / 1e6;
  state.counters["pic_Mo"] = static_cast<double>(pic) / 1e6;
  state.counters["octets_par_section"] =
      static_cast<double>(pic) / static_cast<double>(state.range(0));
}
BENCHMARK(BM_MemoireOuverture)
    ->Arg(100000)
    ->Arg(1000000)
    ->Arg(3700000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace korval
