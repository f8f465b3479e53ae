#include "images_jeu.h"

#include <QFile>
#include <QResource>

#include "pixels.h"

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
  const Fiche* f = fiche(nom);
  const QImage::Format format = formatEnMemoire(f->genre);
  // The stored pixels, read in place; the picture's file, decoded, for the
  // JPEG logo and should they be missing.
  if (f->genre != Genre::Jpeg && f->fichier.ends_with(".png")) {
    const std::string_view base = f->fichier.substr(0, f->fichier.size() - 4);
    const QResource r(QStringLiteral(":/korval/pixels/") +
                      QString::fromUtf8(base.data(), base.size()) + QStringLiteral(".pix"));
    if (r.isValid() && r.compressionAlgorithm() == QResource::NoCompression) {
      QImage image = dePixels(r.data(), r.size(), format);
      if (image.size() == QSize(f->largeur, f->hauteur)) return image;
    }
  }
  QImage image(c);
  if (image.isNull()) return {};
  return image.convertToFormat(format);
}

QByteArray octets(std::string_view nom) {
  const QString c = chemin(nom);
  if (c.isEmpty()) return {};
  QFile f(c);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace korval::images
