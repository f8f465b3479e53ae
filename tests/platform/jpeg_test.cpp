// JPEG decoding: a sound picture decodes to its size and colours; damage of any kind
// is a clear error.
#include "jpeg.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>

#include "imagejpeg.h"
#include "outils.h"

namespace korval {
namespace {

// 40 x 30, red on the left half and blue on the right, encoded by Qt's own writer.
QByteArray imageTest() {
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::blue);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 20; ++x) image.setPixel(x, y, qRgb(255, 0, 0));
  }
  QByteArray octets;
  QBuffer tampon(&octets);
  tampon.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&tampon, "JPG", 95));
  return octets;
}

TEST(Jpeg, DecodeTailleEtCouleurs) {
  const QByteArray octets = imageTest();
  const ImageRvb image = decodeJpeg(std::string_view(octets.constData(), octets.size()));
  ASSERT_EQ(image.largeur, 40);
  ASSERT_EQ(image.hauteur, 30);
  ASSERT_EQ(image.pixels.size(), 40u * 30 * 3);
  const auto pixel = [&](int x, int y) { return &image.pixels[(y * 40 + x) * 3]; };
  EXPECT_GT(pixel(5, 15)[0], 220);
  EXPECT_LT(pixel(5, 15)[2], 40);
  EXPECT_LT(pixel(35, 15)[0], 40);
  EXPECT_GT(pixel(35, 15)[2], 220);
}

TEST(Jpeg, UnFichierEndommageEstUneErreurClaire) {
  const QByteArray bon = imageTest();
  QByteArray entete = bon;
  entete[3] = 'X';  // a marker that is not one
  const struct Cas {
    const char* nom;
    QByteArray octets;
  } cas[] = {
      {"vide", {}},
      {"tronque", bon.left(bon.size() / 2)},
      {"entete seul", bon.left(20)},
      {"texte", "ceci n'est pas une image"},
      {"marqueur", entete},
      {"png", QByteArray::fromHex("89504e470d0a1a0a0000000d49484452")},
  };
  for (const auto& c : cas) {
    EXPECT_THROW(decodeJpeg(std::string_view(c.octets.constData(), c.octets.size())), ErreurJpeg)
        << c.nom;
  }
}

TEST(Jpeg, LeMessageDUnFichierNommeLeFichier) {
  QTemporaryDir dossier;
  const QString abime = dossier.filePath("Splash532x149.jpg");
  test::ecrisFichier(abime, imageTest().left(100));
  for (const QString& f : {abime, dossier.filePath("absent.jpg")}) {
    try {
      chargeJpeg(f);
      ADD_FAILURE() << f.toStdString();
    } catch (const ErreurJpeg& e) {
      EXPECT_NE(QString::fromUtf8(e.what()).indexOf(f), -1) << e.what();
    }
  }
}

TEST(Jpeg, ChargeUneImageQt) {
  QTemporaryDir dossier;
  const QString f = dossier.filePath("image.jpg");
  test::ecrisFichier(f, imageTest());
  const QImage image = chargeJpeg(f);
  EXPECT_EQ(image.size(), QSize(40, 30));
  EXPECT_GT(qRed(image.pixel(5, 5)), 220);
  EXPECT_GT(qBlue(image.pixel(35, 25)), 220);
  // The same picture from bytes held in the program.
  const QByteArray octets = imageTest();
  EXPECT_EQ(imageJpeg(std::string_view(octets.constData(), octets.size())), image);
  EXPECT_THROW(imageJpeg(std::string_view(octets.constData(), 100)), ErreurJpeg);
}

}  // namespace
}  // namespace korval
