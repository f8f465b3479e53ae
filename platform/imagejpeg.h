// JPEG pictures for the windows: the libjpeg decoder's result as a QImage.
#pragma once

#include <QImage>
#include <QString>

namespace korval {

// The picture of a JPEG file; throws ErreurJpeg (jpeg.h) naming the file on failure.
QImage chargeJpeg(const QString& fichier);

}  // namespace korval
