// The sky texture that every textured control tiles: a light blue sky with
// soft clouds, seamless when laid side by side.
#pragma once

#include <QImage>

namespace korval::gen {

// The sky picture, `largeur` x `hauteur` (441 x 451 in the game), RGB32.
QImage dessineCiel(int largeur = 441, int hauteur = 451);

}  // namespace korval::gen
