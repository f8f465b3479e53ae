#include "lancement.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace korval {

QStringList decoupeParametres(const QString& parametres) {
  return QProcess::splitCommand(parametres);
}

QString demarreProgramme(const QString& programme, const QString& parametres) {
  if (programme.isEmpty()) return QStringLiteral("aucun programme à démarrer");
  QString chemin = programme;
  if (!programme.contains(u'/')) {
    chemin = QStandardPaths::findExecutable(programme);
    if (chemin.isEmpty()) return QStringLiteral("programme introuvable : ") + programme;
  }
  QProcess p;
  p.setProgram(chemin);
  p.setArguments(decoupeParametres(parametres));
  p.setStandardInputFile(QProcess::nullDevice());
  if (!p.startDetached()) {
    return QStringLiteral("impossible de démarrer ") + programme + QStringLiteral(" : ") +
           p.errorString();
  }
  return {};
}

}  // namespace korval
