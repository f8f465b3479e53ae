// New game and deal: first dealer, gathering, shuffles, cut, the three-then-two
// deal, redeal after eight passes and the completion after a take.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "table_aides.h"

namespace korval {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Non-trumps first in code order, then the trumps in rising strength.
bool estriee(const Etat& e, Place s) {
  // Checks each adjacent pair: a trump followed by a non-trump fails, two non-trumps must rise in
  // card code, and two trumps must not fall in forcecarte. An empty or one-card hand passes.
  const auto m = mainde(e, s);
  for (size_t i = 1; i < m.size(); ++i) {
    const bool a = e.estatout(m[i - 1]), b = e.estatout(m[i]);
    if (a && !b) return false;
    if (!a && !b && m[i] < m[i - 1]) return false;
    if (a && b && e.forcecarte(m[i]) < e.forcecarte(m[i - 1])) return false;
  }
  return true;
}

// Slot 0 is unused. Cards at or below k come from the tail of p, so k = 1 gives 32, 1, 2, 3… and k
// = 28 gives p[5..32] followed by p[1..4].
std::array<Carte, 33> coupe(const std::array<Carte, 33>& p, int k) {
  std::array<Carte, 33> r{};
  for (int i = 1; i <= 32; ++i) r[i] = i <= k ? p[32 - k + i] : p[i - k];
  return r;
}

// Dealer 2 and a draw of 4 give a cut of 5. The very low threshold lets seat 3, the first seat
// after the dealer, take at once.
TEST(Donne, ExempleDonneur2Preneur3) {
  TableFake x;
  findedonne(x.e, 2, paquetordonne());
  x.f.tiragespour[28] = {4};
  x.f.valeurs["Valeurprise"] = -1000;  // seat 3, first to speak, takes

  x.t.Battre1Click();

  const Etat& e = x.e;
  // Positions 1..12 go three per seat and 13..20 two per seat, from the seat after the dealer.
  // After the take, the taker gets the turned card at 21 and two more, and each other seat gets
  // three.
  EXPECT_EQ(triees(mainde(e, 3)), positions(e, {1, 2, 3, 13, 14, 21, 22, 23}));
  EXPECT_EQ(triees(mainde(e, 4)), positions(e, {4, 5, 6, 15, 16, 24, 25, 26}));
  EXPECT_EQ(triees(mainde(e, 1)), positions(e, {7, 8, 9, 17, 18, 27, 28, 29}));
  EXPECT_EQ(triees(mainde(e, 2)), positions(e, {10, 11, 12, 19, 20, 30, 31, 32}));
  EXPECT_EQ(e.quiprend, 3);
  // quidonne has moved one seat on from the dealer 2 set by findedonne.
  EXPECT_EQ(e.quidonne, 3);
  EXPECT_EQ(e.joueur, 3);
  EXPECT_EQ(e.plisrestants, 8);
  EXPECT_EQ(e.pointeurjeu, 0);
  for (Place s = 1; s <= 4; ++s) {
    EXPECT_TRUE(estriee(e, s)) << "seat " << int(s);
    // A hand fills slots 1..8, and slot 9 stays empty.
    EXPECT_EQ(e.mains[s][9], 0);
  }

  // The trump suit is the suit of the card at deck position 21.
  const Couleur u = couleur(e.jeu[21]);
  EXPECT_EQ(e.couleuratout(), u);
  EXPECT_EQ(x.f.lignes("List ajoute").front(), "List ajoute J-DROITE distribue.");
  EXPECT_TRUE(x.f.panelatout);
  EXPECT_EQ(x.f.labelpreneur, "PARTENAIRE");
  // Only the trump suit's image is lit.
  for (Couleur v = 1; v <= 4; ++v) EXPECT_EQ(x.f.imagesatout[v], v == u) << int(v);
}

// The cut k comes from one draw in 0..27; the last k cards go on top.
TEST(Donne, CoupeAuxBornes) {
  // k = 1 and k = 28 are the two ends of the range the single draw can give.
  struct Cas {
    int k;
    std::vector<Carte> debut;
  } cas[] = {
      {1, {32, 1, 2, 3}},
      {28, {5, 6, 7, 8}},
  };
  for (const auto& c : cas) {
    TableFake x;
    findedonne(x.e, 4, paquetordonne());
    // The draw is k - 1, because the code adds one to turn it into a cut.
    x.f.tiragespour[28] = {c.k - 1};
    // One answer for the user's dialog, in case the user is asked.
    x.f.reponsesForm4 = {1};

    x.t.Battre1Click();

    EXPECT_EQ(x.e.jeu, coupe(paquetordonne(), c.k)) << c.k;
    EXPECT_THAT(std::vector<Carte>(x.e.jeu.begin() + 1, x.e.jeu.begin() + 5),
                ElementsAreArray(c.debut));
    // Dealer 4: the user receives the first card of the deck.
    EXPECT_TRUE(x.e.alacarte(1, c.debut[0])) << c.k;
    // The cut costs exactly one draw of range 28.
    EXPECT_EQ(tirages(x.f, 28), 1);
  }
}

TEST(Donne, RassembleSansMelangerApresUneDonneComplete) {
  TableFake x;
  // Piles in the order the tricks were won.
  std::array<Carte, 33> paquet{};
  // Since 7 and 32 share no factor, i * 7 mod 32 + 1 is a permutation of 1..32 and stands for the
  // gathered piles.
  for (int i = 1; i <= 32; ++i) paquet[i] = static_cast<Carte>((i * 7) % 32 + 1);
  findedonne(x.e, 2, paquet);
  x.f.tiragespour[28] = {9};
  x.f.reponsesForm4 = {1};

  x.t.Battre1Click();

  // Draw 9 means a cut of 10, applied to the piles in their gathered order.
  EXPECT_EQ(x.e.jeu, coupe(paquet, 10));
  EXPECT_EQ(tirages(x.f, 32), 0) << "no shuffle";
  // The trick counters of both sides are reset by the gathering.
  EXPECT_EQ(x.e.nbeux + x.e.nbnous, 0);
  EXPECT_EQ(std::count(x.e.pliseux.begin(), x.e.pliseux.end(), 0), 33) << "piles emptied";
}

// Piles that do not give back all 32 cards would deal empty slots.
TEST(Donne, PilesIncompletesDonnentUnJeuNeuf) {
  TableFake x;
  findedonne(x.e, 2, paquetordonne());
  // Emptying slot 16 of both piles leaves fewer than 32 cards to gather.
  x.e.pliseux[16] = 0;
  x.e.plisnous[16] = 0;
  x.f.constantepour[32] = 0;  // the shuffle leaves 1..32 as it is
  x.f.tiragespour[28] = {0};
  x.f.reponsesForm4 = {1};

  x.t.Battre1Click();

  // The deck used is the ordered one, cut by 1, and not the damaged piles.
  EXPECT_EQ(x.e.jeu, coupe(paquetordonne(), 1));
  // No slot 1..8 of any hand is left holding 0.
  for (Place s = 1; s <= 4; ++s)
    EXPECT_EQ(std::count(x.e.mains[s].begin() + 1, x.e.mains[s].begin() + 9, 0), 0);
}

TEST(Donne, MelangeAuDonneurSeulementQuandLUtilisateurDonne) {
  for (std::uint8_t donneur = 1; donneur <= 4; ++donneur) {
    for (bool option : {false, true}) {
      TableFake x;
      findedonne(x.e, donneur, paquetordonne());
      x.f.coches["melangecheck"] = option;
      x.f.valeurs["Valeurprise"] = -1000;
      x.f.reponsesForm4 = {1};

      x.t.Battre1Click();

      // One shuffle takes 64 draws of range 32. It happens only with the option checked and seat
      // 1, the user, dealing.
      const int melanges = (option && donneur == 1) ? 1 : 0;
      EXPECT_EQ(tirages(x.f, 32), 64 * melanges) << int(donneur) << " " << option;
    }
  }
}

TEST(Donne, MelangeAChaqueDonneSuitLaCopieDuReglage) {
  TableFake x;
  findedonne(x.e, 3, paquetordonne());
  // Only the state flag is set, with no checkbox, and dealer 3 is not the user. The shuffle below
  // must therefore come from this flag alone.
  x.e.melangechaquedonne = 1;
  x.f.reponsesForm4 = {1};
  x.f.valeurs["Valeurprise"] = -1000;

  x.t.Battre1Click();

  EXPECT_EQ(tirages(x.f, 32), 64);
  const std::vector<Carte> paquet(x.e.jeu.begin() + 1, x.e.jeu.end());
  const auto ordonne = paquetordonne();
  // Sorting both sides shows the shuffle only reorders the 32 cards.
  EXPECT_EQ(triees(paquet), std::vector<Carte>(ordonne.begin() + 1, ordonne.end()))
      << "the same 32 cards";
}

TEST(Donne, HuitPassesPuisJeuNeufEtNouvelleDonne) {
  TableFake x;
  std::array<Carte, 33> paquet{};
  // A reversed deck 32..1. After the eight passes it must be replaced by the ordered one, so the
  // final deck cannot come from it.
  for (int i = 1; i <= 32; ++i) paquet[i] = static_cast<Carte>(33 - i);
  findedonne(x.e, 4, paquet);
  x.f.valeurs["Valeurprise"] = 1000;  // no computer ever takes
  x.f.constantepour[32] = 0;          // shuffles leave the deck as it is
  x.f.tiragespour[28] = {0, 2};       // cuts of 1, then 3
  x.f.reponsesForm4 = {2, 1};         // the user passes, then takes in the redeal

  x.t.Battre1Click();

  EXPECT_EQ(x.f.compte("Form3 Personne n'a pris, poursuite du jeu."), 1);
  EXPECT_EQ(std::count(x.f.ListBox1.begin(), x.f.ListBox1.end(), "Jeu mixé"), 1);
  // Fresh deck 1..32, cut by 3, dealt from the new dealer 1.
  EXPECT_EQ(x.e.jeu, coupe(paquetordonne(), 3));
  EXPECT_THAT(x.f.lignes("List ajoute"),
              ElementsAre("List ajoute J-GAUCHE distribue.", "List ajoute Deuxieme tour",
                          "List ajoute Vous distribuez.", "List ajoute Vous avez pris à pique"));
  // One reseed per deal: the first deal and the redeal.
  EXPECT_EQ(x.f.resemes, 2);
  // Exactly one shuffle, that of the fresh deck. Dealer 4 is not the user, so no option shuffle
  // adds to it.
  EXPECT_EQ(tirages(x.f, 32), 64);
  EXPECT_EQ(x.e.personneapris, 0);
  EXPECT_EQ(x.e.quiprend, 1);
  EXPECT_EQ(x.e.quidonne, 2) << "redeal by 1, then one seat on at the completion";

  // The message comes before the fresh deck, which comes before the redeal.
  const auto& j = x.f.journal;
  // Each search starts from the previous hit, so finding all three in turn proves their order.
  const auto message = std::find(j.begin(), j.end(), "Form3 Personne n'a pris, poursuite du jeu.");
  const auto mixe = std::find(message, j.end(), "ListBox1 Jeu mixé");
  const auto redonne = std::find(mixe, j.end(), "hasard reseme");
  EXPECT_LT(message, mixe);
  EXPECT_LT(mixe, redonne);
  EXPECT_NE(redonne, j.end());
}

TEST(Donne, MessageDuPreneur) {
  // Cut k of the ordered deck puts card 21 - k at position 21.
  struct Cas {
    int k;
    bool utilisateur;
    const char* message;
  } cas[] = {
      {13, true, "Vous avez pris à coeur"},     {5, true, "Vous avez pris à carreau"},
      {1, true, "Vous avez pris à pique"},      {28, true, "Vous avez pris à trèfle"},
      {13, false, "PARTENAIRE a pris à coeur"}, {28, false, "PARTENAIRE a pris à trèfle"},
  };
  for (const auto& c : cas) {
    TableFake x;
    // Dealer 4: the user speaks first; dealer 2: the partner does.
    findedonne(x.e, c.utilisateur ? 4 : 2, paquetordonne());
    x.f.tiragespour[28] = {c.k - 1};
    x.f.reponsesForm4 = {1};
    x.f.valeurs["Valeurprise"] = -1000;

    x.t.Battre1Click();

    EXPECT_THAT(x.f.List, ElementsAre(c.message)) << c.k;
    EXPECT_EQ(x.e.alacarte(x.e.quiprend, x.e.jeu[21]), true) << "the taker holds the turned card";
  }
}

TEST(NouvellePartie, PremierDonneurAvecDebutSousDonne) {
  TableFake x;
  // With CheckBox3 checked, no draw picks the first dealer.
  x.f.coches["CheckBox3"] = true;
  x.f.reponsesForm4 = {1};

  x.t.nouvellepartieClick();

  EXPECT_EQ(tirages(x.f, 3), 0);
  // The first dealer is seat 4, so the user is the first to speak.
  EXPECT_EQ(x.f.lignes("List ajoute").front(), "List ajoute J-GAUCHE distribue.");
  // The user speaks first: the question comes before any bubble.
  const auto premier = std::find_if(x.f.journal.begin(), x.f.journal.end(), [](const auto& l) {
    return l.rfind("Form4", 0) == 0 || l.rfind("affichepasse", 0) == 0 ||
           l.rfind("afficheprends", 0) == 0;
  });
  ASSERT_NE(premier, x.f.journal.end());
  EXPECT_EQ(premier->substr(0, 5), "Form4");
  EXPECT_EQ(triees(mainde(x.e, 1)), positions(x.e, {1, 2, 3, 13, 14, 21, 22, 23}));
  // After the completion, quidonne is one seat past the dealer 4.
  EXPECT_EQ(x.e.quidonne, 1);
  EXPECT_EQ(x.e.joueur, 1);
}

// Draws 0, 1 and 2 of range 3 map to the user, J-DROITE and PARTENAIRE as dealer.
TEST(NouvellePartie, PremierDonneurTireParmiTroisPlaces) {
  struct Cas {
    int tirage;
    const char* message;
  } cas[] = {
      {0, "List ajoute Vous distribuez."},
      {1, "List ajoute J-DROITE distribue."},
      {2, "List ajoute PARTENAIRE distribue."},
  };
  for (const auto& c : cas) {
    TableFake x;
    x.f.coches["CheckBox3"] = false;
    x.f.constantepour[3] = c.tirage;
    x.f.reponsesForm4 = {1};
    x.f.valeurs["Valeurprise"] = -1000;

    x.t.nouvellepartieClick();

    ASSERT_FALSE(x.f.tiragesfaits.empty());
    // The dealer draw is the first draw made in the new game.
    EXPECT_EQ(x.f.tiragesfaits.front(), std::make_pair(3, c.tirage));
    EXPECT_EQ(x.f.lignes("List ajoute").front(), c.message);
  }
}

TEST(NouvellePartie, RemetLaPartieAZero) {
  TableFake x;
  Etat& e = x.e;
  // ymain gives the top of the hand area for the image check below.
  e.ymain = 552;
  e.scorenous = 900;
  e.scoreeux = 700;
  e.numdonne = 9;
  e.litigeencours = 1;
  e.melangechaquedonne = 1;
  e.detenteurbelote = 3;
  e.pisse = {0, 1, 1, 1, 1};
  e.dernierpli = {0, 1, 2, 3, 4};
  e.mouvements[2].etat = kMouvementEnCours;
  x.f.minuteries[Minuterie::deplacecarte] = true;
  x.f.minuteries[Minuterie::fleche] = true;
  x.f.valeurs["SpinEdit1"] = 1500;
  x.f.reponsesForm4 = {1};
  x.f.coches["CheckBox3"] = true;

  x.t.nouvellepartieClick();

  EXPECT_EQ(e.scorenous, 0);
  EXPECT_EQ(e.scoreeux, 0);
  EXPECT_EQ(e.numdonne, 1);
  EXPECT_EQ(e.litigeencours, 0);
  EXPECT_EQ(e.melangechaquedonne, 0);
  EXPECT_EQ(e.detenteurbelote, 0);
  EXPECT_EQ(e.pisse, (std::array<Drapeau, 5>{}));
  // The game target is read from SpinEdit1.
  EXPECT_EQ(e.pointspartie, 1500);
  EXPECT_EQ(e.donnesuivante, 0);
  EXPECT_EQ(e.dernierpli, (std::array<Carte, 5>{0, 1, 2, 3, 4})) << "kept until the first trick";
  // A card move that is still running is set back to rest.
  EXPECT_EQ(e.mouvements[2].etat, kMouvementRepos);
  EXPECT_FALSE(x.f.minuteries[Minuterie::deplacecarte]);
  EXPECT_FALSE(x.f.minuteries[Minuterie::fleche]);
  EXPECT_EQ(x.f.compte("Form5 listes vides"), 1);
  EXPECT_EQ(x.f.compte("WebBrowser1 cache"), 1);
  // The hand area is centred on the 1024-wide window, at the hand's top.
  EXPECT_EQ(x.f.image1, (Point{1024 / 2 - 537 / 2, 552}));
  EXPECT_EQ(e.xmain, 244);
  EXPECT_FALSE(x.f.image1active);
}

TEST(NouvellePartie, NiveauxDesBoutonsCoches) {
  struct Cas {
    std::vector<std::string> coches;
    // niveaux[1] ends at 3 in every case, whatever is checked.
    std::array<int, 5> niveaux;  // with levels 2, 2, 2 before the new game
  } cas[] = {
      {{"RadioButton3", "RadioButton8", "RadioButton9"}, {0, 3, 3, 3, 3}},
      {{"RadioButton4", "RadioButton1", "RadioButton5"}, {0, 3, 1, 1, 1}},
      {{"RadioButton7", "RadioButton3", "RadioButton6"}, {0, 3, 2, 3, 2}},
      {{"RadioButton4", "RadioButton8"}, {0, 3, 3, 2, 2}},  // last wins; rows with none keep 2
      {{}, {0, 3, 2, 2, 2}},
  };
  for (const auto& c : cas) {
    TableFake x;
    // All nine buttons are cleared first, so only the listed ones count as checked.
    for (int i = 1; i <= 9; ++i) x.f.coches["RadioButton" + std::to_string(i)] = false;
    for (const auto& b : c.coches) x.f.coches[b] = true;
    x.e.niveaux = {0, 0, 2, 2, 2};
    x.f.reponsesForm4 = {1};

    x.t.nouvellepartieClick();

    EXPECT_EQ(x.e.niveaux, c.niveaux) << ::testing::PrintToString(c.coches);
  }
}

TEST(NouvellePartie, ApresUneDonneFinieGardeDonneurEtJeu) {
  struct Cas {
    Drapeau donnesuivante;
    int tiragesdonneur, melanges;
  } cas[] = {
      {0, 1, 2},  // first dealer drawn, fresh deck shuffled, then the first deal's shuffle
      {1, 0, 1},  // rotation and last deck kept; the first deal still shuffles
  };
  for (const auto& c : cas) {
    TableFake x;
    x.f.coches["CheckBox3"] = false;
    x.e.donnesuivante = c.donnesuivante;
    x.e.quidonne = 2;
    // Gives the state a deck before the new game starts.
    x.e.initjeu();
    x.f.reponsesForm4 = {1};
    x.f.valeurs["Valeurprise"] = -1000;

    x.t.nouvellepartieClick();

    EXPECT_EQ(tirages(x.f, 3), c.tiragesdonneur) << int(c.donnesuivante);
    EXPECT_EQ(tirages(x.f, 32), 64 * c.melanges) << int(c.donnesuivante);
    // When the rotation is kept, dealer 2 stays the dealer.
    if (c.donnesuivante) {
      EXPECT_EQ(x.f.lignes("List ajoute").front(), "List ajoute J-DROITE distribue.");
    }
    // Both flags end cleared either way.
    EXPECT_EQ(x.e.partieneuve, 0);
    EXPECT_EQ(x.e.donnesuivante, 0);
  }
}

}  // namespace
}  // namespace korval
