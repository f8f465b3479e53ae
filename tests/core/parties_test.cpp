// Whole games on the headless table, through the real score sheet, from
// seeds: every game ends, every deal is scored by the rules of the game, the
// game ends exactly when it should, and each finished game adds its line to
// the results list.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "table_sans_ecran.h"

namespace korval {
namespace {

// The rule options of one game.
struct Options {
  bool douze;       // "Partie en 12 donnes"
  int points;       // "Points maxi par partie"
  bool imprenable;  // "Belote imprenable"
  bool litiges;     // "Jouer les litiges"
  bool archive;     // "Archiver les scores"
};

// Team of the seat that held the trump Dame and Roi when play started, 0 for none.
int equipebelote(const DonneJouee& d) {
  Cartes cartes;
  cartes.atout = d.atout;
  const Couleur u = cartes.couleuratout();
  for (Place s = 1; s <= 4; ++s) {
    const auto debut = d.mains[s].begin() + 1, fin = d.mains[s].begin() + 9;
    if (std::find(debut, fin, fairecarte(u, 6)) != fin &&
        std::find(debut, fin, fairecarte(u, 7)) != fin)
      return equipe(s);
  }
  return 0;
}

struct Attendu {
  int nous = 0, eux = 0;  // what the deal adds to each total
  bool litige = false;    // a tie waits after the deal
};

// What a deal adds to the totals, by the rules of the game stated for the
// takers (T) and the defenders (D), from what the table saw: the card points
// of each pile, the winner of the last trick, the seat that held the trump
// Dame and Roi when play started, the takers, and a tie waiting.
//   - Each side counts its card points, 10 for the last trick and, when belote
//     cannot be taken, 20 for its belote.
//   - 81 each is a tie: with the tie rule D score 81 and the 81 of T wait for
//     the next deal, which gives them to its winner (or drops them on a second
//     tie); without it T score 0 and D 162.
//   - T make their contract with more than 81 and more than D: each side
//     scores its points, T 90 more when D won no trick (252, or 272 with belote).
//   - Otherwise T score 0 and D 162.
//   - Belote counts 20 once. Holders given the whole 162 in place of their own
//     points (D when T fail) get it added back; otherwise belote that can be
//     taken gives its 20 to the other side, and belote that cannot gives 20 to
//     holders left at 0 (it is already in their points when they scored them).
Attendu regle(const DonneJouee& d, const Options& o) {
  if (d.plis.empty()) return {};
  Cartes cartes;
  cartes.atout = d.atout;
  const auto pile = [&](const std::array<Carte, 33>& p, int nb) {
    int n = 0;
    for (int i = 1; i <= nb; ++i) n += cartes.pointscarte(p[i]);
    return n;
  };
  std::array<int, 3> p = {0, pile(d.plisnous, d.nbnous), pile(d.pliseux, d.nbeux)};
  p[equipe(d.plis.back().gagnant)] += 10;

  const int T = equipe(d.quiprend), D = 3 - T;
  const int h = equipebelote(d);
  if (o.imprenable && h != 0) p[h] += 20;

  std::array<int, 3> a{};
  int gagnant = 0;
  bool entiere = false;  // D were given the whole 162 in place of their points
  Attendu r;
  if (p[T] == 81 && p[D] == 81) {
    if (o.litiges) {
      a[D] = 81;
      r.litige = true;
    } else {
      a[D] = 162;
      entiere = true;
    }
  } else if (p[T] > 81 && p[T] > p[D]) {
    a = p;
    if ((D == kNous ? d.nbnous : d.nbeux) == 0) a[T] += 90;
    gagnant = T;
  } else {
    a[D] = 162;
    entiere = true;
    gagnant = D;
  }
  if (h != 0) {
    if (entiere && h == D)
      a[h] += 20;
    else if (!o.imprenable)
      a[3 - h] += 20;
    else if (a[h] == 0)
      a[h] = 20;
  }
  if (o.litiges && d.litigeavant && gagnant != 0) a[gagnant] += 81;
  if (!o.litiges) r.litige = d.litigeavant;
  r.nous = a[kNous];
  r.eux = a[kEux];
  return r;
}

// Checks one finished game of `x`, deals [debut, x.donnes.size()); returns
// the faults found.
std::string verifiepartie(const TableSansEcran& x, size_t debut, const Options& o) {
  std::string erreurs;
  const auto faux = [&](size_t i, const std::string& quoi) {
    erreurs += "deal " + std::to_string(i - debut + 1) + ": " + quoi + "; ";
  };
  if (x.donnes.size() == debut) return "no deal";
  std::int32_t nous = 0, eux = 0;
  bool litige = false;  // a new game starts with no tie waiting
  for (size_t i = debut; i < x.donnes.size(); ++i) {
    const DonneJouee& d = x.donnes[i];
    if (const std::string f = verifiedonne(d); !f.empty()) faux(i, f);
    if (d.numdonne != i - debut + 1) faux(i, "deal number " + std::to_string(d.numdonne));
    if (d.scorenousavant != nous || d.scoreeuxavant != eux) faux(i, "totals before");
    if (d.litigeavant != litige) faux(i, "tie waiting before");
    // What the play left for the sheet agrees with what the table saw.
    if (d.plis.empty() || d.equipedernierpli != equipe(d.plis.back().gagnant))
      faux(i, "team of the last trick");
    if ((d.detenteurbelote == 0 ? 0 : equipe(d.detenteurbelote)) != equipebelote(d))
      faux(i, "belote holder");
    litige = d.litigeapres;
    const Attendu a = regle(d, o);
    if (d.scorenous - nous != a.nous || d.scoreeux - eux != a.eux)
      faux(i, "scored " + std::to_string(d.scorenous - nous) + "/" +
                  std::to_string(d.scoreeux - eux) + ", rules give " + std::to_string(a.nous) +
                  "/" + std::to_string(a.eux));
    if (d.litigeapres != a.litige) faux(i, "tie waiting");
    nous = d.scorenous;
    eux = d.scoreeux;
    const bool fin = o.douze ? d.numdonne >= 12
                             : (nous > o.points && nous > eux) || (eux > o.points && eux > nous);
    if (d.partiefinie != fin) faux(i, fin ? "game not over" : "game over too soon");
    if (d.partiefinie && i + 1 != x.donnes.size()) faux(i, "deal after the end");
  }
  if (!x.donnes.back().partiefinie) erreurs += "the game did not end; ";
  if (x.e.scorenous != 0 || x.e.scoreeux != 0) erreurs += "totals not reset by Fermer; ";
  return erreurs;
}

// 240 tables from seeds play two games each, one after the other: points
// games (targets 500 to 1500) and 12-deal games, with the belote and tie
// options on and off, the user taking now and then in either round.
TEST(PartiesEntieres, InvariantsDeQuatreCentQuatreVingtsParties) {
  constexpr std::uint32_t kTables = 240;
  int parties = 0, douze = 0, litiges = 0, capots = 0;
  for (std::uint32_t graine = 1; graine <= kTables; ++graine) {
    TableSansEcran x(graine);
    x.f.enregistre = false;
    const Options o = {graine % 3 == 0, 500 * (1 + static_cast<int>(graine / 3 % 3)),
                       graine % 4 != 1, graine % 5 != 2, graine % 7 != 3};
    x.f.coches["CheckBox13"] = o.douze;
    x.f.valeurs["SpinEdit1"] = o.points;
    x.f.coches["Belotecheck"] = o.imprenable;
    x.f.coches["CheckBox6"] = o.litiges;
    x.f.coches["CheckBox11"] = o.archive;
    std::mt19937 hasard(graine);
    x.f.repondForm4 = [&hasard](Carte) { return hasard() % 4 == 0 ? 1 : 2; };
    x.f.repondForm7 = [&hasard]() {
      return static_cast<Couleur>(hasard() % 2 ? hasard() % 4 + 1 : 0);
    };

    for (int partie = 1; partie <= 2; ++partie) {
      const size_t debut = x.donnes.size();
      x.nouvellepartie();
      ASSERT_TRUE(x.joue(100)) << "seed " << graine << " game " << partie;
      ASSERT_EQ(verifiepartie(x, debut, o), "") << "seed " << graine << " game " << partie;
      const size_t nbdonnes = x.donnes.size() - debut;
      if (o.douze) {
        EXPECT_EQ(nbdonnes, 12u) << "seed " << graine;
      }

      // The columns hold one line per deal of this game, and "GAGNE" after a points game.
      const size_t gagne = o.douze ? 0 : 1;
      EXPECT_EQ(x.fs.liste(ListeScore::ListBox1).size() + x.fs.liste(ListeScore::ListBox2).size(),
                2 * nbdonnes + gagne)
          << "seed " << graine;

      ASSERT_EQ(x.fs.ListBoxScore.size(), o.archive ? size_t(partie) : 0u) << "seed " << graine;
      if (o.archive) {
        const DonneJouee& d = x.donnes.back();
        const std::string debutligne = std::string("JOUEUR le 14/03/2025") +
                                       (d.scoreeux < d.scorenous ? " a gagné " : " a perdu ") +
                                       std::to_string(d.scorenous) + " à " +
                                       std::to_string(d.scoreeux) + " [Part: ";
        EXPECT_EQ(x.fs.ListBoxScore.front().substr(0, debutligne.size()), debutligne);
      }
      ++parties;
      douze += o.douze;
      for (size_t i = debut; i < x.donnes.size(); ++i) {
        litiges += x.donnes[i].litigeapres && !x.donnes[i].litigeavant;
        capots += x.donnes[i].nbnous == 0 || x.donnes[i].nbeux == 0;
      }
    }
  }
  EXPECT_EQ(parties, 480);
  EXPECT_GT(douze, 0);
  // The rare outcomes occurred, so the rules for them were checked.
  EXPECT_GT(litiges, 0);
  EXPECT_GT(capots, 0);
}

}  // namespace
}  // namespace korval
