// The round card table seen in perspective: green felt with a fine texture
// inside a wooden rim, on black.
#pragma once

#include <QImage>

namespace korval::gen {

// The table picture, 1380 x 688.
QImage dessineTable();

// A table of the same make in any size: the oval fills the width, with
// `marge` pixels of black on each side and at the top.
QImage dessineTableTaille(int largeur, int hauteur, int marge);

}  // namespace korval::gen
