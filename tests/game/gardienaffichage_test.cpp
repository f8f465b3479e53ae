// The watcher of a switched display against the game's words: it puts the
// display back only when the game is gone without saying that it did, and
// only the game's own setting; it ends with its X connection.
#include "gardienaffichage.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "modevideo.h"
#include "table_aides.h"
#include "xvfb.h"

namespace korval {
namespace {

using test::AffichageFactice;

const ModeAffichage kBureau{1920, 1080, 60, 9}, kJeu{1280, 720, 60, 7};

// The test's display lent to the watcher, which ends only the loan.
class Pret : public Affichage {
 public:
  explicit Pret(Affichage& a) : a_(a) {}
  bool actuel(ModeAffichage& m) override { return a_.actuel(m); }
  std::vector<ModeAffichage> modes() override { return a_.modes(); }
  bool change(const ModeAffichage& m) override { return a_.change(m); }
  void restaure() override { a_.restaure(); }
  bool remet(const ModeAffichage& m) override { return a_.remet(m); }
  std::uint64_t configuration() override { return a_.configuration(); }
  int descripteur() override { return a_.descripteur(); }
  bool litConnexion() override { return a_.litConnexion(); }

 private:
  Affichage& a_;
};

class Gardien : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dossier.isValid());
    ::setenv("XDG_CONFIG_HOME", dossier.path().toLocal8Bit().constData(), 1);
    affichage.courant = kJeu;  // the game's switch is made, with the mark 40
    affichage.liste = {kBureau, kJeu};
    affichage.marque = 40;
  }
  std::filesystem::path fichier() const {
    return std::filesystem::path(dossier.path().toStdString()) / "VESPANE" /
           "KORVAL 2 affichage.ini";
  }
  // The record as the game writes it once its switch is marked.
  void ecrisFichier() {
    std::filesystem::create_directories(fichier().parent_path());
    std::ofstream(fichier()) << "[Quitte]\nLargeur=1920\nHauteur=1080\nFrequence=60\nId=9\n"
                                "[Jeu]\nLargeur=1280\nHauteur=720\nFrequence=60\nId=7\n"
                                "Configuration=40\n";
  }
  // A watcher reading its end of a new pair in a thread, with the display
  // that `ouvre` gives; the game's end of the pair is returned. Its exit
  // status comes in `fin`.
  int lance(std::function<std::unique_ptr<Affichage>()> ouvre) {
    int paire[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, paire) != 0) return -1;
    fin = std::async(std::launch::async, [fd = paire[1], ouvre = std::move(ouvre)] {
      const int etat = gardeAffichage(fd, ouvre);
      ::close(fd);
      return etat;
    });
    return paire[0];
  }
  int lance() {
    return lance([this] { return std::make_unique<Pret>(affichage); });
  }
  // The watcher has ended (a guard of 10 s against a hang: it ends at once).
  bool finie() { return fin.wait_for(std::chrono::seconds(10)) == std::future_status::ready; }

  QTemporaryDir dossier;
  AffichageFactice affichage;
  std::future<int> fin;
};

// Each row: how far the game got (the watcher told of its switch, of the
// switch's mark, of the display put back) before its end, and the display's
// mark then.
TEST_F(Gardien, TheDisplayGoesBackOnlyWhenTheGameIsGoneWithoutPuttingItBack) {
  enum Etape { rien, garde, marque, libere };
  struct Cas {
    const char* nom;
    Etape etape;
    std::uint64_t marque;
    bool remis;
  };
  const Cas cas[] = {
      {"killed once its switch was marked", marque, 40, true},
      {"ended by its own path", libere, 40, false},
      {"killed after someone set a mode, even the game's", marque, 41, false},
      {"killed between its switch and the switch's mark", garde, 40, false},
      {"killed before its switch", rien, 40, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    affichage.courant = kJeu;
    affichage.marque = 40;
    affichage.remises.clear();
    ecrisFichier();
    const int fd = lance();
    ASSERT_GE(fd, 0);
    {
      GardienAffichage jeu = GardienAffichage::surDescripteur(fd);
      if (c.etape >= garde) {
        EXPECT_TRUE(jeu.garde(kBureau, kJeu));
      }
      if (c.etape >= marque) jeu.marque(40);
      affichage.marque = c.marque;
      if (c.etape >= libere) jeu.libere();
    }
    ASSERT_TRUE(finie()) << "the watcher still waits";
    EXPECT_EQ(fin.get(), 0);
    EXPECT_EQ(affichage.remises,
              c.remis ? std::vector<ModeAffichage>{kBureau} : std::vector<ModeAffichage>{});
    // Left as it is when the game said it put the display back (it removes
    // it itself); else gone, the display back or elsewhere.
    EXPECT_EQ(std::filesystem::exists(fichier()), c.etape == libere);
  }
}

// Words sent as they are: split anywhere, or not the game's. Only whole
// lines of the game's count; the display goes back when the game is gone
// after a mode left, a mode put and the mark that are all whole.
TEST_F(Gardien, OnlyTheGamesWholeLinesCount) {
  const std::string quitte = "quitte 1920 1080 60 9\n", jeu = "jeu 1280 720 60 7\n",
                    marque = "marque 40\n";
  struct Cas {
    const char* nom;
    std::vector<std::string> morceaux;
    bool remis;
  };
  const std::vector<Cas> cas = {
      {"the game's lines", {quitte, jeu, marque}, true},
      {"the same in pieces",
       {"quit", "te 1920 1080", " 60 9\njeu 1280 72", "0 60 7\nmarque 4", "0\n"},
       true},
      {"a last line without its end", {quitte, jeu, "marque 40"}, false},
      {"a mark that is no number", {quitte, jeu, "marque 4O\n"}, false},
      {"a negative mode", {"quitte 1920 -1080 60 9\n", jeu, marque}, false},
      {"a mode with a number too many", {"quitte 1920 1080 60 9 1\n", jeu, marque}, false},
      {"a line far too long, then the game's",
       {quitte, std::string(5000, '7') + "\n", jeu, marque},
       true},
      {"a too long line that ends as the word to leave",
       {std::string(300, ' ') + "remis\n", quitte, jeu, marque},
       true},
      {"words that are not the game's",
       {quitte, "jeux 1 2 3 4\n", "remise\n", "REMIS\n", jeu, marque},
       true},
      {"the word to leave", {quitte, jeu, marque, "remis\n"}, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    affichage.courant = kJeu;
    affichage.marque = 40;
    affichage.remises.clear();
    const int fd = lance();
    ASSERT_GE(fd, 0);
    for (const std::string& m : c.morceaux)
      ASSERT_EQ(::send(fd, m.data(), m.size(), MSG_NOSIGNAL), static_cast<ssize_t>(m.size()));
    ::close(fd);
    ASSERT_TRUE(finie()) << "the watcher still waits";
    EXPECT_EQ(fin.get(), 0);
    EXPECT_EQ(affichage.remises.size(), c.remis ? 1u : 0u);
  }
}

// On a real X server: the watcher holds its connection while the game
// runs, and ends once the server has gone, the game still there.
TEST_F(Gardien, ItEndsWithItsXConnection) {
  auto serveur = std::make_unique<test::XvfbPrive>(1920, 1080);
  if (serveur->affichage().isEmpty()) GTEST_SKIP() << "Xvfb is not available";
  const std::string nom = serveur->affichage().toStdString();
  const int fd = lance([nom] { return ouvreAffichageX11(nom); });
  ASSERT_GE(fd, 0);
  GardienAffichage jeu = GardienAffichage::surDescripteur(fd);
  ASSERT_TRUE(jeu.garde(kBureau, kJeu));
  EXPECT_EQ(fin.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout)
      << "the watcher did not wait for the game";
  serveur.reset();
  ASSERT_TRUE(finie()) << "the watcher outlived its X server";
  EXPECT_EQ(fin.get(), 0);
}

// The game's side when the watcher has gone first: its words raise no
// SIGPIPE and are dropped.
TEST_F(Gardien, AWatcherGoneFirstHoldsNothing) {
  int paire[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, paire), 0);
  ::close(paire[1]);
  GardienAffichage jeu = GardienAffichage::surDescripteur(paire[0]);
  EXPECT_FALSE(jeu.garde(kBureau, kJeu));
  jeu.marque(40);
  jeu.libere();
  EXPECT_FALSE(jeu.actif());
}

}  // namespace
}  // namespace korval
