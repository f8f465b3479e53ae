// The real korval32 program on an X server of the test's own, as the
// whole-program tests start and drive it: its environment (settings and
// runtime folders of the test's), its start as a terminal starts it, its
// table window found and clicked with xdotool, the screen captured, its
// settings file and display record, and its end.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <csignal>

#include "attente.h"
#include "outils.h"
#include "pilotex.h"
#include "registre.h"
#include "xrandr_aides.h"
#include "xvfb.h"

namespace korval::test {

// The watcher of a switched display that the game started for the X display
// `affichage` (its command line names it); 0 when none runs.
inline qint64 pidGardien(const QString& affichage) {
  const QByteArray ligne =
      QByteArray("korval32") + '\0' + "--gardien-affichage" + '\0' + affichage.toLocal8Bit() + '\0';
  for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (pid.toLongLong() > 0 && f.open(QIODevice::ReadOnly) && f.readAll() == ligne)
      return pid.toLongLong();
  }
  return 0;
}

// Process `pid` has ended (gone, or a zombie that nobody has reaped yet).
inline bool processusFini(qint64 pid) {
  QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return true;
  const QByteArray stat = f.readAll();
  const qsizetype fin = stat.lastIndexOf(')');
  return fin < 0 || stat.mid(fin + 2, 1) == "Z";
}

inline const QString kProgramme = QStringLiteral(KORVAL32);
inline const QString kCapture = QStringLiteral(KORVAL_CAPTURE);
inline const QString kFermeFenetre = QStringLiteral(KORVAL_FERME_FENETRE);
inline const QString kCode = QStringLiteral(KORVAL_LAUNCH_CODE);

class Programme : public ::testing::Test {
 protected:
  void SetUp() override {
    if (serveur_.affichage().isEmpty()) GTEST_SKIP() << "Xvfb is not available";
    xdotool_ = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    ASSERT_TRUE(dossier_.isValid());
    env_ = test::environnementJeu(serveur_.affichage(), dossier_.path());
    env_.insert("KORVAL_TRACE", trace());
  }
  void TearDown() override {
    if (jeu_.state() != QProcess::NotRunning) {
      jeu_.kill();
      jeu_.waitForFinished(5000);
    }
  }

  QString trace() const { return dossier_.filePath("trace.txt"); }

  void demarre(const QStringList& arguments) {
    // As a terminal starts it: the signals that end the game at their default,
    // whatever the test runner inherited, but for those the test ignores; in
    // a process group of its own when asked, as a shell with job control
    // starts it, and without a core file when asked. Those the test blocks
    // stay blocked across exec, as a parent's mask does.
    jeu_.setChildProcessModifier(
        [ignores = signauxIgnores_, bloques = signauxBloques_, groupe = groupeAPart_,
         sansCore = sansCore_] {
          for (const int s : {SIGINT, SIGTERM, SIGHUP})
            ::signal(s, ignores.contains(s) ? SIG_IGN : SIG_DFL);
          sigset_t masque;
          sigemptyset(&masque);
          for (const int s : bloques) sigaddset(&masque, s);
          pthread_sigmask(SIG_SETMASK, &masque, nullptr);
          if (groupe) ::setpgid(0, 0);
          if (sansCore) {
            const rlimit zero{0, 0};
            ::setrlimit(RLIMIT_CORE, &zero);
          }
        });
    jeu_.setProcessEnvironment(env_);
    jeu_.setProgram(kProgramme);
    jeu_.setArguments(arguments);
    jeu_.setStandardOutputFile(QProcess::nullDevice());
    jeu_.setStandardErrorFile(dossier_.filePath("stderr.txt"));
    jeu_.start();
    ASSERT_TRUE(jeu_.waitForStarted(10000));
  }

  // The game started with its launch code, without sound nor take bubble (it
  // goes faster and stays quiet); the id of its table window once shown,
  // empty when it did not appear.
  QString demarreEnSilence() {
    {
      VueRegistre cle("SOFTWARE\\VESPANE\\KORVAL 2");
      cle.ecrisBooleen("Options", "Sound", false);
      cle.ecrisBooleen("Options", "anims", false);
      cle.enregistre();
    }
    return demarreFenetre();
  }

  // The game started with its launch code on the settings as they are; the
  // id of its first window once shown, empty when none appeared.
  QString demarreFenetre() {
    demarre({kCode});
    return fenetreTable();
  }

  // The id of the table window once it is mapped, empty when it did not appear.
  QString fenetreTable() { return test::fenetreKorval(env_, jeu_); }

  // xdotool's output, trimmed; empty when it failed.
  QString xdo(const QStringList& arguments) { return test::xdotool(env_, arguments); }
  void clique(const QString& fenetre, int x, int y) { test::cliqueDans(env_, fenetre, x, y); }

  // A window of the game other than the table window has the focus (the
  // root window, which takes it back when a dialog closes, has no name).
  bool dialogueOuvert(const QString& table) {
    const QString focus = xdo({"getwindowfocus"});
    return !focus.isEmpty() && focus != table && !xdo({"getwindowname", focus}).isEmpty();
  }

  // The lines of the trace file that start with `debut` (and contain `contient`).
  QList<QByteArray> lignesTrace(const QByteArray& debut, const QByteArray& contient = {}) {
    QFile f(trace());
    QList<QByteArray> r;
    if (!f.open(QIODevice::ReadOnly)) return r;
    for (const QByteArray& l : f.readAll().split('\n'))
      if (l.startsWith(debut) && l.contains(contient)) r << l;
    return r;
  }
  int lignesJouees() { return static_cast<int>(lignesTrace("Joueur ", " a jou").size()); }

  // Plays on: answers a dialog with Escape, or presses the next slot of the hand.
  void joue(const QString& fenetre, int& slot) {
    if (dialogueOuvert(fenetre)) {
      xdo({"key", "Escape"});
    } else {
      clique(fenetre, 244 + 60 * slot + 30, 552 + 60);
      slot = (slot + 1) % 8;
    }
  }

  QImage capture() { return test::captureEcran(env_, kCapture, dossier_.filePath("ecran.png")); }
  // The screen once the game's last paint has reached it: two captures in a row alike.
  QImage captureStable() {
    QImage avant = capture(), ecran;
    test::attendsQue(
        [&] {
          ecran = capture();
          const bool stable = !ecran.isNull() && ecran == avant;
          avant = ecran;
          return stable;
        },
        20000, 100);
    return ecran;
  }

  QString reglages() const { return dossier_.filePath("config/VESPANE/KORVAL 2.ini"); }
  QString memoireAffichage() const {
    return dossier_.filePath("config/VESPANE/KORVAL 2 affichage.ini");
  }
  QByteArray erreurs() const { return test::lisFichier(dossier_.filePath("stderr.txt")); }

  // The settings file as the game saves it, from settings that are not its
  // defaults (no sound, no take bubble, other names and threshold): the
  // game started with them and ended once its window showed. Loaded and
  // saved again, it stays byte for byte the same.
  QByteArray reference(bool pleinecran) {
    QFile::remove(reglages());
    {
      VueRegistre cle("SOFTWARE\\VESPANE\\KORVAL 2");
      cle.ecrisBooleen("Options", "Sound", false);
      cle.ecrisBooleen("Options", "anims", false);
      cle.ecrisBooleen("Options", "fullscreen", pleinecran);
      cle.ecrisTexte("NOMS", "JOUEUR 1", "ALICE");
      cle.ecrisTexte("NOMS", "JOUEUR 3", "BOB");
      cle.ecrisEntier("Options", "valeurprise", 90);
      cle.enregistre();
    }
    if (demarreFenetre().isEmpty()) return {};
    jeu_.terminate();
    if (!jeu_.waitForFinished(30000)) return {};
    return test::lisFichier(reglages());
  }

  // The game ends within `borne` ms (a guard against a hang: the idle end
  // takes well under a second), with exit status 0. The milliseconds from
  // `depuis` to the end, kept as the test's property `nom`; -1 when it still runs.
  qint64 attendsFin(const QElapsedTimer& depuis, const char* nom = "ms_to_end", int borne = 30000) {
    if (!jeu_.waitForFinished(borne)) return -1;
    const qint64 ms = depuis.elapsed();
    RecordProperty(nom, static_cast<int>(ms));
    EXPECT_EQ(jeu_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(jeu_.exitCode(), 0);
    return ms;
  }

  // The size the test's X server shows.
  test::TailleX modeEcran() const {
    return test::ClientX(serveur_.affichage().toStdString()).tailleCrtc();
  }

  // What the close box of `fenetre` sends it (the window manager's close
  // request); the test's X server runs no window manager.
  bool demandeFermeture(const QString& fenetre) {
    QProcess p;
    p.setProcessEnvironment(env_);
    p.start(kFermeFenetre, {fenetre});
    return p.waitForFinished(10000) && p.exitCode() == 0;
  }

  test::XvfbPrive serveur_{1280, 1024};
  QTemporaryDir dossier_;
  QProcessEnvironment env_;
  QList<int> signauxIgnores_;  // the game starts with them ignored (nohup, ...)
  QList<int> signauxBloques_;  // the game starts with them blocked (its parent's mask)
  bool groupeAPart_ = false;   // the game starts in a process group of its own
  bool sansCore_ = false;      // the game starts with no core file allowed
  QString xdotool_;
  QProcess jeu_;
};

}  // namespace korval::test
