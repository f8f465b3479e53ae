// Computer card choice over many seeded random positions and whole deals
// played by the computer players alone: every choice names a slot 1..8 of the
// seat's hand that holds a card, nothing outside slots 1..8 is ever read,
// intermediate and expert seats choose alike, and only the seat's own call
// and mark move.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "positions_aleatoires.h"
#include "table_aides.h"

namespace korval {
namespace {

struct Decision {
  int slot = 0;
  std::vector<std::string> trace;
  std::uint8_t appeljoueur = 0, appelcouleur = 0;
  std::array<Drapeau, 5> pisse{};
  bool operator==(const Decision&) const = default;
};

// Values put where no card may be read: slot 0 and slot 9 of every hand, the
// unused row of seat 0, position 0 of the trick and of the piles.
void empoisonne(Etat& e, Carte poison) {
  for (auto& m : e.mains) {
    m[0] = poison;
    m[9] = poison;
  }
  e.mains[0].fill(poison);
  e.pli[0] = e.plisnous[0] = e.pliseux[0] = poison;
}

Decision decide(const Etat& depart, int niveau, Carte poison) {
  TableFake x;
  x.e = depart;
  if (niveau != 0) x.e.niveaux[x.e.joueur] = niveau;
  if (poison != 0) empoisonne(x.e, poison);
  x.t.ordinateurreflechis();
  return {x.e.cartechoisie, x.f.ListBox1, x.e.appeljoueur, x.e.appelcouleur, x.e.pisse};
}

// Every line a rule writes, by its fixed beginning.
const std::vector<std::string> kRegles = {
    "jouer un atout maitre",
    "partenaire : jouer un A. pas maitre si ",
    "Preneur fais un tour d atout ",
    "reponse à un appel a ",
    "jouer une carte maitre 1er Tour",
    "joue une carte sur ma longue",
    "joue une carte non maitre",
    "jouer 10 sec",
    "faire un appel",
    "Se defausser",
    "monter avec atout maitre",
    "monter à l atout",
    "jouer atout plus faible",
    "sauver le 14",
    "Couper je n'ai pas de ",
    "Couper en passant les gros je n'ai pas de ",
    "Couper en passant les gros mais jai du maitre, je n'ai pas de ",
    "se débarrasser de l as ",
    "se débarrasser du 10 ",
    "donner points au part.",
    "ferme la pli et j ai pas le dix",
    "placer une carte maitre",
    "fourni une petite carte",
    "impossible fournir, joue petite C.",
};

class Proprietes : public ::testing::Test {
 protected:
  std::map<std::string, int> regles;  // how often each rule chose
  int decisions = 0;

  // Checks one decision from `avant` and returns the state it leaves.
  Etat verifie(const Etat& avant, Carte poison) {
    const Place s = avant.joueur;
    SCOPED_TRACE("seat " + std::to_string(s) + " position " + std::to_string(avant.coup));
    const Decision d = decide(avant, 0, 0);
    ++decisions;

    const int cartes = 8 - avant.nbcouleur(s, 0);
    if (cartes == 0) {
      EXPECT_EQ(d.slot, kAucuneCarte);
    } else {
      EXPECT_GE(d.slot, 1);
      EXPECT_LE(d.slot, 8);
      if (d.slot >= 1 && d.slot <= 8) {
        EXPECT_NE(avant.mains[s][d.slot], 0);
      }
    }

    EXPECT_EQ(decide(avant, 0, poison), d) << "a slot outside 1..8 was read";
    if (avant.niveaux[s] >= kIntermediaire) {
      EXPECT_EQ(decide(avant, kIntermediaire, 0), decide(avant, kExpert, 0));
    }

    // Only the seat's own mark, never the user's; the call only recorded by
    // the seat or dropped when it was the partner's.
    for (Place q = 1; q <= 4; ++q) {
      if (q != s || q == 1) {
        EXPECT_EQ(d.pisse[q], avant.pisse[q]) << int{q};
      }
    }
    if (d.appeljoueur != avant.appeljoueur || d.appelcouleur != avant.appelcouleur) {
      const bool appel = d.appeljoueur == s && d.appelcouleur >= 1 && d.appelcouleur <= 4;
      const bool efface =
          d.appeljoueur == 0 && d.appelcouleur == 0 && avant.appeljoueur == partenaire(s);
      EXPECT_TRUE(appel || efface);
    }

    for (const auto& ligne : d.trace)
      for (const auto& r : kRegles)
        if (ligne.rfind(r, 0) == 0) ++regles[r];

    Etat apres = avant;
    apres.cartechoisie = d.slot;
    apres.appeljoueur = d.appeljoueur;
    apres.appelcouleur = d.appelcouleur;
    apres.pisse = d.pisse;
    return apres;
  }

  // The positions reached every rule, so the checks above saw each of them.
  void chaqueregleachoisi() {
    for (const auto& r : kRegles) EXPECT_GT(regles[r], 0) << r;
  }
};

TEST_F(Proprietes, PositionsAleatoires) {
  std::mt19937 g(20240611);
  for (int k = 0; k < 3000; ++k) {
    Etat e;
    positionaleatoire(e, g);
    verifie(e, static_cast<Carte>(auhasard(g, 1, 32)));
    if (HasFailure()) return;
  }
  chaqueregleachoisi();
}

// Whole deals in which every seat plays the card the choice names, so the
// calls and the marks move as they do in play.
TEST_F(Proprietes, DonnesEntieres) {
  std::mt19937 g(7);
  for (int donne = 0; donne < 300; ++donne) {
    Etat e;
    distribuealeatoire(e, g);
    for (int carte = 0; carte < 32; ++carte) {
      e = verifie(e, static_cast<Carte>(auhasard(g, 1, 32)));
      if (HasFailure()) return;
      joueslot(e, e.cartechoisie);
    }
    for (Place s = 1; s <= 4; ++s) EXPECT_EQ(e.nbcouleur(s, 0), 8);
    EXPECT_EQ(e.nbnous + e.nbeux, 32);
  }
  chaqueregleachoisi();
}

}  // namespace
}  // namespace korval
