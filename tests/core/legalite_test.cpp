// The legality of the user's card: following, trumping, over-trumping, the
// partner holding the trick, the refusal lines, the mark of a seat that
// cannot follow and the call of a suit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "jeu_aides.h"

namespace korval {
namespace {

using ::testing::ElementsAre;

constexpr const char* kMonter = "Vous devez monter à l'atout";
constexpr const char* kCouper = "Vous devez couper";
constexpr const char* kFournir = "Vous devez fournir la couleur demandée";

// Trump coeur throughout. `pli` holds the cards already down, the first led.
struct Cas {
  const char* quoi;
  std::vector<Carte> pli;
  std::vector<Carte> main;
  Carte jouee;
  const char* ligne;  // nullptr: accepted
};

const Carte Co7 = carte(kSept, kCoeur), Co8 = carte(kHuit, kCoeur), Co9 = carte(kNeuf, kCoeur),
            Co10 = carte(kDix, kCoeur), CoV = carte(kValet, kCoeur), CoD = carte(kDame, kCoeur),
            CoR = carte(kRoi, kCoeur), CoA = carte(kAs, kCoeur);
const Carte Ca7 = carte(kSept, kCarreau), Ca8 = carte(kHuit, kCarreau);
const Carte Pi7 = carte(kSept, kPique), Pi8 = carte(kHuit, kPique), Pi10 = carte(kDix, kPique),
            PiA = carte(kAs, kPique);
const Carte Tr7 = carte(kSept, kTrefle);

const Cas kCas[] = {
    // Trump led: over-trump whoever holds the trick, when you can.
    {"trump led, Neuf holds, Valet held: the Dame must raise",
     {Co9},
     {Ca7, CoD, CoV},
     CoD,
     kMonter},
    {"trump led, Neuf holds: the Valet raises", {Co9}, {Ca7, CoD, CoV}, CoV, nullptr},
    {"trump led, Neuf holds, best trump the Roi: any trump", {Co9}, {Ca7, CoD, CoR}, CoD, nullptr},
    {"trump led, Huit holds, a trump worth points held: the Sept must raise",
     {Co8},
     {Ca7, Co7, CoD},
     Co7,
     kMonter},
    {"trump led, Huit holds, the Sept the only trump", {Co8}, {Ca7, Ca8, Co7}, Co7, nullptr},
    {"trump led, Sept holds: the Huit is accepted", {Co7}, {Ca7, Co8, CoD}, Co8, nullptr},
    {"trump led, trumps held: a plain card must follow", {Co9}, {Ca7, CoD, CoV}, Ca7, kFournir},
    // A plain suit led that the user cannot follow.
    {"plain led, trumped with the Huit: the Sept must raise",
     {Pi8, Co8},
     {Ca7, Co7, CoD},
     Co7,
     kMonter},
    {"plain led, trumped with the Huit, the Sept the only trump",
     {Pi8, Co8},
     {Ca7, Ca8, Co7},
     Co7,
     nullptr},
    {"plain led, trumped with the Dix, As held: the Dame is refused",
     {Pi7, Pi8, Co10},
     {Ca7, CoD, CoA},
     CoD,
     kCouper},
    {"plain led, trumped with the Dix, As held: a plain card is refused",
     {Pi7, Pi8, Co10},
     {Ca7, CoD, CoA},
     Ca7,
     kCouper},
    {"plain led, trumped with the Dix: the As over-trumps",
     {Pi7, Pi8, Co10},
     {Ca7, CoD, CoA},
     CoA,
     nullptr},
    {"plain led, trumped with the As, best trump the Dix: any trump",
     {Pi7, Pi8, CoA},
     {Ca7, Co10, CoD},
     CoD,
     nullptr},
    {"plain led, not trumped yet: any trump", {Pi7}, {Ca7, Co7, CoA}, Co7, nullptr},
    {"plain led, trumps held: a plain card is refused", {Pi7}, {Ca7, Co7}, Ca7, kCouper},
    // The partner holds the trick: any card will do.
    {"partner second and holding, user fourth: a plain card",
     {Pi7, Co10, Pi8},
     {Ca7, CoD, CoA},
     Ca7,
     nullptr},
    {"partner second and holding, user fourth: a lower trump",
     {Pi7, Co10, Pi8},
     {Ca7, CoD, CoA},
     CoD,
     nullptr},
    {"partner led and holds, user third: a plain card", {PiA, Pi7}, {Ca7, CoD, CoA}, Ca7, nullptr},
    {"partner holds with the trump Huit: the Sept is accepted",
     {Pi7, Co8, Pi8},
     {Ca7, Co7, CoA},
     Co7,
     nullptr},
    // The led suit held.
    {"led suit held: a trump is refused", {Pi7}, {Pi10, CoD, CoA}, CoD, kFournir},
    {"led suit held: another plain suit is refused", {Pi7}, {Pi10, Ca7}, Ca7, kFournir},
    {"led suit held: the Sept under a trump Huit leaves only the follow line",
     {Pi8, Co8},
     {Pi10, Co7, CoA},
     Co7,
     kFournir},
    {"led suit held and followed", {Pi7}, {Pi10, Ca7}, Pi10, nullptr},
    // Neither the led suit nor a trump; the user leads.
    {"neither led suit nor trump: any card", {Pi7}, {Ca7, Tr7}, Tr7, nullptr},
    {"the user leads: any card", {}, {Ca7, CoD}, CoD, nullptr},
};

TEST(Legalite, TableDesCas) {
  for (const Cas& c : kCas) {
    SCOPED_TRACE(c.quoi);
    TableSansEcran x;
    aujoueur(x, kCoeur, c.pli, c.main);
    const auto pli = x.e.pli;
    x.f.oublie();

    presse(x, c.jouee);

    const int coup = static_cast<int>(c.pli.size()) + 1;
    if (c.ligne == nullptr) {
      EXPECT_TRUE(x.f.minuterieactive(Minuterie::deplacecarte));
      EXPECT_EQ(x.e.pli[coup], c.jouee);
      EXPECT_TRUE(x.f.List.empty());
      EXPECT_EQ(x.e.mouvements[1].carte, c.jouee);
    } else {
      EXPECT_FALSE(x.f.minuterieactive(Minuterie::deplacecarte));
      EXPECT_THAT(x.f.List, ElementsAre(c.ligne));
      EXPECT_EQ(x.e.cartejouee, 0);
      EXPECT_EQ(x.e.pli, pli);
      EXPECT_EQ(x.f.compte("List repeint"), 1);
    }
  }
}

// Each line that applies clears the list and replaces the one before.
TEST(Legalite, LaDerniereLigneResteSeule) {
  TableSansEcran x;
  aujoueur(x, kCoeur, {Pi8, Co8}, {Pi10, Co7, CoA});
  x.f.oublie();
  presse(x, Co7);
  EXPECT_THAT(x.f.lignes("List "),
              ElementsAre("List vide", std::string("List ajoute ") + kMonter, "List vide",
                          std::string("List ajoute ") + kFournir, "List repeint"));
}

// The user who shows that he holds neither the led suit nor a trump is marked
// for the deal; from then on each 0-point card he offers after the lead calls
// its suit, accepted or not.
TEST(Legalite, MarqueEtAppel) {
  struct Etape {
    const char* quoi;
    std::vector<Carte> pli;
    std::vector<Carte> main;
    Carte jouee;
    bool acceptee;
    Drapeau pisse;
    std::uint8_t appel;  // suit called, 0 none
  } etapes[] = {
      {"cannot follow, a card with points: marked, no call",
       {Pi7},
       {carte(kDix, kCarreau), Tr7},
       carte(kDix, kCarreau),
       true,
       1,
       0},
      {"cannot follow, a 0-point card: marked and called",
       {Pi7},
       {Ca7, Tr7},
       Tr7,
       true,
       1,
       kTrefle},
  };
  for (const auto& et : etapes) {
    SCOPED_TRACE(et.quoi);
    TableSansEcran x;
    aujoueur(x, kCoeur, et.pli, et.main);
    presse(x, et.jouee);
    EXPECT_EQ(x.f.minuterieactive(Minuterie::deplacecarte), et.acceptee);
    EXPECT_EQ(x.e.pisse[1], et.pisse);
    EXPECT_EQ(x.e.appelcouleur, et.appel);
    EXPECT_EQ(x.e.appeljoueur, et.appel != 0 ? 1 : 0);
  }

  // Already marked: a refused 0-point card still calls its suit.
  TableSansEcran x;
  aujoueur(x, kCoeur, {Pi7}, {Pi10, Ca7, CoA});
  x.e.pisse[1] = 1;
  presse(x, Ca7);
  EXPECT_THAT(x.f.List, ElementsAre(kFournir));
  EXPECT_EQ(x.e.appelcouleur, kCarreau);
  EXPECT_EQ(x.e.appeljoueur, 1);

  // A refused card with points calls nothing.
  x.e.appelcouleur = x.e.appeljoueur = 0;
  presse(x, CoA);
  EXPECT_THAT(x.f.List, ElementsAre(kFournir));
  EXPECT_EQ(x.e.appelcouleur, 0);

  // Leading never calls.
  aujoueur(x, kCoeur, {}, {Pi10, Ca7, CoA});
  x.e.pisse[1] = 1;
  presse(x, Ca7);
  EXPECT_TRUE(x.f.minuterieactive(Minuterie::deplacecarte));
  EXPECT_EQ(x.e.appelcouleur, 0);
  EXPECT_EQ(x.e.appeljoueur, 0);
}

}  // namespace
}  // namespace korval
