// The soak: seeded whole games on the headless table, rotating every option
// that changes the rules (12-deal and points games, the 5000-point mode, the
// points target, the take threshold, "Jouer les litiges", "Belote imprenable",
// the levels of the computer players, the user playing the advice's card or
// any card), each held to the soak's own rules after every card, trick and
// deal (observateur.h), then as a whole game: the totals scored, the score
// sheet's lines, the end of the game exactly when its mode says, its line in
// the results list, and the settings round trip (allerretour.h).
//
//   korval_soak [games]      games with seeds 1..games (default 10000)
//   korval_soak --seed N     the one game of seed N, deal by deal
//
// Prints the games per second and every fault with the seed of its game.
#include <QApplication>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "allerretour.h"
#include "observateur.h"
#include "table_sans_ecran.h"

namespace korval::soak {
namespace {

std::string n(long v) { return std::to_string(v); }

// The options of the game of one seed.
struct Partie {
  std::uint32_t graine = 0;
  bool douze = false, cinqmille = false, imprenable = false, litiges = false, archive = false,
       conseil = false;
  int points = 0, seuil = 0;
  std::array<int, 5> niveaux{};  // seats 2..4
  int anciens = 0;               // lines in the results list before the game
};

// The level buttons of seats 2, 3, 4 for "Débutant", "intermediaire", "Expert".
constexpr std::array<std::array<const char*, 4>, 5> kBoutons = {
    {{},
     {},
     {"", "RadioButton4", "RadioButton7", "RadioButton8"},
     {"", "RadioButton1", "RadioButton2", "RadioButton3"},
     {"", "RadioButton5", "RadioButton6", "RadioButton9"}}};

constexpr std::array<const char*, 8> kNoms = {"JOUEUR",   "ÉLODIE", "MARC",        "ZOÉ",
                                              "J-DROITE", "ÇA VA",  "ANNE-SOPHIE", "PARTENAIRE"};

Partie tire(std::uint32_t graine, FenetreFake& f) {
  std::mt19937 g(graine);
  const auto pile = [&](unsigned sur) { return g() % sur == 0; };
  Partie p;
  p.graine = graine;
  p.cinqmille = pile(40);
  p.douze = !p.cinqmille && pile(3);
  p.points = p.cinqmille ? 5000 : 200 + 100 * static_cast<int>(g() % 19);
  p.imprenable = pile(2);
  p.litiges = !pile(3);
  p.archive = !pile(4);
  p.conseil = pile(2);
  p.seuil = p.cinqmille ? 75 : 35 + static_cast<int>(g() % 86);
  for (int s = 2; s <= 4; ++s) p.niveaux[s] = p.cinqmille ? 3 : 1 + static_cast<int>(g() % 3);
  p.anciens = static_cast<int>(graine % 13);

  for (auto& [nom, coche] : f.coches) coche = pile(2);  // what changes no rule
  f.coches["CheckBox13"] = p.douze;
  f.coches["CheckBox10"] = p.cinqmille;
  f.coches["Belotecheck"] = p.imprenable;
  f.coches["CheckBox6"] = p.litiges;
  f.coches["CheckBox11"] = p.archive;
  f.coches["CheckBox12"] = p.conseil;
  for (int s = 2; s <= 4; ++s)
    for (int niveau = 1; niveau <= 3; ++niveau)
      f.coches[kBoutons[s][niveau]] = niveau == p.niveaux[s];
  f.valeurs["Valeurprise"] = p.seuil;
  f.valeurs["SpinEdit1"] = p.points;
  f.actives["SpinEdit1"] = !p.cinqmille && !p.douze;
  for (auto& [nom, texte] : f.textes) texte = kNoms[g() % kNoms.size()];
  return p;
}

std::string decrit(const Partie& p) {
  std::string d = p.cinqmille ? "5000-point mode" : p.douze ? "12 deals" : n(p.points) + " points";
  d += std::string(p.imprenable ? ", belote imprenable" : "") + (p.litiges ? ", ties played" : "") +
       ", threshold " + n(p.seuil) + ", levels " + n(p.niveaux[2]) + n(p.niveaux[3]) +
       n(p.niveaux[4]) + (p.conseil ? ", user plays the advice" : ", user plays any card");
  return d;
}

// The whole game: what each deal adds, the sheet's lines, the end, the results line.
void verifiepartie(TableSansEcran& x, const Observateur& o, const Partie& p,
                   const std::vector<std::string>& avant, std::vector<std::string>& fautes) {
  const auto faute = [&](const std::string& quoi) {
    if (fautes.size() < 20) fautes.push_back(quoi);
  };
  if (x.donnes.size() != o.marques.size()) {
    faute(n(x.donnes.size()) + " deals scored, " + n(o.marques.size()) + " played");
    return;
  }
  int nous = 0, eux = 0;                     // by the rules
  std::int32_t avantNous = 0, avantEux = 0;  // as the table had them before the deal
  size_t fin = 0;                            // deals in the game by its mode
  std::vector<std::string> colonneNous, colonneEux;
  for (size_t i = 0; i < x.donnes.size(); ++i) {
    const DonneJouee& d = x.donnes[i];
    const Marque& m = o.marques[i];
    const std::string ici = "deal " + n(i + 1) + ": ";
    if (d.scorenous - avantNous != m.points[1] || d.scoreeux - avantEux != m.points[2])
      faute(ici + "scored " + n(d.scorenous - avantNous) + "/" + n(d.scoreeux - avantEux) +
            ", the rules give " + n(m.points[1]) + "/" + n(m.points[2]));
    avantNous = d.scorenous;
    avantEux = d.scoreeux;
    if (d.litigeapres != m.litigeApres) faute(ici + "a tie waits wrongly");
    if (d.numdonne != i + 1) faute(ici + "numbered " + n(d.numdonne));
    nous += m.points[1];
    eux += m.points[2];
    colonneNous.push_back("+" + n(m.points[1]) + " = " + n(nous));
    colonneEux.push_back("+" + n(m.points[2]) + " = " + n(eux));
    const bool finie =
        p.douze ? i + 1 >= 12 : (nous > p.points && nous > eux) || (eux > p.points && eux > nous);
    if (d.partiefinie != finie)
      faute(ici + (finie ? "the game goes on past its end" : "the game ends too soon"));
    if (finie && fin == 0) fin = i + 1;
  }
  if (fin != x.donnes.size())
    faute("the game has " + n(x.donnes.size()) + " deals, its mode gives " + n(fin));
  if (!p.douze) (nous > eux ? colonneNous : colonneEux).push_back("GAGNE");

  // The sheet's columns: one line per deal, each total the sum of the lines above it.
  auto& fs = x.fs;
  if (fs.liste(ListeScore::ListBox2) != colonneNous)
    faute("the Nous column is not the sum of its deals");
  if (fs.liste(ListeScore::ListBox1) != colonneEux)
    faute("the Eux column is not the sum of its deals");

  std::vector<std::string> apres = avant;
  if (p.archive) {
    const int a = p.niveaux[2], b = p.niveaux[4];
    const char* niveaux = a != b   ? " (MODE MIXTE)"
                          : a == 3 ? " (EXPERT/EXPERT)"
                          : a == 2 ? " (INTERM./INTERM.)"
                                   : " (DEBUTANT/DEBUTANT)";
    apres.insert(apres.begin(),
                 x.f.textes.at("Joueur1_Nom") + " le " + fs.date +
                     (eux < nous ? " a gagné " : " a perdu ") + n(nous) + " à " + n(eux) +
                     (p.douze ? " [Part: 12 Donnes]" : " [Part: " + n(p.points) + " Pts]") +
                     niveaux);
  }
  if (fs.ListBoxScore != apres)
    faute("the results list is not the old one with the game's line on top");

  const bool publiee = p.cinqmille && eux < nous && nous > 5000;
  const std::vector<std::pair<std::int32_t, std::int32_t>> publications =
      publiee ? std::vector<std::pair<std::int32_t, std::int32_t>>{{nous, eux}}
              : std::vector<std::pair<std::int32_t, std::int32_t>>{};
  if (fs.publications != publications)
    faute(publiee ? "a won 5000-point game is not published" : "a score is published");
  if (x.e.scorenous != 0 || x.e.scoreeux != 0) faute("the totals are not reset after the game");
}

struct Bilan {
  long parties = 0, donnes = 0, plis = 0, cartes = 0, refus = 0, enfaute = 0;
  // The rare outcomes met, so that their rules were checked.
  long litiges = 0, capots = 0, belotes = 0, cinqmille = 0, publiees = 0;
};

// Plays and checks the game of `graine`; prints its faults.
void joue(std::uint32_t graine, AllerRetour& reglages, Bilan& bilan, bool detail) {
  TableSansEcran x(graine);
  x.f.enregistre = false;
  const Partie p = tire(graine, x.f);
  for (int i = p.anciens; i >= 1; --i)
    x.fs.ListBoxScore.push_back(
        "ANCIEN " + n(i) + " le 01/01/2025 a gagné 1010 à 980 [Part: 1000 Pts] (EXPERT/EXPERT)");
  const std::vector<std::string> avant = x.fs.ListBoxScore;

  std::mt19937 encheres(graine ^ 0x5eed);
  x.f.repondForm4 = [&](Carte) { return encheres() % 4 == 0 ? 1 : 2; };
  x.f.repondForm7 = [&]() -> Couleur {
    if (encheres() % 2) return 0;
    std::vector<Couleur> offertes;
    for (Couleur u = 1; u <= 4; ++u)
      if (x.f.boutonsForm7[u]) offertes.push_back(u);
    return offertes[encheres() % offertes.size()];
  };
  Observateur o(x, graine, p.conseil, p.imprenable, p.litiges);
  x.choix = [&](Table& t) { return o.choisis(t); };

  x.nouvellepartie();
  const bool finie = x.joue(1000);
  std::vector<std::string> fautes = o.fautes;
  if (!finie)
    fautes.push_back("the game stops: a deal runs past its steps or a legal press is refused");
  verifiepartie(x, o, p, avant, fautes);
  for (const auto& f : reglages.verifie(x.f, x.fs.ListBoxScore)) fautes.push_back("settings: " + f);

  ++bilan.parties;
  bilan.donnes += static_cast<long>(x.donnes.size());
  bilan.plis += o.plis;
  bilan.cartes += o.cartes;
  bilan.refus += o.refus;
  for (const DonneJouee& d : x.donnes) {
    bilan.litiges += d.litigeapres && !d.litigeavant;
    bilan.capots += d.nbnous == 0 || d.nbeux == 0;
    bilan.belotes += d.detenteurbelote != 0;
  }
  bilan.cinqmille += p.cinqmille;
  bilan.publiees += !x.fs.publications.empty();
  if (detail) {
    std::printf("seed %u: %s\n", graine, decrit(p).c_str());
    for (size_t i = 0; i < x.donnes.size(); ++i)
      std::printf("  deal %zu: taker %d, +%d/+%d, totals %d/%d\n", i + 1, x.donnes[i].quiprend,
                  i < o.marques.size() ? o.marques[i].points[1] : 0,
                  i < o.marques.size() ? o.marques[i].points[2] : 0, x.donnes[i].scorenous,
                  x.donnes[i].scoreeux);
  }
  if (fautes.empty()) return;
  ++bilan.enfaute;
  std::printf("seed %u (%s):\n", graine, decrit(p).c_str());
  for (const auto& f : fautes) std::printf("  %s\n", f.c_str());
  std::printf("  replay: bash scripts/soak --seed %u\n", graine);
  std::fflush(stdout);
}

}  // namespace
}  // namespace korval::soak

int main(int argc, char** argv) {
  using namespace korval::soak;
  long parties = 10000;
  long seule = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--seed" && i + 1 < argc) {
      seule = std::atol(argv[++i]);
    } else if (!a.empty() && a.find_first_not_of("0123456789") == std::string::npos) {
      parties = std::atol(a.c_str());
    } else {
      std::fprintf(stderr, "usage: %s [games] | --seed N\n", argv[0]);
      return 2;
    }
  }
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  AllerRetour reglages;
  Bilan bilan;

  const auto debut = std::chrono::steady_clock::now();
  if (seule >= 0) {
    joue(static_cast<std::uint32_t>(seule), reglages, bilan, true);
  } else {
    for (long g = 1; g <= parties; ++g) joue(static_cast<std::uint32_t>(g), reglages, bilan, false);
  }
  const double secondes =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
  std::printf(
      "soak: %ld games (%ld in the 5000-point mode, %ld published), %ld deals (%ld ties, "
      "%ld sweeps, %ld with belote), %ld tricks, %ld cards (%ld illegal cards refused) in "
      "%.1f s: %.0f games/s; %ld games with faults\n",
      bilan.parties, bilan.cinqmille, bilan.publiees, bilan.donnes, bilan.litiges, bilan.capots,
      bilan.belotes, bilan.plis, bilan.cartes, bilan.refus, secondes,
      bilan.parties / std::max(secondes, 1e-9), bilan.enfaute);
  return bilan.enfaute == 0 ? 0 : 1;
}
