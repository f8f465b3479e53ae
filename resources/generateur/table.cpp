#include "table.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "bruit.h"
#include "enseignes.h"
#include "outils.h"

namespace korval::gen {

namespace {

struct Ovale {
  double cx, cy, a, b;

  // Signed distance in pixels (negative inside), close to the true one near the edge.
  double distance(double x, double y) const {
    const double dx = x - cx, dy = y - cy;
    const double f = dx * dx / (a * a) + dy * dy / (b * b) - 1;
    const double gx = 2 * dx / (a * a), gy = 2 * dy / (b * b);
    const double g = std::sqrt(gx * gx + gy * gy);
    return g > 1e-9 ? f / g : -std::min(a, b);
  }
};

double couverture(double d) { return std::clamp(0.5 - d, 0.0, 1.0); }

struct Rgb {
  double r, g, b;
  Rgb operator*(double k) const { return {r * k, g * k, b * k}; }
  Rgb operator+(const Rgb& o) const { return {r + o.r, g + o.g, b + o.b}; }
};

Rgb vers(const Rgb& a, const Rgb& b, double t) { return a * (1 - t) + b * t; }

QRgb pixel(const Rgb& c) {
  auto canal = [](double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); };
  return qRgb(canal(c.r), canal(c.g), canal(c.b));
}

}  // namespace

QImage dessineTableTaille(int W, int H, int marge) {
  const double epaisseur = H * 0.032;  // visible side of the table top, at the front
  const Ovale dessus{W / 2.0, (H - epaisseur) / 2.0 + marge * 0.3, W / 2.0 - marge,
                     (H - epaisseur) / 2.0 - marge * 0.9};
  const Ovale cote{dessus.cx, dessus.cy + epaisseur, dessus.a, dessus.b};
  // The rim looks wider at the front than at the back.
  const double rimCote = std::max(14.0, W * 0.026), rimHaut = rimCote * 0.72;
  const Ovale tapis{dessus.cx, dessus.cy - rimCote * 0.12, dessus.a - rimCote, dessus.b - rimHaut};

  const Bruit grainTapis(11), tachesTapis(12), veinesBois(13);
  const Rgb vertTapis{28, 112, 58}, noir{0, 0, 0};
  const Rgb boisClair{150, 86, 40}, boisSombre{92, 46, 20};

  QImage image(W, H, QImage::Format_RGB32);
  for (int y = 0; y < H; ++y) {
    QRgb* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < W; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      Rgb c = noir;

      // The side of the table, under the front of the rim.
      const double dCote = cote.distance(px, py);
      if (dCote < 0.5) {
        const double t = std::clamp((py - dessus.cy) / (cote.b + epaisseur), 0.0, 1.0);
        const Rgb bois = vers(boisSombre * 0.9, boisSombre * 0.45, t);
        c = vers(c, bois, couverture(dCote));
      }

      const double dDessus = dessus.distance(px, py);
      const double dTapis = tapis.distance(px, py);
      if (dDessus < 0.5) {
        // Wooden rim: a rounded bolster whose grain follows the oval.
        const double largeur = std::max(dTapis - dDessus, 1.0);
        const double t = std::clamp(dTapis / largeur, 0.0, 1.0);  // 0 at the felt, 1 outside
        const double angle = std::atan2((py - dessus.cy) / dessus.b, (px - dessus.cx) / dessus.a);
        const double u = (angle + M_PI) / (2 * M_PI);
        const double veine =
            std::sin(t * 26 + 9 * veinesBois.fractal(u * 512, t * 8, 512, 8, 24, 2, 3));
        const double grain = 0.5 + 0.5 * veine;
        Rgb bois = vers(boisSombre, boisClair, 0.35 + 0.45 * grain);
        const double bombe = 0.62 + 0.55 * std::sin(M_PI * std::clamp(t * 1.05, 0.0, 1.0));
        // Light comes from above: the back of the rim catches less of it.
        const double face = 0.85 + 0.25 * std::clamp((py - dessus.cy) / dessus.b, -1.0, 1.0);
        bois = bois * (bombe * face);
        const double reflet = std::exp(-std::pow((t - 0.38) / 0.09, 2)) * 0.35;
        bois = vers(bois, Rgb{255, 225, 180}, reflet * face);
        c = vers(c, bois, couverture(dDessus));
      }

      if (dTapis < 0.5) {
        // Felt: lit from the middle, mottled and grainy, shaded along the rim.
        const double nx = (px - tapis.cx) / tapis.a, ny = (py - tapis.cy - tapis.b * 0.1) / tapis.b;
        const double lumiere = 1.18 - 0.42 * std::min(1.0, nx * nx + ny * ny);
        const double taches = tachesTapis.fractal(px, py, W, H, 48, 24, 4) - 0.5;
        const double grain = hasard(x, y, 77) - 0.5;
        const double fibre = grainTapis.fractal(px, py * 3, W, H * 3, 220, 110, 1) - 0.5;
        double k = lumiere * (1 + 0.10 * taches + 0.09 * grain + 0.06 * fibre);
        const double ombre = std::clamp(-dTapis / 22.0, 0.0, 1.0);
        k *= 0.55 + 0.45 * std::sqrt(ombre);
        c = vers(c, vertTapis * k, couverture(dTapis));
      }
      ligne[x] = pixel(c);
    }
  }

  // A thin gold line on the felt.
  QPainter p(&image);
  lisse(p);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(230, 200, 110, 70), 2));
  p.drawEllipse(QPointF(tapis.cx, tapis.cy), tapis.a - W * 0.035, tapis.b - H * 0.05);
  // The four suits in a row, faint, on the felt between the trick and the hand.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 30, 10, 55));
  const double t = H * 0.05;
  const QPointF m(tapis.cx, tapis.cy + tapis.b * 0.38);
  for (int s = 1; s <= 4; ++s) {
    const QPointF c = m + QPointF((s - 2.5) * t * 1.6, 0);
    p.drawPath(enseigne(s, boiteEnseigne(s, QRectF(c.x() - t / 2, c.y() - t / 2, t, t))));
  }
  p.end();
  return image;
}

QImage dessineTable() { return dessineTableTaille(1380, 688, 14); }

}  // namespace korval::gen
