#include "lisible.h"

#include <cstdint>

namespace korval {
namespace {

struct Caractere {
  size_t longueur;  // 0: the bytes at the start are no valid UTF-8 sequence
  std::uint32_t code;
};

// The valid UTF-8 sequence at the start of `s` (not empty).
Caractere decode(std::string_view s) {
  const auto octet = [&](size_t i) { return static_cast<std::uint8_t>(s[i]); };
  const std::uint8_t b = octet(0);
  if (b < 0x80) return {1, b};
  size_t n = 0;
  std::uint32_t c = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
    c = b & 0x1Fu;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    c = b & 0x0Fu;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    c = b & 0x07u;
  } else {
    return {0, 0};
  }
  if (s.size() < n) return {0, 0};
  for (size_t i = 1; i < n; ++i) {
    if ((octet(i) & 0xC0) != 0x80) return {0, 0};
    c = (c << 6) | (octet(i) & 0x3Fu);
  }
  // Overlong forms, surrogates and what lies beyond Unicode.
  const std::uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < minimum[n] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return {0, 0};
  return {n, c};
}

// Length of the valid UTF-8 sequence of a printable character at the start of `s`,
// 0 when there is none: control codes (C0, DEL, C1) are not printable.
size_t longueurImprimable(std::string_view s) {
  const Caractere c = decode(s);
  if (c.code < 0x20 || (c.code >= 0x7F && c.code < 0xA0)) return 0;
  return c.longueur;
}

}  // namespace

std::string lisible(std::string_view texte) {
  static const char hex[] = "0123456789abcdef";
  std::string r;
  r.reserve(texte.size());
  while (!texte.empty()) {
    const size_t n = longueurImprimable(texte);
    if (n > 0) {
      r.append(texte.substr(0, n));
      texte.remove_prefix(n);
    } else {
      const auto b = static_cast<std::uint8_t>(texte.front());
      r += "\\x";
      r += hex[b >> 4];
      r += hex[b & 0x0F];
      texte.remove_prefix(1);
    }
  }
  return r;
}

std::string_view premiersCaracteres(std::string_view texte, size_t n) {
  size_t fin = 0;
  for (; n > 0 && fin < texte.size(); --n) {
    const size_t l = decode(texte.substr(fin)).longueur;
    fin += l > 0 ? l : 1;
  }
  return texte.substr(0, fin);
}

}  // namespace korval
