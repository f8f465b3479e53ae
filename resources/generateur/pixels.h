// The pictures' pixels as the game holds them in memory, stored as they are: a
// 16-byte header ("KPX1", then width, height and QImage format as 32-bit
// little-endian numbers) and the rows, 4 bytes a pixel, without padding. The
// build writes them from the PNG files (korval_pixels); the game's start then
// reads its pictures without decoding anything, straight from its own file.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QtEndian>
#include <cstring>

#include "catalogue.h"

namespace korval::images {

// The format a picture of that kind is drawn from: RGB32 for opaque
// pictures, sprites and masks (the AND and OR copy modes work on it),
// premultiplied ARGB32 for the transparent ones.
inline QImage::Format formatEnMemoire(Genre g) {
  return g == Genre::Transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
}

inline constexpr qsizetype kEntetePixels = 16;

// The stored form of `image`, converted to `format` (4 bytes a pixel).
inline QByteArray versPixels(const QImage& image, QImage::Format format) {
  const QImage i = image.convertToFormat(format);
  if (i.isNull() || i.depth() != 32) return {};
  QByteArray r(kEntetePixels, '\0');
  std::memcpy(r.data(), "KPX1", 4);
  qToLittleEndian<qint32>(i.width(), r.data() + 4);
  qToLittleEndian<qint32>(i.height(), r.data() + 8);
  qToLittleEndian<qint32>(static_cast<qint32>(format), r.data() + 12);
  const qsizetype ligne = qsizetype(i.width()) * 4;
  r.reserve(kEntetePixels + ligne * i.height());
  for (int y = 0; y < i.height(); ++y)
    r.append(reinterpret_cast<const char*>(i.constScanLine(y)), ligne);
  return r;
}

// The picture stored in `octets` (`taille` bytes, which outlive it): an image
// over those bytes, read-only (a change copies it first), or a copy of them
// where they are not aligned for 32-bit pixels. A null image when the bytes
// are not a whole stored picture of `format`.
inline QImage dePixels(const uchar* octets, qsizetype taille, QImage::Format format) {
  if (!octets || taille < kEntetePixels || std::memcmp(octets, "KPX1", 4) != 0) return {};
  const qint32 largeur = qFromLittleEndian<qint32>(octets + 4);
  const qint32 hauteur = qFromLittleEndian<qint32>(octets + 8);
  const qint32 f = qFromLittleEndian<qint32>(octets + 12);
  if (f != static_cast<qint32>(format) || largeur <= 0 || hauteur <= 0 || largeur > 1 << 14 ||
      hauteur > 1 << 14 || taille != kEntetePixels + qsizetype(largeur) * hauteur * 4)
    return {};
  const uchar* p = octets + kEntetePixels;
  const QImage vue(p, largeur, hauteur, qsizetype(largeur) * 4, format);
  return reinterpret_cast<quintptr>(p) % 4 == 0 ? vue : vue.copy();
}

}  // namespace korval::images
