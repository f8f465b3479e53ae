/*
 * Defines the four suit outlines as paths in a unit box, then stretches them to a target box.
 * `boiteEnseigne` picks a box of the suit's own width-to-height ratio, and `enseigne` scales the
 * unit path into it. `dessineEnseigne` fills that path with the suit's ink, either flat or with a
 * diagonal gradient. Any suit number other than 1, 2 or 3 is drawn as trèfle.
 */
#include "enseignes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTransform>

namespace korval::gen {

namespace {

// Each shape is built in a unit box (0..1 across, 0..1 down), then mapped.
QPainterPath coeur() {
  QPainterPath c;
  // Starts at the bottom tip and goes round the left lobe. Both lobes meet at the notch (0.5,
  // 0.19), then the path comes back down to the tip.
  c.moveTo(0.5, 1.0);
  c.cubicTo(0.38, 0.84, 0.0, 0.62, 0.0, 0.30);
  c.cubicTo(0.0, 0.10, 0.13, 0.0, 0.27, 0.0);
  c.cubicTo(0.39, 0.0, 0.47, 0.08, 0.5, 0.19);
  c.cubicTo(0.53, 0.08, 0.61, 0.0, 0.73, 0.0);
  c.cubicTo(0.87, 0.0, 1.0, 0.10, 1.0, 0.30);
  c.cubicTo(1.0, 0.62, 0.62, 0.84, 0.5, 1.0);
  c.closeSubpath();
  return c;
}

QPainterPath carreau() {
  QPainterPath c;
  // Each side is a quadratic whose control point lies toward the centre, so the four edges curve
  // inward between the points.
  c.moveTo(0.5, 0.0);
  c.quadTo(0.68, 0.30, 1.0, 0.5);
  c.quadTo(0.68, 0.70, 0.5, 1.0);
  c.quadTo(0.32, 0.70, 0.0, 0.5);
  c.quadTo(0.32, 0.30, 0.5, 0.0);
  c.closeSubpath();
  return c;
}

// The stem shared by pique and trèfle: flared foot under the shape.
void pied(QPainterPath& c) {
  // A separate closed subpath that overlaps the shape above it, from y 0.66 down to a base
  // spanning 0.26 to 0.74. The caller must merge it in.
  c.moveTo(0.535, 0.66);
  c.cubicTo(0.55, 0.86, 0.62, 0.96, 0.74, 1.0);
  c.lineTo(0.26, 1.0);
  c.cubicTo(0.38, 0.96, 0.45, 0.86, 0.465, 0.66);
  c.closeSubpath();
}

QPainterPath pique() {
  QPainterPath c;
  c.moveTo(0.5, 0.0);
  c.cubicTo(0.62, 0.17, 1.0, 0.36, 1.0, 0.60);
  c.cubicTo(1.0, 0.76, 0.88, 0.84, 0.75, 0.84);
  c.cubicTo(0.64, 0.84, 0.55, 0.78, 0.5, 0.70);
  c.cubicTo(0.45, 0.78, 0.36, 0.84, 0.25, 0.84);
  c.cubicTo(0.12, 0.84, 0.0, 0.76, 0.0, 0.60);
  c.cubicTo(0.0, 0.36, 0.38, 0.17, 0.5, 0.0);
  c.closeSubpath();
  pied(c);
  // Winding fill plus `simplified()` turns the overlapping body and stem into one outline. Under
  // odd-even fill the overlaps would come out as holes.
  c.setFillRule(Qt::WindingFill);
  return c.simplified();
}

QPainterPath trefle() {
  QPainterPath c;
  // With radius 0.235, the top leaf reaches y 0.015 and the side leaves reach x 0.01 and 0.99, so
  // the shape nearly fills the unit box.
  const double r = 0.235;
  c.addEllipse(QPointF(0.5, 0.25), r, r);
  c.addEllipse(QPointF(0.245, 0.60), r, r);
  c.addEllipse(QPointF(0.755, 0.60), r, r);
  // Fills the hollow between the three leaves.
  c.addEllipse(QPointF(0.5, 0.52), 0.17, 0.17);
  pied(c);
  c.setFillRule(Qt::WindingFill);
  return c.simplified();
}

}  // namespace

// These numbers feed `boiteEnseigne`, so they decide how wide each suit is drawn. Suit 4 and any
// out-of-range value fall to the default.
double proportionEnseigne(int s) {
  switch (s) {
    case 1:
      return 1.08;
    case 2:
      return 0.80;
    case 3:
      return 0.90;
    default:
      return 0.95;
  }
}

QRectF boiteEnseigne(int s, const QRectF& boite) {
  const double k = proportionEnseigne(s);
  double w = boite.width(), h = boite.height();
  // Example: a 100 x 50 box for coeur (k 1.08) has ratio 2 > 1.08, so w becomes 54 and h stays 50.
  // It is then centred 23 units in from the left.
  if (w / h > k)
    w = h * k;
  else
    h = w / k;
  return QRectF(boite.center().x() - w / 2, boite.center().y() - h / 2, w, h);
}

QPainterPath enseigne(int s, const QRectF& boite) {
  QPainterPath unite;
  switch (s) {
    case 1:
      unite = coeur();
      break;
    case 2:
      unite = carreau();
      break;
    case 3:
      unite = pique();
      break;
    default:
      unite = trefle();
      break;
  }
  // Translate then scale maps a unit point (u, v) to (x + u * w, y + v * h), so the shape fills
  // `boite` exactly.
  QTransform t;
  t.translate(boite.x(), boite.y());
  t.scale(boite.width(), boite.height());
  return t.map(unite);
}

bool estRouge(int s) { return s == 1 || s == 2; }

QColor encreEnseigne(int s) { return estRouge(s) ? QColor(206, 22, 38) : QColor(24, 24, 30); }

void dessineEnseigne(QPainter& p, int s, const QRectF& boite, bool relief) {
  const QPainterPath forme = enseigne(s, boite);
  const QColor encre = encreEnseigne(s);
  // Save and restore leave the caller's pen and brush as they were.
  p.save();
  p.setPen(Qt::NoPen);
  if (relief) {
    // The gradient runs corner to corner: lighter at the top left, the plain ink at 55 %, darker
    // at the bottom right.
    QLinearGradient g(boite.topLeft(), boite.bottomRight());
    g.setColorAt(0, estRouge(s) ? QColor(240, 70, 80) : QColor(85, 88, 100));
    g.setColorAt(0.55, encre);
    g.setColorAt(1, estRouge(s) ? QColor(140, 8, 20) : QColor(5, 5, 8));
    p.setBrush(g);
  } else {
    p.setBrush(encre);
  }
  p.drawPath(forme);
  p.restore();
}

}  // namespace korval::gen
