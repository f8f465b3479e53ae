// The pictures of the game's windows as the program holds them, named as in
// the catalogue (catalogue.h): compiled into the korval_images library, the
// pictures drawn from their stored pixels (pixels.h) under
// ":/korval/pixels/<name>.pix", the JPEG logo as its file under
// ":/korval/images/<file>".
#pragma once

#include <QByteArray>
#include <QImage>
#include <string_view>

#include "catalogue.h"

namespace korval::images {

// The picture called `nom`, ready to draw: RGB32 for opaque pictures, sprites
// and masks (the AND and OR copy modes work on it), premultiplied ARGB32 for
// the transparent ones; the stored pixels are read in place. A null image
// when the name is unknown or a side file, which stands beside the program
// instead.
QImage charge(std::string_view nom);

// The file bytes of a JPEG picture (the logo, for the JPEG decoder); empty for
// any other name.
QByteArray octets(std::string_view nom);

}  // namespace korval::images
