// Display modes through XRandR, on an X server of the test's own whose output
// is given extra modes: the list with refresh rates, the switch and the
// restore of the mode found at the start.
#include "ecran.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "xrandr_aides.h"
#include "xvfb.h"

namespace korval {
namespace {

using test::TailleX;

class EcranX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    if (serveur_.affichage().isEmpty()) GTEST_SKIP() << "Xvfb is not available";
    nom_ = serveur_.affichage().toStdString();
    client_ = std::make_unique<test::ClientX>(nom_);
    ASSERT_TRUE(client_->ouvert());
  }

  test::XvfbPrive serveur_{1920, 1080};
  std::string nom_;
  std::unique_ptr<test::ClientX> client_;
};

TEST_F(EcranX11, ListsTheModesWithTheirRefreshRates) {
  ASSERT_TRUE(client_->ajouteMode("1280x720", 1280, 720));
  ASSERT_TRUE(client_->ajouteMode("1280x720_60", 1280, 720, 74250000, 1650, 750));  // 60 Hz
  auto a = ouvreAffichageX11(nom_);
  ASSERT_NE(a, nullptr);
  ModeAffichage actuel;
  ASSERT_TRUE(a->actuel(actuel));
  EXPECT_EQ(actuel.largeur, 1920);
  EXPECT_EQ(actuel.hauteur, 1080);
  EXPECT_EQ(actuel.frequence, 0);
  const auto modes = a->modes();
  ASSERT_EQ(modes.size(), 3u);
  EXPECT_EQ(modes[1].largeur, 1280);
  EXPECT_EQ(modes[1].frequence, 0);
  EXPECT_EQ(modes[2].frequence, 60);
  EXPECT_NE(modes[1].id, modes[2].id);
}

TEST_F(EcranX11, SwitchesTheOutputAndRestoresTheModeFoundAtTheStart) {
  ASSERT_TRUE(client_->ajouteMode("1280x720", 1280, 720));
  auto a = ouvreAffichageX11(nom_);
  ASSERT_NE(a, nullptr);
  const auto modes = a->modes();
  ASSERT_EQ(modes.size(), 2u);
  EXPECT_TRUE(a->change(modes[1]));
  EXPECT_EQ(client_->tailleCrtc(), (TailleX{1280, 720}));
  ModeAffichage actuel;
  ASSERT_TRUE(a->actuel(actuel));
  EXPECT_EQ(actuel.largeur, 1280);
  a->restaure();
  EXPECT_EQ(client_->tailleCrtc(), (TailleX{1920, 1080}));
  // A mode that is not the output's is refused without harm.
  EXPECT_FALSE(a->change({800, 600, 0, 0}));
  EXPECT_FALSE(a->change({800, 600, 0, 999999}));
  EXPECT_EQ(client_->tailleCrtc(), (TailleX{1920, 1080}));
}

// A display opened while still in a mode that an earlier run left: put back,
// that mode becomes the one a later restore returns to.
TEST_F(EcranX11, AModePutBackIsTheOneLaterRestoresReturnTo) {
  ASSERT_TRUE(client_->ajouteMode("1280x720", 1280, 720));
  {
    auto avant = ouvreAffichageX11(nom_);  // the earlier run, which never restores
    ASSERT_NE(avant, nullptr);
    ASSERT_TRUE(avant->change(avant->modes()[1]));
  }
  EXPECT_EQ(client_->tailleCrtc(), (TailleX{1280, 720}));
  auto a = ouvreAffichageX11(nom_);
  ASSERT_NE(a, nullptr);
  const auto modes = a->modes();
  ASSERT_EQ(modes.size(), 2u);
  ASSERT_TRUE(a->remet(modes[0]));
  EXPECT_EQ(client_->tailleCrtc(), (TailleX{1920, 1080}));
  a->restaure();  // nothing changed since
  EXPECT_EQ(client_->tailleCrtc(), (TailleX{1920, 1080}));
  ASSERT_TRUE(a->change(modes[1]));
  a->restaure();
  EXPECT_EQ(client_->tailleCrtc(), (TailleX{1920, 1080}));
  EXPECT_FALSE(a->remet({800, 600, 0, 999999}));
  EXPECT_EQ(client_->tailleCrtc(), (TailleX{1920, 1080}));
}

// The mark tells the game's own setting from any later one: it moves with
// every setting of a mode, a user's setting of the very same mode included,
// and with nothing else; a later connection (the next start) reads the same.
TEST_F(EcranX11, TheConfigurationMarkMovesWithEverySettingOfAMode) {
  ASSERT_TRUE(client_->ajouteMode("1280x720", 1280, 720));
  auto a = ouvreAffichageX11(nom_);
  ASSERT_NE(a, nullptr);
  const std::uint64_t depart = a->configuration();
  EXPECT_NE(depart, 0u);
  ASSERT_TRUE(a->change(a->modes()[1]));
  const std::uint64_t jeu = a->configuration();
  EXPECT_NE(jeu, depart);
  ASSERT_TRUE(client_->ajouteMode("1024x768", 1024, 768));  // a mode offered, none set
  EXPECT_EQ(a->configuration(), jeu);
  EXPECT_EQ(ouvreAffichageX11(nom_)->configuration(), jeu);
  // The server counts milliseconds: a user's setting never comes within the
  // one of the game's.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(client_->metMode(1280, 720));  // by hand, the mode it already has
  EXPECT_EQ(client_->tailleCrtc(), (TailleX{1280, 720}));
  EXPECT_NE(a->configuration(), jeu);
}

TEST_F(EcranX11, ADisplayThatCannotBeOpenedGivesNone) {
  EXPECT_EQ(ouvreAffichageX11(":4242"), nullptr);
}

TEST(EcranSansX11, OffersNoModeAndReportsTheScreen) {
  auto a = affichageSansModes(1366, 768, 60);
  ModeAffichage m;
  ASSERT_TRUE(a->actuel(m));
  EXPECT_EQ(m, (ModeAffichage{1366, 768, 60, 0}));
  EXPECT_TRUE(a->modes().empty());
  EXPECT_FALSE(a->change(m));
  EXPECT_FALSE(a->remet(m));
  EXPECT_EQ(a->configuration(), 0u);
}

}  // namespace
}  // namespace korval
