/*
 * Builds the game's title pictures from a few shared drawing steps. `contourNom` turns the name
 * into an outline, `dessineNom` paints that outline with a shadow, a dark stroke and a gold
 * gradient, and `dessineEventail` fans cards around a pivot. `dessineAffiche` places name, motto
 * and fan inside a zone. Each public `dessine…` function makes an RGB32 image, paints its own
 * background, then calls these helpers. `dessineIntro` and `dessineSplash` also darken their edges
 * with `fonduBords` so the picture blends into a black page.
 */
#include "affiche.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>

#include "cartes.h"
#include "catalogue.h"
#include "enseignes.h"
#include "outils.h"
#include "table.h"

namespace korval::gen {

namespace {

// The name's gradient uses all three shades; `orMoyen` also draws the logo's outer frame, and the
// logo's inner frame repeats its colour at partial alpha.
const QColor orClair(255, 236, 160), orMoyen(230, 180, 60), orSombre(150, 95, 20);

QString nom() { return QStringLiteral("KORVAL"); }

// "KORVAL" with wide letter spacing, as one outline centred on `centre`.
QPainterPath contourNom(QPointF centre, double hauteur) {
  QFont f = police(Police::SerifGras, hauteur * 1.38);
  f.setLetterSpacing(QFont::PercentageSpacing, 108);
  return texteCentre(nom(), f, centre);
}

// A dark ground, lit in the middle, strewn with faint suits.
void fondVert(QPainter& p, const QRectF& zone, const QRectF& image) {
  // The light is centred on `zone` rather than on the whole image, so in `dessineTitre` it sits in
  // the visible 1024 x 688 part while the gradient still fills all of `image`.
  QRadialGradient g(zone.center(), std::max(zone.width(), zone.height()) * 0.75);
  g.setColorAt(0, QColor(26, 92, 52));
  g.setColorAt(0.55, QColor(12, 46, 26));
  g.setColorAt(1, QColor(3, 10, 6));
  p.fillRect(image, g);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 10));
  // Both loops run one step past the image's edges so that suits cut by the right and bottom edges
  // are still drawn.
  const double pas = 70;
  for (int j = 0; j * pas < image.height() + pas; ++j)
    for (int i = 0; i * pas < image.width() + pas; ++i) {
      // Cycles through suits 1 to 4 and shifts by two on each row, e.g. i = 1, j = 1 gives (1 + 2)
      // % 4 + 1 = 4.
      const int s = (i + 2 * j) % 4 + 1;
      // Odd rows are shifted by half a step, which staggers the suits.
      const QPointF c(i * pas + (j % 2) * pas / 2, j * pas);
      p.drawPath(enseigne(s, boiteEnseigne(s, QRectF(c.x() - 12, c.y() - 12, 24, 24))));
    }
}

// Name, motto and a fan of the four jacks laid out in `zone`.
void dessineAffiche(QPainter& p, const QRectF& zone) {
  const double h = zone.height();
  const double cx = zone.center().x();
  dessineNom(p, QPointF(cx, zone.top() + h * 0.17), h * 0.15);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(235, 225, 200));
  p.drawPath(texteCentre(QStringLiteral("Le jeu de belote"), police(Police::Serif, h * 0.055),
                         QPointF(cx, zone.top() + h * 0.30)));
  // The fan's size follows the zone's height; for the title picture's zone of 688 - 80 = 608
  // pixels this gives 608 / 440 * 1.1, about 1.52.
  const double echelle = h / 440.0 * 1.1;
  // Cards 5, 13, 21 and 29 decode to rank 5 of each suit. With 17 degrees between cards, the fan
  // opens from -25.5 to +25.5 degrees.
  dessineEventail(p, QPointF(cx, zone.top() + h * 0.90), echelle, {21, 5, 29, 13}, 17);
}

// Fades the picture to black over `largeur` pixels along its four edges, so
// that it melts into a black page.
void fonduBords(QPainter& p, const QRect& image, double largeur) {
  // Each pair runs from an edge inward by `largeur`. The right and bottom edges use right() + 1
  // and bottom() + 1 because QRect puts them one pixel inside the width and height.
  const QPointF bords[4][2] = {
      {QPointF(image.left(), 0), QPointF(image.left() + largeur, 0)},
      {QPointF(image.right() + 1, 0), QPointF(image.right() + 1 - largeur, 0)},
      {QPointF(0, image.top()), QPointF(0, image.top() + largeur)},
      {QPointF(0, image.bottom() + 1), QPointF(0, image.bottom() + 1 - largeur)}};
  for (const auto& b : bords) {
    QLinearGradient g(b[0], b[1]);
    g.setColorAt(0, QColor(0, 0, 0, 255));
    g.setColorAt(1, QColor(0, 0, 0, 0));
    // The whole rect is filled with each gradient. Beyond the gradient's end it pads with its last
    // stop, which is fully transparent, so only the band along that edge darkens.
    p.fillRect(image, g);
  }
}

}  // namespace

void dessineNom(QPainter& p, QPointF centre, double hauteur, double largeurMax) {
  QPainterPath lettres = contourNom(centre, hauteur);
  // When the outline is too wide, the height is scaled by the ratio and the outline is rebuilt.
  // For example, a width of 300 against a limit of 200 gives two thirds of the height. The shadow
  // offset and stroke width below then follow the reduced height.
  if (largeurMax > 0 && lettres.boundingRect().width() > largeurMax) {
    hauteur *= largeurMax / lettres.boundingRect().width();
    lettres = contourNom(centre, hauteur);
  }
  const QRectF boite = lettres.boundingRect();
  p.save();
  lisse(p);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 140));
  // The shadow is drawn first and offset by 4 % and 6 % of the height, so the letters cover all of
  // it except its lower-right edge.
  p.drawPath(lettres.translated(hauteur * 0.04, hauteur * 0.06));
  p.setPen(QPen(QColor(60, 30, 5), std::max(1.0, hauteur * 0.05), Qt::SolidLine, Qt::RoundCap,
                Qt::RoundJoin));
  // The gradient spans the letters' own box. The close stops at 0.45 and 0.55 make a sharp
  // bright-to-dark band across the middle of the letters.
  QLinearGradient g(boite.topLeft(), boite.bottomLeft());
  g.setColorAt(0, orClair);
  g.setColorAt(0.45, orMoyen);
  g.setColorAt(0.55, orSombre);
  g.setColorAt(1, orMoyen);
  p.setBrush(g);
  p.drawPath(lettres);
  p.restore();
}

void dessineEventail(QPainter& p, QPointF pivot, double echelle, const std::vector<int>& cartes,
                     double ecart) {
  const double w = images::largeurCarte * echelle, h = images::hauteurCarte * echelle;
  p.save();
  lisse(p);
  // Starting at minus half the fan's total spread centres it on the vertical. For example, four
  // cards 17 degrees apart start at -25.5.
  const double premier = -ecart * (cartes.size() - 1) / 2.0;
  for (std::size_t i = 0; i < cartes.size(); ++i) {
    p.save();
    p.translate(pivot);
    p.rotate(premier + ecart * i);
    // Each card is placed above the pivot and lifted by a further 18 % of its height, so the
    // rotation swings it around a point below its lower edge.
    const QRectF place(-w / 2, -h - h * 0.18, w, h);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(place.translated(echelle * 4, echelle * 5), 6 * echelle, 6 * echelle);
    p.drawImage(place, dessineCarte(cartes[i]));
    p.restore();
  }
  p.restore();
}

QImage dessineTitre(int largeur, int hauteur) {
  QImage image(largeur, hauteur, QImage::Format_RGB32);
  QPainter p(&image);
  lisse(p);
  // `vue` is the 1024 x 688 area that a window shows. Only the background uses the full image
  // size.
  const QRectF vue(0, 0, 1024, 688);
  fondVert(p, vue, image.rect());
  // The top 10 pixels and bottom 70 pixels of the view are left out of the poster; the prompt line
  // goes in that bottom strip, at y = 650.
  dessineAffiche(p, vue.adjusted(0, 10, 0, -70));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(220, 210, 180));
  p.drawPath(texteCentre(QString::fromUtf8("Cliquez sur « Nouvelle Partie » pour commencer"),
                         police(Police::Sans, 20), QPointF(vue.center().x(), 650)));
  p.end();
  return image;
}

QImage dessineIntro(int largeur, int hauteur) {
  QImage image(largeur, hauteur, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter p(&image);
  lisse(p);
  // Lit in the middle, black at the edges, so it melts into the black page.
  QRadialGradient g(QPointF(largeur / 2.0, hauteur * 0.55), largeur * 0.55);
  g.setColorAt(0, QColor(24, 84, 46));
  g.setColorAt(0.6, QColor(8, 30, 16));
  g.setColorAt(1, QColor(0, 0, 0));
  p.fillRect(image.rect(), g);
  // The edges are faded before the poster is drawn, so the name and cards stay unfaded.
  fonduBords(p, image.rect(), 50);
  // The bottom 24 pixels are left out of the poster for the version line, which is centred 14
  // pixels above the bottom.
  dessineAffiche(p, QRectF(0, 0, largeur, hauteur - 24));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(170, 170, 160));
  p.drawPath(texteCentre(QStringLiteral("Version 2.41"), police(Police::Sans, 13),
                         QPointF(largeur / 2.0, hauteur - 14)));
  p.end();
  return image;
}

QImage dessineSplash(int largeur, int hauteur) {
  QImage image(largeur, hauteur, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter p(&image);
  lisse(p);
  // The table fills the bottom two thirds of the image; the black top third is where the veil and
  // name go.
  const int hTable = hauteur * 2 / 3;
  p.drawImage(0, hauteur - hTable, dessineTableTaille(largeur, hTable, 10));
  // A trick at rest in the middle of the table.
  const double e = 0.8, w = images::largeurCarte * e, h = images::hauteurCarte * e * 0.62;
  const QPointF m(largeur / 2.0, hauteur - hTable * 0.52);
  const struct {
    int carte;
    double dx, dy;
  } pli[] = {{29, -0.95, -0.55}, {8, 0.05, -0.85}, {24, 0.6, -0.3}, {16, -0.4, 0.05}};
  for (const auto& c : pli) {
    const QRectF place(m.x() + c.dx * w - w / 2, m.y() + c.dy * h, w, h);
    p.fillRect(place.translated(3, 4), QColor(0, 0, 0, 90));
    p.drawImage(place, dessineCarte(c.carte));
  }
  // The upper part fades to black, where the page writes its two lines.
  QLinearGradient voile(0, 0, 0, hauteur);
  voile.setColorAt(0, QColor(0, 0, 0, 255));
  voile.setColorAt(0.22, QColor(0, 0, 0, 255));
  voile.setColorAt(0.5, QColor(0, 0, 0, 0));
  p.fillRect(image.rect(), voile);
  fonduBords(p, image.rect(), 50);
  // The name is drawn after the veil and the edge fade, so neither dims it.
  dessineNom(p, QPointF(largeur / 2.0, hauteur * 0.27), hauteur * 0.11);
  p.end();
  return image;
}

QImage dessineLogo(int largeur, int hauteur) {
  QImage image(largeur, hauteur, QImage::Format_RGB32);
  QPainter p(&image);
  lisse(p);
  QLinearGradient g(0, 0, 0, hauteur);
  g.setColorAt(0, QColor(30, 100, 56));
  g.setColorAt(1, QColor(8, 40, 20));
  p.fillRect(image.rect(), g);
  p.setPen(QPen(orMoyen, 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(1, 1, largeur - 2, hauteur - 2));
  p.setPen(QPen(QColor(230, 180, 60, 120), 1));
  p.drawRect(QRectF(4.5, 4.5, largeur - 9, hauteur - 9));
  // `t` is the side of each suit's box. The name may use the width left between the two boxes and
  // their 18-pixel margins, e.g. 400 - 2 × (34 + 18) = 296 for a 400 x 100 logo.
  const double t = hauteur * 0.34;
  dessineNom(p, QPointF(largeur / 2.0, hauteur / 2.0), hauteur * 0.5, largeur - 2 * (t + 18));
  const QRectF gauche(10, (hauteur - t) / 2, t, t),
      droite(largeur - 10 - t, (hauteur - t) / 2, t, t);
  // Suit 3 goes on the left and suit 1 on the right. Each is stroked with a faint white outline
  // and then drawn with `dessineEnseigne`.
  for (const auto& [s, boite] : {std::pair{3, gauche}, std::pair{1, droite}}) {
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(enseigne(s, boiteEnseigne(s, boite)));
    dessineEnseigne(p, s, boiteEnseigne(s, boite), true);
  }
  p.end();
  return image;
}

}  // namespace korval::gen
