// A GIF writer: a palette of at most 256 colours chosen by median cut,
// Floyd-Steinberg error diffusion, and LZW-compressed image data (GIF89a).
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>

namespace korval::gen {

// Up to `n` colours that represent the picture well (median cut).
QList<QRgb> palette(const QImage& image, int n = 256);

// A palette picture (Format_Indexed8 with at most 256 colours) as a GIF file;
// every pixel keeps its exact colour.
QByteArray gifIndexe(const QImage& indexee);

// Any picture as a GIF file, reduced to 256 colours with error diffusion.
QByteArray gif(const QImage& image);

}  // namespace korval::gen
