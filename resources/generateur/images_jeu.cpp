#include "images_jeu.h"

#include <QFile>

namespace korval::images {

QString chemin(std::string_view nom) {
  const Fiche* f = fiche(nom);
  if (!f || estAnnexe(f->fichier)) return {};
  return QStringLiteral(":/korval/images/") +
         QString::fromUtf8(f->fichier.data(), f->fichier.size());
}

QImage charge(std::string_view nom) {
  const QString c = chemin(nom);
  if (c.isEmpty()) return {};
  QImage image(c);
  if (image.isNull()) return {};
  return image.convertToFormat(fiche(nom)->genre == Genre::Transparent
                                   ? QImage::Format_ARGB32_Premultiplied
                                   : QImage::Format_RGB32);
}

QByteArray octets(std::string_view nom) {
  const QString c = chemin(nom);
  if (c.isEmpty()) return {};
  QFile f(c);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace korval::images
