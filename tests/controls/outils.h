// Helpers of the control tests: pixels compared as plain RGB values.
#pragma once

#include <QImage>
#include <QRgb>
#include <QWidget>

#include "couleur.h"

namespace korval::test {

// A TColor as the RGB value a pixel shows (system colours not resolved).
inline QRgb rgbDe(TColor c) { return qRgb(rouge(c), vert(c), bleu(c)) & 0xFFFFFF; }

inline QRgb rgbDe(const QColor& c) { return c.rgb() & 0xFFFFFF; }

inline QRgb px(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// The widget as it shows on screen (children included), in RGB32.
inline QImage capture(QWidget& w) {
  return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A texture whose every pixel tells its own coordinates apart (up to 4095).
inline QImage textureNumerotee(int w, int h) {
  QImage t(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, ((x >> 8) & 0xF) | (((y >> 8) & 0xF) << 4)));
  return t;
}

}  // namespace korval::test
