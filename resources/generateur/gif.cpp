/*
 * Turns a picture into GIF89a bytes. `gif` first tries to index the picture with its own colours.
 * Past 256 distinct colours it builds a median-cut palette with `palette` and maps pixels to it
 * with error diffusion. `gifIndexe` then writes the header, a colour table padded to a power of
 * two, and LZW codes. `Flux` packs those codes into length-prefixed sub-blocks.
 */
#include "gif.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <vector>

namespace korval::gen {

namespace {

// Colours counted on 5 bits a channel.
struct Case {
  // Keys are 15-bit: red in bits 10..14, green in 5..9, blue in 0..4.
  std::vector<std::uint16_t> couleurs;  // 15-bit colours in the box
  // Total pixel count of every colour in the box. Both the choice of which box to split and the
  // median cut use it.
  std::uint64_t poids = 0;
};

// k 0 is red, 1 green, 2 blue. For key (25 << 10) | (12 << 5) | 6 it gives 25, 12, 6.
int canal(std::uint16_t c, int k) { return (c >> (10 - 5 * k)) & 31; }

// Per 15-bit colour: how many pixels, and the sums of their exact channels.
struct Compte {
  // 32768 slots, one per 15-bit colour. `somme` keeps the full 8-bit sums, so the mean can recover
  // colours finer than the key.
  std::vector<std::uint32_t> n = std::vector<std::uint32_t>(1 << 15, 0);
  std::vector<std::array<std::uint64_t, 3>> somme =
      std::vector<std::array<std::uint64_t, 3>>(1 << 15, {0, 0, 0});
};

// The mean of the pixels in the box: a box of one exact colour gives that colour.
QRgb moyenne(const Case& boite, const Compte& compte) {
  std::uint64_t r = 0, g = 0, b = 0, n = 0;
  for (auto c : boite.couleurs) {
    r += compte.somme[c][0];
    g += compte.somme[c][1];
    b += compte.somme[c][2];
    n += compte.n[c];
  }
  // Adding n / 2 rounds to nearest. An empty box gives black.
  return n > 0 ? qRgb(int((r + n / 2) / n), int((g + n / 2) / n), int((b + n / 2) / n))
               : qRgb(0, 0, 0);
}

// Bits written least significant first, packed in sub-blocks of at most 255 bytes.
class Flux {
 public:
  explicit Flux(QByteArray& sortie) : sortie_(sortie) {}
  void ecrit(int code, int taille) {
    // Codes are at most 12 bits and fewer than 8 bits are left pending, so the 32-bit accumulator
    // cannot overflow.
    accu_ |= static_cast<std::uint32_t>(code) << nbits_;
    nbits_ += taille;
    while (nbits_ >= 8) {
      octet(accu_ & 0xFF);
      accu_ >>= 8;
      nbits_ -= 8;
    }
  }
  void termine() {
    // Writes the last partial byte, then the final short block. The zero byte after them ends the
    // data sub-blocks.
    if (nbits_ > 0) octet(accu_ & 0xFF);
    accu_ = 0;
    nbits_ = 0;
    vide();
    sortie_.append('\0');
  }

 private:
  void octet(std::uint8_t o) {
    bloc_[taille_++] = o;
    // A full block is flushed at once, so the length byte never exceeds 255.
    if (taille_ == 255) vide();
  }
  void vide() {
    if (taille_ == 0) return;
    sortie_.append(static_cast<char>(taille_));
    sortie_.append(reinterpret_cast<const char*>(bloc_.data()), taille_);
    taille_ = 0;
  }
  QByteArray& sortie_;
  std::array<std::uint8_t, 255> bloc_{};
  int taille_ = 0;
  std::uint32_t accu_ = 0;
  int nbits_ = 0;
};

// 16-bit value, low byte first.
void mot(QByteArray& s, int v) {
  s.append(static_cast<char>(v & 0xFF));
  s.append(static_cast<char>((v >> 8) & 0xFF));
}

}  // namespace

QList<QRgb> palette(const QImage& source, int n) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  Compte tout;
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = ligne[x];
      // Example: (200, 100, 50) keeps its top 5 bits per channel, giving key (25 << 10) | (12 <<
      // 5) | 6.
      const int cle = ((qRed(p) >> 3) << 10) | ((qGreen(p) >> 3) << 5) | (qBlue(p) >> 3);
      ++tout.n[cle];
      tout.somme[cle][0] += qRed(p);
      tout.somme[cle][1] += qGreen(p);
      tout.somme[cle][2] += qBlue(p);
    }
  }
  const std::vector<std::uint32_t>& compte = tout.n;
  // One box starts with every colour present. An empty picture leaves it empty, so the loop stops
  // at once and the palette is a single black entry.
  std::vector<Case> cases(1);
  for (std::uint32_t c = 0; c < compte.size(); ++c)
    if (compte[c]) {
      cases[0].couleurs.push_back(static_cast<std::uint16_t>(c));
      cases[0].poids += compte[c];
    }
  // Split the heaviest box that still holds several colours, across its
  // widest channel, at the median of its pixels.
  while (static_cast<int>(cases.size()) < n) {
    int choisie = -1;
    std::uint64_t meilleur = 0;
    for (int i = 0; i < static_cast<int>(cases.size()); ++i) {
      if (cases[i].couleurs.size() < 2) continue;
      std::array<int, 3> mini{31, 31, 31}, maxi{0, 0, 0};
      for (auto c : cases[i].couleurs)
        for (int k = 0; k < 3; ++k) {
          mini[k] = std::min(mini[k], canal(c, k));
          maxi[k] = std::max(maxi[k], canal(c, k));
        }
      int etendue = 0;
      for (int k = 0; k < 3; ++k) etendue = std::max(etendue, maxi[k] - mini[k]);
      // Weight times widest spread favours boxes that are both common and varied. Boxes with one
      // colour are skipped. When none are left, the palette has fewer than `n` entries.
      const std::uint64_t note = cases[i].poids * static_cast<std::uint64_t>(etendue + 1);
      if (note > meilleur) {
        meilleur = note;
        choisie = i;
      }
    }
    if (choisie < 0) break;
    Case& boite = cases[choisie];
    std::array<int, 3> mini{31, 31, 31}, maxi{0, 0, 0};
    for (auto c : boite.couleurs)
      for (int k = 0; k < 3; ++k) {
        mini[k] = std::min(mini[k], canal(c, k));
        maxi[k] = std::max(maxi[k], canal(c, k));
      }
    int axe = 0;
    for (int k = 1; k < 3; ++k)
      if (maxi[k] - mini[k] > maxi[axe] - mini[axe]) axe = k;
    std::sort(boite.couleurs.begin(), boite.couleurs.end(),
              [axe](std::uint16_t a, std::uint16_t b) { return canal(a, axe) < canal(b, axe); });
    std::uint64_t cumul = 0;
    std::size_t coupe = 1;
    for (; coupe < boite.couleurs.size(); ++coupe) {
      cumul += compte[boite.couleurs[coupe - 1]];
      // Stops at the first colour where the running weight reaches half. With sorted weights 10,
      // 1, 1: after the first, 10 * 2 >= 12, so coupe is 1.
      if (cumul * 2 >= boite.poids) break;
    }
    // The clamp keeps at least one colour on each side, so both boxes are non-empty.
    coupe = std::clamp<std::size_t>(coupe, 1, boite.couleurs.size() - 1);
    Case autre;
    autre.couleurs.assign(boite.couleurs.begin() + coupe, boite.couleurs.end());
    boite.couleurs.resize(coupe);
    boite.poids = 0;
    for (auto c : boite.couleurs) boite.poids += compte[c];
    for (auto c : autre.couleurs) autre.poids += compte[c];
    cases.push_back(std::move(autre));
  }
  QList<QRgb> couleurs;
  for (const Case& c : cases) couleurs.append(moyenne(c, tout));
  return couleurs;
}

QByteArray gifIndexe(const QImage& image) {
  const QList<QRgb> table = image.colorTable();
  // Smallest bits with 2^bits >= table size, at least 1. For example, 5 colours give bits 3 and an
  // 8-entry table.
  int bits = 1;
  while ((1 << bits) < table.size()) ++bits;
  const int taille = 1 << bits;

  QByteArray s("GIF89a");
  mot(s, image.width());
  mot(s, image.height());
  // Packed field: 0x80 marks a global table, then the colour resolution and table size both hold
  // bits - 1. For bits 3 that gives 0xA2.
  s.append(static_cast<char>(0x80 | ((bits - 1) << 4) | (bits - 1)));  // global colour table
  s.append('\0');                                                      // background colour
  s.append('\0');                                                      // square pixels
  for (int i = 0; i < taille; ++i) {
    // Entries past the picture's own table are padded with black.
    const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
    s.append(static_cast<char>(qRed(c)));
    s.append(static_cast<char>(qGreen(c)));
    s.append(static_cast<char>(qBlue(c)));
  }
  s.append(',');  // image descriptor: whole screen, no local table, not interlaced
  mot(s, 0);
  mot(s, 0);
  mot(s, image.width());
  mot(s, image.height());
  s.append('\0');

  // GIF needs a minimum code size of at least 2. With 8 bits, clear is 256, end 257, the first
  // free code 258, and codes start at 9 bits.
  const int minimum = std::max(2, bits);
  s.append(static_cast<char>(minimum));
  const int effacer = 1 << minimum, fin = effacer + 1;
  // Dictionary: for each code and next index, the code of the longer string (0: none).
  std::vector<std::uint16_t> suite(4096 * 256, 0);
  Flux flux(s);
  int tailleCode = minimum + 1, prochain = fin + 1;
  flux.ecrit(effacer, tailleCode);
  int courant = -1;
  for (int y = 0; y < image.height(); ++y) {
    const uchar* ligne = image.constScanLine(y);
    for (int x = 0; x < image.width(); ++x) {
      const int indice = ligne[x];
      if (courant < 0) {
        courant = indice;
        continue;
      }
      // Extends the current string while the dictionary already has it. Otherwise the next lines
      // emit the code and add the new string.
      const std::uint16_t existe = suite[courant * 256 + indice];
      if (existe) {
        courant = existe;
        continue;
      }
      flux.ecrit(courant, tailleCode);
      suite[courant * 256 + indice] = static_cast<std::uint16_t>(prochain);
      ++prochain;
      // The reader widens its codes as soon as its next free code needs the extra bit.
      if (prochain > (1 << tailleCode) && tailleCode < 12) ++tailleCode;
      // At 4095 a clear code is sent and the dictionary is reset, which keeps every code within 12
      // bits.
      if (prochain >= 4095) {
        flux.ecrit(effacer, tailleCode);
        std::fill(suite.begin(), suite.end(), 0);
        tailleCode = minimum + 1;
        prochain = fin + 1;
      }
      courant = indice;
    }
  }
  // Flushes the string still pending after the last pixel.
  if (courant >= 0) flux.ecrit(courant, tailleCode);
  flux.ecrit(fin, tailleCode);
  flux.termine();
  s.append(';');
  return s;
}

QByteArray gif(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  const int w = image.width(), h = image.height();
  QImage indexee(w, h, QImage::Format_Indexed8);

  // A picture of at most 256 colours keeps them exactly.
  QHash<QRgb, int> exactes;
  bool tropDeCouleurs = false;
  for (int y = 0; y < h && !tropDeCouleurs; ++y) {
    const QRgb* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    uchar* sortie = indexee.scanLine(y);
    for (int x = 0; x < w; ++x) {
      // Alpha is forced to opaque, so pixels that differ only in alpha share one entry.
      const QRgb c = ligne[x] | 0xFF000000u;
      auto i = exactes.constFind(c);
      if (i == exactes.constEnd()) {
        if (exactes.size() == 256) {
          tropDeCouleurs = true;
          break;
        }
        // Indices follow the order of first appearance, and the table below is rebuilt in that
        // order.
        i = exactes.insert(c, static_cast<int>(exactes.size()));
      }
      sortie[x] = static_cast<uchar>(*i);
    }
  }
  // If the scan broke early, `indexee` is only partly filled. The dithering pass below rewrites
  // every pixel.
  if (!tropDeCouleurs) {
    QList<QRgb> table(exactes.size());
    for (auto i = exactes.cbegin(); i != exactes.cend(); ++i) table[i.value()] = i.key();
    indexee.setColorTable(table);
    return gifIndexe(indexee);
  }

  const QList<QRgb> table = palette(image);
  indexee.setColorTable(table);

  // Nearest palette entry, remembered per 15-bit colour.
  std::vector<int> proche(1 << 15, -1);
  auto cherche = [&](int r, int g, int b) {
    // The cache is keyed on the 15-bit colour. Later colours in the same 8 x 8 x 8 cell reuse the
    // first colour's answer instead of searching again.
    const int cle = ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
    if (proche[cle] >= 0) return proche[cle];
    int meilleur = 0, distance = INT32_MAX;
    for (int i = 0; i < table.size(); ++i) {
      const int dr = qRed(table[i]) - r, dg = qGreen(table[i]) - g, db = qBlue(table[i]) - b;
      // Squared differences are weighted 3, 4, 2 for red, green and blue.
      const int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
      if (d < distance) {
        distance = d;
        meilleur = i;
      }
    }
    return proche[cle] = meilleur;
  };

  // Floyd-Steinberg: each pixel's error spreads to its unvisited neighbours.
  std::vector<std::array<int, 3>> erreur(w + 2), suivante(w + 2);
  for (int y = 0; y < h; ++y) {
    std::fill(suivante.begin(), suivante.end(), std::array<int, 3>{0, 0, 0});
    const QRgb* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    uchar* sortie = indexee.scanLine(y);
    for (int x = 0; x < w; ++x) {
      const std::array<int, 3> voulu{std::clamp(qRed(ligne[x]) + erreur[x + 1][0] / 16, 0, 255),
                                     std::clamp(qGreen(ligne[x]) + erreur[x + 1][1] / 16, 0, 255),
                                     std::clamp(qBlue(ligne[x]) + erreur[x + 1][2] / 16, 0, 255)};
      const int i = cherche(voulu[0], voulu[1], voulu[2]);
      sortie[x] = static_cast<uchar>(i);
      const std::array<int, 3> obtenu{qRed(table[i]), qGreen(table[i]), qBlue(table[i])};
      for (int k = 0; k < 3; ++k) {
        const int e = voulu[k] - obtenu[k];
        // The weights 7 (right), 3 (below left), 5 (below) and 1 (below right) sum to 16.
        erreur[x + 2][k] += e * 7;
        suivante[x][k] += e * 3;
        suivante[x + 1][k] += e * 5;
        suivante[x + 2][k] += e;
      }
    }
    // After the swap, the next row reads this row's spread. The other buffer is cleared when the
    // next row begins.
    std::swap(erreur, suivante);
  }
  return gifIndexe(indexee);
}

}  // namespace korval::gen
