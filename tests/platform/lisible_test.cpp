// Outside text made safe to show: what is kept and what is written as \xNN.
#include "lisible.h"

#include <gtest/gtest.h>

namespace korval {
namespace {

// Controls (C0, DEL, and U+0085 from C1) and bytes outside well-formed UTF-8 (stray, cut, overlong
// or surrogate encodings) become one \xNN per byte; printable characters of any width pass
// unchanged.
TEST(Lisible, LesOctetsNonImprimablesSontEcritsEnEntier) {
  using namespace std::string_literals;
  const struct {
    const char* quoi;
    std::string texte, lisible;
  } cas[] = {
      {"plain text", "2.50 publiée", "2.50 publiée"},
      {"NUL bytes, whole", "\0\0\0\0"s, "\\x00\\x00\\x00\\x00"},
      {"NUL in the middle", "2.\0005"s, "2.\\x005"},
      {"line breaks and tab", "a\r\nb\tc", "a\\x0d\\x0ab\\x09c"},
      {"escape and DEL", "\x1b[31m\x7f", "\\x1b[31m\\x7f"},
      {"C1 control", "a\xc2\x85z", "a\\xc2\\x85z"},
      {"accents and symbols kept", "Trèfle ♣ 😀", "Trèfle ♣ 😀"},
      {"stray bytes",
       "\xff\xfe"
       "a\x80",
       "\\xff\\xfea\\x80"},
      {"cut sequence", "\xe2\x99", "\\xe2\\x99"},
      {"overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
      {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"empty", "", ""},
  };
  for (const auto& c : cas) EXPECT_EQ(lisible(c.texte), c.lisible) << c.quoi;
}

// What the first four characters of a server's text are, byte by byte.
TEST(Lisible, LesQuatrePremiersCaracteres) {
  using namespace std::string_literals;
  // Characters are counted, not bytes: é or an emoji counts as one, so "é2.50" keeps "é2.5", while
  // each byte outside valid UTF-8 counts as one on its own, so "\xff\xfe2.50" keeps only "2."
  // after them.
  const struct {
    std::string texte, quatre;
  } cas[] = {
      {"2.50\n", "2.50"},
      {" 2.50", " 2.5"},
      {"2.5", "2.5"},
      {"", ""},
      {"\0\0\0\0\0"s, "\0\0\0\0"s},
      {"\xff\xfe"
       "2.50",
       "\xff\xfe"
       "2."},
      {"é2.50", "é2.5"},
      {"😀2.50", "😀2.5"},
      {"\xe2\x99"
       "2.50",
       "\xe2\x99"
       "2."},
      {"\xc2\x85"
       "2.50",
       "\xc2\x85"
       "2.5"},
  };
  for (const auto& c : cas) {
    // The failure message shows the input through lisible so that binary cases print readably.
    EXPECT_EQ(premiersCaracteres(c.texte, 4), c.quatre) << lisible(c.texte);
  }
}

}  // namespace
}  // namespace korval
