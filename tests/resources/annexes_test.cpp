// The side files beside the game program: the card sound as a PCM wave
// file, the start page's GIF and the offline page's JPEG.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <cstdint>
#include <cstdlib>

#include "catalogue.h"

namespace {

// KORVAL_DOSSIER_JEU is a string literal, joined to "/" at compile time to give the game's folder.
QString fichierJeu(const char* nom) { return QStringLiteral(KORVAL_DOSSIER_JEU "/") + nom; }

QByteArray lit(const char* nom) {
  QFile f(fichierJeu(nom));
  // A file that cannot be opened gives an empty array, so the size checks fail instead of anything
  // reading past the end.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Little-endian value of the four bytes at i; the top byte is widened to 32 bits before its shift
// so that bit 31 does not overflow an int. Bytes 10 00 00 00 (hex) give 16.
std::uint32_t mot32(const QByteArray& b, int i) {
  return static_cast<std::uint8_t>(b[i]) | static_cast<std::uint8_t>(b[i + 1]) << 8 |
         static_cast<std::uint8_t>(b[i + 2]) << 16 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[i + 3])) << 24;
}
std::uint16_t mot16(const QByteArray& b, int i) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[i]) |
                                    static_cast<std::uint8_t>(b[i + 1]) << 8);
}

TEST(FichiersAnnexes, CardSoundIsAShortPcmWave) {
  const QByteArray w = lit("Carte.wav");
  // 44 bytes is the plain header whose fixed offsets every read below uses.
  ASSERT_GE(w.size(), 44) << "Carte.wav missing beside the program";
  EXPECT_EQ(w.mid(0, 4), "RIFF");
  // The RIFF size counts every byte after the first eight.
  EXPECT_EQ(mot32(w, 4), static_cast<std::uint32_t>(w.size() - 8));
  EXPECT_EQ(w.mid(8, 4), "WAVE");
  EXPECT_EQ(w.mid(12, 4), "fmt ");
  EXPECT_EQ(mot32(w, 16), 16u);
  EXPECT_EQ(mot16(w, 20), 1) << "PCM";
  const int canaux = mot16(w, 22), frequence = static_cast<int>(mot32(w, 24));
  const int bits = mot16(w, 34);
  EXPECT_EQ(canaux, 1);
  EXPECT_EQ(bits, 16);
  EXPECT_EQ(mot32(w, 28), static_cast<std::uint32_t>(frequence * canaux * bits / 8));
  EXPECT_EQ(mot16(w, 32), canaux * bits / 8);
  EXPECT_EQ(w.mid(36, 4), "data");
  const int donnees = static_cast<int>(mot32(w, 40));
  // ASSERT, so the sample loop below never reads past the file's end.
  ASSERT_EQ(donnees, w.size() - 44);

  // Mono, 16-bit: two bytes a sample. At 44100 Hz, 4410 samples last 100 ms.
  const int n = donnees / 2;
  const double duree = 1000.0 * n / frequence;
  EXPECT_GE(duree, 20.0);
  EXPECT_LE(duree, 150.0);
  int crete = 0;
  for (int i = 0; i < n; ++i)
    crete = std::max(crete, std::abs(static_cast<std::int16_t>(mot16(w, 44 + 2 * i))));
  // The peak must pass a quarter of full scale yet stay below it.
  EXPECT_GT(crete, 32767 / 4) << "audible";
  EXPECT_LT(crete, 32767) << "not clipped";
  // Starts and ends at rest, so it clicks no more than a card does.
  EXPECT_LT(std::abs(static_cast<std::int16_t>(mot16(w, 44))), 2000);
  EXPECT_LT(std::abs(static_cast<std::int16_t>(mot16(w, 44 + 2 * (n - 1)))), 100);
}

TEST(FichiersAnnexes, PagePicturesDecodeAtTheirSize) {
  const struct {
    const char* fichier;
    const char* format;
  } lignes[] = {{"intro.gif", "gif"}, {"splash.jpg", "jpeg"}};
  for (const auto& l : lignes) {
    SCOPED_TRACE(l.fichier);
    QImageReader lecteur(fichierJeu(l.fichier));
    EXPECT_EQ(lecteur.format(), QByteArray(l.format));
    const QImage image = lecteur.read();
    ASSERT_FALSE(image.isNull()) << qPrintable(lecteur.errorString());
    std::string_view nom(l.fichier);
    // The name before the first dot is the catalogue entry: "intro.gif" gives "intro".
    nom = nom.substr(0, nom.find('.'));
    const auto* f = korval::images::fiche(nom);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(korval::images::estAnnexe(f->fichier));
    EXPECT_EQ(image.size(), QSize(f->largeur, f->hauteur));
  }
}

}  // namespace
