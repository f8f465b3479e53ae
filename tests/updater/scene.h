// The setting of one updater run: its own folders (program, published files, config,
// current folder), a real HTTP server, recording launch and setup programs and a
// "Lang.qrv" pointing at all of them; and, for whole-program tests, the real updater
// binary run in an X server of its own and driven with xdotool as a user would.
#pragma once

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

#include "outils.h"

namespace korval::test {

class Depot {
 public:
  Depot();

  // Folders: racine/{prog,depot,config,courant}.
  QString racine, prog, depot, config, courant;
  // Lines of "Lang.qrv" (0..23, plus 24 once a key is set); tests may change them.
  QStringList lang;

  ServeurHttp& serveur() { return *serveur_; }
  void publie(const QString& nom, const QByteArray& contenu);
  // The installed version "V" under the game's key.
  void versionInstallee(const QString& v);
  // Publishes "maj.bin" signed with a new minisign key and `commentaireFiable`, and
  // puts that key on line 24.
  void publieMiseAJourSignee(const QString& commentaireFiable = kCommentaire);
  // The arguments a recording script ("lance.sh", "setup.sh") was started with.
  std::optional<QStringList> arguments(const QString& script) const;
  // When it was started, in ms since the epoch.
  qint64 heureDepart(const QString& script) const;
  void ecrisLang() const;

  static const QByteArray kMiseAJour;
  // The trusted comment a publisher signs release 2.50 with.
  static const QString kCommentaire;

 private:
  QTemporaryDir dossier_;
  std::unique_ptr<ServeurHttp> serveur_;
};

// An X server of its own for one test, so that focus and key presses of tests that
// run in parallel never meet.
class EcranX {
 public:
  EcranX();
  ~EcranX();
  QString display() const { return display_; }

 private:
  QProcess xvfb_;
  QString display_;
};

class Scene : public Depot {
 public:
  ~Scene();
  bool ecrireLang = true;
  // Variables added to the updater's environment.
  QMap<QString, QString> environnement;

  // Writes "Lang.qrv" (unless told not to), copies the updater beside it and starts it;
  // once it has ended, again as a new run.
  void demarre();
  bool enCours();
  // Waits up to `ms` for `condition`, watching the process meanwhile.
  bool attends(const std::function<bool()>& condition, int ms);
  // Epoch ms at which the updater was started, and at which it was seen ended (0 while
  // running).
  qint64 heureDebut() const { return debut_; }
  qint64 heureFin() const { return fin_; }
  qint64 pid() const { return pid_; }

  QStringList journal() const;  // its standard output: the log lines
  QString erreurs() const;      // its standard error: error box messages

  QString xdotool(const QStringList& arguments);
  // Visible windows of the updater, oldest first; only those whose name matches `motif`
  // (a regular expression) when one is given.
  QStringList fenetres(const QString& motif = {});
  QString nomFenetreActive();
  void touche(const QString& touche);
  // Presses "Quit" with the mouse at its place in the main window.
  void cliqueQuit();
  // Asks the window to close, as its close box does.
  void fermeFenetre(const QString& id);

 private:
  std::unique_ptr<EcranX> ecran_;
  QProcess updater_;
  qint64 debut_ = 0;
  qint64 fin_ = 0;
  qint64 pid_ = 0;
};

}  // namespace korval::test
