// The pictures of the game's windows as the program holds them: resources
// compiled into the korval_images library under ":/korval/images/<file>",
// named as in the catalogue (catalogue.h).
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <string_view>

#include "catalogue.h"

namespace korval::images {

// The resource path of the picture called `nom`; empty for an unknown name
// and for the side files, which stand beside the program instead.
QString chemin(std::string_view nom);

// The picture called `nom`, ready to draw: RGB32 for opaque pictures, sprites
// and masks (the AND and OR copy modes work on it), premultiplied ARGB32 for
// the transparent ones. A null image when the name is unknown.
QImage charge(std::string_view nom);

// The stored bytes of the picture (the JPEG logo, for the JPEG decoder);
// empty when the name is unknown.
QByteArray octets(std::string_view nom);

}  // namespace korval::images
