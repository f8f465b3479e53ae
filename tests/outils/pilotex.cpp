#include "pilotex.h"

#include <QStandardPaths>

#include "attente.h"

namespace korval::test {

QString xdotool(const QProcessEnvironment& env, const QStringList& arguments) {
  static const QString programme = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
  if (programme.isEmpty()) return {};
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(programme, arguments);
  if (!p.waitForFinished(10000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QString fenetreKorval(const QProcessEnvironment& env, const QProcess& jeu) {
  QString fenetre;
  attendsQue(
      [&] {
        fenetre =
            xdotool(env, {"search", "--onlyvisible", "--name", "^KORVAL$"}).section('\n', 0, 0);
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
