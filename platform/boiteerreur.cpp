#include "boiteerreur.h"

#include <QMessageBox>
#include <cstdio>

namespace korval {
namespace {

QString& titre() {
  static QString t;
  return t;
}

}  // namespace

void definisTitreProgramme(const QString& t) { titre() = t; }

QString titreProgramme() { return titre(); }

void afficheErreur(const QString& message, QWidget* parent) {
  std::fprintf(stderr, "%s\n", message.toUtf8().constData());
  std::fflush(stderr);
  QMessageBox boite(QMessageBox::Critical, titre(), message, QMessageBox::Ok, parent);
  // Messages carry what servers and files said: shown as written, never as markup.
  boite.setTextFormat(Qt::PlainText);
  boite.exec();
}

}  // namespace korval
