// The choice of the full-screen mode from the screen's proportions, and the
// switch of the display into it.
#include "modevideo.h"

#include <gtest/gtest.h>

#include <vector>

#include "table_aides.h"

namespace korval {
namespace {

TEST(ModeVideo, TheScreensProportionsChooseTheRow) {
  struct Cas {
    int largeur, hauteur, ligne;
  };
  const Cas cas[] = {
      {1920, 1080, 2},                                    // 16/9 → 1280x720
      {1152, 864, 5},  {1280, 960, 5},  {1024, 768, 5},   // 4/3 → 1024x768
      {1440, 900, 3},  {1680, 1050, 3}, {2560, 1600, 3},  // 8/5 → 1280x800
      {1280, 1024, 4},                                    // 5/4
      {1366, 768, 6},                                     // its own row
      {1360, 768, 2},                                     // taken for 16/9
      {1440, 960, 1},                                     // 3/2
      {1280, 854, 0},                                     // not exactly 3/2
      {1280, 768, 0},  {1024, 600, 0},  {0, 0, 0},       {800, -600, 0},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(Init_ModeVideo(c.largeur, c.hauteur), c.ligne) << c.largeur << "x" << c.hauteur;
}

TEST(ModeVideo, TheRowsNameTheirSizes) {
  EXPECT_EQ(modesvideo[2].largeurmode, 1280);
  EXPECT_EQ(modesvideo[2].hauteurmode, 720);
  EXPECT_STREQ(modesvideo[2].formatmode, "16/9");
  EXPECT_STREQ(modesvideo[6].libellemode, "1366x768");
  EXPECT_STREQ(modesvideo[6].formatmode, "683/384");
  EXPECT_EQ(modesvideo[0].largeurmode, 1024);
  EXPECT_EQ(modesvideo[0].hauteurmode, 768);
}

TEST(ModeVideo, TheBoxSaysWhichModeIsMissing) {
  EXPECT_EQ(messagemodeabsent(modesvideo[2]),
            "KORVAL est optimisé pour fonctionner en 1280x720\n"
            "Votre ordinateur ne supporte pas cette résolution en plein ecran.\n"
            "Vous devrez utiliser le mode fenêtré.");
}

using test::AffichageFactice;

TEST(ChangeEcran, SwitchesToTheLastModeOfThatSizeAtTheCurrentRefreshRate) {
  AffichageFactice a;
  a.liste = {{1280, 720, 50, 10},
             {1280, 720, 60, 11},
             {1280, 800, 60, 12},
             {1280, 720, 60, 13},
             {1280, 720, 75, 14}};
  EXPECT_TRUE(changeecran(a, 1280, 720));
  ASSERT_EQ(a.changements.size(), 1u);
  EXPECT_EQ(a.changements[0].id, 13u);
}

TEST(ChangeEcran, LeavesTheDisplayAloneWhenItAlreadyHasTheWidthOrTheHeight) {
  const ModeAffichage courants[] = {{1280, 1024, 60, 1}, {1280, 768, 60, 1}, {1366, 720, 60, 1}};
  for (const auto& c : courants) {
    AffichageFactice a;
    a.courant = c;
    a.liste = {{1280, 720, 60, 9}};
    EXPECT_TRUE(changeecran(a, 1280, 720));
    EXPECT_TRUE(a.changements.empty()) << c.largeur << "x" << c.hauteur;
  }
}

TEST(ChangeEcran, FalseWhenNoModeOfThatSizeRunsAtTheCurrentRate) {
  AffichageFactice a;
  a.liste = {{1280, 720, 75, 10}, {1024, 768, 60, 11}};
  EXPECT_FALSE(changeecran(a, 1280, 720));
  EXPECT_TRUE(a.changements.empty());

  AffichageFactice sansmode;  // a display that offers no mode at all
  EXPECT_FALSE(changeecran(sansmode, 1280, 720));

  AffichageFactice inconnu;
  inconnu.connu = false;
  inconnu.liste = {{1280, 720, 60, 10}};
  EXPECT_FALSE(changeecran(inconnu, 1280, 720));
}

}  // namespace
}  // namespace korval
