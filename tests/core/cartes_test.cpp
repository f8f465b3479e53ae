// Card model: encoding, tables, and the routines over the collections.
#include "cartes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace korval {
namespace {

// Coeur cards are 1 to 8 and pique cards 17 to 24, with the height as the offset within the suit.
// An atout value chooses trump through any card of that suit, so 1 means coeur and 17 means pique.
constexpr Carte kSeptCoeur = 1, kNeufCoeur = 3, kDixCoeur = 4, kValetCoeur = 5, kAsCoeur = 8;
constexpr Carte kSeptPique = 17, kNeufPique = 19, kDixPique = 20, kValetPique = 21, kAsPique = 24;
constexpr int kAtoutCoeur = 1, kAtoutPique = 17;

// Fills hand s with the given cards from slot 1; the other slots are emptied.
void donne(Cartes& c, Place s, std::vector<Carte> cartes) {
  // Slots 1 to 9 are cleared, though main_de reads only slots 1 to 8; slot 0 is never written.
  for (int i = 1; i <= 9; ++i) c.mains[s][i] = 0;
  for (size_t i = 0; i < cartes.size(); ++i) c.mains[s][i + 1] = cartes[i];
}

std::vector<Carte> main_de(const Cartes& c, Place s) {
  return {c.mains[s].begin() + 1, c.mains[s].begin() + 9};
}

// Suits take blocks of 8 codes: suit (c - 1) / 8 + 1 and height (c - 1) % 8 + 1. For example, 21
// gives suit 3 and height 5, while 0 and any code above 32 give 0 for both.
TEST(Encodage, CouleurEtHauteurDesBornes) {
  struct Cas {
    int carte;
    int couleur, hauteur;
  } cas[] = {
      {0, 0, 0}, {1, 1, 1}, {8, 1, 8}, {9, 2, 1}, {21, 3, 5}, {32, 4, 8}, {33, 0, 0}, {255, 0, 0},
  };
  for (auto [c, u, h] : cas) {
    EXPECT_EQ(couleur(static_cast<Carte>(c)), u) << c;
    EXPECT_EQ(hauteur(static_cast<Carte>(c)), h) << c;
  }
}

TEST(Encodage, Noms) {
  EXPECT_EQ(nomcarte(21), "Le Valet de pique");
  EXPECT_EQ(nomcarte(8), "L'As de coeur");
  EXPECT_EQ(nomcarte(30), "La Dame de trèfle");
  EXPECT_EQ(nomcarte(0), "");
  EXPECT_EQ(nomcarte(33), "");
  EXPECT_EQ(nomhauteur(12), "Dix");
  EXPECT_EQ(nomhauteur(0), "");
  EXPECT_EQ(nomcouleur(4), "Trèfle");
  EXPECT_EQ(nomcouleur(2), "Carreau");
  EXPECT_EQ(nomcouleur(0), "Bug 0");
  // Suits outside 1 to 4 print as "Bug n", while empty or out-of-range card codes give an empty
  // name.
  EXPECT_EQ(nomcouleur(5), "Bug 5");
  EXPECT_EQ(nomcouleur(255), "Bug 255");
}

// Seats run 1 to 4 and wrap in both directions. Partners sit two apart, seat 3 is in team 1 and
// seat 4 in team 2.
TEST(Encodage, AritmetiqueDesPlaces) {
  EXPECT_EQ(suivant(4), 1);
  EXPECT_EQ(suivant(1), 2);
  EXPECT_EQ(precedent(1), 4);
  EXPECT_EQ(partenaire(1), 3);
  EXPECT_EQ(partenaire(2), 4);
  EXPECT_EQ(partenaire(4), 2);
  EXPECT_EQ(equipe(3), 1);
  EXPECT_EQ(equipe(4), 2);
}

// Points and strength follow only the suit of atout. A trump Neuf scores 14 and a trump Valet 20,
// against 0 and 2 when plain, and even the trump Sept (strength 11) outranks every plain card.
TEST(PointsEtForce, SuiventLAtoutEnVigueur) {
  struct Cas {
    const char* quoi;
    int atout;
    Carte carte;
    int points, force;
  } cas[] = {
      {"Neuf de pique, atout pique", kAtoutPique, kNeufPique, 14, 17},
      {"Neuf de pique, atout coeur", kAtoutCoeur, kNeufPique, 0, 3},
      {"Valet de pique, atout pique", kAtoutPique, kValetPique, 20, 18},
      {"Valet de pique, sans atout", 0, kValetPique, 2, 4},
      {"Sept d'atout bat tout As", kAtoutCoeur, kSeptCoeur, 0, 11},
      {"Dix de pique, sans atout", 0, kDixPique, 10, 7},
      {"atout n'importe quelle carte de la couleur", 22, kNeufPique, 14, 17},
  };
  // One Cartes object is reused across the cases; only atout changes between them.
  Cartes c;
  for (const auto& k : cas) {
    c.atout = k.atout;
    EXPECT_EQ(c.pointscarte(k.carte), k.points) << k.quoi;
    EXPECT_EQ(c.forcecarte(k.carte), k.force) << k.quoi;
  }
}

TEST(PointsEtForce, PasDeCarteNeValantRien) {
  Cartes c;
  for (int a : {0, kAtoutCoeur}) {
    c.atout = a;
    EXPECT_EQ(c.forcecarte(0), 0);
    // An empty slot has strength 0 but more than 20 points. A search for low-point cards then
    // cannot take it for a zero-point card.
    EXPECT_GT(c.pointscarte(0), 20) << "an empty slot must never compare as a card's points";
  }
}

TEST(PointsEtForce, CentCinquanteDeuxPointsPourToutAtout) {
  Cartes c;
  // The values 1, 9, 17 and 25 pick each suit in turn as trump, one from each block of 8, and 0
  // means no trump.
  for (int a : {0, 1, 9, 17, 25}) {
    c.atout = a;
    int total = 0;
    for (int x = 1; x <= 32; ++x) total += c.pointscarte(static_cast<Carte>(x));
    // Without trump every suit is plain: 4 × 30; with one 62 + 3 × 30.
    EXPECT_EQ(total, a == 0 ? 120 : 152) << "atout " << a;
  }
}

// The eight strengths of every suit must be distinct, so two cards of one suit never tie. In the
// trump suit even the lowest must exceed 8.
TEST(PointsEtForce, ForcesToutesDistinctesDansUneCouleur) {
  Cartes c;
  c.atout = kAtoutPique;
  for (Couleur u = 1; u <= 4; ++u) {
    std::vector<int> f;
    for (int h = 1; h <= 8; ++h) f.push_back(c.forcecarte(fairecarte(u, h)));
    std::sort(f.begin(), f.end());
    EXPECT_EQ(std::adjacent_find(f.begin(), f.end()), f.end());
    if (u == 3) {
      EXPECT_GT(f.front(), 8) << "every trump beats every plain card";
    }
  }
}

// initjeu puts card i in deck slot i. The vide routines zero hands, trick, both trick piles and
// deck, but leave hand slot 9 as it is.
TEST(Collections, VideEtInitialise) {
  Cartes c;
  c.initjeu();
  for (int i = 1; i <= 32; ++i) EXPECT_EQ(c.jeu[i], i);
  c.mains[2][9] = 7;  // slot 9 is never written by the game; videmains leaves it alone
  c.mains[2][3] = 5;
  c.pli = {0, 1, 2, 3, 4};
  c.plisnous[32] = 9;
  c.pliseux[1] = 9;
  c.videmains();
  c.videpli();
  c.videplis();
  c.videjeu();
  EXPECT_EQ(c.mains[2][3], 0);
  EXPECT_EQ(c.mains[2][9], 7);
  EXPECT_EQ(c.nbcartespli(), 0);
  EXPECT_EQ(c.plisnous[32], 0);
  EXPECT_EQ(c.pliseux[1], 0);
  EXPECT_EQ(c.jeu[1], 0);
}

// With one deck slot emptied, the shuffle still keeps the same 32 values, hole included. It asks
// for 64 draws, that is 32 pairs.
TEST(Melange, GardeExactementSesCartes) {
  Cartes c;
  c.initjeu();
  c.jeu[5] = 0;  // works on whatever it finds, holes included
  std::mt19937 gen(42);
  std::vector<int> tirages;
  c.melangejeu([&](int n) {
    int v = std::uniform_int_distribution<int>(0, n - 1)(gen);
    tirages.push_back(v);
    return v;
  });
  EXPECT_EQ(tirages.size(), 64u);
  std::vector<Carte> apres(c.jeu.begin() + 1, c.jeu.end());
  std::vector<Carte> attendu(32);
  std::iota(attendu.begin(), attendu.end(), 1);
  attendu[4] = 0;
  EXPECT_THAT(apres, testing::UnorderedElementsAreArray(attendu));
}

// Each pair of draws d1, d2 swaps deck positions d1 + 1 and d2 + 1, and every draw is asked for
// with n = 32. An equal pair therefore swaps a position with itself.
TEST(Melange, EchangeLesPositionsTirees) {
  Cartes c;
  c.initjeu();
  // Draws 0 and 31 swap positions 1 and 32; then 31 pairs of equal draws change nothing.
  std::vector<int> tirages = {0, 31};
  for (int i = 0; i < 31; ++i) tirages.insert(tirages.end(), {i, i});
  size_t k = 0;
  c.melangejeu([&](int n) {
    EXPECT_EQ(n, 32);
    return tirages[k++];
  });
  EXPECT_EQ(c.jeu[1], 32);
  EXPECT_EQ(c.jeu[32], 1);
  for (int i = 2; i <= 31; ++i) EXPECT_EQ(c.jeu[i], i);
}

// The winner is the position 1 to 4 in pli, and an empty or one-card trick gives 1. A card of a
// third suit, neither led nor trump, never wins.
TEST(QuiGagnePli, TableDesCas) {
  struct Cas {
    const char* quoi;
    int atout;
    std::array<Carte, 4> pli;
    int gagnant;
  } cas[] = {
      {"pli vide", kAtoutPique, {0, 0, 0, 0}, 1},
      {"pli vide sans atout", 0, {0, 0, 0, 0}, 1},
      {"entame seule", kAtoutPique, {kSeptCoeur, 0, 0, 0}, 1},
      {"As de coeur puis Sept de pique non atout", 9, {kAsCoeur, kSeptPique, 0, 0}, 1},
      {"As de coeur puis Sept de pique atout", kAtoutPique, {kAsCoeur, kSeptPique, 0, 0}, 2},
      {"partiel, le Dix monte", kAtoutPique, {kSeptCoeur, kDixCoeur, 0, 0}, 2},
      {"troisieme couleur ne compte pas", kAtoutPique, {kSeptCoeur, 32, 16, 0}, 1},
      {"surcoupe", kAtoutPique, {kAsCoeur, kDixPique, kValetPique, kNeufPique}, 3},
      {"entame d'atout, Neuf bat l'As", kAtoutPique, {kAsPique, kNeufPique, kSeptCoeur, 0}, 2},
      {"ordre normal: Dix bat Roi", 0, {7, kDixCoeur, 6, kValetCoeur}, 2},
      {"Valet de coeur atout bat l'As", kAtoutCoeur, {kAsCoeur, 2, kValetCoeur, kNeufCoeur}, 3},
  };
  Cartes c;
  for (const auto& k : cas) {
    c.atout = k.atout;
    std::copy(k.pli.begin(), k.pli.end(), c.pli.begin() + 1);
    EXPECT_EQ(c.quigagnepli(), k.gagnant) << k.quoi;
    // nbcartespli counts the non-zero cards of pli[1..4].
    EXPECT_EQ(c.nbcartespli(), std::count_if(k.pli.begin(), k.pli.end(), [](Carte x) { return x; }))
        << k.quoi;
  }
}

// In the atout coeur case, plain cards come first by code (12, 20, 26, 30), then trumps in rising
// strength (Sept 1, As 8, Neuf 3, Valet 5). The empty-slot cases show that the zeros are not all
// pushed to one end, yet a trump can move past them to the last slot.
TEST(TrieMains, ExemplesDeReference) {
  struct Cas {
    const char* quoi;
    int atout;
    std::vector<Carte> avant, apres;
  } cas[] = {
      {"atout coeur, main pleine", kAtoutCoeur,
       {30, 5, 12, 3, 1, 26, 8, 20},
       {12, 20, 26, 30, 1, 8, 3, 5}},
      {"sans atout, cinq cartes", 0, {20, 3, 17, 9, 1, 0, 0, 0}, {1, 3, 9, 17, 20, 0, 0, 0}},
      {"les vides restent en place", 0, {20, 0, 3, 1, 0, 9, 2, 0}, {20, 0, 1, 3, 0, 2, 9, 0}},
      {"un atout passe les vides", kAtoutPique, {21, 0, 3, 0, 0, 0, 0, 0}, {0, 3, 0, 0, 0, 0, 0, 21}},
      {"atout pique, toute la couleur", kAtoutPique,
       {17, 18, 19, 20, 21, 22, 23, 24},
       {17, 18, 22, 23, 20, 24, 19, 21}},
  };
  for (const auto& k : cas) {
    Cartes c;
    c.atout = k.atout;
    for (Place s = 1; s <= 4; ++s) donne(c, s, k.avant);
    c.triemains();
    for (Place s = 1; s <= 4; ++s) EXPECT_EQ(main_de(c, s), k.apres) << k.quoi << ", place " << +s;
    // Slot 9 lies outside the sort and stays 0.
    EXPECT_EQ(c.mains[4][9], 0);
  }
}

TEST(Recherches, DansLaMain) {
  Cartes c;
  c.atout = kAtoutCoeur;
  // Hand 2 holds, in slots 1 to 8: empty, 12, Valet de coeur, empty, 30, 31, Neuf de coeur and As
  // de coeur.
  donne(c, 2, {0, 12, kValetCoeur, 0, 30, 31, kNeufCoeur, 8});
  EXPECT_TRUE(c.alacouleur(2, 1));
  EXPECT_FALSE(c.alacouleur(2, 3));
  EXPECT_FALSE(c.alacouleur(0, 1));
  EXPECT_FALSE(c.alacouleur(5, 1));
  EXPECT_FALSE(c.alacouleur(2, 0));
  EXPECT_TRUE(c.alacarte(2, 30));
  EXPECT_FALSE(c.alacarte(2, 0)) << "an empty slot is no card";
  EXPECT_FALSE(c.alacarte(7, 30));
  // placecarte returns the slot holding the card, here 8, and 0 when the card, the seat or the
  // card code is absent.
  EXPECT_EQ(c.placecarte(2, 8), 8);
  EXPECT_EQ(c.placecarte(2, 9), 0);
  EXPECT_EQ(c.placecarte(2, 0), 0);
  EXPECT_EQ(c.placecarte(9, 8), 0);
  EXPECT_EQ(c.nbcouleur(2, 1), 3);
  EXPECT_EQ(c.nbcouleur(2, 4), 2);
  // Slot 9 is also 0 after donne yet is not counted, so the counts cover slots 1 to 8 only; this
  // leaves 2, slots 1 and 4.
  EXPECT_EQ(c.nbcouleur(2, 0), 2) << "suit 0 counts the empty slots";
  EXPECT_EQ(c.premieratout(2), 3);
  EXPECT_TRUE(c.acartepoints(2, 20, 1));
  EXPECT_TRUE(c.acartepoints(2, 3, 4));
  EXPECT_FALSE(c.acartepoints(2, 0, 0));
  EXPECT_EQ(c.cherchepoints(2, 14, 1), 5);
  EXPECT_EQ(c.cherchepoints(2, 14, 2), 0);
  EXPECT_EQ(c.cherchepoints(2, 11, 0), 1) << "counts the aces";
  EXPECT_EQ(c.cherchepoints(2, 0, 0), 0) << "empty slots are not worth 0";
  // Cards 30 and 31 give trefle its belote. Coeur lacks them, and suit 0 never has one.
  EXPECT_TRUE(c.abelote(2, 4));
  EXPECT_FALSE(c.abelote(2, 1));
  EXPECT_FALSE(c.abelote(2, 0));
  c.atout = 25;  // belote is the Dame and the Roi whether or not the suit is trump
  EXPECT_TRUE(c.abelote(2, 4));
}

TEST(Recherches, PointsMainSurUnOctet) {
  Cartes c;
  c.atout = kAtoutCoeur;
  donne(c, 1, {kValetCoeur, kNeufCoeur, kAsCoeur, kDixCoeur, 12, 30, 0, 0});
  EXPECT_EQ(c.pointsmain(1, 16), 20 + 14 + 11 + 10 + 10 + 11);
}

TEST(Recherches, AtoutSurTable) {
  Cartes c;
  c.atout = kAtoutPique;
  c.pli = {0, kAsCoeur, 9, 0, 0};
  // Card 9 is carreau, so neither card in the trick is pique until the Sept de pique is added.
  EXPECT_FALSE(c.atoutsurtable());
  c.pli[3] = kSeptPique;
  EXPECT_TRUE(c.atoutsurtable());
}

TEST(PetiteCarte, EtapesDansLOrdre) {
  struct Cas {
    const char* quoi;
    int atout;
    std::vector<Carte> main;
    Couleur u;
    int place;
  } cas[] = {
      {"0 point d'abord, meme apres un Valet", kAtoutPique, {5, 12, 2}, 0, 3},
      {"puis moins de 3 (Valet)", kAtoutPique, {8, 4, 13}, 0, 3},
      {"puis moins de 10 (Roi)", kAtoutPique, {8, 4, 15}, 0, 3},
      {"puis n'importe quelle carte hors atout", kAtoutPique, {21, 8, 4}, 0, 2},
      {"que des atouts: premier atout", kAtoutPique, {0, 21, 19}, 0, 2},
      {"main vide", kAtoutPique, {}, 0, 200},
      {"sans atout tout est hors atout", 0, {21, 17}, 0, 2},
      {"les vides ne sont pas des cartes a 0", kAtoutPique, {0, 0, 4, 0}, 0, 3},
      {"couleur: Sept d'atout", kAtoutPique, {21, 19, 17}, 3, 3},
      {"couleur atout: Dame avant Neuf", kAtoutPique, {21, 19, 22}, 3, 3},
      {"couleur atout: le premier des restants", kAtoutPique, {21, 19}, 3, 1},
      {"couleur absente", kAtoutPique, {21, 19}, 1, 200},
      {"premier emplacement, pas la moins chere", 0, {6, 7}, 1, 1},
  };
  for (const auto& k : cas) {
    Cartes c;
    c.atout = k.atout;
    donne(c, 3, k.main);
    // A result of 200 means that no card qualifies: an empty hand, or a requested suit that the
    // hand lacks.
    EXPECT_EQ(c.petitecarte(3, k.u), k.place) << k.quoi;
  }
}

TEST(CouleurLongue, AvecEtSansAtout) {
  struct Cas {
    const char* quoi;
    int atout;
    std::vector<Carte> main;
    Couleur attendue;
  } cas[] = {
      {"atout coeur: pique, pas coeur", kAtoutCoeur, {1, 2, 3, 17, 18, 19, 9, 25}, 3},
      {"sans atout: coeur", 0, {1, 2, 3, 17, 18, 19, 9, 25}, 1},
      {"egalite: la premiere", 0, {25, 26, 9, 10}, 2},
      {"que des atouts: la premiere hors atout", kAtoutCoeur, {1, 2, 3}, 2},
      {"que des trefles, atout trefle", 25, {25, 26}, 1},
  };
  for (const auto& k : cas) {
    Cartes c;
    c.atout = k.atout;
    donne(c, 4, k.main);
    // Trump is left out of the count, and a tie goes to the lower suit number: trefle 2 and
    // carreau 2 give carreau, 2. A hand of trumps only gives the first suit that is not trump.
    EXPECT_EQ(c.couleurlongue(4), k.attendue) << k.quoi;
  }
}

TEST(CarteMaitre, LaCartePlusForteDoitEtreDansUnTas) {
  struct Cas {
    const char* quoi;
    const char* ou;  // where the As de pique lies: main, pli, nous, eux
    bool maitre;
  } cas[] = {
      {"As dans une main", "main", false},
      {"As dans le pli en cours", "pli", false},
      {"As dans le tas de Nous", "nous", true},
      {"As dans le tas d'Eux", "eux", true},
  };
  for (const auto& k : cas) {
    Cartes c;
    c.atout = kAtoutCoeur;
    std::string ou = k.ou;
    if (ou == "main") donne(c, 1, {kDixPique, kAsPique});  // its own hand counts too
    if (ou == "pli") c.pli[2] = kAsPique;
    if (ou == "nous") c.plisnous[1] = kAsPique;
    if (ou == "eux") c.pliseux[17] = kAsPique;
    // With coeur trump the As de pique outranks the Dix. The Dix is master only once the As lies
    // in either team's pile; in any hand, even the one holding the Dix, or in the current trick,
    // the As stops it.
    EXPECT_EQ(c.cartemaitre(kDixPique), k.maitre) << k.quoi;
  }
}

TEST(CarteMaitre, SuitLAtoutEnVigueur) {
  Cartes c;
  c.atout = kAtoutPique;
  // With pique trump the Valet outranks the Neuf, and the Neuf outranks the As. Each is master
  // only after every stronger pique has reached a pile.
  EXPECT_FALSE(c.cartemaitre(kNeufPique)) << "the Valet is still out";
  EXPECT_TRUE(c.cartemaitre(kValetPique));
  c.pliseux[5] = kValetPique;
  EXPECT_TRUE(c.cartemaitre(kNeufPique));
  EXPECT_FALSE(c.cartemaitre(kAsPique)) << "the Neuf of trump beats the As";
  c.atout = kAtoutCoeur;  // plain pique: As and Dix above the Neuf
  EXPECT_FALSE(c.cartemaitre(kNeufPique));
  EXPECT_FALSE(c.cartemaitre(kDixPique));
  EXPECT_TRUE(c.cartemaitre(kAsPique));
}

}  // namespace
}  // namespace korval
