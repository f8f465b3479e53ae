// The choice of the full-screen mode from the screen's proportions, and the
// switch of the display into it.
#include "modevideo.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "table_aides.h"
#include "xrandr_aides.h"
#include "xvfb.h"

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

TEST(ChangeEcran, TellsOfASwitchJustBeforeIt) {
  AffichageFactice a;
  a.liste = {{1280, 720, 60, 11}};
  std::vector<std::pair<ModeAffichage, ModeAffichage>> notes;
  auto avant = [&](const ModeAffichage& quitte, const ModeAffichage& jeu) {
    EXPECT_TRUE(a.changements.empty()) << "told after the switch";
    notes.emplace_back(quitte, jeu);
  };
  EXPECT_TRUE(changeecran(a, 1280, 720, avant));
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].first, a.courant);
  EXPECT_EQ(notes[0].second, a.liste[0]);
  a.courant = {1280, 1024, 60, 1};  // no switch: nothing to tell
  EXPECT_TRUE(changeecran(a, 1280, 720, avant));
  EXPECT_EQ(notes.size(), 1u);
}

// The record of a switched display, in a config folder of the test's own.
class Memoire : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dossier.isValid());
    ::setenv("XDG_CONFIG_HOME", dossier.path().toLocal8Bit().constData(), 1);
    a.courant = {1280, 720, 60, 7};  // the mode the killed run put
    a.liste = {{1920, 1080, 60, 1}, {1280, 720, 60, 7}, {1920, 1080, 60, 9}};
  }
  std::filesystem::path fichier() const {
    return std::filesystem::path(dossier.path().toStdString()) / "VESPANE" /
           "KORVAL 2 affichage.ini";
  }

  QTemporaryDir dossier;
  AffichageFactice a;
  MemoireAffichage memoire;
};

// Each row: the killed run switched from `quitte` into `jeu` with the mark
// 40; at the next start the display is in `courant` with the mark `marque`.
TEST_F(Memoire, AStartPutsBackTheModeThatAKilledRunLeftOnlyIfNobodySetAModeSince) {
  struct Cas {
    const char* nom;
    ModeAffichage quitte, jeu, courant;
    std::uint64_t marque;
    std::vector<ModeAffichage> remises;
  };
  const ModeAffichage bureau{1920, 1080, 60, 9}, jeu{1280, 720, 60, 7};
  const std::vector<Cas> cas = {
      {"still in the game's mode", bureau, jeu, jeu, 40, {bureau}},
      // The mode is found again by its size and rate when its id changed.
      {"the mode's id changed", {1920, 1080, 60, 42}, jeu, jeu, 40, {{1920, 1080, 60, 9}}},
      {"the display is elsewhere", bureau, jeu, {1600, 900, 60, 3}, 41, {}},
      {"the game's mode at another rate", bureau, jeu, {1280, 720, 75, 8}, 41, {}},
      {"the mode left is no longer offered", {2560, 1440, 60, 5}, jeu, jeu, 40, {}},
      {"the user set the game's very mode again", bureau, jeu, jeu, 41, {}},
  };
  for (const Cas& c : cas) {
    a.remises.clear();
    a.courant = c.jeu;
    a.marque = 40;
    memoire.note(c.quitte, c.jeu);
    memoire.pose(a);
    ASSERT_TRUE(std::filesystem::exists(fichier())) << c.nom;
    a.courant = c.courant;
    a.marque = c.marque;
    EXPECT_EQ(memoire.restaure(a), !c.remises.empty()) << c.nom;
    EXPECT_EQ(a.remises, c.remises) << c.nom;
    EXPECT_FALSE(std::filesystem::exists(fichier())) << c.nom << ": the record stays";
    EXPECT_TRUE(a.changements.empty());
  }
}

// The mark is kept only for a display in the game's mode that keeps marks;
// without it, the next start cannot tell the game's setting from the user's
// and leaves the display alone.
TEST_F(Memoire, WithoutTheMarkOfTheGamesSwitchTheDisplayStaysAlone) {
  struct Cas {
    const char* nom;
    ModeAffichage apresChangement;
    std::uint64_t marque;
  };
  const Cas cas[] = {
      {"a refused switch", {1920, 1080, 60, 1}, 40},
      {"a display that keeps no mark", {1280, 720, 60, 7}, 0},
  };
  for (const Cas& c : cas) {
    memoire.note({1920, 1080, 60, 1}, {1280, 720, 60, 7});
    a.courant = c.apresChangement;
    a.marque = c.marque;
    memoire.pose(a);
    std::stringstream record;
    record << std::ifstream(fichier()).rdbuf();
    EXPECT_EQ(record.str().find("Configuration"), std::string::npos) << c.nom;
    a.courant = {1280, 720, 60, 7};
    EXPECT_FALSE(memoire.restaure(a)) << c.nom;
  }
  // Nothing noted (no switch): nothing to mark, and no record appears.
  a.marque = 40;
  memoire.pose(a);
  EXPECT_FALSE(std::filesystem::exists(fichier()));
  EXPECT_TRUE(a.remises.empty());
}

// A record written by hand: only a whole mark equal to the display's counts
// (a record of a run killed during its switch has none).
TEST_F(Memoire, OnlyAWholeMarkEqualToTheDisplaysPutsTheModeBack) {
  const std::string modes =
      "[Quitte]\nLargeur=1920\nHauteur=1080\nFrequence=60\nId=1\n"
      "[Jeu]\nLargeur=1280\nHauteur=720\nFrequence=60\nId=7\n";
  struct Cas {
    const char* marque;
    bool remis;
  };
  const Cas cas[] = {{"Configuration=40\n", true},
                     {"", false},
                     {"Configuration=\n", false},
                     {"Configuration=40abc\n", false},
                     {"Configuration=-40\n", false},
                     {"Configuration=0\n", false},
                     {"Configuration=4000000000000000000000\n", false}};
  for (const Cas& c : cas) {
    std::filesystem::create_directories(fichier().parent_path());
    std::ofstream(fichier()) << modes << c.marque;
    a.courant = {1280, 720, 60, 7};
    a.marque = 40;
    a.remises.clear();
    EXPECT_EQ(memoire.restaure(a), c.remis) << c.marque;
    EXPECT_EQ(a.remises.size(), c.remis ? 1u : 0u) << c.marque;
  }
}

TEST_F(Memoire, NoRecordOrADamagedOneChangesNothing) {
  EXPECT_FALSE(memoire.restaure(a));
  const char* contenus[] = {"", "[Quitte]\nLargeur=abc\n[Jeu]\nLargeur=1280\nHauteur=720\n",
                            "\x01\x02 not a settings file", "[Quitte]\nLargeur=1920\n"};
  for (const char* contenu : contenus) {
    std::filesystem::create_directories(fichier().parent_path());
    std::ofstream(fichier()) << contenu;
    EXPECT_FALSE(memoire.restaure(a)) << contenu;
    EXPECT_FALSE(std::filesystem::exists(fichier()));
  }
  EXPECT_TRUE(a.remises.empty());
  memoire.note({1920, 1080, 60, 1}, {1280, 720, 60, 7});
  memoire.efface();
  EXPECT_FALSE(std::filesystem::exists(fichier()));
}

// The same on an X server of the test's own, its output offering 1280 × 720
// beside 1920 × 1080: a run switches with its record and is killed; a user
// sets the game's very mode again by hand, or does nothing, before the next
// start.
TEST_F(Memoire, OnARealDisplayOnlyTheGamesOwnSettingIsUndone) {
  for (const bool parLaMain : {false, true}) {
    SCOPED_TRACE(parLaMain ? "set again by hand" : "untouched");
    test::XvfbPrive serveur(1920, 1080);
    if (serveur.affichage().isEmpty()) GTEST_SKIP() << "Xvfb is not available";
    const std::string nom = serveur.affichage().toStdString();
    test::ClientX client(nom);
    ASSERT_TRUE(client.ajouteMode("1280x720", 1280, 720));
    {
      auto tuee = ouvreAffichageX11(nom);  // the killed run: nothing puts the display back
      ASSERT_NE(tuee, nullptr);
      MemoireAffichage sienne;
      ASSERT_TRUE(
          changeecran(*tuee, 1280, 720,
                      [&](const ModeAffichage& q, const ModeAffichage& j) { sienne.note(q, j); }));
      sienne.pose(*tuee);
    }
    ASSERT_EQ(client.tailleCrtc(), (test::TailleX{1280, 720}));
    if (parLaMain) {
      // The server counts milliseconds: a user's setting never comes within
      // the one of the game's.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      ASSERT_TRUE(client.metMode(1280, 720));
    }
    auto suivante = ouvreAffichageX11(nom);
    ASSERT_NE(suivante, nullptr);
    EXPECT_EQ(memoire.restaure(*suivante), !parLaMain);
    EXPECT_EQ(client.tailleCrtc(),
              parLaMain ? (test::TailleX{1280, 720}) : (test::TailleX{1920, 1080}));
    EXPECT_FALSE(std::filesystem::exists(fichier()));
  }
}

}  // namespace
}  // namespace korval
