/*
 * Wraps the JPEG decoder's RGB pixels in an RGB888 QImage; decoder failures propagate as
 * ErreurJpeg.
 */
#include "imagejpeg.h"

#include <cstring>

#include "jpeg.h"

namespace korval {

namespace {

QImage versQImage(const ImageRvb& rvb) {
  QImage image(rvb.largeur, rvb.hauteur, QImage::Format_RGB888);
  const size_t ligne = static_cast<size_t>(rvb.largeur) * 3;
  for (int y = 0; y < rvb.hauteur; ++y) {
    // Copied per row because QImage aligns scanlines to 4 bytes: width 5 copies 15 bytes into a
    // 16-byte line.
    std::memcpy(image.scanLine(y), rvb.pixels.data() + y * ligne, ligne);
  }
  return image;
}

}  // namespace

QImage chargeJpeg(const QString& fichier) { return versQImage(lisJpeg(fichier.toStdString())); }

QImage imageJpeg(std::string_view octets) { return versQImage(decodeJpeg(octets)); }

}  // namespace korval
