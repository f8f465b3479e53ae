// Whole deals on the headless table, many of them from seeds, with every
// bidding outcome: the invariants that any played deal keeps.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>

#include "table_sans_ecran.h"

namespace korval {
namespace {

// Seeded games of many deals each: the bidding is scripted at random (the
// user takes now and then in either round, the computer seats against
// several thresholds), so every outcome, redeals included, occurs.
TEST(SansEcran, InvariantsDeMilleDonnes) {
  constexpr int kParties = 40, kDonnesParPartie = 26;
  constexpr std::array<int, 4> kSeuils = {30, 50, 90, 10000};
  std::map<std::pair<int, bool>, int> prises;  // (taker, second round)
  int redonnes = 0, donnes = 0;

  for (std::uint32_t graine = 1; graine <= kParties; ++graine) {
    TableSansEcran x(graine);
    x.f.enregistre = false;
    x.f.valeurs["Valeurprise"] = kSeuils[graine % kSeuils.size()];
    x.f.coches["CheckBox3"] = graine % 2 == 0;
    x.f.valeurs["SpinEdit1"] = 5000;  // no game ends within its deals
    std::mt19937 hasard(graine);
    x.f.repondForm4 = [&hasard](Carte) { return hasard() % 4 == 0 ? 1 : 2; };
    x.f.repondForm7 = [&hasard]() {
      return static_cast<Couleur>(hasard() % 2 ? hasard() % 4 + 1 : 0);
    };

    x.nouvellepartie();
    ASSERT_TRUE(x.joue(kDonnesParPartie)) << "seed " << graine;
    ASSERT_EQ(x.donnes.size(), size_t{kDonnesParPartie});
    for (size_t i = 0; i < x.donnes.size(); ++i) {
      const DonneJouee& d = x.donnes[i];
      ASSERT_EQ(verifiedonne(d), "") << "seed " << graine << " deal " << i + 1;
      ++prises[{d.preneur, d.deuxiemetour}];
      redonnes += d.redonnes;
      ++donnes;
    }
  }

  EXPECT_GE(donnes, 1000);
  for (int s = 1; s <= 4; ++s)
    for (bool deuxieme : {false, true})
      EXPECT_GT((prises[{s, deuxieme}]), 0) << "seat " << s << (deuxieme ? " second" : " first");
  EXPECT_GT(redonnes, 0);
}

}  // namespace
}  // namespace korval
