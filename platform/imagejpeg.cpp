#include "imagejpeg.h"

#include <cstring>

#include "jpeg.h"

namespace korval {

QImage chargeJpeg(const QString& fichier) {
  const ImageRvb rvb = lisJpeg(fichier.toStdString());
  QImage image(rvb.largeur, rvb.hauteur, QImage::Format_RGB888);
  const size_t ligne = static_cast<size_t>(rvb.largeur) * 3;
  for (int y = 0; y < rvb.hauteur; ++y) {
    std::memcpy(image.scanLine(y), rvb.pixels.data() + y * ligne, ligne);
  }
  return image;
}

}  // namespace korval
