// The 32 cards, French style: corner indices (7 to 10, V, D, R, A), pip
// layouts, framed court cards, and the sheet that holds them in the game's cells.
#pragma once

#include <QImage>
#include <QString>

namespace korval::gen {

// The corner index of rank r (1 seven .. 8 ace).
QString indexRang(int r);

// Card c (1..32) as a 106 x 166 picture (RGB32).
QImage dessineCarte(int c);

// The card sheet: 8 x 4 cells of 106 x 166, card c in its game cell (848 x 664).
QImage plancheCartes();

}  // namespace korval::gen
