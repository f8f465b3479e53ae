// Writes the stored pixels (pixels.h) of the game's PNG pictures, as the game
// draws from them: korval_pixels <folder> <picture.png>..., one <name>.pix in
// the folder for each picture of the catalogue.
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <cstdio>

#include "catalogue.h"
#include "pixels.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: korval_pixels <folder> <picture.png>...\n");
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    const QFileInfo png(QString::fromLocal8Bit(argv[i]));
    const QByteArray fichier = png.fileName().toUtf8();
    const korval::images::Fiche* f = nullptr;
    for (const auto& x : korval::images::catalogue)
      if (x.fichier == std::string_view(fichier.constData(), fichier.size())) f = &x;
    if (!f || f->genre == korval::images::Genre::Jpeg) {
      std::fprintf(stderr, "korval_pixels: %s is not a PNG picture of the catalogue\n", argv[i]);
      return 1;
    }
    const QImage image(png.filePath());
    const QByteArray pixels =
        korval::images::versPixels(image, korval::images::formatEnMemoire(f->genre));
    const QString sortie = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/') +
                           png.completeBaseName() + QStringLiteral(".pix");
    QFile s(sortie);
    if (image.size() != QSize(f->largeur, f->hauteur) || pixels.isEmpty() ||
        !s.open(QIODevice::WriteOnly | QIODevice::Truncate) || s.write(pixels) != pixels.size()) {
      std::fprintf(stderr, "korval_pixels: cannot write %s\n", qPrintable(sortie));
      return 1;
    }
  }
  return 0;
}
