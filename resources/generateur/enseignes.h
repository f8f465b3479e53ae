// The four suits as shapes: coeur, carreau, pique, trèfle (1..4, the card
// model's order), drawn to fill a given box.
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace korval::gen {

// Outline of suit s (1 coeur, 2 carreau, 3 pique, 4 trèfle) filling `boite`.
QPainterPath enseigne(int s, const QRectF& boite);

// Width / height of a suit's natural shape, to fit it in a box without distortion.
double proportionEnseigne(int s);

// The largest box of the suit's proportions centred in `boite`.
QRectF boiteEnseigne(int s, const QRectF& boite);

bool estRouge(int s);

// Ink of the suit on a card: red for coeur and carreau, black for pique and trèfle.
QColor encreEnseigne(int s);

// A pip: the suit shape in its ink, with a light sheen when `relief` is set.
void dessineEnseigne(QPainter& p, int s, const QRectF& boite, bool relief = false);

}  // namespace korval::gen
