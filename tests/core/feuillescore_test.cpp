// The score sheet: scoring of finished deals (last trick, belote, ties,
// contracts, sweeps), the end of the game, the results line, "Fermer" and
// "Supprimer ligne", and a show in the middle of a deal.
#include "feuillescore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bitset>
#include <vector>

#include "fenetre_fake.h"
#include "fenetre_score_fake.h"

namespace korval {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The sheet on a fake table window and fake controls, with its own game state.
struct Feuille {
  FenetreFake f;
  FenetreScoreFake fs;
  Etat e;
  FeuilleScore feuille{e, f, fs};

  Feuille() {
    e.niveaux = {0, kExpert, kExpert, kExpert, kExpert};
    e.numdonne = 1;
    e.pointspartie = 1000;
  }
  const std::vector<std::string>& liste(ListeScore l) { return fs.liste(l); }
  const std::string& etiquette(Etiquette l) { return fs.etiquette(l); }
};

constexpr Carte kAtout = fairecarte(1, 5);  // trumps are coeur

// The piles of a finished deal in which Nous won cards worth `n` card points
// (0..152, but not 1 or 151) and Eux the others. The cards worth nothing go to
// Eux, or to Nous when Eux must have won no trick; a team with no card has won
// no trick.
void piles(Etat& e, int n, bool euxvides = false) {
  e.atout = kAtout;
  std::vector<Carte> valent, rien;
  for (Carte c = 1; c <= 32; ++c) (e.pointscarte(c) != 0 ? valent : rien).push_back(c);
  // atteint[i][s]: the first i cards worth points can make s.
  std::vector<std::bitset<153>> atteint(valent.size() + 1);
  atteint[0][0] = true;
  for (size_t i = 0; i < valent.size(); ++i)
    atteint[i + 1] = atteint[i] | (atteint[i] << e.pointscarte(valent[i]));
  ASSERT_TRUE(atteint.back()[n]) << n << " card points cannot be made";

  std::vector<Carte> nous, eux = euxvides ? std::vector<Carte>{} : rien;
  if (euxvides) nous = rien;
  int reste = n;
  for (size_t i = valent.size(); i > 0; --i) {
    const Carte c = valent[i - 1];
    if (reste >= e.pointscarte(c) && atteint[i - 1][reste - e.pointscarte(c)]) {
      nous.push_back(c);
      reste -= e.pointscarte(c);
    } else {
      eux.push_back(c);
    }
  }
  e.videplis();
  for (size_t i = 0; i < nous.size(); ++i) e.plisnous[i + 1] = nous[i];
  for (size_t i = 0; i < eux.size(); ++i) e.pliseux[i + 1] = eux[i];
  e.nbnous = static_cast<std::uint8_t>(nous.size());
  e.nbeux = static_cast<std::uint8_t>(eux.size());
}

// A finished deal, as the play leaves it for the sheet.
struct Donne {
  Place preneur = 1;
  int pointsnous = 92;  // card points won by Nous
  int der = kNous;      // team of the last trick
  Place belote = 0;     // seat that announced belote, 0 none
  bool euxvides = false;
};

void prepare(Feuille& x, const Donne& d) {
  piles(x.e, d.pointsnous, d.euxvides);
  x.e.quiprend = d.preneur;
  x.e.equipedernierpli = static_cast<std::uint8_t>(d.der);
  x.e.detenteurbelote = d.belote;
  x.e.annoncebelote = d.belote == 0 ? 0 : static_cast<std::uint8_t>(d.belote + 10);
  x.e.scoreafaire = 1;
  x.f.points[kNous] = std::to_string(d.pointsnous);
  x.f.points[kEux] = std::to_string(152 - d.pointsnous);
  for (int i = 1; i <= 4; ++i) x.e.dernierpli[i] = static_cast<Carte>(i + 8);
}

TEST(Piles, PointsDemandes) {
  Etat e;
  for (int n : {0, 50, 71, 81, 92, 132, 152}) {
    piles(e, n);
    int nous = 0, eux = 0, cartes = 0;
    for (int i = 1; i <= 32; ++i) {
      if (e.plisnous[i] != 0) {
        nous += e.pointscarte(e.plisnous[i]);
        ++cartes;
      }
      if (e.pliseux[i] != 0) {
        eux += e.pointscarte(e.pliseux[i]);
        ++cartes;
      }
    }
    EXPECT_EQ(nous, n);
    EXPECT_EQ(eux, 152 - n);
    EXPECT_EQ(cartes, 32);
  }
}

// One row per rule of the deal's scoring; totals start at 0.
struct CasScore {
  const char* quoi;
  bool imprenable;   // "Belote imprenable"
  bool litiges;      // "Jouer les litiges"
  bool litigeavant;  // a tie of an earlier deal waits
  Donne donne;
  int nous, eux;      // what the deal adds to each total
  const char* ligne;  // vqoscroll1
  bool litigeapres;
  const char* label6;  // the belote line; "+20 pour ..." comes under the heading "Belote :"
};

// clang-format off
const CasScore kCasScore[] = {
    {"Nous passent 92+10 contre 60", true, true, false, {1, 92, kNous}, 102, 60, "  Nous sommes passés.  ", false, ""},
    {"Nous dedans a 70 contre 92", true, true, false, {1, 70, kEux}, 0, 162, "  Nous sommes dedans ", false, ""},
    {"a 81 contre 101 les preneurs sont dedans", true, true, false, {1, 71, kNous, 2}, 0, 182, "  Nous sommes dedans ", false, "+20 pour eux"},
    {"preneurs sans pli: dedans, pas capot", true, true, false, {1, 0, kEux}, 0, 162, "  Nous sommes dedans ", false, ""},
    {"Nous capot", true, true, false, {1, 152, kNous, 0, true}, 252, 0, " Ils sont capot.   ", false, ""},
    {"Nous capot avec belote imprenable", true, true, false, {3, 152, kNous, 1, true}, 272, 0, " Ils sont capot.   ", false, "+20 pour nous"},
    {"Eux capot", true, true, false, {2, 0, kEux}, 0, 252, "  Nous sommes capot. ", false, ""},
    {"Eux passent", true, true, false, {4, 50, kEux}, 50, 112, "  Ils sont passés.  ", false, ""},
    {"Eux dedans", true, true, false, {2, 90, kNous}, 162, 0, " Ils sont dedans ", false, ""},
    {"litige, Nous ont pris", true, true, false, {1, 71, kNous}, 0, 81, "  Litige, 81 Pts aux joueurs adverses.   ", true, ""},
    {"litige, Eux ont pris", true, true, false, {2, 81, kEux}, 81, 0, "  Litige, 81 Pts aux joueurs adverses.   ", true, ""},
    {"litige regle par Nous qui passent", true, true, true, {1, 92, kNous}, 183, 60, "  Nous sommes passés.  ", false, ""},
    {"litige regle par Eux, Nous dedans", true, true, true, {1, 70, kEux}, 0, 243, "  Nous sommes dedans ", false, ""},
    {"litige regle par Eux qui passent", true, true, true, {2, 50, kEux}, 50, 193, "  Ils sont passés.  ", false, ""},
    {"second litige: les 81 d'avant sont perdus", true, true, true, {1, 71, kNous}, 0, 81, "  Litige, 81 Pts aux joueurs adverses.   ", true, ""},
    {"81 partout sans litiges, Nous ont pris", true, false, false, {1, 71, kNous}, 0, 162, "", false, ""},
    {"81 partout sans litiges, Eux ont pris", true, false, false, {2, 81, kEux}, 162, 0, "", false, ""},
    {"sans litiges un litige en attente le reste", true, false, true, {1, 92, kNous}, 102, 60, "  Nous sommes passés.  ", true, ""},
    {"belote imprenable gardee par les preneurs dedans", true, true, false, {1, 50, kEux, 1}, 20, 162, "  Nous sommes dedans ", false, "+20 pour nous"},
    {"belote prenable donnee par les preneurs dedans", false, true, false, {1, 50, kEux, 1}, 0, 182, "  Nous sommes dedans ", false, "Belote pour eux"},
    {"belote prenable, Nous passent avec 110", false, true, false, {1, 100, kNous, 3}, 110, 72, "  Nous sommes passés.  ", false, "Belote pour eux"},
    {"belote prenable a Nous, Eux dedans: comptee une fois, pour Nous", false, true, false, {2, 90, kNous, 1}, 182, 0, " Ils sont dedans ", false, "+20 pour nous"},
    {"belote prenable a Eux, Nous dedans: comptee une fois, pour Eux", false, true, false, {1, 50, kEux, 2}, 0, 182, "  Nous sommes dedans ", false, "+20 pour eux"},
    {"162 tout juste belote comprise restent 162", true, true, false, {1, 132, kNous, 1}, 162, 20, "  Nous sommes passés.  ", false, "+20 pour nous"},
    {"81 partout sans litiges, belote prenable des defenseurs", false, false, false, {2, 71, kNous, 1}, 182, 0, "", false, "+20 pour nous"},
    {"belote imprenable des Eux qui passent", true, true, false, {2, 50, kEux, 4}, 50, 132, "  Ils sont passés.  ", false, "+20 pour eux"},
    {"belote imprenable des defenseurs quand Eux chutent", true, true, false, {2, 90, kNous, 1}, 182, 0, " Ils sont dedans ", false, "+20 pour nous"},
    {"belote imprenable gardee par Eux dedans", true, true, false, {2, 100, kNous, 2}, 162, 20, " Ils sont dedans ", false, "+20 pour eux"},
};
// clang-format on

class Score : public ::testing::TestWithParam<CasScore> {};

TEST_P(Score, Donne) {
  const CasScore& c = GetParam();
  Feuille x;
  x.f.coches["Belotecheck"] = c.imprenable;
  x.f.coches["CheckBox6"] = c.litiges;
  x.e.litigeencours = c.litigeavant;
  prepare(x, c.donne);

  x.feuille.FormShow();

  EXPECT_EQ(x.e.scorenous, c.nous);
  EXPECT_EQ(x.e.scoreeux, c.eux);
  EXPECT_EQ(x.liste(ListeScore::ListBox2).back(),
            "+" + std::to_string(c.nous) + " = " + std::to_string(c.nous));
  EXPECT_EQ(x.liste(ListeScore::ListBox1).back(),
            "+" + std::to_string(c.eux) + " = " + std::to_string(c.eux));
  EXPECT_EQ(x.etiquette(Etiquette::vqoscroll1), c.ligne);
  EXPECT_EQ(x.e.litigeencours, c.litigeapres);
  EXPECT_EQ(x.etiquette(Etiquette::Label6), c.label6);
  EXPECT_EQ(x.etiquette(Etiquette::Label5),
            std::string_view(c.label6).starts_with("+20") ? "Belote :" : "");
  EXPECT_EQ(x.e.scoreafaire, 0);
  EXPECT_EQ(x.e.equipedernierpli, 0);
  EXPECT_EQ(x.e.detenteurbelote, 0);
  EXPECT_EQ(x.e.annoncebelote, 0);
  EXPECT_EQ(x.e.partiefinie, 0);
  EXPECT_EQ(x.e.numdonne, 2);
  EXPECT_EQ(x.etiquette(Etiquette::Label11), "Donne : 2");
}

INSTANTIATE_TEST_SUITE_P(Cas, Score, ::testing::ValuesIn(kCasScore),
                         [](const auto& info) { return "cas" + std::to_string(info.index); });

// A tie at 81 clears the taker, so that nothing of the contract applies to the deal.
TEST(Score, LitigeEffaceLePreneur) {
  for (bool litiges : {true, false}) {
    Feuille x;
    x.f.coches["CheckBox6"] = litiges;
    prepare(x, {1, 71, kNous});
    x.feuille.FormShow();
    EXPECT_EQ(x.e.quiprend, 0) << litiges;
  }
}

// The last trick: its line, the team's points with it, and the running points
// of the table window raised by 10.
TEST(Score, DixDeDer) {
  Feuille x;
  prepare(x, {1, 92, kNous});
  x.feuille.FormShow();
  EXPECT_EQ(x.etiquette(Etiquette::Label7), "10 de der pour nous");
  EXPECT_EQ(x.etiquette(Etiquette::Label4), "Nous : 102");
  EXPECT_EQ(x.etiquette(Etiquette::Label3), "");
  EXPECT_EQ(x.etiquette(Etiquette::Label5), "");
  EXPECT_EQ(x.f.points[kNous], "102");
  EXPECT_EQ(x.f.points[kEux], "60");

  Feuille y;
  prepare(y, {2, 50, kEux});
  y.feuille.FormShow();
  EXPECT_EQ(y.etiquette(Etiquette::Label7), "10 de der pour eux");
  EXPECT_EQ(y.etiquette(Etiquette::Label3), "Eux : 112");
  EXPECT_EQ(y.etiquette(Etiquette::Label4), "");
  EXPECT_EQ(y.f.points[kEux], "112");
  EXPECT_EQ(y.f.points[kNous], "50");
}

// Running points that hold no number take the team's points of the deal.
TEST(Score, DixDeDerSurPointsIllisibles) {
  Feuille x;
  prepare(x, {1, 92, kNous});
  x.f.points[kNous] = "";
  x.feuille.FormShow();
  EXPECT_EQ(x.f.points[kNous], "102");
  EXPECT_EQ(x.e.scorenous, 102);
}

// Deals add up and every deal adds one line to each column.
TEST(Score, TotauxEtColonnes) {
  Feuille x;
  prepare(x, {1, 92, kNous});
  x.feuille.FormShow();
  prepare(x, {2, 90, kNous});
  x.feuille.FormShow();
  EXPECT_THAT(x.liste(ListeScore::ListBox2), ElementsAre("", "+102 = 102", "+162 = 264"));
  EXPECT_THAT(x.liste(ListeScore::ListBox1), ElementsAre("", "+60 = 60", "+0 = 60"));
  EXPECT_EQ(x.fs.selections[ListeScore::ListBox1], 2);
  EXPECT_EQ(x.fs.selections[ListeScore::ListBox2], 2);
  EXPECT_EQ(x.e.numdonne, 3);
}

// Every show: captions emptied, the kind of game, the last trick, the deal number.
TEST(Affichage, ChaqueMontre) {
  Feuille x;
  x.e.dernierpli = {0, 8, 0, 19, 32};
  x.e.numdonne = 4;
  x.feuille.FormShow();
  for (Etiquette l : {Etiquette::Label3, Etiquette::Label4, Etiquette::Label5, Etiquette::Label6,
                      Etiquette::Label7})
    EXPECT_EQ(x.etiquette(l), "");
  EXPECT_EQ(x.etiquette(Etiquette::Vqoscroll2), "Partie en 1000 Pts        ");
  EXPECT_EQ(x.etiquette(Etiquette::vqoscroll1), "Jeu en cours          ");
  EXPECT_THAT(x.liste(ListeScore::ListBox3),
              ElementsAre("L'As de coeur", "", "Le Neuf de pique", "L'As de trèfle"));
  EXPECT_EQ(x.etiquette(Etiquette::Label11), "Donne : 4");

  x.f.coches["CheckBox13"] = true;
  x.feuille.FormShow();
  EXPECT_EQ(x.etiquette(Etiquette::Vqoscroll2), "Partie en 12 Donnes ");
  EXPECT_EQ(x.liste(ListeScore::ListBox3).size(), 4u);
}

// "Voir Score" in the middle of a deal, and a second show of a scored deal,
// score nothing.
TEST(Affichage, VoirScoreNeCompteRien) {
  Feuille x;
  prepare(x, {1, 92, kNous, 3});
  x.e.scoreafaire = 0;
  x.e.scorenous = 300;
  x.e.scoreeux = 250;
  x.fs.etiquettes[Etiquette::Label6] = "+20 pour nous";
  x.feuille.FormShow();
  EXPECT_EQ(x.e.scorenous, 300);
  EXPECT_EQ(x.e.scoreeux, 250);
  EXPECT_EQ(x.e.numdonne, 1);
  EXPECT_EQ(x.e.equipedernierpli, kNous);
  EXPECT_EQ(x.e.detenteurbelote, 3);
  EXPECT_EQ(x.f.points[kNous], "92");
  EXPECT_THAT(x.liste(ListeScore::ListBox1), ElementsAre(""));
  EXPECT_THAT(x.liste(ListeScore::ListBox2), ElementsAre(""));
  EXPECT_EQ(x.etiquette(Etiquette::Label6), "");
  EXPECT_EQ(x.etiquette(Etiquette::vqoscroll1), "Jeu en cours          ");
  EXPECT_EQ(x.liste(ListeScore::ListBox3).size(), 4u);

  Feuille y;
  prepare(y, {1, 92, kNous});
  y.feuille.FormShow();
  y.feuille.FormShow();
  EXPECT_EQ(y.e.scorenous, 102);
  EXPECT_EQ(y.e.numdonne, 2);
  EXPECT_EQ(y.liste(ListeScore::ListBox2).size(), 2u);
}

// End of the game, by mode, target and totals; the deal scores 102 for Nous
// and 60 for Eux unless the row says otherwise.
struct CasFin {
  const char* quoi;
  bool douze;  // "Partie en 12 donnes"
  int numdonne;
  int nousavant, euxavant;
  Donne donne;
  bool finie;
  const char* ligne;     // vqoscroll1
  const char* gagne;     // "GAGNE" in ListBox2 ("nous"), ListBox1 ("eux") or nowhere ("")
  const char* resultat;  // the results line, "" for none
};

// clang-format off
const CasFin kCasFin[] = {
    {"Nous a 1010 contre 980", false, 9, 908, 920, {}, true, "JOUEUR et PARTENAIRE ont gagné", "nous", "JOUEUR le 14/03/2025 a gagné 1010 à 980 [Part: 1000 Pts] (EXPERT/EXPERT)"},
    {"1010 partout ne finit pas", false, 9, 908, 950, {}, false, "  Nous sommes passés.  ", "", ""},
    {"1000 tout juste ne suffit pas", false, 9, 898, 700, {}, false, "  Nous sommes passés.  ", "", ""},
    {"Eux gagnent", false, 9, 900, 950, {1, 70, kEux}, true, "J-DROITE et J-GAUCHE ont gagné", "eux", "JOUEUR le 14/03/2025 a perdu 900 à 1112 [Part: 1000 Pts] (EXPERT/EXPERT)"},
    {"douzieme donne sans gagnant au-dessus du but", true, 12, 848, 840, {}, true, "  Nous sommes passés.  ", "", "JOUEUR le 14/03/2025 a gagné 950 à 900 [Part: 12 Donnes] (EXPERT/EXPERT)"},
    {"douzieme donne, Nous au-dessus du but", true, 12, 1000, 900, {}, true, "JOUEUR et PARTENAIRE ont gagné", "", "JOUEUR le 14/03/2025 a gagné 1102 à 960 [Part: 12 Donnes] (EXPERT/EXPERT)"},
    {"douzieme donne, Eux au-dessus du but", true, 12, 800, 1000, {}, true, "J-DROITE et J-GAUCHE ont gagné", "", "JOUEUR le 14/03/2025 a perdu 902 à 1060 [Part: 12 Donnes] (EXPERT/EXPERT)"},
    {"douzieme donne a egalite: perdu", true, 12, 858, 900, {}, true, "  Nous sommes passés.  ", "", "JOUEUR le 14/03/2025 a perdu 960 à 960 [Part: 12 Donnes] (EXPERT/EXPERT)"},
    {"onzieme donne ne finit pas en 12 donnes", true, 11, 1500, 900, {}, false, "  Nous sommes passés.  ", "", ""},
};
// clang-format on

class Fin : public ::testing::TestWithParam<CasFin> {};

TEST_P(Fin, Partie) {
  const CasFin& c = GetParam();
  Feuille x;
  x.f.coches["CheckBox13"] = c.douze;
  x.e.numdonne = static_cast<std::uint8_t>(c.numdonne);
  x.e.scorenous = c.nousavant;
  x.e.scoreeux = c.euxavant;
  x.fs.ListBoxScore = {"plus ancien"};
  prepare(x, c.donne);

  x.feuille.FormShow();

  EXPECT_EQ(x.e.partiefinie, c.finie);
  EXPECT_EQ(x.etiquette(Etiquette::vqoscroll1), c.ligne);
  EXPECT_EQ(x.liste(ListeScore::ListBox2).back() == "GAGNE", std::string(c.gagne) == "nous");
  EXPECT_EQ(x.liste(ListeScore::ListBox1).back() == "GAGNE", std::string(c.gagne) == "eux");
  if (*c.resultat != 0) {
    EXPECT_THAT(x.fs.ListBoxScore, ElementsAre(c.resultat, "plus ancien"));
  } else {
    EXPECT_THAT(x.fs.ListBoxScore, ElementsAre("plus ancien"));
  }
  EXPECT_EQ(x.fs.selections[ListeScore::ListBox1],
            static_cast<int>(x.liste(ListeScore::ListBox1).size()) - 1);
  EXPECT_EQ(x.e.numdonne, c.numdonne + 1);
}

INSTANTIATE_TEST_SUITE_P(Cas, Fin, ::testing::ValuesIn(kCasFin),
                         [](const auto& info) { return "cas" + std::to_string(info.index); });

// Names that hold direction controls stand apart in the winners' line and in
// the results line, so that " et ", " ont gagné" and " le " read as written.
TEST(FinNoms, TheWinnersAndTheResultsLineSetTheNamesApart) {
  const std::string fsi = "\u2068", pdi = "\u2069", rlo = "\u202E", rli = "\u2067";
  struct Cas {
    const CasFin& fin;
    const char* quoi;
  };
  const Cas cas[] = {{kCasFin[0], "Nous gagnent"}, {kCasFin[3], "Eux gagnent"}};
  for (const Cas& c : cas) {
    Feuille x;
    x.f.textes = {{"Joueur1_Nom", rlo + "MOI"},
                  {"Joueur2_Nom", "D" + rli + "ROITE"},
                  {"Joueur3_nom", "PARTENAIRE"},
                  {"Joueur4_nom", "GAUCHE" + pdi + rlo}};
    x.e.numdonne = static_cast<std::uint8_t>(c.fin.numdonne);
    x.e.scorenous = c.fin.nousavant;
    x.e.scoreeux = c.fin.euxavant;
    prepare(x, c.fin.donne);
    x.feuille.FormShow();
    const bool nous = std::string(c.fin.gagne) == "nous";
    EXPECT_EQ(x.etiquette(Etiquette::vqoscroll1),
              nous ? fsi + rlo + "MOI" + pdi + " et PARTENAIRE ont gagné"
                   : fsi + "D" + rli + "ROITE" + pdi + pdi + " et " + fsi + "GAUCHE" + rlo + pdi +
                         " ont gagné")
        << c.quoi;
    ASSERT_EQ(x.fs.ListBoxScore.size(), 1u);
    EXPECT_EQ(x.fs.ListBoxScore[0], fsi + rlo + "MOI" + pdi + std::string(c.fin.resultat).substr(6))
        << c.quoi;
  }
}

// The opponents' levels close the results line.
TEST(Resultat, NiveauxDesAdversaires) {
  struct {
    std::int32_t droite, gauche;
    const char* fin;
  } const cas[] = {
      {kExpert, kExpert, " (EXPERT/EXPERT)"},
      {kExpert, kDebutant, " (MODE MIXTE)"},
      {kIntermediaire, kIntermediaire, " (INTERM./INTERM.)"},
      {kDebutant, kDebutant, " (DEBUTANT/DEBUTANT)"},
  };
  for (const auto& c : cas) {
    Feuille x;
    x.e.niveaux[2] = c.droite;
    x.e.niveaux[4] = c.gauche;
    x.e.niveaux[3] = kDebutant;  // the partner's level plays no part
    x.e.scorenous = 908;
    x.e.scoreeux = 920;
    prepare(x, {});
    x.feuille.FormShow();
    ASSERT_EQ(x.fs.ListBoxScore.size(), 1u);
    EXPECT_EQ(x.fs.ListBoxScore[0],
              std::string("JOUEUR le 14/03/2025 a gagné 1010 à 980 [Part: 1000 Pts]") + c.fin);
  }
}

// Without "Archiver les scores" a finished game leaves no results line.
TEST(Resultat, SansArchivage) {
  Feuille x;
  x.f.coches["CheckBox11"] = false;
  x.e.scorenous = 908;
  x.e.scoreeux = 920;
  prepare(x, {});
  x.feuille.FormShow();
  EXPECT_EQ(x.e.partiefinie, 1);
  EXPECT_THAT(x.fs.ListBoxScore, IsEmpty());
}

// "Fermer": a finished game resets the totals, and a won game of the
// 5000-point mode is published first.
TEST(Fermer, PublicationEtRemiseAZero) {
  struct {
    const char* quoi;
    bool finie;
    bool pointsactifs;  // the enabled state of SpinEdit1
    std::int32_t pointspartie, nous, eux;
    bool publiee;
  } const cas[] = {
      {"gagnee en 5000 points", true, false, 5000, 5020, 4800, true},
      {"perdue en 5000 points", true, false, 5000, 4800, 5020, false},
      {"gagnee en 5000 sous la barre", true, false, 5000, 5000, 4800, false},
      {"5000 points choisis a la main", true, true, 5000, 5020, 4800, false},
      {"12 donnes", true, false, 1000, 5020, 4800, false},
      {"partie en cours", false, false, 5000, 5020, 4800, false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    Feuille x;
    x.e.partiefinie = c.finie;
    x.f.actives["SpinEdit1"] = c.pointsactifs;
    x.e.pointspartie = c.pointspartie;
    x.e.scorenous = c.nous;
    x.e.scoreeux = c.eux;
    x.feuille.GradBtn1Click();
    if (c.publiee) {
      EXPECT_THAT(x.fs.publications, ElementsAre(std::pair{c.nous, c.eux}));
    } else {
      EXPECT_THAT(x.fs.publications, IsEmpty());
    }
    EXPECT_EQ(x.e.scorenous, c.finie ? 0 : c.nous);
    EXPECT_EQ(x.e.scoreeux, c.finie ? 0 : c.eux);
    EXPECT_EQ(x.fs.fermetures, 1);
  }
}

TEST(SupprimerLigne, LigneChoisieOuRien) {
  Feuille x;
  x.fs.ListBoxScore = {"a", "b", "c"};
  x.feuille.GradBtn2Click();
  EXPECT_THAT(x.fs.ListBoxScore, ElementsAre("a", "b", "c"));

  x.fs.selectionscore = 1;
  x.feuille.GradBtn2Click();
  EXPECT_THAT(x.fs.ListBoxScore, ElementsAre("a", "c"));
}

}  // namespace
}  // namespace korval
