// The play: the press and its refusals, the hand's slots under the pointer,
// belote and rebelote, the end of a trick, the trick arrow, the play loop,
// the end of the deal and the two presses and clicks that pending events can
// bring in the middle of the loop.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "jeu_aides.h"

namespace korval {
namespace {

using ::testing::ElementsAre;

constexpr std::string_view kRefus = "ListBox1  Impossible de lancer carte, ";

const Carte Co7 = carte(kSept, kCoeur), CoD = carte(kDame, kCoeur), CoR = carte(kRoi, kCoeur),
            CoA = carte(kAs, kCoeur);
const Carte Ca7 = carte(kSept, kCarreau), Pi7 = carte(kSept, kPique), Tr7 = carte(kSept, kTrefle);

// Every refused press leaves its trace line and changes nothing else.
TEST(Presse, RefusSansAutreEffet) {
  struct Cas {
    const char* raison;
    std::function<void(TableSansEcran&)> avant;
    int dx;
  } cas[] = {
      {"deplacecarte.enabled=true",
       [](TableSansEcran& x) { x.f.minuteries[Minuterie::deplacecarte] = true; }, 10},
      {"flechetimer.enabled=true",
       [](TableSansEcran& x) { x.f.minuteries[Minuterie::fleche] = true; }, 10},
      {"cartejouee<>0", [](TableSansEcran& x) { x.e.cartejouee = 2; }, 10},
      {"joueur<>1", [](TableSansEcran& x) { x.e.joueur = 2; }, 10},
      {"joueur<>1", [](TableSansEcran& x) { x.e.joueur = 0; }, 10},  // before the first game
      {"clic pas sur une carte", [](TableSansEcran&) {}, -1},
      {"valeur incorrecte", [](TableSansEcran& x) { x.e.mains[1][1] = 40; }, 10},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.raison);
    TableSansEcran x;
    aujoueur(x, kCoeur, {}, {Ca7, Pi7, Tr7});
    c.avant(x);
    const Etat avant = x.e;
    x.f.oublie();

    pressea(x, c.dx);

    EXPECT_THAT(x.f.journal, ElementsAre(std::string(kRefus) + c.raison));
    EXPECT_TRUE(x.e == avant);
  }
}

// The slot under the press: slots are 60 pixels apart from the hand's left
// edge, a card is 106 × 166, and an empty slot leaves its strip to the card
// on its left as far as that card reaches. The pointer follows the same test.
TEST(Presse, EmplacementSousLePoint) {
  const std::vector<Carte> pleine = {1, 2, 3, 4, 5, 6, 7, 8};
  struct Cas {
    const char* quoi;
    std::vector<int> vides;  // slots emptied
    int dx, dy;
    int emplacement;  // 0: not on a card
  } cas[] = {
      {"first strip", {}, 0, 0, 1},
      {"right part of the rightmost card", {}, 7 * 60 + 100, 10, 8},
      {"right edge of the rightmost card excluded", {}, 7 * 60 + 106, 10, 0},
      {"left of the hand", {}, -1, 10, 0},
      {"above the hand", {}, 10, -1, 0},
      {"last pixel row", {}, 10, 165, 1},
      {"bottom edge excluded", {}, 10, 166, 0},
      {"emptied slot: its first 46 pixels play the card on its left", {5}, 4 * 60 + 45, 10, 4},
      {"emptied slot: its last 14 pixels show no card", {5}, 4 * 60 + 46, 10, 0},
      {"emptied slot: its last pixel", {5}, 4 * 60 + 59, 10, 0},
      {"emptied slot: the next card", {5}, 5 * 60, 10, 6},
      {"slot 1 emptied shows no card", {1}, 0, 10, 0},
      {"slot 1 emptied, end of its strip", {1}, 59, 10, 0},
      {"slot 1 emptied, the second card", {1}, 60, 10, 2},
      {"last slots emptied: right part of the new rightmost card", {6, 7, 8}, 5 * 60 + 45, 10, 5},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    TableSansEcran x;
    aujoueur(x, kTrefle, {}, pleine);
    for (int v : c.vides) x.e.mains[1][v] = 0;
    const Carte attendue = c.emplacement ? x.e.mains[1][c.emplacement] : Carte{0};

    x.t.FormMouseMove(x.e.xmain + c.dx, x.e.ymain + c.dy);
    EXPECT_EQ(x.f.pointeur, c.emplacement != 0);
    x.f.oublie();
    pressea(x, c.dx, c.dy);

    if (c.emplacement == 0) {
      EXPECT_THAT(x.f.ListBox1, ElementsAre(" Impossible de lancer carte, clic pas sur une carte"));
      EXPECT_EQ(x.e.cartejouee, 0);
    } else {
      EXPECT_EQ(x.e.cartejouee, c.emplacement);
      EXPECT_EQ(x.e.mouvements[1].carte, attendue);
      EXPECT_EQ(x.f.ListBox1.at(0), " Joueur 1 joue carte num :" + std::to_string(attendue) + "! " +
                                        nomcarte(attendue));
      EXPECT_FALSE(x.f.pointeur);  // back to the default pointer
    }
  }
}

// The seat that plays the trump Dame or Roi while holding both announces
// belote, and the other one later rebelote; holding only one announces nothing.
TEST(Belote, BelotePuisRebelote) {
  TableSansEcran x;
  aujoueur(x, kCoeur, {}, {Ca7, CoD, CoR});
  presse(x, CoD);
  EXPECT_EQ(x.e.annoncebelote, 1);
  EXPECT_EQ(x.e.detenteurbelote, 1);

  // A later trick: the Roi.
  aujoueur(x, kCoeur, {}, {Ca7, CoR});
  presse(x, CoR);
  EXPECT_EQ(x.e.annoncebelote, 11);
  EXPECT_EQ(x.e.detenteurbelote, 1);

  // Any other card announces nothing.
  aujoueur(x, kCoeur, {}, {Ca7, Pi7});
  presse(x, Ca7);
  EXPECT_EQ(x.e.annoncebelote, 0);
}

TEST(Belote, UneSeuleDesDeuxOuHorsAtout) {
  struct Cas {
    const char* quoi;
    Couleur atout;
    std::vector<Carte> main;
    Carte jouee;
  } cas[] = {
      {"only the Roi of trump", kCoeur, {Ca7, CoR}, CoR},
      {"only the Dame of trump", kCoeur, {Ca7, CoD}, CoD},
      {"Dame and Roi of a plain suit", kPique, {CoD, CoR}, CoD},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    TableSansEcran x;
    aujoueur(x, c.atout, {}, c.main);
    presse(x, c.jouee);
    EXPECT_TRUE(x.f.minuterieactive(Minuterie::deplacecarte));
    EXPECT_EQ(x.e.annoncebelote, 0);
    EXPECT_EQ(x.e.detenteurbelote, 0);
  }
}

// A computer seat is tested by the loop just before its card is recorded.
TEST(Belote, SiegeOrdinateur) {
  TableSansEcran x;
  aujoueur(x, kCoeur, {}, {Ca7});
  x.e.joueur = 2;
  donnemain(x.e, 2, {CoD, CoR});  // whichever it plays holds belote
  x.t.jeuencours();
  EXPECT_EQ(x.e.annoncebelote, 2);
  EXPECT_EQ(x.e.detenteurbelote, 2);
  EXPECT_TRUE(x.e.pli[1] == CoD || x.e.pli[1] == CoR);

  // Its next trick: the other card.
  x.e.mains[2][x.e.placecarte(2, x.e.pli[1])] = 0;
  x.e.videpli();
  x.e.mouvements[2].etat = kMouvementArrive;
  x.t.jeuencours();
  EXPECT_EQ(x.e.annoncebelote, 12);
}

// The end of a trick: the fourth card has landed and the loop resumes.
TEST(Pli, GagnantPileEtPointsCourants) {
  struct Cas {
    const char* quoi;
    Place dernier;  // seat that played the fourth card
    std::array<Carte, 5> pli;
    Place gagnant;
  } cas[] = {
      // Trump trèfle; coeur led.
      {"fourth by seat 2, first card wins", 2, {0, CoA, Co7, carte(kHuit, kCoeur), CoD}, 3},
      {"fourth by seat 4, third card wins", 4, {0, Co7, carte(kHuit, kCoeur), CoA, CoD}, 3},
      {"fourth by seat 1, a trump fourth wins", 1, {0, CoA, Co7, CoD, Tr7}, 1},
      {"fourth by seat 3, second card wins", 3, {0, Co7, CoA, CoD, Ca7}, 1},
      {"fourth by seat 1, second card wins", 1, {0, Co7, CoA, CoD, Ca7}, 3},
      {"fourth by seat 4, fourth card wins", 4, {0, Co7, Ca7, Pi7, CoA}, 4},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    TableSansEcran x;
    Etat& e = x.e;
    aujoueur(x, kTrefle, {}, {});
    e.pli = c.pli;
    e.carteentame = c.pli[1];
    e.coup = 4;
    e.joueur = c.dernier;
    e.carteposee = 1;
    e.plisrestants = 5;
    // Each pile already holds a trick worth 20 (Dix, Dix of trèfle = 10 + 10).
    e.plisnous[1] = carte(kDix, kCarreau), e.plisnous[2] = carte(kDix, kTrefle);
    e.plisnous[3] = e.plisnous[4] = 0;
    e.nbnous = 4;
    e.pliseux[1] = carte(kDix, kPique), e.pliseux[2] = carte(kDix, kPique);
    e.nbeux = 4;
    x.f.points = {"", "20", "20"};

    x.t.jeuencours();

    EXPECT_EQ(e.joueur, c.gagnant);
    EXPECT_EQ(e.gagnantpli, c.gagnant);
    EXPECT_EQ(e.coup, 5);
    EXPECT_EQ(e.plisrestants, 4);
    EXPECT_EQ(e.dernierpli, c.pli);
    EXPECT_EQ(e.pli, (std::array<Carte, 5>{}));
    EXPECT_TRUE(x.f.minuterieactive(Minuterie::fleche));
    const int eq = equipe(c.gagnant);
    EXPECT_EQ(e.equipedernierpli, eq);
    const auto& pile = eq == kNous ? e.plisnous : e.pliseux;
    EXPECT_EQ((eq == kNous ? e.nbnous : e.nbeux), 8);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(pile[4 + i], c.pli[i]);
    int points = 20;
    for (int i = 1; i <= 4; ++i) points += e.pointscarte(c.pli[i]);
    EXPECT_EQ(x.f.points[eq], std::to_string(points));
    EXPECT_EQ(x.f.points[3 - eq], "20");
    EXPECT_EQ(e.atoutspasses, c.pli[4] == Tr7 ? 1 : 0);
  }
}

// The arrow's first position for each winner, with the offset 15 - 3.
TEST(Fleche, PremierePositionParGagnant) {
  struct Cas {
    Place gagnant;
    Image fleche, masque;
    Point coin;  // from the centre (512, 194)
  } cas[] = {
      {1, Image::FlecheBas, Image::FlechebasMask, {512 - 76, 194 + 238}},
      {2, Image::FlecheDroite, Image::FlecheDroiteMask, {512 + 288, 194 + 6}},
      {3, Image::flecheHaut, Image::FlecheHautMask, {512 - 64, 194 - 202}},
      {4, Image::Flechegauche, Image::flecheGaucheMask, {512 - 368, 194 - 6}},
  };
  for (const auto& c : cas) {
    TableSansEcran x;
    x.e.gagnantpli = c.gagnant;
    x.e.decalagefleche = 15;
    x.t.bougefleche();
    const std::string coin = std::to_string(c.coin.x) + " " + std::to_string(c.coin.y);
    EXPECT_THAT(
        x.f.journal,
        ElementsAre(
            "ecrandefond",
            "dessineimage " + std::string(FenetreFake::nomimage(c.masque)) + " " + coin + " et",
            "dessineimage " + std::string(FenetreFake::nomimage(c.fleche)) + " " + coin + " ou",
            "afficheecran"))
        << "seat " << int(c.gagnant);
  }
}

// Twenty ticks slide the arrow five times per round towards its seat; the
// last one hides it, clears the trick and lets the winner lead.
TEST(Fleche, VingtTicksPuisLeGagnantEntame) {
  TableSansEcran x;
  Etat& e = x.e;
  aujoueur(x, kTrefle, {}, {Ca7, Pi7});
  e.coup = 5;
  e.joueur = e.gagnantpli = 2;
  e.carteentame = CoA;
  e.plisrestants = 2;
  donnemain(e, 2, {CoD, CoR});
  x.f.minuteries[Minuterie::fleche] = true;
  x.f.oublie();

  std::vector<int> x_fleche;
  for (int tick = 1; tick <= 20; ++tick) {
    EXPECT_TRUE(x.f.minuterieactive(Minuterie::fleche)) << "tick " << tick;
    x.t.bougefleche();
  }
  for (const auto& l : x.f.lignes("dessineimage FlecheDroite "))
    x_fleche.push_back(std::stoi(l.substr(l.find(' ', 13) + 1)) - 512);
  const std::vector<int> tour = {288, 291, 294, 297, 300};
  std::vector<int> attendu;
  for (int r = 0; r < 4; ++r) attendu.insert(attendu.end(), tour.begin(), tour.end());
  EXPECT_EQ(x_fleche, attendu);

  EXPECT_FALSE(x.f.minuterieactive(Minuterie::fleche));
  EXPECT_EQ(e.decalagefleche, 15);
  EXPECT_EQ(e.tourfleche, 0);
  EXPECT_EQ(e.coup, 1);
  EXPECT_EQ(e.joueursuivant, 0);  // the loop took it
  // Hidden, cleared, then seat 2 leads.
  const auto fin = std::find(x.f.journal.begin(), x.f.journal.end(), "FlecheTimer off");
  ASSERT_NE(fin, x.f.journal.end());
  EXPECT_THAT(std::vector<std::string>(fin - 2, fin + 5),
              ElementsAre("ecrandefond", "afficheecran", "FlecheTimer off", "dessinetable",
                          "affichecartesclick", "afficheecran", "evenements"));
  EXPECT_EQ(e.joueur, 2);
  EXPECT_NE(e.pli[1], 0);
  EXPECT_EQ(e.carteentame, e.pli[1]);
  EXPECT_TRUE(x.f.minuterieactive(Minuterie::deplacecarte));
}

TEST(Fleche, LeJoueurGagnantAttendLaPresse) {
  TableSansEcran x;
  Etat& e = x.e;
  aujoueur(x, kTrefle, {}, {Ca7, Pi7});
  e.coup = 5;
  e.gagnantpli = 1;
  e.plisrestants = 2;
  x.f.minuteries[Minuterie::fleche] = true;
  for (int tick = 1; tick <= 20; ++tick) x.t.bougefleche();
  EXPECT_EQ(e.joueur, 1);
  EXPECT_EQ(e.coup, 1);
  EXPECT_EQ(e.pli, (std::array<Carte, 5>{}));
  EXPECT_FALSE(x.f.minuterieactive(Minuterie::deplacecarte));
  EXPECT_TRUE(x.aujoueur());
}

// From the first leader the loop plays the computer seats one move at a time
// and stops at the user's turn.
TEST(Boucle, JusquAuTourDuJoueur) {
  TableSansEcran x;
  Etat& e = x.e;
  aujoueur(x, kTrefle, {}, {Ca7, Pi7});
  e.joueur = 2;
  donnemain(e, 2, {CoA});
  donnemain(e, 3, {CoD});
  donnemain(e, 4, {CoR});
  x.f.oublie();

  x.t.jeuencours();
  EXPECT_EQ(e.pli[1], CoA);
  EXPECT_EQ(e.carteentame, CoA);
  EXPECT_EQ(e.coup, 1);
  int ticks = 0;
  while (x.tick()) ++ticks;
  EXPECT_EQ(ticks, 3);  // each card lands at the first tick after its start
  EXPECT_EQ(e.pli, (std::array<Carte, 5>{0, CoA, CoD, CoR, 0}));
  EXPECT_EQ(e.coup, 4);
  EXPECT_EQ(e.joueur, 1);
  EXPECT_EQ(e.carteposee, 0);
  EXPECT_TRUE(x.aujoueur());
  EXPECT_EQ(x.f.compte("evenements"), 4);  // once at every entry
}

// A deal that Nous sweep, the user leading every trick with a trump: the
// running points of Nous reach 152; those of Eux are never written.
TEST(FinDeDonne, BalayageEtFinDePartie) {
  TableSansEcran x;
  Etat& e = x.e;
  aujoueur(x, kCoeur, {}, {1, 2, 3, 4, 5, 6, 7, 8});
  for (Place s = 2; s <= 4; ++s)
    for (int i = 1; i <= 8; ++i) e.mains[s][i] = static_cast<Carte>(8 * (s - 1) + i);
  e.plisrestants = 8;
  x.debutdonne();
  Etat aufeuille;
  x.f.pendantfeuillescore = [&] {
    aufeuille = e;
    e.partiefinie = 1;
  };

  ASSERT_TRUE(x.joue(1));

  ASSERT_EQ(x.donnes.size(), 1u);
  EXPECT_EQ(verifiedonne(x.donnes[0]), "");
  EXPECT_EQ(x.donnes[0].editnous, "152");
  EXPECT_EQ(x.donnes[0].editeux, "");
  EXPECT_EQ(aufeuille.scoreafaire, 1);
  EXPECT_EQ(aufeuille.etatdonne, kPasDeDonne);
  EXPECT_EQ(aufeuille.coup, 1);
  EXPECT_NE(aufeuille.atout, 0);  // still set while the sheet scores
  EXPECT_EQ(e.atout, 0);
  EXPECT_EQ(e.partiefinie, 0);
  EXPECT_EQ(e.joueursuivant, 0);
  EXPECT_THAT(x.f.lignes("Form"), ElementsAre("Form5 montre", "Form3     Fin de la Partie    "));
  EXPECT_EQ(x.f.journal.back(), "AproposdeKorval1Click");
  EXPECT_EQ(e.donnesuivante, 0);
}

TEST(FinDeDonne, SansOkPasDePageDAide) {
  TableSansEcran x;
  aujoueur(x, kCoeur, {}, {});
  x.e.plisrestants = 0;
  x.e.gagnantpli = 1;
  x.e.tourfleche = 3;
  x.e.decalagefleche = 3;
  x.f.reponsesForm3 = {2};
  x.f.pendantfeuillescore = [&] { x.e.partiefinie = 1; };
  x.t.bougefleche();
  EXPECT_EQ(x.f.compte("Form3     Fin de la Partie    "), 1);
  EXPECT_EQ(x.f.compte("AproposdeKorval1Click"), 0);
}

// A game that goes on: the next deal follows at once, the dealer one seat on.
TEST(FinDeDonne, DonneSuivante) {
  TableSansEcran x(3);
  x.f.reponsesForm4 = {1};
  x.nouvellepartie();
  const Place donneur = x.e.quidonne;  // leader of the first trick, dealer of the next
  const std::uint32_t generation = x.e.generation;
  ASSERT_TRUE(x.joue(1));
  EXPECT_EQ(verifiedonne(x.donnes[0]), "");
  EXPECT_EQ(x.e.donnesuivante, 1);
  EXPECT_EQ(x.e.generation, generation + 1);
  const auto feuille = std::find(x.f.journal.begin(), x.f.journal.end(), "Form5 montre");
  ASSERT_NE(feuille, x.f.journal.end());
  // The deal starts right after the sheet, which has only added the last trick's 10 points.
  EXPECT_EQ(*std::find_if(feuille + 1, x.f.journal.end(),
                          [](const std::string& l) { return !l.starts_with("Edit_"); }),
            "hasard reseme");
  // The first dealer line after the sheet is the next deal's: the seat that led.
  const std::string distribue = donneur == 1
                                    ? "List ajoute Vous distribuez."
                                    : "List ajoute " + x.t.nomjoueur(donneur) + " distribue.";
  EXPECT_EQ(*std::find_if(feuille, x.f.journal.end(),
                          [](const std::string& l) {
                            return l.ends_with("distribue.") || l.ends_with("distribuez.");
                          }),
            distribue);
}

// --- Pending events let run by the play loop.

// Right after the user's card has landed the state still looks like his turn:
// a press handled in that pass is refused, and the loop goes on.
TEST(Reentrance, PresseAuPassageRefusee) {
  TableSansEcran x;
  Etat& e = x.e;
  aujoueur(x, kTrefle, {}, {Ca7, Pi7, CoA});
  donnemain(e, 2, {CoD});
  donnemain(e, 3, {CoR});
  donnemain(e, 4, {Co7});
  presse(x, Ca7);
  const int emplacement = e.placecarte(1, Pi7);
  int passes = 0;
  x.f.pendantevenements = [&] {
    if (passes++ == 0) presse(x, Pi7);
  };

  x.tick();  // the card lands; the loop runs

  EXPECT_THAT(x.f.lignes("ListBox1  Impossible"),
              ElementsAre(std::string(kRefus) + "jeuencours en cours"));
  EXPECT_EQ(e.pli[1], Ca7);
  EXPECT_EQ(e.carteentame, Ca7);
  EXPECT_EQ(e.placecarte(1, Pi7), emplacement);  // still in the hand
  EXPECT_EQ(e.cartejouee, 0);
  EXPECT_EQ(e.coup, 2);
  EXPECT_EQ(e.joueur, 2);
  EXPECT_EQ(e.pli[2], CoD);
  EXPECT_EQ(e.passesjeu, 0);

  // Once the loop is back at the user's turn, a press is taken again.
  x.f.pendantevenements = nullptr;
  while (x.tick()) {
  }
  ASSERT_TRUE(x.aujoueur()) << "the trick went round to the user again";
}

// A new game started by an event of a pass of the loop deals and starts its
// own play; the interrupted loop stops instead of going on with the new deal,
// and the state is the one a new game alone leaves.
class NouvellePartieAuPassage : public ::testing::Test {
 protected:
  void SetUp() override {
    // The user deals first... and takes.
    for (TableSansEcran* t : {&reference, &x}) t->f.reponsesForm4 = {1};
    reference.t.nouvellepartieClick();

    aujoueur(x, kTrefle, {}, {Ca7, Pi7, CoA});
    donnemain(e, 2, {CoD});
    donnemain(e, 3, {CoR});
    donnemain(e, 4, {Co7});
    e.plisrestants = 3;
    x.f.pendantevenements = [this] {
      if (passes++ == 0) x.t.nouvellepartieClick();
    };
  }

  // The state is the new game's, and the new deal plays on soundly.
  void commeUneNouvellePartie() {
    Etat attendu = reference.e;
    attendu.mouvements = e.mouvements;  // the abandoned move's slot keeps its last values
    EXPECT_TRUE(e == attendu);
    EXPECT_EQ(e.passesjeu, 0);
    EXPECT_EQ(x.f.minuterieactive(Minuterie::deplacecarte),
              reference.f.minuterieactive(Minuterie::deplacecarte));

    x.f.pendantevenements = nullptr;
    x.f.minuteries[Minuterie::fleche] = false;
    x.encours.plis.clear();
    ASSERT_TRUE(x.joue(1));
    EXPECT_EQ(verifiedonne(x.donnes.back()), "");
  }

  TableSansEcran reference{5};
  TableSansEcran x{5};
  Etat& e = x.e;
  int passes = 0;
};

// The pass right after the user's card landed.
TEST_F(NouvellePartieAuPassage, ApresLaCarteDuJoueur) {
  presse(x, Ca7);
  x.tick();  // the card lands; the loop lets the click run
  EXPECT_FALSE(x.f.minuterieactive(Minuterie::fleche));
  commeUneNouvellePartie();
}

// The pass of the loop that the trick arrow restarts: the abandoned trick's
// "winner leads" flag must not reach the new deal, whose first card would
// otherwise not move play on.
TEST_F(NouvellePartieAuPassage, ALaFinDeLaFleche) {
  e.coup = 5;  // a complete trick won by seat 2, its arrow at its last tick
  e.joueur = 2;
  e.gagnantpli = 2;
  e.tourfleche = 3;
  e.decalagefleche = 3;
  x.f.minuteries[Minuterie::fleche] = true;
  x.t.bougefleche();
  EXPECT_EQ(e.joueursuivant, 0);
  commeUneNouvellePartie();
}

}  // namespace
}  // namespace korval
