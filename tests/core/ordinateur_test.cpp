// Computer card choice: each family of rules as a table of positions (hand,
// trick, trump, taker, marks, call, level) with the slot chosen and the whole
// trace, the call and the marks the choice leaves, and the advice button.
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table_aides.h"

namespace korval {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Faces are numbered from Sept = 1 up to As = 8 in face order only; the rows show that trump
// strength and card points follow other orders (a Valet of trump beats the As, a Neuf can be
// master).
enum Rang : std::uint8_t { Sept = 1, Huit, Neuf, Dix, Valet, Dame, Roi, As };
// Suits are numbered 1 to 4 so that 0 stays free: appelcouleur = 0 means no call, as the call rows
// expect.
enum : Couleur { Coeur = 1, Carreau, Pique, Trefle };
// Builds a card of each suit from a face, so that the tables read as co(As) or tr(Valet) rather
// than raw card values.
constexpr Carte co(Rang r) { return fairecarte(Coeur, r); }
constexpr Carte ca(Rang r) { return fairecarte(Carreau, r); }
constexpr Carte pi(Rang r) { return fairecarte(Pique, r); }
constexpr Carte tr(Rang r) { return fairecarte(Trefle, r); }

// A position for seat `joueur`. Only its hand, the trick and the piles are
// filled: nothing else of the other hands is read by the choice.
struct Position {
  // By default seat 2, an expert, plays with trefle as trump against taker 1; each row overrides
  // only the fields it names.
  Place joueur = 2;
  Couleur atout = Trefle;
  int niveau = kExpert;
  Place preneur = 1;
  // Element i goes to slot i + 1, so a 0 keeps the later cards in their slots: {0, tr(Huit), 0,
  // tr(Roi)} puts the Huit in slot 2 and the Roi in slot 4.
  std::vector<Carte> main = {};     // slots 1.. (0 for a played slot)
  std::vector<Carte> pli = {};      // the current trick in order of play
  // Every card listed here goes into one pile, plisnous, whichever team took it; the choice counts
  // the trumps seen there.
  std::vector<Carte> tombees = {};  // cards in the piles
  // This is set on its own and not derived from tombees, so each row that drops trumps gives their
  // count here too.
  int atoutspasses = 0;
  // Each listed seat gets mark 1; seats not listed keep the mark of a fresh Etat.
  std::vector<Place> marques = {};  // seats with their mark
  Place appeljoueur = 0;
  Couleur appelcouleur = 0;
};

// Builds the state the choice reads for one Position: the seat and its level, the trump, the
// taker, the hand, the trick with its turn and lead, the piles, the count of trumps seen, the
// marks and the pending call.
void installe(Etat& e, const Position& p) {
  e.joueur = p.joueur;
  // e.atout holds a card, not a suit, so the Position's suit is paired with the Huit to make one.
  e.atout = fairecarte(p.atout, Huit);
  e.quiprend = p.preneur;
  // Seat 0 is unused and gets level 0; the other seats start as experts, then only the deciding
  // seat takes the row's level.
  e.niveaux = {0, kExpert, kExpert, kExpert, kExpert};
  e.niveaux[p.joueur] = p.niveau;
  donnemain(e, p.joueur, p.main);
  // The trick is cleared before the copy, and the cards start at place 1 because place 1 is the
  // lead.
  e.videpli();
  for (size_t i = 0; i < p.pli.size(); ++i) e.pli[i + 1] = p.pli[i];
  // The turn is the number of cards down plus one: an empty trick gives 1 (leading) and three
  // cards give 4 (playing last).
  e.coup = static_cast<std::uint8_t>(p.pli.size() + 1);
  // Read after the copy, so a lead position takes whatever the cleared first place holds.
  e.carteentame = e.pli[1];
  e.videplis();
  for (size_t i = 0; i < p.tombees.size(); ++i) e.plisnous[i + 1] = p.tombees[i];
  e.atoutspasses = static_cast<std::uint8_t>(p.atoutspasses);
  // nbcouleur(seat, 0) counts empty slots, so this is the number of cards held: a five-card hand
  // leaves 3 empty slots and gives 8 - 3 = 5 tricks left.
  e.plisrestants = 8 - e.nbcouleur(p.joueur, 0);
  for (Place s : p.marques) e.pisse[s] = 1;
  e.appeljoueur = p.appeljoueur;
  e.appelcouleur = p.appelcouleur;
}

// slot is the expected cartechoisie; trace is the whole ListBox1 in order, not a prefix.
struct Cas {
  const char* quoi;
  Position p;
  int slot;
  std::vector<std::string> trace;
};

// Runs each row on a fresh table; checks the slot and the whole trace.
void verifie(const std::vector<Cas>& cas) {
  // Each row gets a fresh table, so no trace line, call or mark carries over from the row before.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    TableFake x;
    installe(x.e, c.p);
    x.t.ordinateurreflechis();
    EXPECT_EQ(x.e.cartechoisie, c.slot);
    // ElementsAreArray needs the exact list, so any extra, missing or reordered rule line fails
    // the row.
    EXPECT_THAT(x.f.ListBox1, ElementsAreArray(c.trace));
  }
}

// Lead positions on the taker's side. In these rows the number after "atouts encore dehors" is 8
// minus the trumps held and those in tombees: the first row holds Dame, Neuf and Valet of trefle,
// giving 8 - 3 = 5, and the fourth holds 2 with 6 seen, giving 0.
TEST(Ordinateur, EntameDuCotePreneur) {
  verifie({
      {"the taker leads its Valet, not the Neuf of the slot before, while the Valet is in hand",
       {.joueur = 2, .preneur = 2, .main = {co(Sept), ca(As), tr(Dame), tr(Neuf), tr(Valet)}},
       5,
       {"le preneur est le joueur 2", "Je suis le preneur", "Les adversaires ne pissent pas encore",
        "atouts encore dehors5", "OK atouts main + plis+ passe = 3", "jouer un atout maitre"}},
      {"once the Valet lies in a pile the Neuf is master",
       {.joueur = 2,
        .preneur = 2,
        .main = {co(Sept), ca(As), tr(Dame), tr(Neuf)},
        .tombees = {tr(Valet)},
        .atoutspasses = 1},
       4,
       {"le preneur est le joueur 2", "Je suis le preneur", "Les adversaires ne pissent pas encore",
        "atouts encore dehors5", "OK atouts main + plis+ passe = 3", "jouer un atout maitre"}},
      {"no master trump: the taker leads its weakest trump",
       {.joueur = 2, .preneur = 2, .main = {co(Sept), ca(Huit), tr(Huit), tr(Roi)}},
       3,
       {"le preneur est le joueur 2", "Je suis le preneur", "Les adversaires ne pissent pas encore",
        "atouts encore dehors6", "OK atouts main + plis+ passe = 2",
        "Il faut faire un tour d atout", "Preneur fais un tour d atout "}},
      {"own trumps and trumps seen make 8: no trump lead, 0 outside",
       {.joueur = 2,
        .preneur = 2,
        .main = {co(Sept), co(As), tr(Dame), tr(Valet)},
        .tombees = {tr(Sept), tr(Huit), tr(Roi), tr(Dix), tr(As), tr(Neuf)},
        .atoutspasses = 6},
       2,
       {"le preneur est le joueur 2", "Je suis le preneur", "Les adversaires ne pissent pas encore",
        "atouts encore dehors0", "jouer une carte maitre 1er Tour"}},
      {"a mark on the other team stops the trump lead",
       {.joueur = 4, .preneur = 2, .main = {ca(Huit), ca(Roi), pi(Dix), tr(Valet)}, .marques = {1}},
       1,
       {"le preneur est le joueur 2", "Je suis le partenaire", "1 pisse", "atouts encore dehors7",
        "joue une carte non maitre"}},
      {"a mark on the own team does not",
       {.joueur = 4, .preneur = 2, .main = {ca(Huit), ca(Roi), pi(Dix), tr(Valet)}, .marques = {4}},
       4,
       {"le preneur est le joueur 2", "Je suis le partenaire", "4 pisse",
        "Les adversaires ne pissent pas encore", "atouts encore dehors7",
        "OK atouts main + plis+ passe = 1", "jouer un atout maitre"}},
      {"both seats of the other team marked: the entry line, then the marks in seat order",
       {.joueur = 2, .preneur = 2, .main = {co(Sept), tr(Valet)}, .marques = {3, 1}},
       1,
       {"yen a un qui pisse", "le preneur est le joueur 2", "Je suis le preneur", "1 pisse",
        "3 pisse", "atouts encore dehors7", "joue une carte non maitre"}},
      {"the partner's lone Neuf while the Valet is out: no trump lead, the call is answered",
       {.joueur = 4,
        .preneur = 2,
        .main = {co(Sept), ca(Huit), ca(Roi), pi(As), tr(Neuf)},
        .appeljoueur = 2,
        .appelcouleur = Carreau},
       2,
       {"le preneur est le joueur 2", "Je suis le partenaire",
        "Les adversaires ne pissent pas encore", "atouts encore dehors7",
        "OK atouts main + plis+ passe = 1", "Il faut faire un tour d atout",
        "reponse à un appel a carreau"}},
      {"the partner leads a small trump while fewer than two were seen",
       {.joueur = 4,
        .preneur = 2,
        .main = {co(Sept), ca(Huit), tr(Dame)},
        .tombees = {tr(Sept)},
        .atoutspasses = 1},
       3,
       {"le preneur est le joueur 2", "Je suis le partenaire",
        "Les adversaires ne pissent pas encore", "atouts encore dehors6",
        "OK atouts main + plis+ passe = 2", "Il faut faire un tour d atout",
        "partenaire : jouer un A. pas maitre si "}},
      {"after two trumps seen the partner no longer leads a small trump",
       {.joueur = 4,
        .preneur = 2,
        .main = {co(Sept), ca(Huit), tr(Dame)},
        .tombees = {tr(Sept), tr(Huit)},
        .atoutspasses = 2},
       1,
       {"le preneur est le joueur 2", "Je suis le partenaire",
        "Les adversaires ne pissent pas encore", "atouts encore dehors5",
        "OK atouts main + plis+ passe = 3", "Il faut faire un tour d atout",
        "joue une carte non maitre"}},
      {"after two trumps seen the partner still leads a master trump",
       {.joueur = 4,
        .preneur = 2,
        .main = {co(Sept), tr(Dame), tr(As)},
        .tombees = {tr(Valet), tr(Neuf)},
        .atoutspasses = 2},
       3,
       {"le preneur est le joueur 2", "Je suis le partenaire",
        "Les adversaires ne pissent pas encore", "atouts encore dehors4",
        "OK atouts main + plis+ passe = 4", "jouer un atout maitre"}},
      {"a taker without trumps skips the trump lead",
       {.joueur = 2, .preneur = 2, .main = {co(Sept), co(As), ca(Huit)}},
       2,
       {"le preneur est le joueur 2", "Je suis le preneur", "Les adversaires ne pissent pas encore",
        "atouts encore dehors8", "OK atouts main + plis+ passe = 0",
        "jouer une carte maitre 1er Tour"}},
      {"trumps seen count the trumps of the closed tricks: the master Roi is not led",
       {.joueur = 3,
        .atout = Coeur,
        .preneur = 1,
        .main = {ca(Sept), co(Roi)},
        .tombees = {co(Sept), co(Huit), co(Dame), co(Dix), co(As), co(Neuf), co(Valet)},
        .atoutspasses = 7},
       1,
       {"le preneur est le joueur 1", "Je suis le partenaire",
        "Les adversaires ne pissent pas encore", "atouts encore dehors0",
        "joue une carte non maitre"}},
  });
}

// With the defaults, seat 2 leads against taker 1, so each trace holds only the single line of the
// lead rule that chose.
TEST(Ordinateur, EntameNiveaux) {
  // The As de coeur in slot 1 is a master plain card; the carreau in slots 2 to 4 are cheap cards
  // for a seat that does not look for masters.
  const std::vector<Carte> maitre = {co(As), ca(Sept), ca(Huit), ca(Roi), tr(Dame)};
  // Three carreau in slots 2 to 4 give the only suit of three; its Huit in slot 2 is the card the
  // long-suit row expects.
  const std::vector<Carte> longue = {co(Huit), ca(Huit), ca(Dame), ca(Roi), pi(Dix), tr(Dame)};
  verifie({
      {"a beginner leads its cheapest plain card at once",
       {.niveau = kDebutant, .main = maitre},
       2,
       {"joue une carte non maitre"}},
      {"an intermediate seat leads a master plain card",
       {.niveau = kIntermediaire, .main = maitre},
       1,
       {"jouer une carte maitre 1er Tour"}},
      {"an expert the same",
       {.niveau = kExpert, .main = maitre},
       1,
       {"jouer une carte maitre 1er Tour"}},
      {"no master: the cheapest card of a suit of three",
       {.niveau = kIntermediaire, .main = longue},
       2,
       {"joue une carte sur ma longue3 coul 2"}},
      {"a beginner does not look for the long suit",
       {.niveau = kDebutant, .main = longue},
       1,
       {"joue une carte non maitre"}},
      {"the first of two long suits, its cheapest card by points first",
       {.main = {co(Valet), co(Dame), co(Roi), pi(Sept), pi(Neuf), pi(Dix), tr(Huit)}},
       1,
       {"joue une carte sur ma longue3 coul 1"}},
      {"two cards are not a long suit",
       {.main = {co(Dame), co(Roi), ca(Sept), tr(Huit)}},
       3,
       {"joue une carte non maitre"}},
      {"only trumps left: the first trump",
       {.main = {0, tr(Huit), 0, tr(Roi)}},
       2,
       {"joue une carte non maitre"}},
      {"a one-card hand plays it",
       {.main = {0, 0, 0, 0, 0, 0, 0, ca(Dix)}},
       8,
       {"joue une carte non maitre"}},
  });
}

// Seat 3 answers its partner seat 1. In the second row trump is coeur and the call is trefle; the
// Dix in slot 2 does not count as under 10 points, so the Roi in slot 3 answers.
TEST(Ordinateur, ReponseAUnAppel) {
  verifie({
      {"no As of the called suit: its first card under 10 points",
       {.joueur = 3,
        .preneur = 2,
        .main = {co(Huit), co(Dame), ca(Sept), pi(Roi), tr(Dame)},
        .appeljoueur = 1,
        .appelcouleur = Coeur},
       1,
       {"reponse à un appel a coeur"}},
      {"the suit names of the answer",
       {.joueur = 3,
        .atout = Coeur,
        .preneur = 2,
        .main = {ca(Sept), tr(Dix), tr(Roi)},
        .appeljoueur = 1,
        .appelcouleur = Trefle},
       3,
       {"reponse à un appel a trefle"}},
      {"holding the As: no answer",
       {.joueur = 3,
        .preneur = 2,
        .main = {co(Huit), co(As), ca(Sept), pi(Roi), tr(Dame)},
        .appeljoueur = 1,
        .appelcouleur = Coeur},
       2,
       {"jouer une carte maitre 1er Tour"}},
      {"only the Dix of the called suit: no answer",
       {.joueur = 3,
        .niveau = kDebutant,
        .preneur = 2,
        .main = {co(Dix), ca(Sept)},
        .appeljoueur = 1,
        .appelcouleur = Coeur},
       2,
       {"joue une carte non maitre"}},
      {"a call of the trump suit is never answered",
       {.joueur = 3,
        .niveau = kDebutant,
        .preneur = 2,
        .main = {co(Dame), tr(Huit)},
        .appeljoueur = 1,
        .appelcouleur = Trefle},
       1,
       {"joue une carte non maitre"}},
      {"an opponent's call is not read",
       {.joueur = 3,
        .niveau = kDebutant,
        .preneur = 2,
        .main = {co(Dame), co(Huit)},
        .appeljoueur = 2,
        .appelcouleur = Coeur},
       2,
       {"joue une carte non maitre"}},
  });
}

// After a lead, the call stays only when it was answered; holding the As, or holding nothing under
// 10 points in the suit, clears it.
TEST(Ordinateur, AppelEffaceOuGarde) {
  struct Ligne {
    const char* quoi;
    std::vector<Carte> main;
    // The seat expected in appeljoueur after the lead: 1 while the call stays, 0 once it is
    // cleared.
    Place apres;  // appeljoueur after the lead
  } lignes[] = {
      {"answered: the call stays", {co(Huit), ca(Sept)}, 1},
      {"holding the As: the call is cleared", {co(Huit), co(As), ca(Sept)}, 0},
      {"nothing to answer with: the call is cleared", {co(Dix), ca(Sept)}, 0},
  };
  for (const auto& l : lignes) {
    SCOPED_TRACE(l.quoi);
    TableFake x;
    // The call is by seat 1, the partner of seat 3, for coeur.
    installe(x.e,
             {.joueur = 3, .preneur = 2, .main = l.main, .appeljoueur = 1, .appelcouleur = Coeur});
    x.t.ordinateurreflechis();
    EXPECT_EQ(x.e.appeljoueur, l.apres);
    // The suit moves with the seat: it is Coeur while the call is kept and 0 once the call is
    // cleared.
    EXPECT_EQ(x.e.appelcouleur, l.apres ? Coeur : 0);
  }
}

// An answered call stays pending: the next lead answers again while a card
// under 10 points of the suit is left, and clears it when none is.
TEST(Ordinateur, AppelReponduAChaqueEntame) {
  // The hand holds two coeur under 10 points (Huit, Dame) and then a Dix, so the call is answered
  // twice before it runs out.
  TableFake x;
  installe(x.e, {.joueur = 3,
                 .preneur = 2,
                 .main = {co(Huit), co(Dame), co(Dix), ca(Sept), ca(As)},
                 .appeljoueur = 1,
                 .appelcouleur = Coeur});
  std::vector<int> slots;
  // Three leads on one table: the Huit (slot 1), the Dame (slot 2), then, with only the Dix left
  // in coeur, the call is cleared and the master As de carreau in slot 5 leads.
  for (int tour = 0; tour < 3; ++tour) {
    x.t.ordinateurreflechis();
    slots.push_back(x.e.cartechoisie);
    // ordinateurreflechis only chooses a slot, so the card is removed by hand; without this the
    // same slot would be chosen on each turn.
    x.e.mains[3][x.e.cartechoisie] = 0;
  }
  EXPECT_THAT(slots, ElementsAre(1, 2, 5));
  // ListBox1 is not cleared between decisions on one table, so all three lines build up here.
  EXPECT_THAT(x.f.ListBox1, ElementsAre("reponse à un appel a coeur", "reponse à un appel a coeur",
                                        "jouer une carte maitre 1er Tour"));
  EXPECT_EQ(x.e.appeljoueur, 0);
  EXPECT_EQ(x.e.appelcouleur, 0);
}

// Seat 3 plays fourth behind seat 1, who holds the trick with the As de coeur.
const std::vector<Carte> kPartenaireQuatrieme = {co(Roi), co(As), co(Sept)};
// Seat 3 plays third behind seat 1, who led the As de coeur.
const std::vector<Carte> kPartenaireTroisieme = {co(As), co(Sept)};

// The partner already holds the trick. A bare Dix goes onto it only when the seat plays fourth;
// playing third, the seat looks for an As with a small card beside it, then a lone card when it
// holds a trump, then the cheapest plain card, and trumps only when it holds nothing else.
TEST(Ordinateur, SuiteLePartenaireTient) {
  verifie({
      {"fourth: a bare Dix",
       {.joueur = 3, .main = {ca(Sept), ca(Dix), pi(Dix), tr(Dame)}, .pli = kPartenaireQuatrieme},
       3,
       {"jouer 10 sec"}},
      {"fourth: the Dix of trump as the only trump",
       {.joueur = 3, .main = {ca(Sept), ca(Roi), pi(Huit), tr(Dix)}, .pli = kPartenaireQuatrieme},
       4,
       {"jouer 10 sec"}},
      {"third: no bare Dix played; an As with a small card calls its suit",
       {.joueur = 3, .main = {ca(Sept), ca(As), pi(Dix), tr(Dame)}, .pli = kPartenaireTroisieme},
       1,
       {"faire un appel"}},
      {"the first As that has a small card beside it",
       {.joueur = 3, .main = {ca(Roi), ca(As), pi(Huit), pi(As)}, .pli = kPartenaireTroisieme},
       3,
       {"faire un appel"}},
      {"a lone card of a suit goes, when the seat holds a trump",
       {.joueur = 3, .main = {ca(Roi), pi(Dame), pi(Roi), tr(Sept)}, .pli = kPartenaireTroisieme},
       1,
       {"Se defausser"}},
      {"nothing of that: the cheapest plain card, no trump on the partner",
       {.joueur = 3, .main = {ca(Dame), ca(Roi), tr(Sept), tr(As)}, .pli = kPartenaireQuatrieme},
       1,
       {"impossible fournir, joue petite C."}},
      {"only trumps: the seat trumps its partner",
       {.joueur = 3,
        .preneur = 1,
        .main = {0, 0, 0, 0, 0, 0, tr(Huit), tr(Roi)},
        .pli = kPartenaireQuatrieme},
       7,
       {"Couper je n'ai pas de Coeur"}},
  });
}

// The seat holds neither coeur nor trump, but discarding behind the partner's As leaves no mark;
// the call it makes is recorded as seat 3's call for carreau.
TEST(Ordinateur, AppelDuSuiveur) {
  TableFake x;
  installe(x.e, {.joueur = 3, .main = {ca(Sept), ca(As), pi(Dix)}, .pli = kPartenaireTroisieme});
  x.t.ordinateurreflechis();
  EXPECT_EQ(x.e.appeljoueur, 3);
  EXPECT_EQ(x.e.appelcouleur, Carreau);
  EXPECT_EQ(x.e.pisse[3], 0);
}

// Trump is trefle. In the second row the Neuf holds the trick, so the Valet in slot 2, above the
// Neuf, is played instead of the Roi. In the last row every other trump is down or in the piles,
// so the held Huit is master, yet only the small-card line is written.
TEST(Ordinateur, SuiteSurcoupe) {
  verifie({
      {"trump led: a master trump when not last",
       {.joueur = 2, .main = {co(Sept), tr(Roi), tr(Valet)}, .pli = {tr(Dame)}},
       3,
       {"monter avec atout maitre"}},
      {"last to play: a trump worth more than the winning one",
       {.joueur = 2, .main = {tr(Roi), tr(Valet)}, .pli = {tr(Dame), tr(Neuf), tr(Sept)}},
       2,
       {"monter à l atout"}},
      {"the partner holds with the Valet: the weakest trump",
       {.joueur = 2, .main = {co(Dix), tr(Huit), tr(As)}, .pli = {tr(Valet), tr(Sept)}},
       2,
       {"jouer atout plus faible"}},
      {"an opponent trumped a plain lead: over-trump",
       {.joueur = 2, .main = {ca(Sept), tr(Huit), tr(Roi)}, .pli = {co(Roi), tr(Dame)}},
       3,
       {"monter à l atout"}},
      {"trump led, no trump: the seat gets its mark",
       {.joueur = 2, .main = {co(Sept), ca(Roi)}, .pli = {tr(Dame)}},
       1,
       {"impossible fournir, joue petite C."}},
      {"trump led, no higher trump: the cheapest trump",
       {.joueur = 2, .main = {co(As), tr(Huit), tr(Dame)}, .pli = {tr(Valet)}},
       2,
       {"fourni une petite carte"}},
      {"trump led: never the master-card rule, even with a master trump of no more points",
       {.joueur = 2,
        .main = {co(Sept), tr(Huit)},
        .pli = {tr(Sept), co(Dame), ca(Huit)},
        .tombees = {tr(Dame), tr(Roi), tr(Dix), tr(As), tr(Neuf), tr(Valet)},
        .atoutspasses = 6},
       2,
       {"fourni une petite carte"}},
  });
}

// A coeur lead the seat cannot follow while holding trefle trumps; the row and the taker decide
// whether to save the Neuf, trump low, or pass the strong trumps.
TEST(Ordinateur, SuiteCoupe) {
  verifie({
      {"two trumps with a Neuf that is not master: save it",
       {.joueur = 2, .main = {ca(Sept), tr(Dame), tr(Neuf)}, .pli = {co(As)}},
       3,
       {"sauver le 14"}},
      {"the Neuf master: the partner of the taker trumps low",
       {.joueur = 2,
        .preneur = 4,
        .main = {ca(Sept), tr(Dame), tr(Neuf)},
        .pli = {co(As)},
        .tombees = {tr(Valet)},
        .atoutspasses = 1},
       2,
       {"Couper je n'ai pas de Coeur"}},
      {"otherwise the strongest trump that is not master",
       {.joueur = 2, .main = {ca(Sept), tr(Huit), tr(Dame), tr(Neuf)}, .pli = {co(As)}},
       4,
       {"Couper en passant les gros je n'ai pas de Coeur"}},
      {"holding the Valet, the partner of the taker too",
       {.joueur = 2, .preneur = 4, .main = {ca(Sept), tr(Dame), tr(Valet)}, .pli = {co(As)}},
       2,
       {"Couper en passant les gros je n'ai pas de Coeur"}},
      {"only master trumps: the strongest",
       {.joueur = 2, .main = {ca(Sept), tr(Valet)}, .pli = {co(As)}},
       2,
       {"Couper en passant les gros mais jai du maitre, je n'ai pas de Coeur"}},
      {"the led suit's name with its accent",
       {.joueur = 2,
        .atout = Coeur,
        .preneur = 4,
        .main = {ca(Sept), co(Huit), co(Roi)},
        .pli = {tr(Roi)}},
       2,
       {"Couper je n'ai pas de Trèfle"}},
      {"the partner of the taker without trumps: cheapest plain card",
       {.joueur = 2, .preneur = 4, .main = {ca(Roi), pi(Sept)}, .pli = {co(As)}},
       2,
       {"impossible fournir, joue petite C."}},
  });
}

// Seat 2 plays fourth; its partner 4, second, trumped the carreau lead.
const std::vector<Carte> kPartenaireCoupe = {ca(Roi), tr(Sept), ca(Huit)};

// The partner holds the trick, either by trumping the carreau lead or by leading its As; the seat
// hands it points according to who took and how many trumps are still out.
TEST(Ordinateur, SuitePointsAuPartenaire) {
  verifie({
      {"the partner holds with a trump: give it the As",
       {.joueur = 2, .main = {ca(Dix), ca(As), pi(Sept), tr(Dame)}, .pli = kPartenaireCoupe},
       2,
       {"se débarrasser de l as "}},
      {"or the Dix",
       {.joueur = 2, .main = {ca(Dix), ca(Valet), pi(Sept)}, .pli = kPartenaireCoupe},
       1,
       {"se débarrasser du 10 "}},
      {"the partner took: As and Dix stay, a counting card goes",
       {.joueur = 2, .preneur = 4, .main = {ca(Dix), ca(Valet), ca(Dame)}, .pli = kPartenaireCoupe},
       2,
       {"donner points au part."}},
      {"the seat took: the same",
       {.joueur = 2, .preneur = 2, .main = {ca(Dame), ca(As)}, .pli = kPartenaireCoupe},
       1,
       {"donner points au part."}},
      {"every trump accounted for: As and Dix stay; the As, master, is passed over",
       {.joueur = 2,
        .main = {ca(Dix), ca(As), tr(Dame)},
        .pli = kPartenaireCoupe,
        .tombees = {tr(Huit), tr(Roi), tr(Dix), tr(As), tr(Neuf), tr(Valet)},
        .atoutspasses = 6},
       1,
       {"placer une carte maitre", "non quelqun  a coupe", "fourni une petite carte"}},
      {"third behind the partner's As",
       {.joueur = 2, .main = {ca(Dame), ca(Roi)}, .pli = {ca(As), ca(Sept)}},
       1,
       {"donner points au part."}},
      {"the partner holds with a Roi: no gift",
       {.joueur = 2, .main = {ca(Valet), ca(Dame)}, .pli = {ca(Roi), ca(Sept)}},
       1,
       {"fourni une petite carte"}},
  });
}

// The seat follows the led coeur. Playing last with no Dix, it closes the trick with a card that
// covers the winner; holding the Dix, it places a master card instead. Beginners and tricks
// already trumped fall back to the cheapest card.
TEST(Ordinateur, SuiteCarteMaitre) {
  verifie({
      {"last to play, no Dix: a card worth the winning one",
       {.joueur = 2,
        .main = {co(Sept), co(Valet), co(As), ca(Sept)},
        .pli = {co(Dame), co(Huit), co(Roi)}},
       3,
       {"ferme la pli et j ai pas le dix"}},
      {"the winning card worth nothing: the first card of the suit",
       {.joueur = 2, .main = {co(Valet), co(Dame), co(As)}, .pli = {co(Sept), co(Huit), co(Neuf)}},
       1,
       {"ferme la pli et j ai pas le dix"}},
      {"holding the Dix: a master card instead",
       {.joueur = 2, .main = {co(Dix), co(As)}, .pli = {co(Dame), co(Huit), co(Roi)}},
       2,
       {"placer une carte maitre"}},
      {"a beginner neither closes nor places a master card",
       {.joueur = 2,
        .niveau = kDebutant,
        .main = {co(Dix), co(As)},
        .pli = {co(Dame), co(Huit), co(Roi)}},
       1,
       {"fourni une petite carte"}},
      {"after a trump the master card is kept",
       {.joueur = 2, .main = {co(Sept), co(Roi), co(As), ca(Dame)}, .pli = {co(Huit), tr(Sept)}},
       1,
       {"placer une carte maitre", "non quelqun  a coupe", "fourni une petite carte"}},
      {"no master card: the cheapest of the suit",
       {.joueur = 2, .main = {co(Sept), co(Dame), ca(As)}, .pli = {co(Roi)}},
       1,
       {"fourni une petite carte"}},
  });
}

// Two master cards of one suit in one hand need the stronger to count as
// gone while still held; built here to show that every master card of the
// led suit is passed over after a trump, not only the first.
TEST(Ordinateur, ChaqueCarteMaitrePasseeApresUneCoupe) {
  // The pile holds an As de coeur while the hand holds one too, so both the Dix and the As count
  // as master. Each is passed over with its own pair of lines before the Sept in slot 1 is played.
  TableFake x;
  installe(x.e, {.joueur = 2,
                 .main = {co(Sept), co(Dix), co(As)},
                 .pli = {co(Huit), tr(Sept)},
                 .tombees = {co(As)}});
  x.t.ordinateurreflechis();
  EXPECT_EQ(x.e.cartechoisie, 1);
  EXPECT_THAT(x.f.ListBox1, ElementsAre("placer une carte maitre", "non quelqun  a coupe",
                                        "placer une carte maitre", "non quelqun  a coupe",
                                        "fourni une petite carte"));
}

// Opponent seat 2 cannot follow the taker's coeur lead and holds no trump, so it plays the Sept de
// carreau and gets its mark.
TEST(Ordinateur, MarqueDeLImpossibleAFournir) {
  // Seat 2 has neither coeur nor trump; seat 4 is marked already.
  TableFake x;
  installe(x.e, {.joueur = 2,
                 .preneur = 1,
                 .main = {ca(Sept), ca(Roi), pi(Huit)},
                 .pli = {co(As)},
                 .marques = {4}});
  x.t.ordinateurreflechis();
  EXPECT_EQ(x.e.cartechoisie, 1);
  EXPECT_THAT(x.f.ListBox1, ElementsAre("impossible fournir, joue petite C."));
  EXPECT_EQ(x.e.pisse[2], 1);

  // Both opponents of the taker are now marked: the next decision says so first.
  x.e.mains[2][1] = 0;
  x.t.ordinateurreflechis();
  EXPECT_THAT(x.f.ListBox1, ElementsAre("impossible fournir, joue petite C.", "yen a un qui pisse",
                                        "impossible fournir, joue petite C."));

  // Trumping or discarding on the partner leaves no mark.
  TableFake y;
  // Holding a trump, seat 2 trumps the lead instead and gets no mark.
  installe(y.e, {.joueur = 2, .main = {ca(Sept), tr(Huit)}, .pli = {co(As)}});
  y.t.ordinateurreflechis();
  EXPECT_EQ(y.e.pisse[2], 0);
}

// --- The advice.

TEST(Conseil, HorsDuTourDuJoueurRienNeChange) {
  // Seats 0, 2, 3 and 4 are not the user's turn. Slot 7 is empty in this hand, so any decision
  // would overwrite the 7 in cartechoisie; the empty journal shows that no rule line or list line
  // was written.
  for (Place s : {0, 2, 3, 4}) {
    TableFake x;
    installe(x.e, {.joueur = 1,
                   .preneur = 1,
                   .main = {co(Sept), tr(Valet)},
                   .appeljoueur = 3,
                   .appelcouleur = Carreau});
    // Set after installe, so the user's hand stays in place and only the turn moves.
    x.e.joueur = s;
    x.e.cartechoisie = 7;
    x.f.List = {"Vous avez pris à trèfle"};
    x.t.GradBtn8Click();
    EXPECT_THAT(x.f.journal, IsEmpty()) << int{s};
    EXPECT_THAT(x.f.List, ElementsAre("Vous avez pris à trèfle"));
    EXPECT_EQ(x.e.cartechoisie, 7);
    EXPECT_EQ(x.e.appeljoueur, 3);
    EXPECT_EQ(x.e.appelcouleur, Carreau);
  }
}

// In each case one in-between state is set. The user holds the As de carreau against seat 3's
// carreau call, and running the advice would clear that call (see EffetsPourLeSiegeUn), so a kept
// call shows that no decision ran.
TEST(Conseil, RefuseEntreDeuxEtats) {
  // While the user's card moves, the arrow runs or the loop lets events run, the
  // trick and the turn are between two states: advising then would clear the
  // partner's call or read a finished trick.
  struct Cas {
    const char* quoi;
    std::function<void(TableFake&)> prepare;
  } cas[] = {
      {"carte du joueur en vol", [](TableFake& x) { x.e.cartejouee = 2; }},
      {"passe d'evenements du jeu", [](TableFake& x) { x.e.passesjeu = 1; }},
      {"deplacement en cours",
       [](TableFake& x) { x.f.minuteries[Minuterie::deplacecarte] = true; }},
      {"fleche en cours", [](TableFake& x) { x.f.minuteries[Minuterie::fleche] = true; }},
  };
  for (const auto& k : cas) {
    TableFake x;
    installe(x.e, {.joueur = 1,
                   .preneur = 2,
                   .main = {ca(Huit), ca(As)},
                   .appeljoueur = 3,
                   .appelcouleur = Carreau});
    // Each case sets only one flag, so each flag alone is shown to stop the advice.
    k.prepare(x);
    x.t.GradBtn8Click();
    EXPECT_THAT(x.f.journal, IsEmpty()) << k.quoi;
    EXPECT_EQ(x.e.appeljoueur, 3) << k.quoi;
    EXPECT_EQ(x.e.appelcouleur, Carreau) << k.quoi;
  }
}

TEST(Conseil, NommeLaCarteEnRougePuisRemetLaCouleur) {
  // The user plays third behind the partner's As de carreau: the partner gets points.
  TableFake x;
  installe(x.e, {.joueur = 1, .main = {ca(Huit), ca(Dame), ca(Roi)}, .pli = {ca(As), ca(Sept)}});
  // A value that none of the advice's own steps writes, so the last journal line shows that the
  // list's colour comes back.
  x.f.couleurliste = 0x123456;
  x.t.GradBtn8Click();
  // The advice picks the slot as a computer seat would (the Dame, as in the points-to-partner
  // rows), but cartejouee stays 0 and the hand is unchanged: nothing is played.
  EXPECT_EQ(x.e.cartechoisie, 2);
  EXPECT_EQ(x.e.cartejouee, 0);
  EXPECT_THAT(x.f.List, ElementsAre("je conseille La Dame de carreau"));
  EXPECT_THAT(x.f.journal,
              ElementsAre("ListBox1 donner points au part.", "List vide", "List couleur $0000FF",
                          "List ajoute je conseille La Dame de carreau", "List repeint",
                          "List couleur $123456"));
  EXPECT_THAT(mainde(x.e, 1), ElementsAre(ca(Huit), ca(Dame), ca(Roi), 0, 0, 0, 0, 0));
}

// The advice runs the seat choice for seat 1, but its side effects differ from those of a computer
// seat.
TEST(Conseil, EffetsPourLeSiegeUn) {
  {
    SCOPED_TRACE("a call recorded for seat 1");
    TableFake x;
    // Behind the partner's As, an As with a small card beside it calls its suit: the call is
    // recorded for seat 1, and the advice names the small card.
    installe(x.e, {.joueur = 1, .main = {ca(Sept), ca(As), pi(Dix)}, .pli = {co(As), co(Sept)}});
    x.t.GradBtn8Click();
    EXPECT_EQ(x.e.appeljoueur, 1);
    EXPECT_EQ(x.e.appelcouleur, Carreau);
    EXPECT_THAT(x.f.List, ElementsAre("je conseille Le Sept de carreau"));
  }
  {
    SCOPED_TRACE("no mark for seat 1");
    TableFake x;
    // Seat 1 holds neither coeur nor trump, which would mark a computer seat (see
    // MarqueDeLImpossibleAFournir), yet its mark stays 0.
    installe(x.e, {.joueur = 1, .main = {ca(Sept), pi(Dix)}, .pli = {co(Roi)}});
    x.t.GradBtn8Click();
    EXPECT_EQ(x.e.pisse[1], 0);
    EXPECT_THAT(x.f.ListBox1, ElementsAre("impossible fournir, joue petite C."));
    EXPECT_THAT(x.f.List, ElementsAre("je conseille Le Sept de carreau"));
  }
  {
    SCOPED_TRACE("the partner's call cleared by the As");
    TableFake x;
    // Holding the As of the suit that partner 3 called clears the call, as it does for a computer
    // seat.
    installe(x.e, {.joueur = 1,
                   .preneur = 2,
                   .main = {ca(Huit), ca(As)},
                   .appeljoueur = 3,
                   .appelcouleur = Carreau});
    x.t.GradBtn8Click();
    EXPECT_EQ(x.e.appeljoueur, 0);
    EXPECT_EQ(x.e.appelcouleur, 0);
    EXPECT_THAT(x.f.List, ElementsAre("je conseille L'As de carreau"));
  }
}

TEST(Conseil, MainVideLaListeResteCommeElleEst) {
  TableFake x;
  // With no cards, the choice gives kAucuneCarte and the advice writes nothing to the list, not
  // even a clear.
  installe(x.e, {.joueur = 1, .preneur = 2, .main = {}});
  x.f.List = {"Vous avez pris à trèfle"};
  x.t.GradBtn8Click();
  EXPECT_EQ(x.e.cartechoisie, kAucuneCarte);
  EXPECT_THAT(x.f.List, ElementsAre("Vous avez pris à trèfle"));
  EXPECT_THAT(x.f.lignes("List "), IsEmpty());
}

TEST(Ordinateur, MainVideLaisseDeuxCents) {
  // Leading, second and last, an empty hand gives no slot and no mark.
  for (int coup : {1, 2, 4}) {
    TableFake x;
    installe(x.e, {.joueur = 3, .main = {}});
    x.e.coup = static_cast<std::uint8_t>(coup);
    // The same three cards stand whatever the turn, so only coup tells the positions apart;
    // installe left an empty trick, so the lead card is read again below.
    if (coup > 1) x.e.pli = {0, co(Roi), co(Sept), co(Huit), 0};
    x.e.carteentame = x.e.pli[1];
    x.t.ordinateurreflechis();
    EXPECT_EQ(x.e.cartechoisie, kAucuneCarte) << coup;
    EXPECT_EQ(x.e.pisse[3], 0) << coup;
  }
}

}  // namespace
}  // namespace korval
