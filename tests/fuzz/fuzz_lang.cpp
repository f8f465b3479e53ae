// The updater's settings file "Lang.qrv": any bytes loaded as its lines, and
// the value of every line the updater can ask for (0..255). A value is the
// line's text before its first "//", at most 255 characters, and a missing
// line is a clear error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "adaptateurs.h"
#include "reglages.h"

using korval::fuzz::exige;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  korval::fuzz::dossierPrive();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  const std::string_view octets(reinterpret_cast<const char*>(donnees), taille);
  const QStringList lignes = korval::fuzz::lignesLang(octets);
  for (const QString& l : lignes)
    exige(!l.contains(u'\n') && !l.contains(u'\r'), "a line holds a line break");
  // One leading byte-order mark is dropped; a second one is text (U+FEFF).
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (octets.starts_with(kBom) && !octets.substr(3).starts_with(kBom) && !lignes.isEmpty())
    exige(!lignes.front().startsWith(QChar(0xFEFF)), "the byte-order mark is part of line 0");

  for (int n = 0; n <= 255; ++n) {
    if (n >= lignes.size()) {
      bool refusee = false;
      try {
        korval::LangLine(lignes, n);
      } catch (const korval::ErreurReglages&) {
        refusee = true;
      }
      exige(refusee, "a missing line gives a value");
      break;
    }
    const QString v = korval::LangLine(lignes, n);
    exige(v.size() <= 255, "a value longer than 255 characters");
    exige(!v.contains(QStringLiteral("//")), "a value holds its comment");
    exige(lignes.at(n).startsWith(v), "a value is not the start of its line");
    exige(v.size() == 255 || v.size() == lignes.at(n).size() ||
              lignes.at(n).mid(v.size()).startsWith(QStringLiteral("//")),
          "a value stops before its comment or its 255th character");
  }
  return 0;
}
