/*
 * Draws the small transparent pictures: a suit pip with a light rim, a globe with a green light,
 * an icon of two fanned cards, and a blank zone. The first three are painted on `surface` with
 * `lisse` set, then passed through `surFondBlanc`. The blank zone is already filled with
 * transparent white and needs no such pass.
 */
#include "icones.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

#include "enseignes.h"
#include "outils.h"

namespace korval::gen {

namespace {

// Transparent pixels keep a white colour, so a reader that ignores the alpha
// channel sees the white ground the windows expect.
QImage surFondBlanc(const QImage& dessin) {
  // ARGB32 lets the loop read and write each pixel's alpha and colour as one 32-bit value.
  QImage image = dessin.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    QRgb* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(ligne[x]) == 0) ligne[x] = qRgba(255, 255, 255, 0);
  }
  return image;
}

}  // namespace

QImage imageEnseigne(int s, int largeur, int hauteur) {
  QImage dessin = surface(largeur, hauteur);
  QPainter p(&dessin);
  lisse(p);
  // The 1.5-pixel inset leaves room for the rim, a 1.6-wide stroke centred on the outline.
  const QRectF boite = boiteEnseigne(s, QRectF(1.5, 1.5, largeur - 3, hauteur - 3));
  // A thin light rim keeps the black suits visible on a dark ground.
  p.setPen(QPen(QColor(255, 255, 255, 170), 1.6));
  p.setBrush(Qt::NoBrush);
  p.drawPath(enseigne(s, boite));
  // The filled shape is painted over the rim, so only its outer half stays visible.
  dessineEnseigne(p, s, boite, true);
  p.end();
  return surFondBlanc(dessin);
}

QImage logoInternet(int n) {
  QImage dessin = surface(n, n);
  QPainter p(&dessin);
  lisse(p);
  const QPointF c(n / 2.0, n / 2.0);
  const double r = n / 2.0 - 1.5;
  // The gradient centre is shifted up and left, giving a highlight there, and its radius 1.4 r
  // carries the darkest tone past the lower right edge.
  QRadialGradient g(c - QPointF(r * 0.35, r * 0.35), r * 1.4);
  g.setColorAt(0, QColor(150, 215, 255));
  g.setColorAt(0.6, QColor(30, 120, 215));
  g.setColorAt(1, QColor(10, 50, 120));
  p.setPen(QPen(QColor(10, 40, 90), 1.2));
  p.setBrush(g);
  p.drawEllipse(c, r, r);
  // Meridians and parallels.
  p.setPen(QPen(QColor(255, 255, 255, 190), 1));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, r * 0.45, r);
  p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
  p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
  for (double k : {-0.55, 0.55}) {
    // The half-width r * sqrt(1 - k^2) puts the line's ends on the circle. For k 0.55 that is
    // about 0.835 r.
    const double y = c.y() + k * r, demi = r * std::sqrt(1 - k * k);
    p.drawLine(QPointF(c.x() - demi, y), QPointF(c.x() + demi, y));
  }
  // A green light: the connection is up.
  p.setPen(QPen(QColor(0, 70, 0), 1));
  p.setBrush(QColor(60, 220, 60));
  // With radius 4.5 centred at n - 6.5, the light reaches n - 2, just inside the picture.
  p.drawEllipse(QPointF(n - 6.5, n - 6.5), 4.5, 4.5);
  p.end();
  return surFondBlanc(dessin);
}

QImage icone(int n) {
  QImage dessin = surface(n, n);
  QPainter p(&dessin);
  lisse(p);
  const double w = n * 0.52, h = n * 0.74;
  // The pique card (3) is drawn first, and the coeur card (1) on top of it.
  const int couleurs[] = {3, 1};
  for (int i = 0; i < 2; ++i) {
    p.save();
    // Both cards turn about one point near the bottom centre, by -14 and +12 degrees, and are
    // shifted 0.08 n apart. That fans them from a shared base.
    p.translate(n / 2.0, n * 0.95);
    p.rotate(i == 0 ? -14 : 12);
    const QRectF carte(-w / 2 + (i == 0 ? -n * 0.08 : n * 0.08), -h - n * 0.05, w, h);
    p.setPen(QPen(QColor(90, 90, 90), n / 40.0));
    p.setBrush(QColor(253, 252, 247));
    p.drawRoundedRect(carte, n * 0.06, n * 0.06);
    const int s = couleurs[i];
    // The pip fills the middle 64 % of the card across and 56 % down, at the suit's own
    // proportions.
    const QRectF centre = carte.adjusted(w * 0.18, h * 0.22, -w * 0.18, -h * 0.22);
    dessineEnseigne(p, s, boiteEnseigne(s, centre), true);
    p.restore();
  }
  p.end();
  return surFondBlanc(dessin);
}

QImage zoneMain(int largeur, int hauteur) {
  QImage image(largeur, hauteur, QImage::Format_ARGB32);
  // Every pixel is transparent with a white colour, matching the ground that `surFondBlanc` leaves
  // on the other pictures.
  image.fill(qRgba(255, 255, 255, 0));
  return image;
}

}  // namespace korval::gen
