// The drawing surfaces, pixel by pixel: copies over the table rectangle only,
// cards copied from their cell with a grey outline, the hand with its
// overlaps, the turned card squashed beside the seat after the dealer, the
// moving card stretched, and sprites combined with AND then OR.
#include "surfaces.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "animcartes.h"
#include "geometrie.h"
#include "table_aides.h"

namespace korval {
namespace {

using test::px;

constexpr QRgb kGris = 0x808080;

class SurfacesTest : public ::testing::Test {
 protected:
  SurfacesTest() { placetable(e, 1024, 768); }
  void cree(int largeur = 1024, int hauteur = 768) {
    placetable(e, largeur, hauteur);
    s = std::make_unique<Surfaces>(e, images, largeur, hauteur, [this] { ++affichages; });
    s->prepare();
  }
  // The sheet's pixel at (dx, dy) of card c's cell, as planchecartes holds it.
  QRgb carte(Carte c, int dx, int dy) {
    const QRect r = Surfaces::rectcarte(c);
    return px(images.CAR8B, r.x() + dx, r.y() + dy);
  }

  Etat e;
  ImagesTable images = test::imagesNumerotees();
  std::unique_ptr<Surfaces> s;
  int affichages = 0;
};

TEST_F(SurfacesTest, CardCellsFollowTheSheetsColumnsAndRows) {
  EXPECT_EQ(Surfaces::rectcarte(1), QRect(0, 0, 106, 166));
  EXPECT_EQ(Surfaces::rectcarte(4), QRect(0, 498, 106, 166));
  EXPECT_EQ(Surfaces::rectcarte(5), QRect(106, 0, 106, 166));
  EXPECT_EQ(Surfaces::rectcarte(32), QRect(742, 498, 106, 166));
}

TEST_F(SurfacesTest, CreationOutlinesEveryCellAndStartsWithTheTitlePicture) {
  cree();
  const QImage& p = s->planchecartes();
  for (Carte c : {1, 14, 32}) {
    const QRect r = Surfaces::rectcarte(c);
    EXPECT_EQ(px(p, r.left(), r.top() + 50), kGris);
    EXPECT_EQ(px(p, r.right(), r.top() + 50), kGris);
    EXPECT_EQ(px(p, r.left() + 40, r.bottom()), kGris);
    EXPECT_EQ(px(p, r.left() + 40, r.top()), kGris);
    EXPECT_EQ(px(p, r.left() + 1, r.top() + 1), carte(c, 1, 1));  // inside: the sheet
  }
  // R of the title picture; row 0 and column 0 stay black.
  EXPECT_EQ(px(s->Virtuel(), 1, 1), px(images.fond, 1, 1));
  EXPECT_EQ(px(s->Virtuel(), 1022, 686), px(images.fond, 1022, 686));
  EXPECT_EQ(px(s->Virtuel(), 0, 10), 0u);
  EXPECT_EQ(px(s->Virtuel(), 10, 0), 0u);
  EXPECT_EQ(px(s->Virtuel(), 10, 688), 0u);
}

TEST_F(SurfacesTest, CopiesCoverTheTableRectangleOnly) {
  cree();
  s->dessinetable();
  s->remplitnoir({0, 0}, 1024, 768);  // the composition black everywhere
  s->memorisefond();                  // R of black into the background
  EXPECT_EQ(px(s->fond(), 1, 1), 0u);
  EXPECT_EQ(px(s->fond(), 1023, 687), 0u);
  // Outside R, column 0, row 0 and everything from the bar down, the
  // background keeps the title picture.
  EXPECT_EQ(px(s->fond(), 0, 5), px(images.fond, 0, 5));
  EXPECT_EQ(px(s->fond(), 5, 0), px(images.fond, 5, 0));
  EXPECT_EQ(px(s->fond(), 5, 688), px(images.fond, 5, 688));

  s->dessinetable();
  s->ecrandefond();  // back to black over R
  EXPECT_EQ(px(s->Virtuel(), 600, 300), 0u);
  s->afficheecran();
  EXPECT_EQ(affichages, 1);
}

TEST_F(SurfacesTest, TheTablePictureIsCentredOnTheWindow) {
  for (int largeur : {1024, 1280, 1366}) {
    cree(largeur, 768);
    s->dessinetable();
    const int gauche = largeur / 2 - 690;  // -178, -50, -7
    EXPECT_EQ(px(s->Virtuel(), 10, 1), px(images.Tableres, 10 - gauche, 0)) << largeur;
    EXPECT_EQ(px(s->Virtuel(), 500, 300), px(images.Tableres, 500 - gauche, 299)) << largeur;
  }
}

TEST_F(SurfacesTest, TheHandShowsEachCardOverlappedByTheNext) {
  cree();
  s->dessinetable();
  e.xmain = 243;
  e.mains[1][1] = 3;
  e.mains[1][2] = 17;
  e.mains[1][5] = 30;  // slots 3 and 4 empty
  s->affichecartesclick();
  const QImage& v = s->Virtuel();
  const int y = e.ymain + 40;
  // Slot 1 shows its left 60 pixels; slot 2's card covers the rest of it.
  EXPECT_EQ(px(v, 243 + 30, y), carte(3, 30, 40));
  EXPECT_EQ(px(v, 243 + 70, y), carte(17, 10, 40));
  // Slot 2 shows whole: its right edge is its grey outline.
  EXPECT_EQ(px(v, 303 + 105, y), kGris);
  // Between slot 2's card and slot 5's the table shows.
  EXPECT_EQ(px(v, 303 + 110, y), px(images.Tableres, 303 + 110 + 178, y - 1));
  EXPECT_EQ(px(v, 483 + 1, y), carte(30, 1, 40));
  // The hand went into the background too (memorisefond).
  EXPECT_EQ(px(s->fond(), 243 + 30, y), carte(3, 30, 40));
}

TEST_F(SurfacesTest, TheTurnedCardLiesSquashedBesideTheSeatAfterTheDealer) {
  struct Cas {
    std::uint8_t donneur;
    Point coin;
  };
  const Cas cas[] = {{4, {406, 194}}, {1, {712, 124}}, {2, {406, 34}}, {3, {212, 124}}};
  for (const Cas& c : cas) {
    cree();
    e.jeu[21] = 9;
    e.quidonne = c.donneur;
    s->AfficheAtoutDansEcranVirtuel();
    const QImage& v = s->Virtuel();
    SCOPED_TRACE(c.donneur);
    EXPECT_EQ(px(v, c.coin.x + 50, c.coin.y), kGris);        // top outline
    EXPECT_EQ(px(v, c.coin.x + 50, c.coin.y + 95), kGris);   // bottom outline at row 95
    EXPECT_NE(px(v, c.coin.x + 50, c.coin.y + 96), kGris);   // 96 rows high
    EXPECT_EQ(px(v, c.coin.x + 105, c.coin.y + 40), kGris);  // full width
    EXPECT_EQ(qRed(px(v, c.coin.x + 30, c.coin.y + 40)), qRed(carte(9, 30, 0)));  // unscaled across
  }
}

TEST_F(SurfacesTest, TheMovingCardIsStretchedToItsReducedHeight) {
  cree();
  const QRgb dessous = px(s->Virtuel(), 300, 400);
  for (int reduction : {0, 1, 3, 66}) {
    s->ecrandefond();
    s->dessinecartemobile(12, {250, 300 - (166 - reduction)}, reduction);
    const QImage& v = s->Virtuel();
    const int bas = 300 - 1;  // last row drawn
    EXPECT_EQ(px(v, 280, 300 - (166 - reduction)), kGris) << reduction;
    EXPECT_EQ(px(v, 280, bas), kGris) << reduction;
    EXPECT_EQ(qRed(px(v, 280, bas - 20)), qRed(carte(12, 30, 0))) << reduction;
    EXPECT_EQ(px(v, 300, 400), dessous);
  }
  // The whole card, unscaled, by the plain copy.
  s->dessinecarte(12, {600, 200});
  EXPECT_EQ(px(s->Virtuel(), 620, 300), carte(12, 20, 100));
}

TEST_F(SurfacesTest, SpritesAreCombinedBitByBit) {
  cree();
  s->remplitnoir({0, 0}, 1024, 768);
  QImage fondcouleur = test::uni(1024, 768, 0x336699);
  s->dessineimage(fondcouleur, {0, 0}, ModeCopie::ou);  // black OR colour = colour
  EXPECT_EQ(px(s->Virtuel(), 500, 500), 0x336699u);

  // A mask of 0x0F0F0F keeps only the low bits; the sprite adds its own.
  s->dessineimage(test::uni(10, 10, 0x0F0F0F), {100, 100}, ModeCopie::et);
  s->dessineimage(test::uni(10, 10, 0x100000), {100, 100}, ModeCopie::ou);
  EXPECT_EQ(px(s->Virtuel(), 105, 105), 0x130609u);
  EXPECT_EQ(px(s->Virtuel(), 110, 105), 0x336699u);

  // A sprite pair: the table shows around it, the sprite inside.
  const test::Lutin l(30, 20, 5, qRgb(200, 10, 30));
  s->dessineimage(l.masque, {300, 300}, ModeCopie::et);
  s->dessineimage(l.sprite, {300, 300}, ModeCopie::ou);
  EXPECT_EQ(px(s->Virtuel(), 302, 302), 0x336699u);
  EXPECT_EQ(px(s->Virtuel(), 310, 310), qRgb(200, 10, 30) & 0xFFFFFFu);
  // The plain copy is back afterwards.
  s->dessinecarte(1, {300, 300});
  EXPECT_EQ(px(s->Virtuel(), 310, 310), carte(1, 10, 10));
}

TEST_F(SurfacesTest, ANewGamePaintsBothSurfacesBlackOverTheTable) {
  cree();
  s->reinitialise();
  EXPECT_EQ(px(s->Virtuel(), 500, 300), 0u);
  EXPECT_EQ(px(s->fond(), 500, 300), 0u);
  EXPECT_EQ(px(s->fond(), 0, 300), px(images.fond, 0, 300));
}

// The copies move only the places that may differ; whatever the drawings,
// the result is that of whole copies of R: after a restore the composition
// is the background, after a save the background is the composition, and
// after a showing the screen (which receives only the places handed to it)
// is the composition.
class SurfacesCopiesPartielles : public SurfacesTest {
 protected:
  // Rows of R of `a` and `b` that differ.
  int ecartsR(const QImage& a, const QImage& b) {
    const QRect r = s->rectangle();
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      n += std::memcmp(a.constScanLine(y) + 4 * r.left(), b.constScanLine(y) + 4 * r.left(),
                       4 * static_cast<size_t>(r.width())) != 0;
    return n;
  }
  QImage ecran{1024, 768, QImage::Format_RGB32};
};

TEST_F(SurfacesCopiesPartielles, GiveWhatWholeCopiesOfTheTableGive) {
  placetable(e, 1024, 768);
  s = std::make_unique<Surfaces>(e, images, 1024, 768, [this] {
    QPainter p(&ecran);
    for (const QRect& z : s->amontrer()) p.drawImage(z.topLeft(), s->Virtuel(), z);
  });
  ecran.fill(Qt::red);
  s->prepare();
  s->afficheecran();
  ASSERT_EQ(ecartsR(ecran, s->Virtuel()), 0);
  e.xmain = 244;
  for (int i = 1; i <= 8; ++i) e.mains[1][i] = static_cast<Carte>(3 * i);
  e.jeu[21] = 9;
  e.quidonne = 2;

  std::mt19937 hasard(14);
  auto tire = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(hasard); };
  for (int pas = 0; pas < 300; ++pas) {
    // Places across the edges of R and beyond the window too.
    const Point coin{tire(-120, 1050), tire(-180, 780)};
    SCOPED_TRACE(pas);
    switch (tire(0, 10)) {
      case 0:
        s->dessinetable();
        break;
      case 1:
        e.mains[1][tire(1, 8)] = static_cast<Carte>(tire(0, 32));
        s->affichecartesclick();
        break;
      case 2:
        s->AfficheAtoutDansEcranVirtuel();
        break;
      case 3:
        s->dessinecarte(static_cast<Carte>(tire(1, 32)), coin);
        break;
      case 4:
        s->dessinecartemobile(static_cast<Carte>(tire(1, 32)), coin, tire(0, 66));
        break;
      case 5:
        s->dessineimage(Image::FlecheDroiteMask, coin, ModeCopie::et);
        break;
      case 6:
        s->dessineimage(Image::ImageResBelote, coin, ModeCopie::ou);
        break;
      case 7:
        s->remplitnoir(coin, tire(1, 600), tire(1, 200));
        break;
      case 8:
        s->ecrandefond();
        ASSERT_EQ(ecartsR(s->Virtuel(), s->fond()), 0);
        break;
      case 9:
        s->memorisefond();
        ASSERT_EQ(ecartsR(s->Virtuel(), s->fond()), 0);
        break;
      default:
        if (tire(0, 20) == 0) s->reinitialise();
        break;
    }
    if (tire(0, 2) == 0) {
      s->afficheecran();
      ASSERT_EQ(ecartsR(ecran, s->Virtuel()), 0);
    }
  }
}

}  // namespace
}  // namespace korval
