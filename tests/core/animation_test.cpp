// Card moves: the movement slots (shrinking, straight path timed on the tick
// count, its wrap), the start of a move per seat, the frames with the hand
// around the user's card and the belote bubble, and the end of a move.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "animcartes.h"
#include "jeu_aides.h"

namespace korval {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

const Carte CoD = carte(kDame, kCoeur), CoR = carte(kRoi, kCoeur);
const Carte Ca7 = carte(kSept, kCarreau), Pi7 = carte(kSept, kPique), Tr7 = carte(kSept, kTrefle),
            TrA = carte(kAs, kTrefle);

TEST(Mouvement, ReductionDeHauteur) {
  std::array<Mouvement, 5> m{};
  lancemouvement(m, 1, {0, 0}, {0, 0}, 0, 66, 1000, 5, 0);
  std::vector<float> valeurs;
  for (int i = 0; i < 13; ++i) {
    positionmouvement(m[1], 0);
    valeurs.push_back(m[1].valeur);
  }
  EXPECT_THAT(valeurs, ElementsAre(1, 3, 6, 10, 15, 21, 28, 36, 45, 55, 66, 66, 66));
  EXPECT_EQ(m[1].nbappels, 13);

  lancemouvement(m, 2, {0, 0}, {0, 0}, 0, 0, 1000, 5, 0);
  for (int i = 0; i < 5; ++i) positionmouvement(m[2], 0);
  EXPECT_EQ(m[2].valeur, 0);
}

// The partner's card from above the table to its resting place: a straight
// line at constant speed, truncated toward zero, at its end from 1000 ms on.
TEST(Mouvement, TrajetSelonLeTempsEcoule) {
  struct Cas {
    std::uint32_t ecoule;
    Point attendu;
  } cas[] = {
      {0, {512, -80}},  {50, {508, -73}},  {500, {471, -6}},
      {999, {430, 67}}, {1000, {429, 68}}, {60000, {429, 68}},
  };
  for (const auto& c : cas) {
    std::array<Mouvement, 5> m{};
    lancemouvement(m, 3, {512, -80}, {429, 68}, 0, 0, 1000, 5, 7000);
    EXPECT_EQ(positionmouvement(m[3], 7000 + c.ecoule), c.attendu) << c.ecoule << " ms";
    EXPECT_EQ(m[3].etat, kMouvementEnCours);
  }
}

// The tick count wraps past 2^32 during the move: the elapsed time is the
// 32-bit difference, so the move neither ends early nor stalls.
TEST(Mouvement, TickCountQuiRepasseAZero) {
  std::array<Mouvement, 5> m{};
  const std::uint32_t depart = 0xFFFFFFFFu - 499;  // 500 ms before the wrap
  lancemouvement(m, 2, {0, 0}, {1000, 2000}, 0, 0, 1000, 5, depart);
  EXPECT_EQ(positionmouvement(m[2], 0xFFFFFFFFu), (Point{499, 998}));
  EXPECT_EQ(positionmouvement(m[2], 0), (Point{500, 1000}));
  EXPECT_EQ(positionmouvement(m[2], 499), (Point{999, 1998}));
  EXPECT_EQ(positionmouvement(m[2], 500), (Point{1000, 2000}));
}

// The start of a move: two trace lines, the seat's start point, its resting
// place, the user's card into the trick, the timer on.
TEST(Deplacement, DepartParSiege) {
  struct Cas {
    Place s;
    Point depart;
    float cible;
  } cas[] = {
      {1, {244 + 120, 552}, 66},  // the card's place in the hand: slot 3
      {2, {1024 - 200, 100}, 0},
      {3, {512, -80}, 0},
      {4, {160, 100}, 0},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(int(c.s));
    TableSansEcran x;
    Etat& e = x.e;
    aujoueur(x, kTrefle, {}, {Ca7, Pi7, CoD, CoR});
    e.joueur = c.s;
    e.cartejouee = 3;
    e.cartechoisie = 3;
    const Carte c3 = e.mains[1][3];
    if (c.s != 1) donnemain(e, c.s, mainde(e, 1));  // the same cards for every seat
    x.f.ticks = 4242;
    x.f.oublie();

    x.t.deplacecartes();

    EXPECT_THAT(x.f.journal,
                ElementsAre("ListBox1   ", "ListBox1 Joueur :" + std::to_string(c.s) + " Coup : 1",
                            "Timer_deplacecarte on"));
    const Mouvement& m = e.mouvements[c.s];
    EXPECT_EQ(m.depart, c.depart);
    EXPECT_EQ(m.arrivee, e.ciblepli[c.s]);
    EXPECT_EQ(m.valeur, 0);
    EXPECT_EQ(m.valeurcible, c.cible);
    EXPECT_EQ(m.duree, 1000);
    EXPECT_EQ(m.carte, c3);
    EXPECT_EQ(m.tickdepart, 4242u);
    EXPECT_EQ(m.nbappels, 0);
    EXPECT_EQ(m.etat, kMouvementEnCours);
    // Only the user's card is written here; the loop writes the others.
    EXPECT_EQ(e.pli[1], c.s == 1 ? c3 : 0);
    EXPECT_EQ(e.carteentame, c.s == 1 ? c3 : 0);
  }
}

TEST(Deplacement, EmplacementEncoreEnMouvement) {
  TableSansEcran x;
  aujoueur(x, kTrefle, {}, {Ca7, Pi7});
  x.e.joueur = 2;
  donnemain(x.e, 2, {CoD});
  x.e.cartechoisie = 1;
  x.e.mouvements[2] = {{1, 2}, {3, 4}, 99, 1000, 0, 0, 5, kMouvementEnCours, Tr7};
  const Mouvement avant = x.e.mouvements[2];
  x.t.deplacecartes();
  EXPECT_EQ(x.e.mouvements[2], avant);
  EXPECT_TRUE(x.f.minuterieactive(Minuterie::deplacecarte));
}

// Frames at the real 50 ms rate: the user's card shrinks frame by frame to
// 100 pixels from the 11th frame; a computer's card is 100 pixels tall
// throughout; both land at the first tick with 1000 ms gone, the 20th.
TEST(Images, HauteurEtNombreDImages) {
  for (Place s : {1, 2}) {
    SCOPED_TRACE(int(s));
    TableSansEcran x;
    x.pas = 50;
    aujoueur(x, kTrefle, {}, {Ca7, Pi7, CoD});
    donnemain(x.e, 2, {CoR});
    if (s == 1)
      presse(x, Pi7);
    else
      x.e.joueur = 2, x.t.jeuencours();
    const Carte c = s == 1 ? Pi7 : CoR;
    x.f.oublie();

    int ticks = 0;
    while (x.e.mouvements[s].etat == kMouvementEnCours && ticks < 100) {
      x.tick();
      ++ticks;
    }
    EXPECT_EQ(ticks, 20);
    std::vector<std::string> reductions;
    for (const auto& l : x.f.lignes("dessinecartemobile " + std::to_string(c) + " "))
      reductions.push_back(l.substr(l.rfind(' ') + 1));
    std::vector<std::string> attendues(20, "66");
    if (s == 1) {
      const char* debut[] = {"1", "3", "6", "10", "15", "21", "28", "36", "45", "55"};
      std::copy(std::begin(debut), std::end(debut), attendues.begin());
    }
    EXPECT_EQ(reductions, attendues);
  }
}

TEST(Images, ArriveeAuPremierTickApresLaDuree) {
  TableSansEcran x;
  x.pas = 333;
  aujoueur(x, kTrefle, {}, {Ca7, Pi7});
  presse(x, Ca7);
  for (int tick = 1; tick <= 3; ++tick) {
    x.tick();
    EXPECT_EQ(x.e.mouvements[1].etat, kMouvementEnCours) << tick;  // 999 ms at the third
  }
  x.tick();
  EXPECT_EQ(x.e.mouvements[1].etat, kMouvementArrive);
}

// A frame of the user's card in slot 3: the hand area is filled black, the
// cards before it drawn, the moving card, then the cards after it over it.
TEST(Images, MainAutourDeLaCarteDuJoueur) {
  TableSansEcran x;
  x.pas = 50;
  aujoueur(x, kTrefle, {}, {Ca7, Pi7, CoD, CoR, Tr7});
  x.e.mains[1][2] = 0;  // an emptied slot draws nothing
  const auto m = mainde(x.e, 1);
  presse(x, m[2]);
  x.f.oublie();
  x.tick();
  // The first frame: 50 ms of the way from (364, 552) to (429, 214).
  std::vector<std::string> attendu = {"ecrandefond", "remplitnoir 244 552 537 166"};
  auto dessine = [&](int k) {
    if (m[k - 1] != 0)
      attendu.push_back("dessinecarte " + std::to_string(m[k - 1]) + " " +
                        std::to_string(244 + 60 * (k - 1)) + " 552");
  };
  for (int k = 1; k < 3; ++k) dessine(k);
  attendu.push_back("dessinecartemobile " + std::to_string(m[2]) + " 367 536 1");
  for (int k = 4; k <= 8; ++k) dessine(k);
  attendu.push_back("afficheecran");
  EXPECT_THAT(x.f.journal, ElementsAreArray(attendu));
  EXPECT_EQ(x.f.lignes("dessinecarte ").size(), 3u);
}

// The belote bubble beside the moving card, by seat, from the card's corner.
TEST(Images, BulleDeBelote) {
  struct Cas {
    Place s;
    Point carte;
    Point bulle;
    bool rebelote;
  } cas[] = {
      {1, {300, 552}, {300, 552 + 184 + 25}, false},
      {2, {824, 100}, {824 - 137 + 200, 100}, false},
      {3, {512, -80}, {512, -40}, false},
      {3, {508, -73}, {508, -37}, true},
      {4, {160, 100}, {160 + 26 - 200, 100}, true},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(int(c.s));
    TableSansEcran x;
    Etat& e = x.e;
    aujoueur(x, kTrefle, {}, {Ca7, Pi7});
    e.joueur = c.s;
    e.cartejouee = 1;
    e.annoncebelote = static_cast<std::uint8_t>(c.s + (c.rebelote ? 10 : 0));
    // Still at its start point: the move is long.
    lancemouvement(e.mouvements, c.s, c.carte, {0, 0}, 0, 0, 1000000, TrA, 0);
    x.f.oublie();
    x.t.AnimationEncours();
    const std::string coin = FenetreFake::ecrit(c.bulle);
    const std::string masque = c.rebelote ? "ImageReBeloteMask" : "ImageBeloteMask";
    const std::string image = c.rebelote ? "ImageresRebelote" : "ImageResBelote";
    EXPECT_THAT(x.f.lignes("dessineimage"),
                ElementsAre("dessineimage " + masque + " " + coin + " et",
                            "dessineimage " + image + " " + coin + " ou"));
  }
}

// The end of the user's move, in its order: the final frame shown, the card
// leaves the hand before the sound, and the loop resumes.
TEST(FinDuMouvement, CarteDuJoueur) {
  TableSansEcran x;
  Etat& e = x.e;
  aujoueur(x, kTrefle, {}, {Ca7, Pi7});
  donnemain(e, 2, {CoR});
  presse(x, Pi7);
  e.annoncebelote = 1;  // as if it announced belote
  const int k = e.cartejouee;
  bool sortie = false;
  x.f.apreschaqueappel = [&](const std::string& l) {
    if (l == "soncarte") sortie = e.mains[1][k] == 0 && e.cartejouee == 0;
  };
  x.f.oublie();

  x.tick();

  EXPECT_TRUE(sortie);
  const auto debut =
      std::find(x.f.journal.begin(), x.f.journal.end(), "dessineimage ImageResBelote 429 310 ou");
  ASSERT_NE(debut, x.f.journal.end());
  EXPECT_THAT(std::vector<std::string>(debut + 1, debut + 8),
              ElementsAre("afficheecran", "ListBox1 Joueur 1 a joué Le Sept de pique",
                          "ListBox1 fin de l'annim joueur 1 " + std::string(36, '*'),
                          "Timer_deplacecarte off", "memorisefond", "soncarte", "evenements"));
  // The hand is drawn again and saved, then seat 2's card, started by the
  // loop, gets its first frame in the same tick.
  EXPECT_THAT(
      std::vector<std::string>(x.f.journal.end() - 5, x.f.journal.end()),
      ElementsAre("affichecartesclick", "afficheecran", "ecrandefond",
                  "dessinecartemobile " + std::to_string(CoR) + " 824 100 66", "afficheecran"));
  EXPECT_EQ(e.joueur, 2);  // the loop went on: seat 2's card is on its way
  EXPECT_EQ(e.mouvements[1].etat, kMouvementArrive);
}

TEST(FinDuMouvement, CarteDUnOrdinateur) {
  TableSansEcran x;
  Etat& e = x.e;
  aujoueur(x, kTrefle, {}, {Ca7, Pi7});
  e.joueur = 4;
  e.coup = 4;
  e.pli = {0, CoD, Tr7, Ca7, 0};
  donnemain(e, 4, {CoR});
  x.t.jeuencours();
  bool posee = false;
  x.f.apreschaqueappel = [&](const std::string& l) {
    if (l == "soncarte") posee = e.mains[4][1] == 0 && e.carteposee == 1;
  };
  x.f.oublie();

  x.tick();

  EXPECT_TRUE(posee);
  const auto debut =
      std::find(x.f.journal.begin(), x.f.journal.end(), "ListBox1 Joueur 4 a joué Le Roi de coeur");
  ASSERT_NE(debut, x.f.journal.end());
  EXPECT_THAT(std::vector<std::string>(debut + 1, debut + 7),
              ElementsAre("memorisefond", "Timer_deplacecarte off", "soncarte",
                          "ListBox1 fin de l'annim joueur 2 a 4 " + std::string(36, '*'),
                          "evenements", "Edit_Eux 7"));  // Tr7 holds: seat 2
  EXPECT_TRUE(x.f.minuterieactive(Minuterie::fleche));   // the trick is complete
  EXPECT_EQ(e.carteposee, 0);
}

TEST(FinDuMouvement, SonSelonLOption) {
  for (Drapeau son : {0, 1}) {
    TableSansEcran x;
    x.e.sonactif = son;
    aujoueur(x, kTrefle, {}, {Ca7, Pi7});
    donnemain(x.e, 2, {CoR});
    presse(x, Pi7);
    x.tick();
    EXPECT_EQ(x.f.compte("soncarte"), son);
  }
}

}  // namespace
}  // namespace korval
