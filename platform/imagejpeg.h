// JPEG pictures for the windows: the libjpeg decoder's result as a QImage.
#pragma once

#include <QImage>
#include <QString>
#include <string_view>

namespace korval {

// The picture of a JPEG file; throws ErreurJpeg (jpeg.h) naming the file on failure.
QImage chargeJpeg(const QString& fichier);

// The picture of JPEG bytes (a picture held in the program); throws ErreurJpeg on damage.
QImage imageJpeg(std::string_view octets);

}  // namespace korval
