/*
 * Starts a program detached and without a shell: a bare name is resolved through PATH, the file is
 * checked to be an executable, and the parameters are split by QProcess::splitCommand.
 */
#include "lancement.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace korval {

QStringList decoupeParametres(const QString& parametres) {
  return QProcess::splitCommand(parametres);
}

QString demarreProgramme(const QString& programme, const QString& parametres) {
  if (programme.isEmpty()) return QStringLiteral("aucun programme n'est nommé");
  QString chemin = programme;
  if (!programme.contains(u'/')) {
    chemin = QStandardPaths::findExecutable(programme);
    if (chemin.isEmpty()) return QStringLiteral("introuvable dans PATH");
  }
  const QFileInfo fichier(chemin);
  if (!fichier.exists()) return QStringLiteral("fichier introuvable");
  if (fichier.isDir() || !fichier.isExecutable()) {
    return QStringLiteral("ce n'est pas un programme exécutable");
  }
  QProcess p;
  p.setProgram(chemin);
  p.setArguments(decoupeParametres(parametres));
  // The detached child reads the null device, so it never waits on or takes our standard input.
  p.setStandardInputFile(QProcess::nullDevice());
  if (!p.startDetached()) return p.errorString();
  return {};
}

}  // namespace korval
