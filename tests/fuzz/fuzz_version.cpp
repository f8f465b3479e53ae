// The version texts of the updater: the published one (the first four
// characters of the body of the version request) and the installed one (any
// text of the settings). A text is a decimal number with "." as separator
// (blanks around it allowed) or a clear error; a number read is finite and the
// one that C's own reading of the same text gives.
#include <QString>
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "adaptateurs.h"
#include "reglages.h"

using korval::fuzz::exige;

namespace {

void essaie(const QString& texte) {
  double v;
  try {
    v = korval::VersionValue(texte);
  } catch (const korval::ErreurReglages&) {
    return;
  }
  exige(std::isfinite(v), "a version that is not a finite number");
  const std::string t = texte.trimmed().toStdString();
  char* fin = nullptr;
  const double c = std::strtod(t.c_str(), &fin);
  exige(fin == t.c_str() + t.size(), "a version accepted that C does not read whole");
  exige(c == v, "a version read as another number than C reads");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The separator stays "." whatever the locale: a locale with "," must not matter.
  if (!std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) std::setlocale(LC_NUMERIC, "C");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  const QString corps =
      QString::fromUtf8(reinterpret_cast<const char*>(donnees), static_cast<qsizetype>(taille));
  essaie(corps.left(4));
  essaie(corps);
  return 0;
}
