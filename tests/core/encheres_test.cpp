// Bidding: both rounds, the user's dialogs, the computer seats' evaluations
// term by term, the threshold, the trump written on a take and the trace lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "table_aides.h"

namespace korval {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Card codes used below, as the tests treat them: coeur and pique cards by their codes in the
// deck.
constexpr Carte kDameCoeur = 6, kValetCoeur = 5, kAsCoeur = 8, kSeptPique = 17, kValetPique = 21;

// The state the deal leaves for the bidding: five cards in slots 1..5 of each
// hand (given for seats 1..4), the turned card at deck position 21.
void prepare(TableFake& x, std::uint8_t donneur, Carte retournee,
             std::array<std::vector<Carte>, 5> mains, int seuil) {
  // Slot 0 of the mains array is unused. Setting atout 0, no deal state and no taker puts the game
  // just before the first bid.
  Etat& e = x.e;
  e.quidonne = donneur;
  e.jeu[21] = retournee;
  for (Place s = 1; s <= 4; ++s) donnemain(e, s, mains[s]);
  e.atout = 0;
  e.etatdonne = kPasDeDonne;
  e.personneapris = 0;
  e.plisrestants = 5;
  e.montreratout = 1;
  // The threshold is stored in the Valeurprise field, which the bidding reads.
  x.f.valeurs["Valeurprise"] = seuil;
}

// The worked example: dealer 4, the Dame de coeur turned, seat 2 scores 72.
void exemple(TableFake& x, int seuil) {
  prepare(x, 4, kDameCoeur,
          {{{}, {7, 8, 13, 21, 29}, {5, 3, 24, 25, 10}, {9, 17, 18, 26, 27}, {1, 2, 11, 19, 28}}},
          seuil);
}

// Dealer 1, the Sept de pique turned; seat 2 takes carreau in the second round.
void exempledeuxiemetour(TableFake& x, int seuil) {
  prepare(x, 1, kSeptPique,
          {{{}, {3, 5, 6, 14, 20}, {13, 11, 16, 28, 1}, {9, 10, 18, 26, 27}, {2, 4, 12, 25, 30}}},
          seuil);
}

// Returns the lines from the first one equal to debut to the end, or an empty vector if debut
// never appears.
std::vector<std::string> depuis(const std::vector<std::string>& lignes, const std::string& debut) {
  return {std::find(lignes.begin(), lignes.end(), debut), lignes.end()};
}

TEST(Encheres, ExempleChiffreSeuilStrict) {
  struct Cas {
    int seuil;
    bool prend;
  } cas[] = {{50, true}, {71, true}, {72, false}, {75, false}};
  for (const auto& c : cas) {
    TableFake x;
    exemple(x, c.seuil);

    x.t.choisisquiprends();

    EXPECT_EQ(std::count(x.f.ListBox1.begin(), x.f.ListBox1.end(), "Joueur 2 Evaluation 72"), 1);
    EXPECT_EQ(x.e.quiprend == 2, c.prend) << c.seuil;
    // When seat 2 passes at 72 or 75, no other seat takes in either round, so personneapris ends
    // 1.
    EXPECT_EQ(x.e.personneapris, c.prend ? 0 : 1) << c.seuil;
  }
}

TEST(Encheres, TracesDUnePriseAuPremierTour) {
  TableFake x;
  exemple(x, 50);

  x.t.choisisquiprends();

  // Seat 2 logs its evaluation before the first-round header and the detailed lines of its take.
  EXPECT_THAT(
      x.f.ListBox1,
      ElementsAre("Je suis sous la pisee", "Joueur 2 Evaluation 72", "PREMIER TOUR",
                  "Je suis le joueur 2", "J ai 2 gayes", "Atout envisagéCoeur",
                  "Je note mon jeu à 72 Pts sur 50", "En Prenant a coeur", "J ai un jeu cool ",
                  "j ai le 2O ", "j ai le 14 ", " Premier tour j ai 3 Atouts a cette couleur",
                  "Points en main en prenant 48", "Nombre d as 1"));
  // The announcement names the turned suit: the trump is already its Huit.
  EXPECT_THAT(
      depuis(x.f.journal, "Form4 6"),
      ElementsAre("Form4 6", "affichepasse 1", "afficheecran", "ListBox1 Je suis sous la pisee",
                  "ListBox1 Joueur 2 Evaluation 72", "ListBox1 PREMIER TOUR",
                  "ListBox1 Je suis le joueur 2", "ListBox1 J ai 2 gayes",
                  "ListBox1 Atout envisagéCoeur", "ListBox1 Je note mon jeu à 72 Pts sur 50",
                  "ListBox1 En Prenant a coeur", "ListBox1 J ai un jeu cool ",
                  "ListBox1 j ai le 2O ", "ListBox1 j ai le 14 ",
                  "ListBox1  Premier tour j ai 3 Atouts a cette couleur",
                  "ListBox1 Points en main en prenant 48", "ListBox1 Nombre d as 1",
                  "afficheprends 2", "Form8 2 2", "afficheecran"));
  const Etat& e = x.e;
  EXPECT_EQ(e.quiprend, 2);
  EXPECT_EQ(e.joueur, 2);
  EXPECT_EQ(e.etatdonne, kPrise);
  // atout holds 2 after this first-round take, not the turned card's code 6.
  EXPECT_EQ(e.atout, 2);
  // Slot 6 of every hand still holds the turned card.
  for (Place s = 1; s <= 4; ++s)
    EXPECT_EQ(e.mains[s][6], kDameCoeur) << "left for the deal to clear";
}

// Dealer 1: seats 2, 3 and 4 all score under 60 in the first round. In the second round seat 2
// drops coeur at 2 and takes carreau at 112.
TEST(Encheres, TracesDUnePriseAuDeuxiemeTour) {
  TableFake x;
  exempledeuxiemetour(x, 60);

  x.t.choisisquiprends();

  // In the second-round block the running total m for carreau moves 0, 60, 72, 82, 112, 117, 112,
  // 112, ending above the threshold 60. The pisee line sits where m gains 10.
  const std::vector<std::string> attendu = {
      "Joueur 2 Evaluation -53",
      "Je suis sous la pisee",
      "Joueur 3 Evaluation -60",
      "Joueur 4 Evaluation -65",
      "A Couleur Coeur JoueurEvalué2",
      "Avant points par atout    m vaut0",
      "Avant points par as    m vaut20",
      "Avant points par pissee  m vaut32",
      "Je suis sous la pisee",
      "Avant Recherche du 20    m vaut42",
      "Avant Recherche du 14    m vaut12",
      "Avant retrait pts 10 secs    m vaut7",
      "2J ai un 10 sec.  couleur 4",
      "Avant ajout belote   m vaut2",
      "Avant retrait pts gayes    m vaut2",
      "Avant decision de prise    m vaut2 Pts sur 60",
      "A Couleur Carreau JoueurEvalué2",
      "Avant points par atout    m vaut0",
      "Avant points par as    m vaut60",
      "Avant points par pissee  m vaut72",
      "Je suis sous la pisee",
      "Avant Recherche du 20    m vaut82",
      "Avant Recherche du 14    m vaut112",
      "Avant retrait pts 10 secs    m vaut117",
      "2J ai un 10 sec.  couleur 4",
      "Avant ajout belote   m vaut112",
      "Avant retrait pts gayes    m vaut112",
      "Avant decision de prise    m vaut112 Pts sur 60",
      "PRISE AU DEUXIEME TOUR CONFIRMEE",
      "Je suis le joueur 2",
      "J ai 0 gayes",
      "Atout envisagé Carreau",
      "Je note mon jeu à 112 Pts sur 60",
      "En Prenant a carreau",
      "J ai un jeu exellent ",
      "j ai le 2O ",
      "j ai le 14 ",
      " Premier tour j ai 3 Atouts a cette couleur",
      "Points en main en prenant 55",
      "Nombre d as 1",
  };
  EXPECT_THAT(x.f.ListBox1, ElementsAreArray(attendu));
  EXPECT_THAT(x.f.List, ElementsAre("Deuxieme tour"));
  // The take ends with the bubble, the announcement naming seat 2 and code 10, and a repaint.
  const auto fin = std::vector<std::string>(x.f.journal.end() - 3, x.f.journal.end());
  EXPECT_THAT(fin, ElementsAre("afficheprends 2", "Form8 2 10", "afficheecran"));
  // atout equals 10, the same code the announcement carries.
  EXPECT_EQ(x.e.atout, 10);
  EXPECT_EQ(x.e.etatdonne, kPrise);
  EXPECT_EQ(x.e.quiprend, 2);
  EXPECT_EQ(x.e.joueur, 2);
}

// First-round score of one computer seat, term by term; the other hands are
// empty and nobody takes.
TEST(Encheres, EvaluationPremierTour) {
  struct Cas {
    const char* quoi;
    std::uint8_t donneur;
    Carte retournee;
    Place place;
    std::vector<Carte> main;
    int m;
  } cas[] = {
      {"worked example", 4, kDameCoeur, 2, {5, 3, 24, 25, 10}, 72},
      {"turned Valet counted, five worthless", 1, kValetCoeur, 2, {9, 10, 11, 17, 18}, -45},
      {"turned Valet, dealer's partner, lone Dix", 1, kValetCoeur, 3, {19, 25, 26, 27, 12}, -25},
      {"no worthless card still costs 15", 1, kValetCoeur, 4, {14, 15, 22, 23, 30}, 30},
      {"turned As counted as an ace", 1, kAsCoeur, 2, {9, 10, 11, 17, 18}, -93},
      {"belote with the turned Dame, two lone Dix", 1, kDameCoeur, 2, {7, 20, 28, 9, 10}, -10},
      {"dealer 3: the partner is the user", 3, kDameCoeur, 2, {5, 3, 24, 25, 10}, 62},
  };
  for (const auto& c : cas) {
    TableFake x;
    std::array<std::vector<Carte>, 5> mains{};
    // Only the seat under test gets cards, and the other hands stay empty.
    mains[c.place] = c.main;
    prepare(x, c.donneur, c.retournee, mains, 1000);

    x.t.choisisquiprends();

    const std::string ligne =
        "Joueur " + std::to_string(c.place) + " Evaluation " + std::to_string(c.m);
    EXPECT_EQ(std::count(x.f.ListBox1.begin(), x.f.ListBox1.end(), ligne), 1)
        << c.quoi << ": " << ::testing::PrintToString(x.f.ListBox1);
  }
}

// Seats that received "Je suis sous la pisee", in each round.
struct SousLaPisse {
  // The set of seats that got the bonus line in the first round, and the set for the second round.
  std::set<int> premier, deuxieme;
};
// In the first round a pisee line is counted as pending and is given to the seat named by the next
// "Joueur N" line. Once an "A Couleur" line appears, the round is the second, the seat is that
// line's last digit, and later pisee lines go to it.
SousLaPisse souslapisse(const std::vector<std::string>& lignes) {
  SousLaPisse r;
  int enattente = 0, place = 0;
  bool deuxieme = false;
  for (const auto& l : lignes) {
    if (l.rfind("A Couleur ", 0) == 0) {
      deuxieme = true;
      // Reads a single-digit seat from the end of the line.
      place = l.back() - '0';
    } else if (l == "Je suis sous la pisee") {
      if (deuxieme)
        r.deuxieme.insert(place);
      else
        ++enattente;
    } else if (l.rfind("Joueur ", 0) == 0 && enattente > 0) {
      // l[7] is the digit right after "Joueur ".
      r.premier.insert(l[7] - '0');
      enattente = 0;
    }
  }
  return r;
}

TEST(Encheres, DixPointsDeLaPlaceSelonLeDonneur) {
  struct Cas {
    std::uint8_t donneur;
    std::set<int> premier, deuxieme;
  } cas[] = {
      {1, {3}, {2}},
      {2, {4}, {3}},
      {3, {}, {4}},  // the dealer's partner is the user
      {4, {2}, {}},  // the seat after the dealer is the user
  };
  for (const auto& c : cas) {
    TableFake x;
    // With all hands empty and threshold 1000, nobody takes, so both rounds run in full.
    prepare(x, c.donneur, kSeptPique, {}, 1000);

    x.t.choisisquiprends();

    const auto r = souslapisse(x.f.ListBox1);
    EXPECT_EQ(r.premier, c.premier) << int(c.donneur);
    EXPECT_EQ(r.deuxieme, c.deuxieme) << int(c.donneur);
  }
}

TEST(Encheres, SeuilLuAChaqueDecision) {
  TableFake x;
  exemple(x, 1000);
  // The hook raises nothing until the user has passed. It then lowers the threshold before seat 2
  // decides, showing the value is read at that moment.
  x.f.apreschaqueappel = [&x](const std::string& l) {
    if (l == "affichepasse 1") x.f.valeurs["Valeurprise"] = 50;
  };

  x.t.choisisquiprends();

  EXPECT_EQ(x.e.quiprend, 2);
  EXPECT_EQ(std::count(x.f.ListBox1.begin(), x.f.ListBox1.end(), "Je note mon jeu à 72 Pts sur 50"),
            1);
}

TEST(Encheres, DeuxiemeTourPremiereCouleurQuiConvient) {
  TableFake x;
  // Carreau scores 87, trèfle 107: carreau is examined first and taken.
  prepare(x, 1, kValetPique, {{{}, {}, {}, {13, 11, 29, 27, 32}, {}}}, 80);
  // The second-round evaluation expects the turned card in slot 6 of the seat's hand.
  x.e.mains[3][6] = kValetPique;

  // The result is 10, the carreau code that the take writes.
  EXPECT_EQ(x.t.evaluedeuxiemetour(kValetPique, 3), 10);

  EXPECT_THAT(x.f.lignes("ListBox1 A Couleur"),
              ElementsAre("ListBox1 A Couleur Coeur JoueurEvalué3",
                          "ListBox1 A Couleur Carreau JoueurEvalué3"));
  EXPECT_EQ(x.e.etatdonne, kPrise);
}

TEST(Encheres, DeuxiemeTourNExaminePasLaCouleurRetournee) {
  struct Cas {
    Carte retournee;
    std::vector<std::string> examinees;
  } cas[] = {
      {kValetCoeur, {"Carreau", "Pique", "Trèfle"}},
      {13, {"Coeur", "Pique", "Trèfle"}},
      {kValetPique, {"Coeur", "Carreau", "Trèfle"}},
      {29, {"Coeur", "Carreau", "Pique"}},
  };
  for (const auto& c : cas) {
    TableFake x;
    // A hand full of the turned suit would take it at once.
    const Couleur u = couleur(c.retournee);
    // A hand of five cards of the turned suit would be taken if that suit were examined.
    prepare(x, 1, c.retournee,
            {{{},
              {},
              {fairecarte(u, 1), fairecarte(u, 3), fairecarte(u, 6), fairecarte(u, 7),
               fairecarte(u, 8)},
              {},
              {}}},
            100);
    x.e.mains[2][6] = c.retournee;

    // With threshold 100 and the turned suit skipped, no suit is taken, so 0 comes back and
    // etatdonne is left unchanged.
    EXPECT_EQ(x.t.evaluedeuxiemetour(c.retournee, 2), 0);

    std::vector<std::string> examinees;
    for (const auto& l : x.f.ListBox1)
      if (l.rfind("A Couleur ", 0) == 0) examinees.push_back(l.substr(10, l.find(' ', 10) - 10));
    EXPECT_EQ(examinees, c.examinees) << int(c.retournee);
    EXPECT_EQ(x.e.etatdonne, kPasDeDonne);
  }
}

// The judgement line of a take has fixed bounds: cool from 69 to 75.
TEST(Encheres, JugementDuJeuALaPrise) {
  struct Cas {
    Place place;
    std::vector<Carte> main;
    int m;
    const char* jugement;
  } cas[] = {
      {3, {5, 16, 32, 15, 31}, 69, "J ai un jeu cool "},  // Valet, two aces
      {2, {5, 1, 9, 10, 26}, 75, "J ai un jeu cool "},    // Valet and Sept, after the dealer
      {2, {5, 3, 16, 9, 10}, 97, "J ai un jeu exellent "},
      {3, {5, 16, 9, 15, 31}, 57, "J ai un jeu faible "},
  };
  for (const auto& c : cas) {
    TableFake x;
    prepare(x, 1, kSeptPique, {}, 50);
    // The hand is set again after prepare, which gave every seat an empty hand.
    donnemain(x.e, c.place, c.main);
    x.e.mains[c.place][6] = kSeptPique;

    // Every case takes in the second round and returns 2.
    EXPECT_EQ(x.t.evaluedeuxiemetour(kSeptPique, c.place), 2) << c.m;

    const auto prise = depuis(x.f.ListBox1, "PRISE AU DEUXIEME TOUR CONFIRMEE");
    // After the confirmation line, index 4 holds the score line and index 6 the judgement.
    ASSERT_GE(prise.size(), 7u) << c.m;
    EXPECT_EQ(prise[4], "Je note mon jeu à " + std::to_string(c.m) + " Pts sur 50");
    EXPECT_EQ(prise[6], c.jugement) << c.m;
  }
}

// Only a Dix of slots 1..5 can be a lone Dix: the turned Dix in slot 6 is not.
TEST(Encheres, DixRetourneNEstPasUnDixSec) {
  TableFake x;
  // Card 20 sits both in the seat's hand block for prepare and, as the turned card, in slot 6.
  prepare(x, 1, 20, {{{}, {}, {1, 2, 9, 10, 25}, {}, {}}}, 1000);
  x.e.mains[2][6] = 20;

  EXPECT_EQ(x.t.evaluedeuxiemetour(20, 2), 0);

  // No line of the whole trace may mention a lone Dix.
  for (const auto& l : x.f.ListBox1) EXPECT_EQ(l.find("J ai un 10 sec."), std::string::npos) << l;
}

// The turned As counts as an ace of every seat in the second round too.
TEST(Encheres, AsRetourneCompteAuDeuxiemeTour) {
  TableFake x;
  prepare(x, 1, 24, {{{}, {}, {1, 9, 10, 17, 25}, {2, 3, 11, 18, 26}, {4, 12, 19, 20, 27}}}, 1000);

  x.t.choisisquiprends();

  // Coeur, the first candidate: 20 per coeur card, then 12 for the turned As.
  for (auto [place, coeurs] : {std::pair{2, 1}, std::pair{3, 2}, std::pair{4, 1}}) {
    const auto bloc = depuis(x.f.ListBox1, "A Couleur Coeur JoueurEvalué" + std::to_string(place));
    // Index 3 of the block is the line after the atout and ace lines.
    ASSERT_GE(bloc.size(), 4u);
    EXPECT_EQ(bloc[3], "Avant points par pissee  m vaut" + std::to_string(20 * coeurs + 12));
  }
}

TEST(Encheres, PriseDeLUtilisateur) {
  struct Cas {
    const char* quoi;
    int form4;
    Couleur form7;
    std::int32_t atout, etatdonne;
  } cas[] = {
      {"first round: the turned card itself", 1, 0, 13, kPrise},
      {"second round coeur", 2, 1, 1, kPriseDeuxiemeTour},
      {"second round pique", 2, 3, 20, kPriseDeuxiemeTour},
      {"second round trèfle", 2, 4, 31, kPriseDeuxiemeTour},
  };
  for (const auto& c : cas) {
    TableFake x;
    // Dealer 4 makes the user the first seat to speak. The threshold 1000 keeps the computer seats
    // silent.
    prepare(x, 4, 13, {}, 1000);  // Valet de carreau turned; the user speaks first
    // Form4 answer 1 takes the turned card in the first round. Answer 2 goes on to the Form7 suit
    // choice.
    x.f.reponsesForm4 = {c.form4};
    x.f.reponsesForm7 = {c.form7};

    x.t.choisisquiprends();

    EXPECT_EQ(x.e.quiprend, 1) << c.quoi;
    EXPECT_EQ(x.e.joueur, 1) << c.quoi;
    EXPECT_EQ(x.e.atout, c.atout) << c.quoi;
    EXPECT_EQ(x.e.etatdonne, c.etatdonne) << c.quoi;
    EXPECT_EQ(x.f.journal.back(), "afficheecran") << c.quoi;
    EXPECT_EQ(x.f.compte("afficheprends 1"), 1) << c.quoi;
    EXPECT_TRUE(x.f.lignes("Form8").empty()) << "no announcement for the user";
  }
}

// The second-round dialog with the user, where the turned suit is not on offer.
TEST(Encheres, ChoixDuDeuxiemeTourSansLaCouleurRetournee) {
  struct Cas {
    Couleur reponse;
    bool prend;
  } cas[] = {{0, false}, {2, false}, {1, true}};  // pass, the hidden suit, another suit
  for (const auto& c : cas) {
    TableFake x;
    prepare(x, 4, 13, {}, 1000);
    x.f.reponsesForm7 = {c.reponse};

    x.t.choisisquiprends();

    // The turned suit's button is hidden while the dialog shows, then shown again.
    const auto cache = std::find(x.f.journal.begin(), x.f.journal.end(), "Form7 cache 2");
    // The hide, the offer of the three other suits and the restore must be consecutive journal
    // lines.
    ASSERT_LT(cache + 2, x.f.journal.end());
    EXPECT_EQ(*(cache + 1), "Form7 offre 1 3 4");
    EXPECT_EQ(*(cache + 2), "Form7 montre boutons");
    EXPECT_EQ(x.f.boutonsForm7, (std::array<bool, 5>{true, true, true, true, true}));
    EXPECT_EQ(x.e.quiprend == 1, c.prend) << int(c.reponse);
    // couleurchoisie keeps the answer only on a take, and 0 otherwise.
    EXPECT_EQ(x.e.couleurchoisie, c.prend ? c.reponse : 0) << int(c.reponse);
  }
}

TEST(Encheres, HuitPasses) {
  TableFake x;
  prepare(x, 4, 13, {}, 1000);

  x.t.choisisquiprends();

  // Each seat passes once per round, from seat 1 in each round.
  EXPECT_THAT(x.f.lignes("affichepasse"),
              ElementsAre("affichepasse 1", "affichepasse 2", "affichepasse 3", "affichepasse 4",
                          "affichepasse 1", "affichepasse 2", "affichepasse 3", "affichepasse 4"));
  EXPECT_EQ(x.f.compte("List ajoute Deuxieme tour"), 1);
  EXPECT_THAT(
      std::vector<std::string>(x.f.journal.end() - 3, x.f.journal.end()),
      ElementsAre("ecrandefond", "afficheecran", "Form3 Personne n'a pris, poursuite du jeu."));
  EXPECT_EQ(x.f.lignes("Form3").size(), 1u);
  EXPECT_EQ(x.f.lignes("afficheprends").size(), 0u);
  EXPECT_EQ(x.e.personneapris, 1);
  EXPECT_EQ(x.e.etatdonne, kPasDeDonne);
  EXPECT_EQ(x.e.atout, 0);
  // After the eight passes, the dealer moves on from 4 to 1.
  EXPECT_EQ(x.e.quidonne, 1);
  // No score is written for either side.
  EXPECT_EQ(x.f.points[kNous], "");
  EXPECT_EQ(x.f.points[kEux], "");
}

// A computer's take ends the bidding whether or not the announcement shows,
// and whatever it answers.
TEST(Encheres, AnnonceDeLaPriseSelonLOption) {
  for (int tour : {1, 2}) {
    for (Drapeau montre : {0, 1}) {
      TableFake x;
      if (tour == 1)
        exemple(x, 50);
      else
        exempledeuxiemetour(x, 60);
      x.e.montreratout = montre;
      // The Form8 answer 2 is queued, but the result must not depend on it.
      x.f.reponsesForm8 = {2};

      x.t.choisisquiprends();

      EXPECT_EQ(x.e.quiprend, 2) << tour;
      EXPECT_EQ(x.f.lignes("Form8").size(), montre ? 1u : 0u) << tour;
      EXPECT_EQ(x.f.journal.back(), "afficheecran");
      const auto prends = std::find(x.f.journal.begin(), x.f.journal.end(), "afficheprends 2");
      // Counting passes from seat 2's take onward checks that the bidding stops there.
      EXPECT_EQ(std::count_if(prends, x.f.journal.end(),
                              [](const auto& l) { return l.rfind("affichepasse", 0) == 0; }),
                0)
          << "no later seat speaks";
    }
  }
}

}  // namespace
}  // namespace korval
