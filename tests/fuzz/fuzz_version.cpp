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
#include <string_view>

#include "adaptateurs.h"
#include "lisible.h"
#include "reglages.h"

using korval::fuzz::exige;

namespace {

void essaie(std::string_view octets) {
  double v;
  try {
    v = korval::VersionValue(octets);
  } catch (const korval::ErreurReglages&) {
    return;
  }
  exige(std::isfinite(v), "a version that is not a finite number");
  const std::string t = QString::fromUtf8(octets.data(), static_cast<qsizetype>(octets.size()))
                            .trimmed()
                            .toStdString();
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
  const std::string_view corps(reinterpret_cast<const char*>(donnees), taille);
  essaie(korval::premiersCaracteres(corps, 4));
  essaie(corps);
  return 0;
}
