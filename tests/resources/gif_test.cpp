// The GIF writer, checked by decoding its files with Qt's own GIF reader.
#include "gif.h"

#include <gtest/gtest.h>

#include <QImage>
#include <random>

namespace korval::gen {
namespace {

QImage relit(const QByteArray& octets) {
  QImage i;
  // EXPECT rather than ASSERT, since gtest's ASSERT cannot be used in a function that returns a
  // value.
  EXPECT_TRUE(i.loadFromData(octets, "gif"));
  // RGB32, so pixels compare by colour whatever palette order the decoder built.
  return i.convertToFormat(QImage::Format_RGB32);
}

// An indexed picture whose pixels come from `indice(x, y)`.
template <class F>
QImage indexee(int w, int h, int couleurs, F indice) {
  QImage i(w, h, QImage::Format_Indexed8);
  QList<QRgb> table;
  // The blue component 255 - k alone differs for each k from 0 to 255, so all table entries are
  // distinct and any index mix-up shows as a colour change.
  for (int k = 0; k < couleurs; ++k) table.append(qRgb(k * 37 % 256, k * 91 % 256, 255 - k));
  i.setColorTable(table);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) i.setPixel(x, y, static_cast<uint>(indice(x, y)));
  return i;
}

TEST(Gif, IndexedPicturesComeBackExactly) {
  // A fixed seed gives the same noise on every run.
  std::mt19937 hasard(7);
  const struct {
    const char* cas;
    QImage image;
  } lignes[] = {
      {"one pixel, one colour", indexee(1, 1, 1, [](int, int) { return 0; })},
      {"two colours, odd width", indexee(13, 7, 2, [](int x, int y) { return (x * y) % 2; })},
      {"long runs: codes grow to 12 bits",
       indexee(900, 600, 4, [](int x, int y) { return (x / 97 + y / 31) % 4; })},
      {"noise: the dictionary fills and restarts many times",
       indexee(320, 240, 256, [&](int, int) { return static_cast<int>(hasard() % 256); })},
      {"a few colours of a large palette",
       indexee(64, 64, 200, [](int x, int y) { return (x + 3 * y) % 5 + 150; })},
  };
  for (const auto& l : lignes) {
    SCOPED_TRACE(l.cas);
    const QImage lue = relit(gifIndexe(l.image));
    ASSERT_EQ(lue.size(), l.image.size());
    const QImage attendue = l.image.convertToFormat(QImage::Format_RGB32);
    int differents = 0;
    for (int y = 0; y < lue.height(); ++y)
      for (int x = 0; x < lue.width(); ++x) differents += lue.pixel(x, y) != attendue.pixel(x, y);
    EXPECT_EQ(differents, 0);
  }
}

TEST(Gif, FewColoursAreKeptExactly) {
  QImage image(50, 30, QImage::Format_RGB32);
  const QRgb couleurs[] = {qRgb(0, 0, 0), qRgb(1, 1, 1), qRgb(255, 0, 0), qRgb(12, 200, 99)};
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 50; ++x) image.setPixel(x, y, couleurs[(x / 3 + y) % 4]);
  // Four colours fit any palette, so no reduction may change a pixel; both sides are RGB32, so the
  // formats match as well.
  EXPECT_EQ(relit(gif(image)), image);
}

TEST(Gif, ManyColoursAreReducedFaithfully) {
  // A smooth two-way gradient of far more than 256 colours.
  QImage image(256, 128, QImage::Format_RGB32);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 256; ++x) image.setPixel(x, y, qRgb(x, 2 * y, 255 - x / 2));
  const QImage lue = relit(gif(image));
  ASSERT_EQ(lue.size(), image.size());
  // palette is the writer's own reduction, so it must stay within GIF's 256 entries.
  EXPECT_LE(palette(image).size(), 256);
  // Error diffusion: the mean colour over any 8 x 8 block stays close.
  for (int by = 0; by < 128; by += 8)
    for (int bx = 0; bx < 256; bx += 8) {
      double d[3] = {0, 0, 0};
      for (int y = by; y < by + 8; ++y)
        for (int x = bx; x < bx + 8; ++x) {
          const QRgb a = image.pixel(x, y), b = lue.pixel(x, y);
          d[0] += qRed(a) - qRed(b);
          d[1] += qGreen(a) - qGreen(b);
          d[2] += qBlue(a) - qBlue(b);
        }
      // The mean signed error per channel over the 64 pixels of a block must stay under 6 levels.
      for (double e : d) ASSERT_LT(std::abs(e / 64), 6.0) << bx << "," << by;
    }
}

}  // namespace
}  // namespace korval::gen
