#include "noms.h"

#include <cstddef>
#include <cstdint>

namespace korval {

namespace {

constexpr std::int32_t kPdi = 0x2069;
constexpr std::string_view kFsiUtf8 = "\u2068";  // FIRST STRONG ISOLATE
constexpr std::string_view kPdiUtf8 = "\u2069";  // POP DIRECTIONAL ISOLATE

// A character read: its code and its length in bytes.
struct Lu {
  std::int32_t c;
  std::size_t n;
};

// The character at `i`; a byte that starts no well-formed UTF-8 sequence
// stands alone as no character (-1).
Lu lis(std::string_view s, std::size_t i) {
  const auto octet = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = octet(i);
  if (b < 0x80) return {b, 1};
  // Length, bits of the lead byte and smallest character of each form.
  struct Forme {
    unsigned char masque, motif, bits;
    std::size_t n;
    std::int32_t minimum;
  };
  static constexpr Forme kFormes[] = {
      {0xE0, 0xC0, 0x1F, 2, 0x80}, {0xF0, 0xE0, 0x0F, 3, 0x800}, {0xF8, 0xF0, 0x07, 4, 0x10000}};
  const Forme* f = nullptr;
  for (const Forme& forme : kFormes)
    if ((b & forme.masque) == forme.motif) f = &forme;
  if (!f) return {-1, 1};
  const std::size_t n = f->n;
  const std::int32_t minimum = f->minimum;
  std::int32_t c = b & f->bits;
  if (s.size() - i < n) return {-1, 1};
  for (std::size_t k = 1; k < n; ++k) {
    if ((octet(i + k) & 0xC0) != 0x80) return {-1, 1};
    c = (c << 6) | (octet(i + k) & 0x3F);
  }
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {-1, 1};
  return {c, n};
}

bool ouvreIsolat(std::int32_t c) { return c >= 0x2066 && c <= 0x2068; }  // LRI, RLI, FSI

bool controleDirection(std::int32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

// The blocks whose letters are written from right to left (Hebrew, Arabic,
// Syriac, Thaana, N'Ko... and their presentation forms).
bool droiteAGauche(std::int32_t c) {
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
         (c >= 0xFE70 && c <= 0xFEFE) || (c >= 0x10800 && c <= 0x10FFF) ||
         (c >= 0x1E800 && c <= 0x1EFFF);
}

// A paragraph separator ends every embedding and isolate.
bool finParagraphe(std::int32_t c) {
  return c == '\n' || c == '\r' || (c >= 0x1C && c <= 0x1E) || c == 0x85 || c == 0x2029;
}

bool aIsoler(std::string_view nom) {
  for (std::size_t i = 0; i < nom.size();) {
    const Lu l = lis(nom, i);
    if (controleDirection(l.c) || droiteAGauche(l.c)) return true;
    i += l.n;
  }
  return false;
}

// One paragraph of the name, isolated.
void ajouteIsole(std::string& r, std::string_view paragraphe) {
  if (paragraphe.empty()) return;
  r += kFsiUtf8;
  int ouverts = 0;
  for (std::size_t i = 0; i < paragraphe.size();) {
    const Lu l = lis(paragraphe, i);
    if (ouvreIsolat(l.c)) {
      ++ouverts;
    } else if (l.c == kPdi) {
      if (ouverts == 0) {
        i += l.n;
        continue;
      }
      --ouverts;
    }
    r.append(paragraphe.substr(i, l.n));
    i += l.n;
  }
  for (; ouverts > 0; --ouverts) r += kPdiUtf8;
  r += kPdiUtf8;
}

}  // namespace

std::string nomisole(std::string_view nom) {
  if (!aIsoler(nom)) return std::string(nom);
  std::string r;
  r.reserve(nom.size() + 8);
  std::size_t debut = 0;
  for (std::size_t i = 0; i < nom.size();) {
    const Lu l = lis(nom, i);
    if (finParagraphe(l.c)) {
      ajouteIsole(r, nom.substr(debut, i - debut));
      r.append(nom.substr(i, l.n));
      debut = i + l.n;
    }
    i += l.n;
  }
  ajouteIsole(r, nom.substr(debut));
  return r;
}

}  // namespace korval
