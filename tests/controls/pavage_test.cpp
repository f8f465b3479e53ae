// Tiling of a rectangle with copies of a texture.
#include <gtest/gtest.h>

#include <QPainter>

#include "outils.h"
#include "vqoPanel.h"

namespace korval {
namespace {

using test::px;
using test::textureNumerotee;

constexpr QRgb kFond = 0xABCDEF;

// Counts the pixels of `image` that differ from a tiling of `zone` anchored at
// its top-left corner (every pixel at its offset modulo the texture size) or,
// outside the zone, from the untouched background.
int ecarts(const QImage& image, const QRect& zone, const QImage& texture, std::string& premier) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      QRgb attendu = kFond;
      // (QRect::contains would take a negative size as its mirror image.)
      const bool dedans = zone.width() > 0 && zone.height() > 0 && zone.contains(x, y);
      if (dedans && !texture.isNull())
        attendu = px(texture, (x - zone.x()) % texture.width(), (y - zone.y()) % texture.height());
      if (px(image, x, y) != attendu && n++ == 0)
        premier = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  return n;
}

TEST(TileTexture, CouvreLeRectangleDepuisSonCoin) {
  struct Cas {
    const char* quoi;
    QSize surface;
    QRect zone;  // x, y, width, height
    QSize texture;
  } cas[] = {
      // Two rows 451 and 114 high, each of two tiles 441 and 377 wide.
      {"options window, 818 x 565", {818, 565}, {0, 0, 818, 565}, {441, 451}},
      // One row 78 high of tiles 441, 441 and 140 wide.
      {"toolbar, 1022 x 78", {1022, 78}, {0, 0, 1022, 78}, {441, 451}},
      // A single tile: the texture's top-left 68 x 148 pixels.
      {"trump panel, 68 x 148", {68, 148}, {0, 0, 68, 148}, {441, 451}},
      {"first row at y = 40, first column at x = 10", {120, 120}, {10, 40, 90, 60}, {32, 24}},
      {"texture exactly as large as the zone", {50, 30}, {0, 0, 50, 30}, {50, 30}},
      {"zero width", {60, 60}, {10, 10, 0, 50}, {16, 16}},
      {"negative width", {60, 60}, {30, 10, -5, 50}, {16, 16}},
      {"negative height", {60, 60}, {10, 30, 50, -20}, {16, 16}},
      {"texture without area", {60, 60}, {0, 0, 60, 60}, {0, 0}},
  };
  for (const Cas& c : cas) {
    QImage image(c.surface, QImage::Format_RGB32);
    image.fill(kFond);
    const QImage texture =
        c.texture.isEmpty() ? QImage() : textureNumerotee(c.texture.width(), c.texture.height());
    {
      QPainter p(&image);
      TileTexture(c.zone, p, texture);
    }
    std::string premier;
    EXPECT_EQ(ecarts(image, c.zone, texture, premier), 0) << c.quoi << ", first at " << premier;
  }
}

TEST(TileTexture, NeTouchePasHorsDuRectangle) {
  // The zone reaches past the surface on the right and bottom: the tiles there
  // are cut to the zone, and the painter clips what lies beyond the surface.
  QImage image(100, 80, QImage::Format_RGB32);
  image.fill(kFond);
  const QImage texture = textureNumerotee(30, 30);
  {
    QPainter p(&image);
    TileTexture(QRect(5, 7, 200, 200), p, texture);
  }
  std::string premier;
  EXPECT_EQ(ecarts(image, QRect(5, 7, 200, 200), texture, premier), 0) << premier;
  EXPECT_EQ(px(image, 4, 7), kFond);
  EXPECT_EQ(px(image, 5, 6), kFond);
}

}  // namespace
}  // namespace korval
