// The pictures compiled into the game: every catalogue entry at its size,
// cards in the cells the game reads, sprites that agree with their masks, a
// sky that tiles, transparent grounds where the windows expect them.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QResource>
#include <cmath>
#include <cstdlib>

#include "images_jeu.h"
#include "pixels.h"

namespace korval::images {
namespace {

QRgb rgb(const QImage& i, int x, int y) { return i.pixel(x, y) & 0xFFFFFF; }

QString fichier(const Fiche& f) { return QString::fromUtf8(f.fichier.data(), f.fichier.size()); }

// The file of the picture as the generator drew it, in the build's folder.
QString dessin(const Fiche& f) { return QStringLiteral(KORVAL_DESSINS "/") + fichier(f); }

TEST(Images, EveryPictureLoadsAtItsSize) {
  for (const Fiche& f : catalogue) {
    SCOPED_TRACE(std::string(f.nom));
    // Only the JPEG logo is compiled in as its file; neither the side files
    // nor the PNG files are (the pictures are read from their pixels).
    EXPECT_EQ(QFile::exists(QStringLiteral(":/korval/images/") + fichier(f)),
              f.genre == Genre::Jpeg && !estAnnexe(f.fichier));
    EXPECT_EQ(octets(f.nom).isEmpty(), f.genre != Genre::Jpeg || estAnnexe(f.fichier));
    if (estAnnexe(f.fichier)) {
      EXPECT_TRUE(charge(f.nom).isNull());
      continue;
    }
    const QImage image = charge(f.nom);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(f.largeur, f.hauteur));
    EXPECT_EQ(image.hasAlphaChannel(), f.genre == Genre::Transparent);
  }
}

// The game draws from the stored pixels in place, without decoding a picture at
// its start: they are compiled in uncompressed, aligned for 32-bit pixels, and
// they are the drawn PNG file's pixels in the format the game draws with.
TEST(Images, EveryPictureIsReadInPlaceFromItsStoredPixels) {
  for (const Fiche& f : catalogue) {
    if (estAnnexe(f.fichier) || f.genre == Genre::Jpeg) continue;
    SCOPED_TRACE(std::string(f.nom));
    const QString base = QString::fromUtf8(f.fichier.data(), f.fichier.size()).chopped(4);
    const QResource pixels(QStringLiteral(":/korval/pixels/") + base + QStringLiteral(".pix"));
    ASSERT_TRUE(pixels.isValid());
    EXPECT_EQ(pixels.compressionAlgorithm(), QResource::NoCompression);
    const QImage image = charge(f.nom);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.format(), formatEnMemoire(f.genre));
    const uchar* debut = pixels.data();
    EXPECT_TRUE(image.constBits() >= debut && image.constBits() < debut + pixels.size())
        << "the picture was not read in place";
    EXPECT_EQ(image, QImage(dessin(f)).convertToFormat(formatEnMemoire(f.genre)));
  }
}

// Stored pixels that are cut short, of another format or without their header
// give no picture.
TEST(Images, DamagedStoredPixelsGiveNoPicture) {
  QImage modele(3, 2, QImage::Format_RGB32);
  modele.fill(qRgb(10, 20, 30));
  const QByteArray bons = versPixels(modele, QImage::Format_RGB32);
  ASSERT_EQ(bons.size(), kEntetePixels + 3 * 2 * 4);
  const auto lit = [](const QByteArray& o, QImage::Format f) {
    return dePixels(reinterpret_cast<const uchar*>(o.constData()), o.size(), f);
  };
  EXPECT_EQ(lit(bons, QImage::Format_RGB32), modele);
  EXPECT_TRUE(lit(bons.chopped(1), QImage::Format_RGB32).isNull());
  EXPECT_TRUE(lit(bons + "x", QImage::Format_RGB32).isNull());
  EXPECT_TRUE(lit(bons, QImage::Format_ARGB32_Premultiplied).isNull());
  EXPECT_TRUE(lit(bons.left(8), QImage::Format_RGB32).isNull());
  QByteArray entete = bons;
  entete[0] = 'X';
  EXPECT_TRUE(lit(entete, QImage::Format_RGB32).isNull());
}

TEST(Images, UnknownNamesGiveNothing) {
  for (const char* nom : {"", "Inconnue", "car8b", "CAR8B.png"}) {
    EXPECT_TRUE(charge(nom).isNull()) << nom;
    EXPECT_TRUE(octets(nom).isEmpty()) << nom;
  }
}

TEST(Images, AboutLogoIsAJpegForTheJpegDecoder) {
  const QByteArray logo = octets("LogoKorval");
  ASSERT_GE(logo.size(), 4);
  EXPECT_EQ(static_cast<unsigned char>(logo[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(logo[1]), 0xD8);
  QImage decode;
  ASSERT_TRUE(decode.loadFromData(logo, "jpeg"));
  EXPECT_EQ(decode.size(), QSize(200, 53));
}

TEST(Images, CardCellFollowsTheCardCode) {
  // Card c in column (c - 1) div 4, row (c - 1) mod 4: column k holds 4k+1..4k+4.
  const struct {
    int carte, x, y;
  } lignes[] = {{1, 0, 0},    {4, 0, 498},    {5, 106, 0},  {8, 106, 498}, {9, 212, 0},
                {17, 424, 0}, {28, 636, 498}, {29, 742, 0}, {32, 742, 498}};
  for (const auto& l : lignes) {
    EXPECT_EQ(celluleCarte(l.carte), QRect(l.x, l.y, 106, 166)) << l.carte;
  }
}

// Pixels of a card that carry ink: far enough from the white of the paper.
std::vector<bool> encre(const QImage& feuille, int c, const QRect& zone) {
  const QRect cellule = celluleCarte(c);
  std::vector<bool> v;
  for (int y = zone.top(); y <= zone.bottom(); ++y)
    for (int x = zone.left(); x <= zone.right(); ++x) {
      const QRgb p = feuille.pixel(cellule.x() + x, cellule.y() + y);
      v.push_back(std::min({qRed(p), qGreen(p), qBlue(p)}) < 130);
    }
  return v;
}

int ecarts(const std::vector<bool>& a, const std::vector<bool>& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

TEST(Images, EveryCellHoldsTheFaceOfItsCard) {
  const QImage feuille = charge("CAR8B");
  ASSERT_FALSE(feuille.isNull());
  const QRect index(2, 2, 20, 24), enseigne(2, 27, 20, 16);
  for (int a = 1; a <= 32; ++a) {
    const int sa = (a - 1) / 8 + 1, ra = (a - 1) % 8 + 1;
    const QRect cellule = celluleCarte(a);
    // A white face inside the grey edge the game frames every card with.
    EXPECT_EQ(rgb(feuille, cellule.x(), cellule.y() + 80), 0x808080u) << a;
    EXPECT_GT(qGray(feuille.pixel(cellule.x() + 4, cellule.y() + 80)), 235) << a;
    // The index ink is red for coeur and carreau, dark for pique and trèfle.
    int rouges = 0, noirs = 0;
    for (int y = index.top(); y <= index.bottom(); ++y)
      for (int x = index.left(); x <= index.right(); ++x) {
        const QRgb p = feuille.pixel(cellule.x() + x, cellule.y() + y);
        if (qRed(p) > 150 && qGreen(p) < 80) ++rouges;
        if (qRed(p) < 60 && qGreen(p) < 60 && qBlue(p) < 60) ++noirs;
      }
    EXPECT_GT(sa <= 2 ? rouges : noirs, 20) << a;
    EXPECT_EQ(sa <= 2 ? noirs : rouges, 0) << a;

    // The corner index tells the rank, the pip under it the suit.
    for (int b = a + 1; b <= 32; ++b) {
      const int sb = (b - 1) / 8 + 1, rb = (b - 1) % 8 + 1;
      const int rang = ecarts(encre(feuille, a, index), encre(feuille, b, index));
      if (ra == rb)
        EXPECT_LE(rang, 3) << a << " and " << b << " share their rank";
      else
        EXPECT_GE(rang, 20) << a << " and " << b << " differ in rank";
      const int couleur = ecarts(encre(feuille, a, enseigne), encre(feuille, b, enseigne));
      if (sa == sb)
        EXPECT_LE(couleur, 3) << a << " and " << b << " share their suit";
      else
        EXPECT_GE(couleur, 10) << a << " and " << b << " differ in suit";
    }
  }
}

TEST(Images, SpritesAndMasksAgree) {
  for (const Paire& p : paires) {
    SCOPED_TRACE(std::string(p.sprite));
    const QImage sprite = charge(p.sprite), masque = charge(p.masque);
    ASSERT_FALSE(sprite.isNull());
    ASSERT_EQ(sprite.size(), masque.size());
    EXPECT_EQ(fiche(p.sprite)->genre, Genre::Sprite);
    EXPECT_EQ(fiche(p.masque)->genre, Genre::Masque);
    int dessous = 0, autour = 0, fautes = 0;
    for (int y = 0; y < sprite.height(); ++y)
      for (int x = 0; x < sprite.width(); ++x) {
        const QRgb m = rgb(masque, x, y), s = rgb(sprite, x, y);
        if (m == 0x000000) {
          ++dessous;
          fautes += s == 0x000000;  // under the mask, the sprite shows
        } else if (m == 0xFFFFFF) {
          ++autour;
          fautes += s != 0x000000;  // around it, the OR leaves the table alone
        } else {
          ++fautes;  // a mask is black or white only
        }
      }
    EXPECT_EQ(fautes, 0);
    const int total = sprite.width() * sprite.height();
    EXPECT_GT(dessous, total / 4) << "a sprite covers a good part of its picture";
    EXPECT_GT(autour, total / 20) << "and lets the table show around it";
  }
}

TEST(Images, ArrowsPointAtTheirSeat) {
  // Along the arrow, the end it points to narrows to a tip, while the other
  // end keeps the width of the shaft; across, it is centred.
  const struct {
    const char* masque;
    bool couchee;    // points along x
    bool versLaFin;  // points to growing x or y
  } lignes[] = {{"FlechebasMask", false, true},
                {"FlecheDroiteMask", true, true},
                {"FlecheHautMask", false, false},
                {"flecheGaucheMask", true, false}};
  for (const auto& l : lignes) {
    SCOPED_TRACE(l.masque);
    const QImage m = charge(l.masque);
    const int longueur = l.couchee ? m.width() : m.height();
    const int travers = l.couchee ? m.height() : m.width();
    std::vector<int> largeur(longueur, 0);
    double centre = 0, n = 0;
    for (int a = 0; a < longueur; ++a)
      for (int t = 0; t < travers; ++t) {
        const bool noir = rgb(m, l.couchee ? a : t, l.couchee ? t : a) == 0;
        largeur[a] += noir;
        if (noir) {
          centre += t - (travers - 1) / 2.0;
          ++n;
        }
      }
    std::vector<int> pleines;
    for (int a = 0; a < longueur; ++a)
      if (largeur[a] > 0) pleines.push_back(a);
    ASSERT_GE(pleines.size(), 6u);
    auto moyenne = [&](bool fin) {
      double s = 0;
      for (int k = 0; k < 3; ++k) s += largeur[fin ? pleines[pleines.size() - 1 - k] : pleines[k]];
      return s / 3;
    };
    const double pointe = moyenne(l.versLaFin), queue = moyenne(!l.versLaFin);
    EXPECT_LT(pointe * 3, queue) << "tip " << pointe << ", back " << queue;
    EXPECT_LT(std::abs(centre / n), 1.0);
  }
}

TEST(Images, SkyTilesWithoutSeam) {
  const QImage ciel = charge("ImageCiel");
  ASSERT_FALSE(ciel.isNull());
  auto ecart = [](QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
  };
  const int W = ciel.width(), H = ciel.height();
  // Across a seam between two copies, neighbours differ no more than inside one.
  double dedans = 0, couture = 0;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x + 1 < W; ++x) dedans += ecart(ciel.pixel(x, y), ciel.pixel(x + 1, y));
    couture += ecart(ciel.pixel(W - 1, y), ciel.pixel(0, y));
  }
  EXPECT_LT(couture / H, 2.0 * dedans / (H * (W - 1)) + 1.0);
  dedans = couture = 0;
  for (int x = 0; x < W; ++x) {
    for (int y = 0; y + 1 < H; ++y) dedans += ecart(ciel.pixel(x, y), ciel.pixel(x, y + 1));
    couture += ecart(ciel.pixel(x, H - 1), ciel.pixel(x, 0));
  }
  EXPECT_LT(couture / W, 2.0 * dedans / (W * (H - 1)) + 1.0);
}

TEST(Images, TransparentPicturesHaveAClearWhiteGround) {
  for (const Fiche& f : catalogue) {
    if (f.genre != Genre::Transparent) continue;
    SCOPED_TRACE(std::string(f.nom));
    const QImage brute(dessin(f));  // as drawn, not premultiplied
    const QImage image = brute.convertToFormat(QImage::Format_ARGB32);
    for (const QPoint coin : {QPoint(0, 0), QPoint(f.largeur - 1, f.hauteur - 1)}) {
      EXPECT_EQ(image.pixel(coin), qRgba(255, 255, 255, 0));
    }
    const QRgb centre = image.pixel(f.largeur / 2, f.hauteur / 2);
    if (f.nom == "Image1")
      EXPECT_EQ(qAlpha(centre), 0) << "the hand area shows the cards under it";
    else
      EXPECT_EQ(qAlpha(centre), 255);
  }
}

}  // namespace
}  // namespace korval::images
