// The real korval32 program on an X server of the test's own, driven with
// real input events (xdotool): without its launch code it ends at once and
// stores nothing; with it, its window appears, a new game is played with the
// mouse until a trick is complete, and "Quitter" stores the installed version.
// Without a help server the page says that help is unavailable; with one
// that never answers, quitting during the page's load still ends the game;
// with a slow one, a burst of help clicks asks for the page once. "Quitter"
// under a dialog acts on a release that follows a press on it.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>

#include "attente.h"
#include "connexion.h"
#include "outils.h"
#include "pilotex.h"
#include "programme_aides.h"
#include "registre.h"
#include "xrandr_aides.h"
#include "xvfb.h"

namespace korval {
namespace {

using test::kCapture;
using test::kCode;
using test::kProgramme;
using test::Programme;

const QString kServeurAide = QStringLiteral(KORVAL_HELP_SERVER);

// The table window's top-left corner on the tests' 1280 × 1024 screen, where it stands centred.
const QPoint kFenetre(128, 128);

// The pages the browser shows over the table, as the screen shows them. Both
// are on black, where the table's first picture is green.
// The start page: its picture in the middle of the table area.
bool pageDeDemarrage(const QImage& ecran) {
  if (ecran.isNull()) return false;
  const QRgb image = ecran.pixel(kFenetre + QPoint(512, 200)),
             fond = ecran.pixel(kFenetre + QPoint(20, 650));
  return qRed(image) + qGreen(image) + qBlue(image) > 60 &&
         qRed(fond) + qGreen(fond) + qBlue(fond) < 16;
}
// The page after it without a help server: red lines on black at the top.
// The number of red pixels in the first 80 rows of the table area.
int rougesEnHaut(const QImage& ecran) {
  if (ecran.isNull()) return 0;
  const QRect haut(QPoint(kFenetre.x() + 1, kFenetre.y() + 1), QSize(1024, 80));
  int n = 0;
  for (int y = haut.top(); y <= haut.bottom(); ++y)
    for (int x = haut.left(); x <= haut.right(); ++x) {
      const QRgb c = ecran.pixel(x, y);
      n += qRed(c) > 180 && qGreen(c) < 70 && qBlue(c) < 70;
    }
  return n;
}
bool pageHorsLigne(const QImage& ecran) {
  if (ecran.isNull() || rougesEnHaut(ecran) <= 200) return false;
  const QRgb fond = ecran.pixel(kFenetre + QPoint(20, 650));
  return qRed(fond) + qGreen(fond) + qBlue(fond) < 16;
}

TEST_F(Programme, WithoutItsLaunchCodeItEndsAtOnceAndStoresNothing) {
  for (const QStringList& a : {QStringList{}, QStringList{"PAS-LE-CODE"}}) {
    demarre(a);
    ASSERT_TRUE(jeu_.waitForFinished(20000));
    EXPECT_EQ(jeu_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(jeu_.exitCode(), 0);
  }
  // The settings were read (the key exists), and nothing was written.
  const VueRegistre cle("SOFTWARE\\VESPANE\\KORVAL 2");
  EXPECT_FALSE(cle.valeurExiste("Version", "V"));
  EXPECT_FALSE(cle.sectionExiste("Options"));
}

TEST_F(Programme, ANewGameIsPlayedWithTheMouseAndQuitterStoresTheVersion) {
  if (xdotool_.isEmpty()) GTEST_SKIP() << "xdotool is not available";
  const QString fenetre = demarreEnSilence();
  ASSERT_FALSE(fenetre.isEmpty()) << "the table window did not appear";
  EXPECT_EQ(xdo({"getwindowgeometry", fenetre}).contains("1024x768"), true);

  clique(fenetre, 1 + 9 + 38, 688 + 4 + 17);  // "Nouvelle Partie"

  // Any other window that takes the focus is a dialog of the bidding or the
  // message window: Escape answers it (a pass). Meanwhile every slot of the
  // hand is pressed in turn; refused presses do no harm. The first trick is
  // complete once a fifth card has landed.
  QElapsedTimer duree;
  duree.start();
  int slot = 0;
  bool tableVue = false;
  while (lignesJouees() < 5 && duree.elapsed() < 90000 && jeu_.state() == QProcess::Running) {
    joue(fenetre, slot);
    if (!tableVue && lignesJouees() >= 1) {
      // Mid-deal the table shows: the felt round the centre is green.
      const QImage ecran = capture();
      const QRect w(128, 128, 1024, 768);  // the window, centred on 1280 × 1024
      const QRgb c = ecran.pixel(w.x() + 512, w.y() + 420);
      EXPECT_GT(qGreen(c), qRed(c) + 20) << "the table is not shown";
      tableVue = true;
    }
    QThread::msleep(150);
  }
  EXPECT_GE(lignesJouees(), 5) << "no trick was completed";
  EXPECT_TRUE(tableVue);

  // "Quitter" while it is the user's turn (or a card moves: the save is the same).
  for (int essai = 0; essai < 20 && jeu_.state() == QProcess::Running; ++essai) {
    if (dialogueOuvert(fenetre)) xdo({"key", "Escape"});
    clique(fenetre, 1 + 484 + 37, 688 + 5 + 16);
    jeu_.waitForFinished(1000);
  }
  ASSERT_EQ(jeu_.state(), QProcess::NotRunning) << "Quitter did not end the game";
  EXPECT_EQ(jeu_.exitCode(), 0);
  const VueRegistre cle("SOFTWARE\\VESPANE\\KORVAL 2");
  EXPECT_EQ(cle.lisTexte("Version", "V", ""), "2.41");
  EXPECT_EQ(cle.lisTexte("Options", "Sound", ""), "0");
}

// "Nouvelle Partie" pressed while a page covers the table (the start page, or
// the page after it where the browser started too late for the start page):
// once the first-round question is up, the screen shows every button of the
// bar (not the sky texture behind them) and the table where the page was (not
// the page's picture, nor black).
TEST_F(Programme, ANewGameShowsTheWholeButtonBarAndTheTableInPlaceOfThePage) {
  if (xdotool_.isEmpty()) GTEST_SKIP() << "xdotool is not available";
  env_.insert("KORVAL_HELP_SERVER", QString());  // the page after the start page: the local one
  const QString fenetre = demarreEnSilence();
  ASSERT_FALSE(fenetre.isEmpty()) << "the table window did not appear";
  // The browser starts after the window's first frame, and its first page shows then:
  // the start page, or on a busy machine, where the browser is ready only once the
  // start page's time is over, the page after it. (About 1 s on an idle machine.)
  ASSERT_TRUE(test::attendsQue(
      [&] {
        const QImage ecran = capture();
        return pageDeDemarrage(ecran) || pageHorsLigne(ecran);
      },
      60000, 100))
      << "no page showed over the table";
  clique(fenetre, 1 + 9 + 38, 688 + 4 + 17);
  QElapsedTimer duree;
  duree.start();
  while (!dialogueOuvert(fenetre) && duree.elapsed() < 30000) QThread::msleep(100);
  ASSERT_TRUE(dialogueOuvert(fenetre)) << "the first-round question did not open";
  const QImage ecran = captureStable();
  ASSERT_FALSE(ecran.isNull());
  const QPoint& w = kFenetre;

  // Each button near its left edge: the grey of its gradient, not the sky.
  const QRect boutons[] = {{9, 4, 76, 34},   {89, 4, 73, 34},  {166, 5, 75, 32}, {246, 5, 75, 33},
                           {326, 5, 73, 33}, {404, 5, 75, 33}, {484, 5, 75, 33}};
  for (const QRect& b : boutons) {
    const QRgb c = ecran.pixel(w.x() + 1 + b.x() + 4, w.y() + 688 + b.y() + b.height() / 2);
    EXPECT_LT(std::abs(qBlue(c) - qRed(c)), 16) << "button at " << b.x() << ": not drawn";
    EXPECT_GT(qRed(c), 60) << "button at " << b.x();
  }
  // The felt where the page's picture was, clear of the turned card, the
  // question and the hand; two of the places are on the picture's gold title.
  const QPoint feutre[] = {{250, 300}, {780, 300}, {600, 150}, {330, 100}, {700, 100}};
  for (const QPoint& p : feutre) {
    const QRgb c = ecran.pixel(w + p);
    EXPECT_TRUE(qGreen(c) > 80 && qGreen(c) > qRed(c) + 50 && qGreen(c) > qBlue(c) + 20)
        << "not the table at (" << p.x() << ", " << p.y() << "): " << qRed(c) << "," << qGreen(c)
        << "," << qBlue(c);
  }
}

// The columns of a scored deal's sheet as the trace file gives them:
// "Feuille de score, Donne : N : NOUS <lines> ; EUX <lines>", each line
// "+points = total" (or "GAGNE").
struct Colonnes {
  QString donne;
  QStringList nous, eux;
};
Colonnes colonnes(const QByteArray& ligne) {
  const QString l = QString::fromUtf8(ligne);
  const QRegularExpression forme(
      QStringLiteral("^Feuille de score, (Donne : \\d+) : NOUS (.*) ; EUX (.*)$"));
  const QRegularExpressionMatch m = forme.match(l);
  if (!m.hasMatch()) return {};
  auto lignes = [](const QString& t) {
    QStringList r;
    for (const QString& x : t.split(QStringLiteral(" | ")))
      if (x.trimmed().startsWith(QLatin1Char('+'))) r << x.trimmed();
    return r;
  };
  return {m.captured(1), lignes(m.captured(2)), lignes(m.captured(3))};
}

// Each line's total is the sum of the points of the lines down to it.
void totauxCumules(const QStringList& colonne) {
  const QRegularExpression forme(QStringLiteral("^\\+(\\d+) = (\\d+)$"));
  int total = 0;
  for (const QString& l : colonne) {
    const QRegularExpressionMatch m = forme.match(l);
    ASSERT_TRUE(m.hasMatch()) << l.toStdString();
    total += m.captured(1).toInt();
    EXPECT_EQ(m.captured(2).toInt(), total) << l.toStdString();
  }
}

// "Voir Score" pressed just after the user's eighth card of the first deal has
// landed, while the last trick is still played out under it: the end of the
// deal scores into the open sheet, and the next deal starts once it is
// closed. The end of the second deal shows both deals' lines, and the totals
// add up. (Two whole deals are played: about a minute and a half.)
TEST_F(Programme, VoirScoreAtTheEndOfADealLosesNoDeal) {
  if (xdotool_.isEmpty()) GTEST_SKIP() << "xdotool is not available";
  const QString fenetre = demarreEnSilence();
  ASSERT_FALSE(fenetre.isEmpty()) << "the table window did not appear";
  clique(fenetre, 1 + 9 + 38, 688 + 4 + 17);  // "Nouvelle Partie"

  QElapsedTimer duree;
  duree.start();
  int slot = 0;
  // Each wait's guard is five times what it takes on an idle machine: 49 s a deal, 3 s
  // for the last trick.
  while (lignesTrace("fin de l'annim joueur 1").size() < 8 && duree.elapsed() < 250000 &&
         jeu_.state() == QProcess::Running) {
    joue(fenetre, slot);
    QThread::msleep(100);
  }
  ASSERT_EQ(lignesTrace("fin de l'annim joueur 1").size(), 8)
      << "the user's eighth card never landed";
  clique(fenetre, 1 + 326 + 36, 688 + 5 + 16);  // "Voir Score"
  ASSERT_EQ(lignesTrace("Feuille de score").size(), 0u) << "the deal ended before the press";

  // The last trick ends under the open sheet, which must score the deal.
  duree.restart();
  while (lignesTrace("Feuille de score").isEmpty() && duree.elapsed() < 20000) QThread::msleep(100);
  ASSERT_EQ(lignesTrace("Feuille de score").size(), 1) << "the end of the deal scored nothing";
  EXPECT_TRUE(dialogueOuvert(fenetre));
  const Colonnes premiere = colonnes(lignesTrace("Feuille de score").at(0));
  EXPECT_EQ(premiere.donne, QStringLiteral("Donne : 2"));
  EXPECT_EQ(premiere.nous.size(), 1);
  EXPECT_EQ(premiere.eux.size(), 1);

  // The second deal, played to its end.
  duree.restart();
  while (lignesTrace("Feuille de score").size() < 2 && duree.elapsed() < 260000 &&
         jeu_.state() == QProcess::Running) {
    joue(fenetre, slot);
    QThread::msleep(100);
  }
  const QList<QByteArray> feuilles = lignesTrace("Feuille de score");
  ASSERT_EQ(feuilles.size(), 2) << "the second deal was not scored once";
  const Colonnes seconde = colonnes(feuilles.at(1));
  EXPECT_EQ(seconde.donne, QStringLiteral("Donne : 3"));
  ASSERT_EQ(seconde.nous.size(), 2) << feuilles.at(1).toStdString();
  ASSERT_EQ(seconde.eux.size(), 2) << feuilles.at(1).toStdString();
  EXPECT_EQ(seconde.nous.at(0), premiere.nous.at(0));
  EXPECT_EQ(seconde.eux.at(0), premiere.eux.at(0));
  totauxCumules(seconde.nous);
  totauxCumules(seconde.eux);
  QFile erreurs(dossier_.filePath("stderr.txt"));
  ASSERT_TRUE(erreurs.open(QIODevice::ReadOnly));
  EXPECT_FALSE(erreurs.readAll().contains("Recursive call"));
}

// Full screen on a 16:9 screen whose output also offers 1280 × 720: the game
// switches the display and records the mode it left. Killed there with its
// watcher (killed first: else it puts the display back at once), it leaves
// the display in its mode; the next start puts the display back before it
// switches again, so that its "Quitter" returns to 1920 × 1080 and removes
// the record. (An X server of its own: the usual one is 5:4, where the game
// does not switch.)
TEST_F(Programme, AStartAfterAKilledFullScreenRunPutsTheDisplayBack) {
  if (xdotool_.isEmpty()) GTEST_SKIP() << "xdotool is not available";
  test::XvfbPrive ecran(1920, 1080);
  ASSERT_FALSE(ecran.affichage().isEmpty());
  env_.insert("DISPLAY", ecran.affichage());
  test::ClientX client(ecran.affichage().toStdString());
  ASSERT_TRUE(client.ajouteMode("1280x720", 1280, 720));
  const QString memoire = dossier_.filePath("config/VESPANE/KORVAL 2 affichage.ini");
  auto attendsCrtc = [&](test::TailleX t) {
    QElapsedTimer d;
    d.start();
    while (!(client.tailleCrtc() == t) && d.elapsed() < 20000) QThread::msleep(50);
    return client.tailleCrtc() == t;
  };

  for (int lancement = 1; lancement <= 2; ++lancement) {
    SCOPED_TRACE(lancement);
    {
      VueRegistre cle("SOFTWARE\\VESPANE\\KORVAL 2");
      cle.ecrisBooleen("Options", "fullscreen", true);
      cle.enregistre();
    }
    const QString fenetre = demarreEnSilence();
    ASSERT_FALSE(fenetre.isEmpty()) << "the table window did not appear";
    ASSERT_TRUE(attendsCrtc({1280, 720})) << "the display was not switched";
    EXPECT_TRUE(QFile::exists(memoire)) << "the switch is not recorded";
    if (lancement == 1) {
      const qint64 gardien = test::pidGardien(ecran.affichage());
      ASSERT_GT(gardien, 0) << "no watcher runs";
      ::kill(static_cast<pid_t>(gardien), SIGKILL);
      ASSERT_TRUE(test::attendsQue([&] { return test::processusFini(gardien); }, 10000));
      jeu_.kill();  // SIGKILL: nothing puts the display back
      ASSERT_TRUE(jeu_.waitForFinished(10000));
      QThread::msleep(300);
      EXPECT_EQ(client.tailleCrtc(), (test::TailleX{1280, 720}));
    }
  }
  // "Quitter", in the bar under the 1280 × 640 table.
  for (int essai = 0; essai < 20 && jeu_.state() == QProcess::Running; ++essai) {
    clique(xdo({"search", "--onlyvisible", "--name", "^KORVAL$"}).section('\n', 0, 0), 1 + 484 + 37,
           640 + 5 + 16);
    jeu_.waitForFinished(1000);
  }
  ASSERT_EQ(jeu_.state(), QProcess::NotRunning) << "Quitter did not end the game";
  EXPECT_TRUE(attendsCrtc({1920, 1080})) << "the display stayed in the game's mode";
  EXPECT_FALSE(QFile::exists(memoire));
}

// A 1366 × 768 screen: the window, shortened to fit with room for a frame,
// shows its whole button bar with the message line on screen.
TEST_F(Programme, OnA768HighScreenTheWholeBarShows) {
  if (xdotool_.isEmpty()) GTEST_SKIP() << "xdotool is not available";
  test::XvfbPrive ecran(1366, 768);
  ASSERT_FALSE(ecran.affichage().isEmpty());
  env_.insert("DISPLAY", ecran.affichage());
  const QString fenetre = demarreEnSilence();
  ASSERT_FALSE(fenetre.isEmpty()) << "the table window did not appear";
  const QString geometrie = xdo({"getwindowgeometry", fenetre});
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("Position: (\\d+),(\\d+).*Geometry: (\\d+)x(\\d+)"),
                         QRegularExpression::DotMatchesEverythingOption)
          .match(geometrie);
  ASSERT_TRUE(m.hasMatch()) << geometrie.toStdString();
  const QRect w(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                m.captured(4).toInt());
  EXPECT_EQ(w.width(), 1024);
  EXPECT_LT(w.height(), 768);
  EXPECT_GE(w.top(), 0);
  EXPECT_LE(w.bottom(), 767) << "the window goes below the screen";
  const QImage image = captureStable();
  ASSERT_EQ(image.size(), QSize(1366, 768));
  const int barre = w.top() + w.height() - 80;
  // The message line's silver, and "Quitter" near its left edge.
  EXPECT_EQ(image.pixel(w.left() + 1 + 8 + 200, barre + 50 + 13) & 0xFFFFFF, 0xC0C0C0u);
  const QRgb quitter = image.pixel(w.left() + 1 + 484 + 4, barre + 5 + 16);
  EXPECT_LT(std::abs(qBlue(quitter) - qRed(quitter)), 16);
  EXPECT_GT(qRed(quitter), 60);
}

TEST_F(Programme, ARequestToEndClosesTheGameAsQuitterDoes) {
  if (xdotool_.isEmpty()) GTEST_SKIP() << "xdotool is not available";
  demarre({kCode});
  ASSERT_FALSE(fenetreTable().isEmpty());
  jeu_.terminate();  // SIGTERM
  ASSERT_TRUE(jeu_.waitForFinished(20000));
  EXPECT_EQ(jeu_.exitStatus(), QProcess::NormalExit);
  const VueRegistre cle("SOFTWARE\\VESPANE\\KORVAL 2");
  EXPECT_EQ(cle.lisTexte("Version", "V", ""), "2.41");
}

// Without a help server (the default build), the page after the start page
// is the local one that says so: red lines on black at the top, no browser
// error page.
TEST_F(Programme, WithoutAHelpServerThePageSaysThatHelpIsUnavailable) {
  if (!kServeurAide.isEmpty()) GTEST_SKIP() << "built with a help server";
  const QString fenetre = demarreEnSilence();
  ASSERT_FALSE(fenetre.isEmpty()) << "the table window did not appear";
  // 3.5 s on an idle machine: the start page's time, or the browser's start when later.
  QImage ecran;
  EXPECT_TRUE(test::attendsQue([&] { return pageHorsLigne(ecran = capture()); }, 60000, 300))
      << "the offline page did not show";
  ASSERT_FALSE(ecran.isNull());
  EXPECT_GT(rougesEnHaut(ecran), 200) << "the offline page did not show";
  EXPECT_EQ(ecran.pixel(kFenetre + QPoint(1 + 10, 1 + 5)) & 0xFFFFFF, 0u) << "not the black page";
}

// A help server that accepts and never answers: a socket on a free port of
// 127.0.0.1 that listens and never accepts. The system completes the
// connection, so the browser sends its request and waits for ever. Given a
// path, the same on a Unix socket there: a session bus whose process hangs.
class ServeurMuet {
 public:
  explicit ServeurMuet(const QString& chemin) : chemin_(chemin) {
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const QByteArray c = QFile::encodeName(chemin);
    if (fd_ < 0 || static_cast<size_t>(c.size()) >= sizeof a.sun_path) return;
    std::memcpy(a.sun_path, c.constData(), static_cast<size_t>(c.size()));
    if (bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd_, 16) != 0) return;
    port_ = -1;
  }
  ServeurMuet() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&a), n) != 0 || listen(fd_, 16) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n) != 0)
      return;
    port_ = ntohs(a.sin_port);
  }
  ~ServeurMuet() {
    if (fd_ >= 0) ::close(fd_);
    if (!chemin_.isEmpty()) QFile::remove(chemin_);
  }
  ServeurMuet(const ServeurMuet&) = delete;
  ServeurMuet& operator=(const ServeurMuet&) = delete;

  bool valide() const { return port_ != 0; }
  QString adresse() const {
    return chemin_.isEmpty() ? QStringLiteral("127.0.0.1:%1").arg(port_)
                             : QStringLiteral("unix:path=") + chemin_;
  }
  // A client has connected, within `ms` milliseconds.
  bool client(int ms) const {
    pollfd p{fd_, POLLIN, 0};
    return ::poll(&p, 1, ms) == 1;
  }

 private:
  QString chemin_;
  int fd_ = -1;
  int port_ = 0;  // -1 on a Unix socket
};

// Counts the times a file of `dossier` is put in place (written, or moved
// over) from its creation on.
class Enregistrements {
 public:
  explicit Enregistrements(const QString& dossier) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0)
      inotify_add_watch(fd_, QFile::encodeName(dossier).constData(), IN_MOVED_TO | IN_CLOSE_WRITE);
  }
  ~Enregistrements() {
    if (fd_ >= 0) ::close(fd_);
  }
  Enregistrements(const Enregistrements&) = delete;
  Enregistrements& operator=(const Enregistrements&) = delete;

  int nombre(const QString& fichier) {
    alignas(inotify_event) char tampon[8192];
    ssize_t n;
    while ((n = ::read(fd_, tampon, sizeof tampon)) > 0)
      for (char* p = tampon; p < tampon + n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(p);
        if (e->len > 0 && QFile::decodeName(e->name) == fichier) ++nombre_;
        p += sizeof(inotify_event) + e->len;
      }
    return nombre_;
  }

 private:
  int fd_;
  int nombre_ = 0;
};

// A mask of signals of a process from /proc: "SigCgt" those it catches,
// "SigIgn" those it ignores.
quint64 masqueSignaux(qint64 pid, const QByteArray& champ) {
  QFile f(QStringLiteral("/proc/%1/status").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& l : f.readAll().split('\n'))
    if (l.startsWith(champ + ':'))
      return l.mid(champ.size() + 1).trimmed().toULongLong(nullptr, 16);
  return 0;
}
quint64 signauxCaptes(qint64 pid) { return masqueSignaux(pid, "SigCgt"); }
constexpr quint64 bit(int signal) { return 1ull << (signal - 1); }

// The bytes that wait in the pipes a process holds, beside its standard
// streams: the game's signal handler writes one into its own for its loop.
int octetsDansSesTubes(qint64 pid) {
  const QString dossier = QStringLiteral("/proc/%1/fd").arg(pid);
  int total = 0;
  for (const QString& fd : QDir(dossier).entryList(QDir::System | QDir::NoDotAndDotDot)) {
    if (fd.toInt() <= 2 || !QFile::symLinkTarget(dossier + u'/' + fd).contains("pipe:")) continue;
    const int tube =
        ::open(QFile::encodeName(dossier + u'/' + fd).constData(), O_RDONLY | O_NONBLOCK);
    int n = 0;
    if (tube >= 0 && ::ioctl(tube, FIONREAD, &n) == 0) total += n;
    if (tube >= 0) ::close(tube);
  }
  return total;
}

// SIGTERM, SIGINT or SIGHUP at each moment of the start-up, from the first
// instant the program catches them to just after its switch into full
// screen: the game ends as "Quitter" does, with exit status 0. The settings
// file keeps its bytes (it is saved only once loaded, and then unchanged),
// and the screen is back in its mode, its record removed. (A 16:9 screen that
// also offers 1280 × 720, where full screen switches the display.)
TEST_F(Programme, ASignalAtAnyMomentOfTheStartUpEndsTheGameAsQuitterDoes) {
  if (xdotool_.isEmpty()) GTEST_SKIP() << "xdotool is not available";
  test::XvfbPrive ecran(1920, 1080);
  ASSERT_FALSE(ecran.affichage().isEmpty());
  env_.insert("DISPLAY", ecran.affichage());
  test::ClientX client(ecran.affichage().toStdString());
  ASSERT_TRUE(client.ajouteMode("1280x720", 1280, 720));
  const test::TailleX ecranNormal{1920, 1080};

  constexpr int kApresBascule = -1;  // as soon as the display shows the game's mode
  struct Moment {
    const char* nom;
    bool pleinecran;
    int ms;  // after the start, or the moment above
    int signal;
  };
  const Moment moments[] = {
      {"as soon as caught", false, 0, SIGTERM},
      {"100 ms", false, 100, SIGINT},
      {"300 ms", false, 300, SIGHUP},
      {"800 ms", false, 800, SIGTERM},
      {"full screen, 200 ms", true, 200, SIGTERM},
      {"full screen, just after the switch", true, kApresBascule, SIGTERM},
  };
  const QByteArray references[] = {reference(false), reference(true)};
  ASSERT_FALSE(references[0].isEmpty() || references[1].isEmpty()) << "no reference settings";
  ASSERT_EQ(client.tailleCrtc(), ecranNormal);

  for (const Moment& m : moments) {
    SCOPED_TRACE(m.nom);
    const QByteArray& attendu = references[m.pleinecran];
    test::ecrisFichier(reglages(), attendu);
    QElapsedTimer depuisDebut;
    depuisDebut.start();
    demarre({kCode});
    const auto pid = static_cast<pid_t>(jeu_.processId());
    if (m.ms == kApresBascule) {
      while (!(client.tailleCrtc() == test::TailleX{1280, 720}) && depuisDebut.elapsed() < 30000)
        QThread::usleep(500);
      ASSERT_EQ(client.tailleCrtc(), (test::TailleX{1280, 720})) << "the display was not switched";
    } else {
      // No program can catch a signal before its own code runs (the system
      // loading its libraries): a moment after the start comes after that.
      while (!(signauxCaptes(pid) & (1ull << (SIGTERM - 1))) && depuisDebut.elapsed() < 30000)
        QThread::usleep(500);
      QThread::msleep(
          static_cast<unsigned long>(std::max<qint64>(0, m.ms - depuisDebut.elapsed())));
    }
    const qint64 moment = depuisDebut.elapsed();
    ::kill(pid, m.signal);
    QElapsedTimer duree;
    duree.start();
    const qint64 ms = attendsFin(duree);
    ASSERT_GE(ms, 0) << "the game still runs after a signal " << moment << " ms after its start";
    EXPECT_EQ(test::lisFichier(reglages()), attendu)
        << "signal " << moment << " ms after the start";
    EXPECT_EQ(client.tailleCrtc(), ecranNormal) << "the display stayed in the game's mode";
    EXPECT_FALSE(QFile::exists(memoireAffichage()));
    std::printf("[ %s ] signal %lld ms after the start, end %lld ms later\n", m.nom,
                static_cast<long long>(moment), static_cast<long long>(ms));
  }

  // Full screen on a screen that lacks the game's mode: during the creation,
  // before the table window shows, a box says so. A signal closes it and ends
  // the game.
  SCOPED_TRACE("the box of a missing mode");
  test::XvfbPrive sansMode(1920, 1080);
  ASSERT_FALSE(sansMode.affichage().isEmpty());
  env_.insert("DISPLAY", sansMode.affichage());
  test::ecrisFichier(reglages(), references[1]);
  const QString boite = demarreFenetre();
  ASSERT_FALSE(boite.isEmpty()) << "the box did not show";
  EXPECT_FALSE(xdo({"getwindowgeometry", boite}).contains("1280x720")) << "not the box";
  QElapsedTimer duree;
  duree.start();
  jeu_.terminate();
  const qint64 ms = attendsFin(duree);
  ASSERT_GE(ms, 0) << "the box of the missing mode holds the game";
  EXPECT_EQ(test::lisFichier(reglages()), references[1]);
  std::printf("[ box of a missing mode ] end %lld ms after the signal\n",
              static_cast<long long>(ms));
}

// The window manager's close request (the close box) sent 0.2 to 1 s after
// "Nouvelle Partie", while the pass bubbles hold the window (or the first
// question, once they are over, is open): the game ends as "Quitter" does,
// its settings saved once, the screen as it was.
TEST_F(Programme, TheCloseBoxDuringTheBubblesOfANewGameEndsTheGame) {
  if (xdotool_.isEmpty()) GTEST_SKIP() << "xdotool is not available";
  const test::TailleX ecranNormal = modeEcran();
  const QByteArray attendu = reference(false);
  ASSERT_FALSE(attendu.isEmpty()) << "no reference settings";
  for (const int delai : {200, 500, 1000}) {
    SCOPED_TRACE(delai);
    test::ecrisFichier(reglages(), attendu);
    const QString fenetre = demarreFenetre();
    ASSERT_FALSE(fenetre.isEmpty()) << "the table window did not appear";
    Enregistrements enregistrements(dossier_.filePath("config/VESPANE"));
    clique(fenetre, 1 + 9 + 38, 688 + 4 + 17);  // "Nouvelle Partie"
    QThread::msleep(static_cast<unsigned long>(delai));
    QElapsedTimer duree;
    duree.start();
    ASSERT_TRUE(demandeFermeture(fenetre));
    const qint64 ms = attendsFin(duree);
    ASSERT_GE(ms, 0) << "the close sent " << delai << " ms after \"Nouvelle Partie\" was lost";
    EXPECT_EQ(enregistrements.nombre(QStringLiteral("KORVAL 2.ini")), 1);
    EXPECT_EQ(test::lisFichier(reglages()), attendu);
    EXPECT_EQ(modeEcran(), ecranNormal);
    std::printf("[ close %d ms after Nouvelle Partie ] end %lld ms later\n", delai,
                static_cast<long long>(ms));
  }
}

// "Quitter" pressed while the first-round question is open, or 0.1 to 1 s
// into the bubbles of the bidding, which hold the window: the user deals to
// the left opponent (the user speaks first), passes, and the three computer
// seats follow with their bubbles (0.8 s for a pass, 2.5 s for a take). The
// press is honoured (once the bubble ends): the game ends with status 0, its
// settings saved once, and no dialog of the deal opens after the press.
TEST_F(Programme, QuitterDuringTheBubblesOrAQuestionOfTheBiddingEndsTheGame) {
  if (xdotool_.isEmpty()) GTEST_SKIP() << "xdotool is not available";
  {
    VueRegistre cle("SOFTWARE\\VESPANE\\KORVAL 2");
    cle.ecrisBooleen("Options", "Sound", false);
    cle.ecrisBooleen("Options", "anims", true);
    cle.ecrisBooleen("Options", "donneur", true);
    cle.ecrisBooleen("Options", "fullscreen", false);
    cle.enregistre();
  }
  ASSERT_FALSE(demarreFenetre().isEmpty());
  jeu_.terminate();
  ASSERT_TRUE(jeu_.waitForFinished(30000));
  const QByteArray attendu = test::lisFichier(reglages());
  ASSERT_FALSE(attendu.isEmpty()) << "no reference settings";

  constexpr int kQuestionOuverte = -1;
  for (const int delai : {kQuestionOuverte, 100, 300, 500, 1000}) {
    SCOPED_TRACE(delai);
    test::ecrisFichier(reglages(), attendu);
    const QString fenetre = demarreFenetre();
    ASSERT_FALSE(fenetre.isEmpty()) << "the table window did not appear";
    clique(fenetre, 1 + 9 + 38, 688 + 4 + 17);  // "Nouvelle Partie"
    ASSERT_TRUE(test::attendsQue([&] { return dialogueOuvert(fenetre); }, 20000))
        << "the first-round question did not open";
    Enregistrements enregistrements(dossier_.filePath("config/VESPANE"));
    if (delai != kQuestionOuverte) {
      xdo({"key", "Escape"});  // a pass: the computers' bubbles follow
      // The delay counts from the question's close: on a busy machine the
      // pass may be taken well after the key was sent, and a question still
      // open then is no dialog opened after "Quitter".
      ASSERT_TRUE(test::attendsQue([&] { return !dialogueOuvert(fenetre); }, 20000))
          << "the first-round question did not close";
      QThread::msleep(static_cast<unsigned long>(delai));
    }
    QElapsedTimer duree;
    duree.start();
    clique(fenetre, 1 + 484 + 37, 688 + 5 + 16);  // "Quitter"
    // Until the end (the take bubble lasts 2.5 s; 30 s guard a hang), looking for a dialog.
    bool dialogue = false, fini = false;
    while (!(fini = jeu_.waitForFinished(20)) && duree.elapsed() < 30000)
      dialogue = dialogue || dialogueOuvert(fenetre);
    const qint64 ms = duree.elapsed();
    ASSERT_TRUE(fini) << "\"Quitter\" was lost";
    EXPECT_EQ(jeu_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(jeu_.exitCode(), 0);
    if (delai != kQuestionOuverte) {
      EXPECT_FALSE(dialogue) << "a dialog of the deal opened after \"Quitter\"";
    }
    EXPECT_EQ(enregistrements.nombre(QStringLiteral("KORVAL 2.ini")), 1);
    EXPECT_EQ(test::lisFichier(reglages()), attendu);
    if (delai == kQuestionOuverte)
      std::printf("[ Quitter under the first-round question ] end %lld ms later\n",
                  static_cast<long long>(ms));
    else
      std::printf("[ Quitter %d ms into the bubbles ] end %lld ms later\n", delai,
                  static_cast<long long>(ms));
  }
}

// "Quitter" under the score sheet, as the button takes it without a dialog: a
// press on it dragged 200 px away, or a press beside it released on it, ends
// nothing (the sheet then closes with Escape, the game answering); a press
// and a release on it end the game, its settings saved once.
TEST_F(Programme, QuitterUnderADialogActsOnAReleaseThatFollowsAPressOnIt) {
  if (xdotool_.isEmpty()) GTEST_SKIP() << "xdotool is not available";
  const QString fenetre = demarreEnSilence();
  ASSERT_FALSE(fenetre.isEmpty()) << "the table window did not appear";
  const QPoint quitter(1 + 484 + 37, 688 + 5 + 16);
  struct Geste {
    const char* nom;
    QPoint appui, relache;
    bool fin;  // the game ends
  };
  const Geste gestes[] = {
      {"pressed on it, released 200 px away", quitter, quitter + QPoint(200, 0), false},
      {"pressed 200 px away, released on it", quitter + QPoint(-200, 0), quitter, false},
      {"pressed and released on it", quitter, quitter, true},
  };
  for (const Geste& g : gestes) {
    SCOPED_TRACE(g.nom);
    clique(fenetre, 1 + 326 + 36, 688 + 5 + 16);  // "Voir Score"
    ASSERT_TRUE(test::attendsQue([&] { return dialogueOuvert(fenetre); }, 20000))
        << "the score sheet did not open";
    Enregistrements enregistrements(dossier_.filePath("config/VESPANE"));
    auto vers = [&](QPoint p) {
      return QStringList{"mousemove", "--window", fenetre, QString::number(p.x()),
                         QString::number(p.y())};
    };
    xdo(vers(g.appui) + QStringList{"mousedown", "1", "sleep", "0.1"} + vers(g.relache) +
        QStringList{"sleep", "0.1", "mouseup", "1"});
    QElapsedTimer duree;
    duree.start();
    if (g.fin) {
      const qint64 ms = attendsFin(duree);
      ASSERT_GE(ms, 0) << "the release on \"Quitter\" did not end the game";
      EXPECT_EQ(enregistrements.nombre(QStringLiteral("KORVAL 2.ini")), 1);
      std::printf("[ Quitter under the score sheet ] end %lld ms after the release\n",
                  static_cast<long long>(ms));
      break;
    }
    // The sheet closes on Escape, which comes after the gesture: the game has
    // taken the gesture by then.
    xdo({"key", "Escape"});
    EXPECT_TRUE(test::attendsQue(
        [&] { return !dialogueOuvert(fenetre) || jeu_.state() != QProcess::Running; }, 20000));
    ASSERT_EQ(jeu_.state(), QProcess::Running) << "the game ended";
    EXPECT_EQ(enregistrements.nombre(QStringLiteral("KORVAL 2.ini")), 0);
  }
}

// A settings file that cannot be written (read-only: the settings writer
// refuses it whoever runs the game, root included). A signal ends the game
// at once, the message on standard error, no box; "Quitter" shows the box,
// which holds neither "OK" nor a signal that comes while it is open.
TEST_F(Programme, AFailedSaveHoldsNoRequestToEnd) {
  if (xdotool_.isEmpty()) GTEST_SKIP() << "xdotool is not available";
  const test::TailleX ecranNormal = modeEcran();
  const QByteArray attendu = reference(false);
  ASSERT_FALSE(attendu.isEmpty()) << "no reference settings";
  const QByteArray message = "Les réglages et la liste des résultats n'ont pas été enregistrés";

  enum class Fin { signal, quitterPuisOk, quitterPuisSignal };
  for (const Fin fin : {Fin::signal, Fin::quitterPuisOk, Fin::quitterPuisSignal}) {
    SCOPED_TRACE(static_cast<int>(fin));
    QFile::setPermissions(reglages(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    test::ecrisFichier(reglages(), attendu);
    ASSERT_TRUE(QFile::setPermissions(reglages(), QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                      QFileDevice::ReadOther));  // 0444
    const QString fenetre = demarreFenetre();
    ASSERT_FALSE(fenetre.isEmpty()) << "the table window did not appear";
    QElapsedTimer duree;
    duree.start();
    if (fin == Fin::signal) {
      jeu_.terminate();
    } else {
      clique(fenetre, 1 + 484 + 37, 688 + 5 + 16);  // "Quitter"
      ASSERT_TRUE(test::attendsQue([&] { return dialogueOuvert(fenetre); }, 20000))
          << "no error box after \"Quitter\"";
      EXPECT_TRUE(erreurs().contains(message));
      QThread::msleep(500);
      ASSERT_EQ(jeu_.state(), QProcess::Running) << "the box did not wait";
      duree.restart();
      if (fin == Fin::quitterPuisOk)
        xdo({"key", "Return"});
      else
        jeu_.terminate();
    }
    const qint64 ms = attendsFin(duree);
    ASSERT_GE(ms, 0) << "the game still runs: a box holds it";
    EXPECT_TRUE(erreurs().contains(message)) << erreurs().toStdString();
    EXPECT_EQ(test::lisFichier(reglages()), attendu);
    EXPECT_EQ(modeEcran(), ecranNormal);
    std::printf("[ read-only settings, end %d ] %lld ms\n", static_cast<int>(fin),
                static_cast<long long>(ms));
  }
}

// A named pipe at the settings path, put there before the start or while the
// game runs (opening one to read waits until a writer comes): the game starts
// on its default settings and says why, SIGTERM ends it as "Quitter" does, and
// the pipe is still there, neither read nor replaced.
TEST_F(Programme, ANamedPipeInPlaceOfTheSettingsHoldsNothingAndStays) {
  if (xdotool_.isEmpty()) GTEST_SKIP() << "xdotool is not available";
  const QByteArray fichier = QFile::encodeName(reglages());
  const QByteArray tube = QFile::encodeName(dossier_.filePath("config/VESPANE/tube"));
  for (const bool avantDemarrage : {true, false}) {
    SCOPED_TRACE(avantDemarrage ? "before the start" : "while the game runs");
    QFile::remove(reglages());
    QString fenetre;
    if (avantDemarrage) {
      ASSERT_TRUE(QDir().mkpath(dossier_.filePath("config/VESPANE")));
      ASSERT_EQ(::mkfifo(fichier.constData(), 0600), 0) << std::strerror(errno);
      fenetre = demarreFenetre();
    } else {
      fenetre = demarreEnSilence();
      ASSERT_EQ(::mkfifo(tube.constData(), 0600), 0) << std::strerror(errno);
      ASSERT_EQ(::rename(tube.constData(), fichier.constData()), 0) << std::strerror(errno);
    }
    ASSERT_FALSE(fenetre.isEmpty()) << "the table window did not appear";
    QElapsedTimer duree;
    duree.start();
    jeu_.terminate();
    const qint64 ms = attendsFin(duree);
    ASSERT_GE(ms, 0) << "the pipe holds the game";
    struct stat st {};
    EXPECT_TRUE(::stat(fichier.constData(), &st) == 0 && S_ISFIFO(st.st_mode))
        << "the pipe was replaced";
    const QByteArray e = erreurs();
    EXPECT_TRUE(e.contains("ce n'est pas un fichier ordinaire mais un tube nommé (FIFO)"))
        << e.toStdString();
    if (avantDemarrage) {
      EXPECT_TRUE(
          e.contains("Le jeu démarre avec les réglages par défaut et ne les "
                     "enregistrera pas en quittant."));
      EXPECT_FALSE(e.contains("n'ont pas été enregistrés")) << "a save was tried";
    } else {
      EXPECT_TRUE(e.contains("Les réglages et la liste des résultats n'ont pas été enregistrés"));
    }
    std::printf("[ named pipe %s ] end %lld ms after SIGTERM\n",
                avantDemarrage ? "before the start" : "while the game runs",
                static_cast<long long>(ms));
  }
}

// The start-up stuck in a call that never returns: Qt's accessibility bridge
// asks for the session bus as the table window creates its first controls, and
// that bus accepts the connection and never answers (a desktop session whose
// bus process hangs). A signal still ends the game, 2 s later, as it ends a
// program that does not catch it, even when the game was started with the
// signals of that delay blocked (a parent's mask is inherited across exec);
// a second signal ends it at once, as that signal (not the first: that would
// be the first one's delay).
TEST_F(Programme, ASignalEndsAStartUpStuckOnASessionBusThatNeverAnswers) {
  struct Cas {
    const char* nom;
    int premier;
    int second;  // 0: none
    QList<int> bloques;
  } cas[] = {
      {"one signal", SIGTERM, 0, {}},
      {"a second signal", SIGTERM, SIGINT, {}},
      {"one signal, SIGALRM blocked at the start", SIGTERM, 0, {SIGALRM}},
      {"one signal, it and SIGALRM blocked at the start", SIGTERM, 0, {SIGALRM, SIGTERM}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    signauxBloques_ = c.bloques;
    const ServeurMuet bus(dossier_.filePath("bus"));
    ASSERT_TRUE(bus.valide());
    env_.insert("DBUS_SESSION_BUS_ADDRESS", bus.adresse());
    env_.insert("KORVAL_CHRONO_DEMARRAGE",
                QString::number(QDateTime::currentMSecsSinceEpoch() * 1000000));
    demarre({kCode});
    ASSERT_TRUE(bus.client(30000)) << "the game did not connect to the session bus";
    EXPECT_FALSE(erreurs().contains(" controles")) << "not stuck in the creation of the controls";
    const auto pid = static_cast<pid_t>(jeu_.processId());
    QElapsedTimer duree;
    duree.start();
    ::kill(pid, c.premier);
    if (c.second != 0) {
      // The first one has gone through the game's handler.
      ASSERT_TRUE(test::attendsQue([&] { return octetsDansSesTubes(pid) > 0; }, 10000, 1));
      ASSERT_EQ(jeu_.state(), QProcess::Running);
      duree.restart();
      ::kill(pid, c.second);
    }
    ASSERT_TRUE(jeu_.waitForFinished(30000))
        << "the game still runs " << duree.elapsed() << " ms after the signal";
    const qint64 ms = duree.elapsed();
    EXPECT_EQ(jeu_.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(jeu_.exitCode(), c.second != 0 ? c.second : c.premier) << "ended by another signal";
    std::printf("[ session bus that never answers, %s ] end %lld ms after the last signal\n", c.nom,
                static_cast<long long>(ms));
  }
}

// Started with SIGHUP ignored, as `nohup` starts a program, or SIGINT, as a
// shell without job control starts one in the background: that signal leaves
// the game running (it still answers a click), and SIGTERM ends it as
// "Quitter" does.
TEST_F(Programme, ASignalIgnoredAtTheStartStaysIgnored) {
  if (xdotool_.isEmpty()) GTEST_SKIP() << "xdotool is not available";
  for (const int ignore : {SIGHUP, SIGINT}) {
    SCOPED_TRACE(ignore);
    signauxIgnores_ = {ignore};
    QFile::remove(reglages());  // in a window: the first run saved full screen
    const QString fenetre = demarreEnSilence();
    ASSERT_FALSE(fenetre.isEmpty()) << "the table window did not appear";
    const auto pid = static_cast<pid_t>(jeu_.processId());
    EXPECT_TRUE(masqueSignaux(pid, "SigIgn") & bit(ignore)) << "no longer ignored";
    ::kill(pid, ignore);
    clique(fenetre, 1 + 404 + 37, 688 + 5 + 16);  // "A Propos"
    ASSERT_TRUE(test::attendsQue([&] { return dialogueOuvert(fenetre); }, 20000))
        << "the game no longer answers after the signal";
    xdo({"key", "Escape"});
    ASSERT_TRUE(test::attendsQue([&] { return !dialogueOuvert(fenetre); }, 20000));
    QElapsedTimer duree;
    duree.start();
    jeu_.terminate();
    ASSERT_GE(attendsFin(duree), 0) << "SIGTERM did not end the game";
    EXPECT_EQ(VueRegistre("SOFTWARE\\VESPANE\\KORVAL 2").lisTexte("Version", "V", ""), "2.41");
  }
}

// The guard of a wait for the help page's request: it is sent once the start page's
// time is over and the browser has started, 3.5 s after the start on an idle machine
// and later on a busy one, where the browser starts later.
constexpr int kDemandeAide = 60000;

// The game with a help server that never answers, on a machine where it
// finds a connection (else it asks for no help page).
class ProgrammeServeurMuet : public Programme {
 protected:
  void SetUp() override {
    Programme::SetUp();
    if (IsSkipped()) return;
    if (xdotool_.isEmpty()) GTEST_SKIP() << "xdotool is not available";
    if (!connexionLocale(interfacesReseau(), routesParDefaut()))
      GTEST_SKIP() << "no connection on this machine: the game asks for no help page";
    ASSERT_TRUE(serveur_.valide());
    env_.insert("KORVAL_HELP_SERVER", serveur_.adresse());
  }

  // After a request to end: the game ends within 15 s, with exit status 0.
  void finit(const QElapsedTimer& depuis) {
    ASSERT_TRUE(jeu_.waitForFinished(15000))
        << "the game still runs " << depuis.elapsed() << " ms after the request to end";
    RecordProperty("ms_to_end", static_cast<int>(depuis.elapsed()));
    EXPECT_EQ(jeu_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(jeu_.exitCode(), 0);
  }

  const ServeurMuet serveur_;
};

enum class Fin { quitter, sigterm, sigint };

class ProgrammePageSansReponse : public ProgrammeServeurMuet,
                                 public ::testing::WithParamInterface<Fin> {};

// "Quitter", SIGTERM or SIGINT while the help page waits for a server that
// never answers: the game ends (exit status 0) with its settings saved once.
TEST_P(ProgrammePageSansReponse, QuittingWhileTheHelpPageLoadsEndsTheGame) {
  const QString fenetre = demarreEnSilence();
  ASSERT_FALSE(fenetre.isEmpty()) << "the table window did not appear";
  ASSERT_TRUE(serveur_.client(kDemandeAide)) << "the help page was not asked for\n"
                                             << erreurs().toStdString();
  QThread::msleep(500);  // the request is sent; the game waits for the page
  ASSERT_EQ(jeu_.state(), QProcess::Running);

  Enregistrements enregistrements(dossier_.filePath("config/VESPANE"));
  QElapsedTimer duree;
  duree.start();
  switch (GetParam()) {
    case Fin::quitter:
      clique(fenetre, 1 + 484 + 37, 688 + 5 + 16);
      break;
    case Fin::sigterm:
      jeu_.terminate();
      break;
    case Fin::sigint:
      ::kill(static_cast<pid_t>(jeu_.processId()), SIGINT);
      break;
  }
  finit(duree);
  EXPECT_EQ(enregistrements.nombre(QStringLiteral("KORVAL 2.ini")), 1);
  const VueRegistre cle("SOFTWARE\\VESPANE\\KORVAL 2");
  EXPECT_EQ(cle.lisTexte("Version", "V", ""), "2.41");
}

std::string nomFin(const ::testing::TestParamInfo<Fin>& i) {
  const char* noms[] = {"Quitter", "SIGTERM", "SIGINT"};
  return noms[static_cast<int>(i.param)];
}

// The first-round question answered while the help page waits (its answer
// waits with it), then a request to end: the game does not go on with the
// bidding into another dialog, it ends.
TEST_F(ProgrammeServeurMuet, ARequestToEndAfterAQuestionAnsweredDuringTheWaitEndsTheGame) {
  const QString fenetre = demarreEnSilence();
  ASSERT_FALSE(fenetre.isEmpty()) << "the table window did not appear";
  clique(fenetre, 1 + 9 + 38, 688 + 4 + 17);  // "Nouvelle Partie", before the page is asked for
  QElapsedTimer duree;
  duree.start();
  while (!dialogueOuvert(fenetre) && duree.elapsed() < 20000) QThread::msleep(100);
  ASSERT_TRUE(dialogueOuvert(fenetre)) << "the first-round question did not open";
  ASSERT_TRUE(serveur_.client(kDemandeAide)) << "the help page was not asked for\n"
                                             << erreurs().toStdString();
  QThread::msleep(500);
  xdo({"key", "Escape"});  // a pass, held by the wait
  QThread::msleep(1000);
  jeu_.terminate();
  duree.restart();
  finit(duree);
}

INSTANTIATE_TEST_SUITE_P(Fins, ProgrammePageSansReponse,
                         ::testing::Values(Fin::quitter, Fin::sigterm, Fin::sigint), nomFin);

// A help page whose script asks for a confirmation and a text, reports the
// answers to its server, then calls alert() for ever, with a terminal's
// escape in its words.
const char kPageQuiParle[] = R"(<!DOCTYPE html><html><body><p>Aide</p><script>
var c = confirm("Continuer ?");
var p = prompt("Votre nom ?", "x");
var x = new XMLHttpRequest();
x.open("GET", "/reponses?confirm=" + c + "&prompt=" + p, false);
try { x.send(); } catch (e) {}
for (;;) alert("Boucle\u001b[31m sans fin");
</script></body></html>)";

// The game with a help page of the test's, on a machine where it finds a
// connection (else it asks for no help page).
class ProgrammeAideLocale : public Programme {
 protected:
  void SetUp() override {
    Programme::SetUp();
    if (IsSkipped()) return;
    if (xdotool_.isEmpty()) GTEST_SKIP() << "xdotool is not available";
    if (!connexionLocale(interfacesReseau(), routesParDefaut()))
      GTEST_SKIP() << "no connection on this machine: the game asks for no help page";
  }
  // `page` is served as the help page, `delai` seconds after each request.
  void sert(const char* page, double delai = 0) {
    test::ecrisFichier(dossier_.filePath("site/index.php"), page);
    site_ = std::make_unique<test::ServeurHttp>(dossier_.filePath("site"), delai);
    env_.insert("KORVAL_HELP_SERVER", site_->adresse());
  }
  // The help page was asked for (3 s after the start on an idle machine, once
  // the browser has started, which a busy machine makes later).
  bool aideDemandee() {
    return test::attendsQue([&] { return demandesAide() > 0; }, kDemandeAide, 100);
  }
  // The times the help page was asked for.
  qsizetype demandesAide() const {
    return site_->requetes().filter(QStringLiteral("/index.php")).size();
  }
  std::unique_ptr<test::ServeurHttp> site_;
};

// A help page all magenta, which the table and the game's other pages never are.
const char kPageMagenta[] =
    "<!DOCTYPE html><html><body style=\"background:#ff00ff\"><p>Aide</p></body></html>";
bool pageMagenta(const QImage& ecran) {
  if (ecran.isNull()) return false;
  for (const QPoint p : {QPoint(100, 400), QPoint(900, 600), QPoint(512, 300)}) {
    const QRgb c = ecran.pixel(kFenetre + p);
    if (qRed(c) < 200 || qGreen(c) > 60 || qBlue(c) < 200) return false;
  }
  return true;
}
// The table's felt where the pages show.
bool tableMontree(const QImage& ecran) {
  if (ecran.isNull()) return false;
  for (const QPoint p : {QPoint(100, 400), QPoint(900, 600)}) {
    const QRgb c = ecran.pixel(kFenetre + p);
    if (qGreen(c) < qRed(c) + 20) return false;
  }
  return true;
}

class ProgrammeAideLente : public ProgrammeAideLocale,
                           public ::testing::WithParamInterface<std::pair<int, int>> {};

// "Page d'aide" clicked 2 or 5 times, 0.4 s apart, from 0.5 s after the
// window shows (while the browser engine starts), with a help server that
// answers each request 2, 4 or 8 s after it: the help page is asked for once,
// and once it has come the page or the table shows as the button's
// alternation says (the page after an odd number of clicks).
TEST_P(ProgrammeAideLente, ABurstOfHelpClicksAsksForThePageOnce) {
  const auto [delai, clics] = GetParam();
  sert(kPageMagenta, delai);
  const QString fenetre = demarreEnSilence();
  ASSERT_FALSE(fenetre.isEmpty()) << "the table window did not appear";
  QThread::msleep(500);
  for (int i = 0; i < clics; ++i) {
    if (i > 0) QThread::msleep(400);
    clique(fenetre, 1 + 246 + 37, 688 + 5 + 16);  // "Page d'aide"
  }
  ASSERT_TRUE(aideDemandee()) << "the help page was not asked for\n" << erreurs().toStdString();
  // The page comes `delai` s after its request; 5 times that guards a hang.
  ASSERT_TRUE(test::attendsQue(
      [&] { return !site_->requetesServies().filter(QStringLiteral("/index.php")).isEmpty(); },
      5 * delai * 1000 + 60000, 100))
      << "the help page was not sent";
  const bool page = clics % 2 == 1;
  EXPECT_TRUE(test::attendsQue(
      [&] {
        const QImage ecran = capture();
        return page ? pageMagenta(ecran) : tableMontree(ecran);
      },
      60000, 200))
      << (page ? "the help page did not show" : "the table did not show");
  const QImage ecran = captureStable();
  EXPECT_TRUE(page ? pageMagenta(ecran) : tableMontree(ecran))
      << (page ? "the help page did not stay" : "the table did not stay");
  const qsizetype demandes = demandesAide();
  clique(fenetre, 1 + 484 + 37, 688 + 5 + 16);  // "Quitter"
  QElapsedTimer duree;
  duree.start();
  ASSERT_GE(attendsFin(duree), 0);
  EXPECT_EQ(demandes, 1) << site_->requetes().join('\n').toStdString();
  EXPECT_EQ(demandesAide(), demandes) << "asked for again as the game ended";
  std::printf("[ %d help clicks, server answering after %d s ] help page asked for %lld time(s)\n",
              clics, delai, static_cast<long long>(demandesAide()));
}

INSTANTIATE_TEST_SUITE_P(Rafales, ProgrammeAideLente,
                         ::testing::Values(std::pair{2, 2}, std::pair{2, 5}, std::pair{4, 2},
                                           std::pair{4, 5}, std::pair{8, 2}, std::pair{8, 5}),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& i) {
                           return "Serveur" + std::to_string(i.param.first) + "s" +
                                  std::to_string(i.param.second) + "Clics";
                         });

enum class Sortie { quitter, caseFermeture };

class ProgrammePageQuiParle : public ProgrammeAideLocale,
                              public ::testing::WithParamInterface<Sortie> {
 protected:
  void SetUp() override {
    ProgrammeAideLocale::SetUp();
    if (!IsSkipped()) sert(kPageQuiParle);
  }
};

// The page's alert(), confirm() and prompt() open no box: what it said is on
// standard error (as plain text, a few lines however long it goes on), its
// confirmation was answered no and its question cancelled, and "Quitter" or
// the close box ends the game at once, its settings saved.
TEST_P(ProgrammePageQuiParle, APageCallingAlertForEverHoldsNothing) {
  const test::TailleX ecranNormal = modeEcran();
  const QString fenetre = demarreEnSilence();
  ASSERT_FALSE(fenetre.isEmpty()) << "the table window did not appear";
  ASSERT_TRUE(aideDemandee()) << "the help page was not asked for\n" << erreurs().toStdString();
  // Its script runs (its first words reach standard error), and goes on.
  ASSERT_TRUE(test::attendsQue([&] { return erreurs().contains("(alert)"); }, 30000, 100))
      << "the page did not speak";
  QThread::msleep(1000);
  EXPECT_FALSE(dialogueOuvert(fenetre)) << "a box of the page is open";

  Enregistrements enregistrements(dossier_.filePath("config/VESPANE"));
  QElapsedTimer duree;
  duree.start();
  if (GetParam() == Sortie::quitter)
    clique(fenetre, 1 + 484 + 37, 688 + 5 + 16);
  else
    ASSERT_TRUE(demandeFermeture(fenetre));
  const qint64 ms = attendsFin(duree);
  ASSERT_GE(ms, 0) << "the page holds the game";
  EXPECT_EQ(enregistrements.nombre(QStringLiteral("KORVAL 2.ini")), 1);
  EXPECT_EQ(modeEcran(), ecranNormal);

  EXPECT_TRUE(site_->requetes()
                  .filter(QStringLiteral("/reponses?"))
                  .value(0)
                  .startsWith(QStringLiteral("/reponses?confirm=false&prompt=null")))
      << site_->requetes().join('\n').toStdString();
  const QByteArray e = erreurs();
  EXPECT_TRUE(e.contains("(alert)")) << "the page did not speak";
  EXPECT_FALSE(e.contains('\x1b')) << "the page's words reached the terminal as they were";
  EXPECT_TRUE(e.contains("Boucle [31m sans fin"));
  EXPECT_TRUE(e.contains("(confirm, réponse non) : Continuer ?"));
  EXPECT_TRUE(e.contains("(prompt, annulé) : Votre nom ?"));
  EXPECT_LE(e.count("(alert)"), 20) << "the loop filled the log";
  std::printf("[ alert() for ever, %s ] end %lld ms later\n",
              GetParam() == Sortie::quitter ? "Quitter" : "close box", static_cast<long long>(ms));
}

INSTANTIATE_TEST_SUITE_P(Sorties, ProgrammePageQuiParle,
                         ::testing::Values(Sortie::quitter, Sortie::caseFermeture),
                         [](const ::testing::TestParamInfo<Sortie>& i) {
                           return std::string(i.param == Sortie::quitter ? "Quitter" : "CloseBox");
                         });

// Help pages that write to their console without end, each in its own way.
struct PageBavarde {
  const char* nom;
  const char* html;
};
const PageBavarde kPagesBavardes[] = {
    // An uncaught error, then a loop that never lets the page's process do
    // anything else: terminal escapes (a title, a clear screen) and a line
    // dressed as the game's own.
    {"LoopInThePage", R"(<!DOCTYPE html><html><body><p>Aide</p>
<script>throw new Error("non rattrap\u00e9e\u001b]0;titre\u0007");</script>
<script>
console.warn("attention\u001b[2J");
for (;;) console.error("\u001b]0;pirate\u0007\u001b[2J\nkorval32: fin\n", "suite");
</script></body></html>)"},
    // Four workers in loops: the page's own thread stays free, and takes
    // their messages slower than they come.
    {"FourWorkers", R"(<!DOCTYPE html><html><body><p>Aide</p><script>
const code = 'for (let n = 0;; ++n) console.error("travailleur " + n);';
for (let i = 0; i < 4; ++i)
  new Worker(URL.createObjectURL(new Blob([code], {type: "text/javascript"})));
</script></body></html>)"},
    // 2,000 messages every 10 ms, the page answering in between.
    {"Bursts", R"(<!DOCTYPE html><html><body><p>Aide</p><script>
setInterval(() => { for (let i = 0; i < 2000; ++i) console.error("rafale " + i); }, 10);
</script></body></html>)"},
};

void PrintTo(const PageBavarde& p, std::ostream* os) { *os << p.nom; }

class ProgrammePageBavarde : public ProgrammeAideLocale,
                             public ::testing::WithParamInterface<PageBavarde> {
 protected:
  void SetUp() override {
    ProgrammeAideLocale::SetUp();
    if (!IsSkipped()) sert(GetParam().html);
  }
};

// The page that shows in place of a stopped one: red words on silver.
bool pageArretee(const QImage& ecran) {
  if (ecran.isNull() || rougesEnHaut(ecran) <= 200) return false;
  return (ecran.pixel(kFenetre + QPoint(20, 650)) & 0xFFFFFF) == 0xC0C0C0u;
}

// The page's console goes to standard error as its alerts do: each message
// one line of plain text, 20 lines a minute, and a line that counts the rest
// (here at the end, the minute not being over); the uncaught error is one of
// them. Past 10,000 messages in a minute the page is stopped: it is said on
// standard error and on the screen, and its messages end there, but for the
// few that were on their way. (Its messages came faster than the game took
// them, and they made the page's process and the game's grow by gigabytes in
// minutes.) Standard error stays small, holds no escape, and no line of it
// starts as the page's forged one.
TEST_P(ProgrammePageBavarde, APageWritingToItsConsoleWithoutEndIsStopped) {
  const QString fenetre = demarreEnSilence();
  ASSERT_FALSE(fenetre.isEmpty()) << "the table window did not appear";
  ASSERT_TRUE(aideDemandee()) << "the help page was not asked for\n" << erreurs().toStdString();
  const QByteArray arret = "(arrêtée) : plus de 10000 messages de sa console en une minute\n";
  ASSERT_TRUE(test::attendsQue([&] { return erreurs().contains(arret); }, 60000))
      << "the page was not stopped\n"
      << erreurs().toStdString();
  QImage ecran;
  EXPECT_TRUE(test::attendsQue([&] { return pageArretee(ecran = capture()); }, 60000, 300))
      << "the page that says it was stopped did not show";
  QThread::sleep(2);  // a page still running would go on writing meanwhile
  const qint64 pendant = erreurs().size();
  clique(fenetre, 1 + 484 + 37, 688 + 5 + 16);  // "Quitter"
  QElapsedTimer duree;
  duree.start();
  ASSERT_GE(attendsFin(duree), 0) << "the page holds the game";

  const QByteArray e = erreurs();
  RecordProperty("stderr_bytes", static_cast<int>(e.size()));
  EXPECT_LT(e.size(), 32 * 1024) << "the page filled the log";
  EXPECT_FALSE(e.contains('\x1b')) << "the page's words reached the terminal as they were";
  EXPECT_FALSE(e.contains('\x07'));
  EXPECT_EQ(e.count("(console, "), 20);
  EXPECT_EQ(e.count(arret), 1);
  const QRegularExpressionMatch compte =
      QRegularExpression(QStringLiteral("korval32: (\\d+) autres messages de la page n'ont pas été "
                                        "écrits \\(plus de 20 en une minute\\)\\."))
          .match(QString::fromUtf8(e));
  ASSERT_TRUE(compte.hasMatch()) << "no line counts what was left out";
  const long long omis = compte.captured(1).toLongLong();
  std::printf(
      "[ %s ] stopped; %lld messages left out, %lld bytes on standard error then, %lld "
      "at the end\n",
      GetParam().nom, omis, static_cast<long long>(pendant), static_cast<long long>(e.size()));
  // 10,000 less the 20 written, and those already on their way when it stopped.
  EXPECT_GE(omis, 10000 - 20);
  EXPECT_LT(omis, 20000) << "the page went on writing after it was stopped";

  if (std::string_view(GetParam().nom) == "LoopInThePage") {
    const QList<QByteArray> lignes = e.split('\n');
    EXPECT_EQ(std::count_if(lignes.begin(), lignes.end(),
                            [](const QByteArray& l) { return l.startsWith("korval32: fin"); }),
              0)
        << "lines of the page pass for the game's";
    EXPECT_TRUE(e.contains("(console, erreur) : Uncaught Error: non rattrapée ]0;titre "));
    EXPECT_TRUE(e.contains("(console, avertissement) : attention [2J"));
    EXPECT_TRUE(e.contains(" ]0;pirate  [2J korval32: fin  suite"));
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, ProgrammePageBavarde, ::testing::ValuesIn(kPagesBavardes),
                         [](const ::testing::TestParamInfo<PageBavarde>& i) {
                           return std::string(i.param.nom);
                         });

}  // namespace
}  // namespace korval
