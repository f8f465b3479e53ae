#include "xvfb.h"

#include <QStandardPaths>

namespace korval::test {

XvfbPrive::XvfbPrive(int largeur, int hauteur) {
  const QString programme = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  if (programme.isEmpty()) return;
  // The server picks a free display and writes its number on standard output. It
  // never resets: a server resets whenever its last client leaves, and a program
  // that connects meanwhile (likelier on a busy machine) is refused.
  processus_.setProgram(programme);
  processus_.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"),
                           QStringLiteral("-screen"), QStringLiteral("0"),
                           QStringLiteral("%1x%2x24").arg(largeur).arg(hauteur),
                           QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                           QStringLiteral("-noreset")});
  processus_.setProcessChannelMode(QProcess::SeparateChannels);
  processus_.setStandardErrorFile(QProcess::nullDevice());
  processus_.start();
  if (!processus_.waitForStarted(10000)) return;
  while (!processus_.canReadLine())
    if (!processus_.waitForReadyRead(10000)) return;
  const QByteArray numero = processus_.readLine().trimmed();
  if (!numero.isEmpty()) affichage_ = QStringLiteral(":") + QString::fromLatin1(numero);
}

XvfbPrive::~XvfbPrive() {
  if (processus_.state() == QProcess::NotRunning) return;
  processus_.terminate();
  if (!processus_.waitForFinished(5000)) {
    processus_.kill();
    processus_.waitForFinished(5000);
  }
}

}  // namespace korval::test
