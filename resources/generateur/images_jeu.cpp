#include "images_jeu.h"

#include <QFile>
#include <QResource>
#include <QString>

#include "pixels.h"

// The stored pixels are an object file of this library rather than a C++
// source (the build's big-resource form): a static library brings it in, and
// with it its resource, only through this call.
static void enregistrepixels() { Q_INIT_RESOURCE(korval_pixels_jeu); }

namespace korval::images {

namespace {

QString texte(std::string_view s) { return QString::fromUtf8(s.data(), s.size()); }

}  // namespace

QImage charge(std::string_view nom) {
  const Fiche* f = fiche(nom);
  if (!f || estAnnexe(f->fichier)) return {};
  if (f->genre == Genre::Jpeg) {
    QImage image;
    image.loadFromData(octets(nom), "jpeg");
    return image.convertToFormat(formatEnMemoire(f->genre));
  }
  static const bool enregistre = (enregistrepixels(), true);
  (void)enregistre;
  const std::string_view base = f->fichier.substr(0, f->fichier.rfind('.'));
  const QResource r(QStringLiteral(":/korval/pixels/") + texte(base) + QStringLiteral(".pix"));
  if (!r.isValid() || r.compressionAlgorithm() != QResource::NoCompression) return {};
  QImage image = dePixels(r.data(), r.size(), formatEnMemoire(f->genre));
  if (image.size() != QSize(f->largeur, f->hauteur)) return {};
  return image;
}

QByteArray octets(std::string_view nom) {
  const Fiche* f = fiche(nom);
  if (!f || f->genre != Genre::Jpeg || estAnnexe(f->fichier)) return {};
  QFile fichier(QStringLiteral(":/korval/images/") + texte(f->fichier));
  return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

}  // namespace korval::images
