// The table's sprites with their masks: the speech bubbles of the bidding
// and of belote/rebelote, and the arrows that point at a trick's winner.
#pragma once

#include <QColor>
#include <QString>

#include "outils.h"

namespace korval::gen {

struct StyleBulle {
  QColor fondHaut, fondBas;  // the bubble's fill, top to bottom
  QColor encre;              // the text
  QColor trait;              // the outline (never pure black)
};

// A speech bubble of `largeur` x `hauteur` with its tail at the lower left,
// saying `texte`.
Sprite bulle(const QString& texte, int largeur, int hauteur, const StyleBulle& style);

enum class Direction { Bas, Droite, Haut, Gauche };

// A thick arrow of `largeur` x `hauteur` pointing towards `direction`.
Sprite fleche(Direction direction, int largeur, int hauteur);

}  // namespace korval::gen
