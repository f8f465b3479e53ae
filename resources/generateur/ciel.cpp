#include "ciel.h"

#include <algorithm>
#include <cmath>

#include "bruit.h"

namespace korval::gen {

QImage dessineCiel(int W, int H) {
  const Bruit nuages(21), voile(22), grain(23);
  QImage image(W, H, QImage::Format_RGB32);
  for (int y = 0; y < H; ++y) {
    QRgb* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < W; ++x) {
      // Every layer wraps over the picture's own size, so copies join seamlessly;
      // the clouds are drawn through a warp of the same kind, which keeps that.
      const double wx = voile.fractal(x, y, W, H, 3, 3, 3) - 0.5;
      const double wy = voile.fractal(x + W / 2.0, y + H / 2.0, W, H, 3, 3, 3) - 0.5;
      const double xs = x + wx * W * 0.25, ys = y + wy * H * 0.25;
      const double n = nuages.fractal(xs, ys, W, H, 5, 5, 6, 0.5);
      const double bleu = voile.fractal(x, y, W, H, 2, 2, 2);
      double r = 112 + 50 * bleu, g = 166 + 38 * bleu, b = 226 + 22 * bleu;
      // Clouds: white tops over a slightly grey underside.
      const double c = std::clamp((n - 0.52) / 0.16, 0.0, 1.0);
      const double nuage = c * c * (3 - 2 * c);
      const double n2 = nuages.fractal(xs, ys - 5, W, H, 5, 5, 6, 0.5);
      const double dessous = std::clamp((n - n2) * 10, 0.0, 1.0);
      const double blanc = 252 - 40 * dessous;
      r += (blanc - 2 - r) * nuage;
      g += (blanc - r * 0 - g) * nuage;
      b += (blanc + 3 - b) * nuage;
      const double fin = (grain.fractal(x, y, W, H, 110, 112, 1) - 0.5) * 4;
      ligne[x] = qRgb(std::clamp(int(r + fin), 0, 255), std::clamp(int(g + fin), 0, 255),
                      std::clamp(int(b + fin), 0, 255));
    }
  }
  return image;
}

}  // namespace korval::gen
