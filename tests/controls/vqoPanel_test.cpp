// The textured panel and the texture control.
#include "vqoPanel.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPainter>
#include <QPicture>
#include <QTest>

#include "outils.h"

namespace korval {
namespace {

using test::capture;
using test::px;
using test::rgbDe;
using test::textureNumerotee;

// The plain panel's look for one pixel of a 200 x 200 panel with the default
// bevel: raised one-pixel ring, button face inside.
QRgb panneauNu(const QPalette& p, int x, int y) {
  // d and b are the right and bottom pixel indices. They are tested before the top and left edges,
  // so corner (199, 0) and corner (0, 199) read as shadow, and only (0, 0) as highlight.
  const int d = 199, b = 199;
  if (x == d || y == b) return rgbDe(versQColor(clBtnShadow, p));
  if (x == 0 || y == 0) return rgbDe(versQColor(clBtnHighlight, p));
  return rgbDe(versQColor(clBtnFace, p));
}

// A fresh panel is 200 x 200 with no texture, a one-pixel raised outer bevel, no inner bevel and
// the button-face colour.
TEST(TvqoPanel, ValeursInitiales) {
  TvqoPanel panneau;
  EXPECT_EQ(panneau.size(), QSize(200, 200));
  EXPECT_TRUE(panneau.Texture().isNull());
  EXPECT_EQ(panneau.BevelOuter(), TBevelCut::bvRaised);
  EXPECT_EQ(panneau.BevelInner(), TBevelCut::bvNone);
  EXPECT_EQ(panneau.BevelWidth(), 1);
  EXPECT_EQ(panneau.Color(), clBtnFace);
  // Aligned children stay inside the one-pixel bevel.
  EXPECT_EQ(panneau.contentsRect(), QRect(1, 1, 198, 198));
}

// Without a texture every one of the 40000 pixels must equal panneauNu. The panel then looks
// exactly like a plain bevelled panel.
TEST(TvqoPanel, SansTextureCommeLePanneauNu) {
  TvqoPanel panneau;
  const QImage image = capture(panneau);
  int ecarts = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) ecarts += px(image, x, y) != panneauNu(panneau.palette(), x, y);
  EXPECT_EQ(ecarts, 0);
}

// The tiling starts at the contents corner (1, 1). Inner pixel (x, y) shows texture ((x - 1) % 16,
// (y - 1) % 16); for (198, 198) that is 197 % 16 = 5.
TEST(TvqoPanel, TextureDe16SurUnAnneauDUnPixel) {
  TvqoPanel panneau;
  const QImage texture = textureNumerotee(16, 16);
  panneau.setTexture(texture);
  const QImage image = capture(panneau);
  int ecarts = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      // The outer ring keeps the bevel colours, and only pixels inside it are compared with the
      // tiling.
      const bool anneau = x == 0 || y == 0 || x == 199 || y == 199;
      // 13 rows of 13 tiles from (1, 1); the last row and column 6 pixels deep.
      const QRgb attendu =
          anneau ? panneauNu(panneau.palette(), x, y) : px(texture, (x - 1) % 16, (y - 1) % 16);
      ecarts += px(image, x, y) != attendu;
    }
  EXPECT_EQ(ecarts, 0);
  EXPECT_EQ(px(image, 193, 193), px(texture, 0, 0));  // the 13th tile starts here
  EXPECT_EQ(px(image, 198, 198), px(texture, 5, 5));
}

// Two bevels of width 3 move the contents to (6, 6, 188, 188). Yet the tiles still start at (1, 1)
// and paint over both bevels, so (5, 3) shows texture (4, 2) and only the ring at 0 keeps its
// highlight.
TEST(TvqoPanel, LesTuilesCouvrentLesBiseauxLarges) {
  TvqoPanel panneau;
  panneau.setBevelWidth(3);
  panneau.setBevelInner(TBevelCut::bvLowered);
  EXPECT_EQ(panneau.contentsRect(), QRect(6, 6, 188, 188));
  const QImage texture = textureNumerotee(16, 16);
  panneau.setTexture(texture);
  const QImage image = capture(panneau);
  EXPECT_EQ(px(image, 0, 0), rgbDe(versQColor(clBtnHighlight, panneau.palette())));
  EXPECT_EQ(px(image, 1, 1), px(texture, 0, 0));
  EXPECT_EQ(px(image, 5, 3), px(texture, 4, 2));
  EXPECT_EQ(px(image, 198, 198), px(texture, 5, 5));
}

TEST(TvqoPanel, BiseauxSansTexture) {
  // Outer raised and inner lowered, two pixels each, then the face.
  TvqoPanel panneau;
  panneau.setBevelWidth(2);
  panneau.setBevelInner(TBevelCut::bvLowered);
  const QImage image = capture(panneau);
  const QPalette& p = panneau.palette();
  // Expected colours are resolved through the panel's own palette rather than fixed values.
  const QRgb clair = rgbDe(versQColor(clBtnHighlight, p));
  const QRgb ombre = rgbDe(versQColor(clBtnShadow, p));
  const QRgb face = rgbDe(versQColor(clBtnFace, p));
  // Pixels 0 to 1 and 198 to 199 form the raised outer bevel, and 2 to 3 and 196 to 197 the
  // lowered inner one, whose shadow and highlight sides are swapped. The face starts at 4.
  struct Cas {
    int x, y;
    QRgb attendu;
  } cas[] = {
      {0, 0, clair}, {1, 1, clair},  {199, 0, ombre},  {198, 198, ombre}, {0, 199, ombre},
      {2, 2, ombre}, {3, 50, ombre}, {196, 50, clair}, {50, 197, clair},  {4, 4, face},
  };
  for (const Cas& c : cas) EXPECT_EQ(px(image, c.x, c.y), c.attendu) << c.x << ", " << c.y;
}

// setTexture keeps its own copy. Filling the source red afterwards leaves pixel (3, 2) at its
// numbered value, qRgb(3, 2, 0).
TEST(TvqoPanel, LaTextureEstUneCopie) {
  TvqoPanel panneau;
  QImage source = textureNumerotee(8, 8);
  panneau.setTexture(source);
  source.fill(Qt::red);
  EXPECT_EQ(px(panneau.Texture(), 3, 2), qRgb(3, 2, 0) & 0xFFFFFF);
  panneau.setTexture(QImage());  // none empties it
  EXPECT_TRUE(panneau.Texture().isNull());
}

// A shown window holding a texture control, and a label as the picture.
class TextureFixture : public ::testing::Test {
 protected:
  // The window gets a known background so unpainted pixels are recognisable. It is shown and
  // exposed before each test, so captures and paint counts come from real painting.
  void SetUp() override {
    fenetre.resize(300, 250);
    fenetre.setAutoFillBackground(true);
    QPalette p = fenetre.palette();
    p.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    fenetre.setPalette(p);
    controle = new TvqoTexture(&fenetre);
    controle->move(20, 10);
    // The filter sees the control's paint events first and passes them on, because eventFilter
    // returns false.
    controle->installEventFilter(&compteur);
    image.setPixmap(QPixmap::fromImage(textureNumerotee(40, 30)));
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
  }

  // Counts the paints the control receives.
  struct Compteur : QObject {
    int peintures = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++peintures;
      return false;
    }
  } compteur;
  QWidget fenetre;
  TvqoTexture* controle = nullptr;
  QLabel image;
};

// With no picture, the control at (20, 10) is a 200 x 200 white box with a one-pixel black frame.
// Pixels just outside it, such as (19, 100) and (220, 100), keep the window colour.
TEST_F(TextureFixture, BoiteBlancheCerneeDeNoirSansImage) {
  EXPECT_EQ(controle->size(), QSize(200, 200));
  EXPECT_EQ(controle->Texture(), nullptr);
  const QImage vue = capture(fenetre);
  struct Cas {
    int x, y;
    QRgb attendu;
  } cas[] = {
      {20, 10, 0x000000},   {219, 209, 0x000000}, {120, 10, 0x000000},  {120, 209, 0x000000},
      {20, 100, 0x000000},  {219, 100, 0x000000}, {21, 11, 0xFFFFFF},   {218, 208, 0xFFFFFF},
      {120, 100, 0xFFFFFF}, {19, 100, 0x123456},  {220, 100, 0x123456}, {120, 210, 0x123456},
  };
  for (const Cas& c : cas) EXPECT_EQ(px(vue, c.x, c.y), c.attendu) << c.x << ", " << c.y;
}

TEST_F(TextureFixture, LAffectationPeintAussitot) {
  const int avant = compteur.peintures;
  controle->setTexture(&image);
  // The paint happens inside setTexture, not later from a queued update; the count is read right
  // after the call.
  EXPECT_EQ(compteur.peintures, avant + 1);  // painted within the assignment
  const QImage vue = capture(fenetre);
  const QImage texture = image.pixmap().toImage();
  int ecarts = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) ecarts += px(vue, 20 + x, 10 + y) != px(texture, x % 40, y % 30);
  EXPECT_EQ(ecarts, 0);
}

// A label with neither pixmap nor picture is still kept as the texture. The control paints
// nothing, so the window colour shows at both the frame and the centre.
TEST_F(TextureFixture, ImageVideLaisseVoirLeParent) {
  QLabel vide;
  controle->setTexture(&vide);
  const QImage vue = capture(fenetre);
  EXPECT_EQ(px(vue, 20, 10), 0x123456u);
  EXPECT_EQ(px(vue, 120, 100), 0x123456u);
  EXPECT_EQ(controle->Texture(), &vide);
}

// The picture cannot be tiled, so the control drops it (Texture becomes null) and falls back to
// the white box with its black frame.
TEST_F(TextureFixture, UnPavageImpossibleOublieLImage) {
  // A vector picture far too wide to become a bitmap.
  QPicture immense;
  {
    QPainter p(&immense);
    p.drawLine(0, 0, 100'000'000, 0);
  }
  QLabel image;
  image.setPicture(immense);
  controle->setTexture(&image);
  EXPECT_EQ(controle->Texture(), nullptr);
  const QImage vue = capture(fenetre);
  EXPECT_EQ(px(vue, 20, 10), 0x000000u);
  EXPECT_EQ(px(vue, 120, 100), 0xFFFFFFu);
}

TEST_F(TextureFixture, ImageVectorielleEtImageDetruite) {
  QPicture dessin;
  {
    QPainter p(&dessin);
    p.fillRect(QRect(0, 0, 10, 10), QColor(0x20, 0x40, 0x60));
  }
  auto* image = new QLabel;
  image->setPicture(dessin);
  controle->setTexture(image);
  // Window pixel (25, 15) is control pixel (5, 5), inside the 10 x 10 square drawn into the
  // picture.
  EXPECT_EQ(px(capture(fenetre), 25, 15), 0x204060u);
  delete image;  // the control forgets the picture rather than keep a dangling reference
  EXPECT_EQ(controle->Texture(), nullptr);
  EXPECT_EQ(px(capture(fenetre), 120, 100), 0xFFFFFFu);
}

// Each case sets the alignment on a shown panel, then grows the panel. alRight gives x = 1 + 98 -
// 30 = 69, then 1 + 118 - 30 = 89, and alBottom gives y = 1 + 48 - 20 = 29, then 39; alNone keeps
// (5, 5, 30, 20).
TEST(TvqoTexture, AlignementDansLePanneau) {
  // A 30 x 20 control in a 100 x 50 panel, whose bevel leaves (1, 1, 98, 48).
  struct Cas {
    TAlign align;
    QRect attendu, apresAgrandissement;  // then the panel grows to 120 x 60
  } cas[] = {
      {TAlign::alClient, {1, 1, 98, 48}, {1, 1, 118, 58}},
      {TAlign::alTop, {1, 1, 98, 20}, {1, 1, 118, 20}},
      {TAlign::alBottom, {1, 29, 98, 20}, {1, 39, 118, 20}},
      {TAlign::alLeft, {1, 1, 30, 48}, {1, 1, 30, 58}},
      {TAlign::alRight, {69, 1, 30, 48}, {89, 1, 30, 58}},
      {TAlign::alNone, {5, 5, 30, 20}, {5, 5, 30, 20}},
  };
  for (const Cas& c : cas) {
    TvqoPanel panneau;
    panneau.resize(100, 50);
    auto* controle = new TvqoTexture(&panneau);
    controle->setGeometry(5, 5, 30, 20);
    panneau.show();
    controle->setAlign(c.align);
    EXPECT_EQ(controle->geometry(), c.attendu) << static_cast<int>(c.align);
    panneau.resize(120, 60);
    EXPECT_EQ(controle->geometry(), c.apresAgrandissement) << static_cast<int>(c.align);
  }
}

TEST(TvqoTexture, AlignementALaMontreeDuParent) {
  // The trump panel's texture control: aligned while its panel is still hidden.
  TvqoPanel panneau;
  panneau.resize(70, 150);
  auto* controle = new TvqoTexture(&panneau);
  controle->setAlign(TAlign::alClient);
  // setAlign applies the contents rectangle at once, without waiting for a show or a resize of the
  // panel.
  EXPECT_EQ(controle->geometry(), QRect(1, 1, 68, 148));
}

}  // namespace
}  // namespace korval
