// Shared tools of the picture generator: the fonts it draws with, text as
// outlines, and the split of a drawing into a sprite and its mask.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QString>

namespace korval::gen {

enum class Police {
  Serif,
  SerifGras,
  Sans,
  SansGras,
  EtroiteGras,  // narrow sans, for "10" in a card corner
};

// Loads the Debian fonts the pictures use (once); the pictures then do not
// depend on which other fonts the machine has. False when one is missing.
bool chargePolices();

QFont police(Police p, qreal pixels);

// Outline of a text whose ink box is centred on `centre`.
QPainterPath texteCentre(const QString& texte, const QFont& f, QPointF centre);

// A new transparent drawing surface (premultiplied ARGB).
QImage surface(int largeur, int hauteur);

// A painter with antialiasing on.
void lisse(class QPainter& p);

struct Sprite {
  QImage image;   // RGB32: the drawing where it is opaque enough, black elsewhere
  QImage masque;  // RGB32: black under the drawing, white elsewhere
};

// Splits a drawing with alpha into a sprite and its mask: a pixel at least
// half opaque belongs to the sprite (its colour taken over black); the others
// show the table. A sprite pixel never stays pure black, so the mask is
// exactly the set of non-black sprite pixels.
Sprite separe(const QImage& dessin);

// The picture as opaque RGB32, composed over `fond`.
QImage aplatit(const QImage& dessin, QColor fond);

// Linear interpolation of two colours.
QColor melange(QColor a, QColor b, double t);

}  // namespace korval::gen
