/*
 * Helpers that drive the game under test from outside: they start xdotool or a screen-capture
 * program as child processes on the test's X server. environnementJeu builds the environment that
 * the game and these helpers take, and also points this process's own XDG_CONFIG_HOME at the same
 * settings folder. xdotool runs one request and returns its trimmed output. fenetreKorval polls
 * xdotool's window search until a window shows up, and cliqueDans and captureEcran each make a
 * single call. The DISPLAY in the environment passed to each child decides which X server it talks
 * to.
 */
#include "pilotex.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "attente.h"

namespace korval::test {

QProcessEnvironment environnementJeu(const QString& affichage, const QString& dossier) {
  const QDir d(dossier);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", affichage);
  env.insert("XDG_CONFIG_HOME", d.filePath("config"));
  env.insert("XDG_RUNTIME_DIR", d.filePath("run"));
  // A Wayland session's variables would have Qt try Wayland before the test's X server.
  for (const char* v : {"QT_QPA_PLATFORM", "KORVAL_HELP_SERVER", "KORVAL_SCORE_SERVER",
                        "QTWEBENGINE_CHROMIUM_FLAGS", "DESKTOP_STARTUP_ID", "LD_PRELOAD",
                        "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"})
    env.remove(v);
  // The runtime folder is created and restricted to its owner (0700), since XDG_RUNTIME_DIR is
  // expected to be private to the user and Qt warns about it otherwise.
  QDir().mkpath(d.filePath("run"));
  QFile::setPermissions(d.filePath("run"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // The settings folder is set on this process too, so the test reads and writes the same settings
  // files as the game it starts.
  qputenv("XDG_CONFIG_HOME", d.filePath("config").toLocal8Bit());
  return env;
}

QString xdotool(const QProcessEnvironment& env, const QStringList& arguments) {
  // The lookup runs once per process; if xdotool is missing, every later call returns empty at
  // once.
  static const QString programme = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
  if (programme.isEmpty()) return {};
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(programme, arguments);
  // A request that runs past 10 s or exits non-zero gives the same empty result as a missing
  // program.
  if (!p.waitForFinished(10000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QString fenetreKorval(const QProcessEnvironment& env, const QProcess& jeu) {
  QString fenetre;
  attendsQue(
      [&] {
        fenetre =
            xdotool(env, {"search", "--onlyvisible", "--name", "^KORVAL$"}).section('\n', 0, 0);
        // Stopping once the game has exited avoids waiting out the full 30 s for a window that can
        // no longer appear.
        return !fenetre.isEmpty() || jeu.state() == QProcess::NotRunning;
      },
      30000, 100);
  return fenetre;
}

void cliqueDans(const QProcessEnvironment& env, const QString& fenetre, int x, int y) {
  xdotool(env,
          {"mousemove", "--window", fenetre, QString::number(x), QString::number(y), "click", "1"});
}

QImage captureEcran(const QProcessEnvironment& env, const QString& capture,
                    const QString& fichier) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(capture, {fichier});
  p.waitForFinished(10000);
  return QImage(fichier);
}

}  // namespace korval::test
