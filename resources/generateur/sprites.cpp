/*
 * Draws the table's sprites on a transparent premultiplied surface with antialiasing, then hands
 * each drawing to separe(), which turns it into an RGB32 sprite and mask; pixels under half
 * opacity become table. A bubble is a rounded body joined to a tail, filled with a vertical
 * gradient and glossed, with its text shrunk until it fits. An arrow is built pointing down in its
 * own coordinates, and one transform turns its outline, gradient and streak to face the asked
 * direction.
 */
#include "sprites.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTransform>
#include <algorithm>

namespace korval::gen {

Sprite bulle(const QString& texte, int largeur, int hauteur, const StyleBulle& style) {
  QImage dessin = surface(largeur, hauteur);
  QPainter p(&dessin);
  lisse(p);

  // Body and tail form one outline, so the tail has no seam.
  const double queue = 11;
  // The 1.5 px inset holds the 2.2 px pen, and 11 px is kept below for the tail; 120 x 50 gives a
  // body of 117 x 37 at (1.5, 1.5).
  const QRectF corps(1.5, 1.5, largeur - 3, hauteur - queue - 2);
  QPainterPath forme;
  forme.addRoundedRect(corps, corps.height() / 2.2, corps.height() / 2.2);
  QPainterPath pointe;
  // The tail's base starts 4 px inside the body so the two shapes overlap. Its tip stays 1.5 px
  // inside the image.
  pointe.moveTo(corps.left() + 18, corps.bottom() - 4);
  pointe.lineTo(corps.left() + 8, hauteur - 1.5);
  pointe.lineTo(corps.left() + 34, corps.bottom() - 4);
  pointe.closeSubpath();
  // The union gives one outline, so the stroke draws no line between body and tail.
  forme = forme.united(pointe);

  // A soft drop below the body gives it some depth.
  QLinearGradient g(0, corps.top(), 0, corps.bottom());
  g.setColorAt(0, style.fondHaut);
  g.setColorAt(1, style.fondBas);
  p.setPen(QPen(style.trait, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(g);
  p.drawPath(forme);

  // A gloss on the upper half.
  QPainterPath reflet;
  // The gloss covers the top 48 % of the body, less the insets; a 37 px body gives a gloss 14.76
  // px high.
  const QRectF haut = corps.adjusted(6, 3, -6, -corps.height() * 0.52);
  reflet.addRoundedRect(haut, haut.height() / 2, haut.height() / 2);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 110));
  p.drawPath(reflet);

  // The text, as large as fits.
  double taille = corps.height() * 0.62;
  QPainterPath mots;
  // The size starts at 62 % of the body height and drops by 0.5 px until the ink fits 16 px inside
  // the body width. It stops once below 8 even if the text is still too wide.
  for (;; taille -= 0.5) {
    mots = texteCentre(texte, police(Police::SansGras, taille), corps.center() + QPointF(0, 0.5));
    if (mots.boundingRect().width() <= corps.width() - 16 || taille < 8) break;
  }
  // A pale translucent stroke is drawn first and the fill over it, so the halo shows only around
  // the letters.
  p.setPen(QPen(QColor(255, 255, 255, 180), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(mots);
  p.setPen(Qt::NoPen);
  p.setBrush(style.encre);
  p.drawPath(mots);
  p.end();
  return separe(dessin);
}

Sprite fleche(Direction direction, int largeur, int hauteur) {
  // Drawn pointing down in a box whose height runs along the arrow, then
  // turned to face its seat.
  const bool couchee = direction == Direction::Droite || direction == Direction::Gauche;
  // For sideways arrows the box is swapped, so the drawing always runs along h.
  const double l = couchee ? hauteur : largeur;  // across the arrow
  const double h = couchee ? largeur : hauteur;  // along the arrow
  QPainterPath f;
  // For a 40 x 60 downward arrow, the shaft spans x 12..28 from y 2 to 30, and the head spans x
  // 2..38 down to its tip at (20,58).
  const double tige = l * 0.40, tete = h * 0.50;
  const double m = l / 2;
  f.moveTo(m - tige / 2, 2);
  f.lineTo(m + tige / 2, 2);
  f.lineTo(m + tige / 2, h - tete);
  f.lineTo(l - 2, h - tete);
  f.lineTo(m, h - 2);
  f.lineTo(2, h - tete);
  f.lineTo(m - tige / 2, h - tete);
  f.closeSubpath();

  QTransform t;
  switch (direction) {
    case Direction::Bas:
      break;
    case Direction::Haut:
      // A 180° turn about the box centre.
      t.translate(largeur, hauteur).rotate(180);
      break;
    case Direction::Droite:
      // The transform maps (x,y) to (y, hauteur - x), so the tip (m, h - 2) lands at (largeur - 2,
      // hauteur / 2) on the right edge.
      t.translate(0, hauteur).rotate(-90);
      break;
    case Direction::Gauche:
      // The transform maps (x,y) to (largeur - y, x), so the tip lands at (2, hauteur / 2) on the
      // left edge.
      t.translate(largeur, 0).rotate(90);
      break;
  }
  const QPainterPath forme = t.map(f);
  // The gradient's ends are mapped too, so it always runs pale at the base to orange at the tip.
  const QPointF debut = t.map(QPointF(m, 2)), fin = t.map(QPointF(m, h - 2));

  QImage dessin = surface(largeur, hauteur);
  QPainter p(&dessin);
  lisse(p);
  QLinearGradient g(debut, fin);
  g.setColorAt(0, QColor(255, 240, 130));
  g.setColorAt(0.6, QColor(250, 190, 40));
  g.setColorAt(1, QColor(225, 110, 10));
  p.setPen(QPen(QColor(90, 40, 5), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(g);
  p.drawPath(forme);
  // A light streak down the shaft.
  const QPointF a = t.map(QPointF(m - tige / 4, 7)), b = t.map(QPointF(m - tige / 4, h - tete - 2));
  p.setPen(QPen(QColor(255, 255, 230, 170), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(a, b);
  p.end();
  return separe(dessin);
}

}  // namespace korval::gen
