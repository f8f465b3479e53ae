// The settings file (the registry INI view): any bytes read as a settings file,
// then saved, read again and saved again. Every value read survives the round
// trip, the saved form is stable, and values written with any characters in
// their section, name and text read back exactly.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "adaptateurs.h"
#include "registre.h"

namespace {

using korval::VueRegistre;
using korval::fuzz::exige;

// A default that no file holds, so that a missing value shows.
constexpr const char* kAbsent =
    "\x01"
    "absent";

struct Sonde {
  std::string section, nom;
};

// What a view answers for one value, through every read it offers.
struct Reponse {
  bool existe;
  std::string texte;
  int entier;
  bool booleen;
  friend bool operator==(const Reponse&, const Reponse&) = default;
};

Reponse interroge(const VueRegistre& v, const Sonde& s) {
  return {v.valeurExiste(s.section, s.nom), v.lisTexte(s.section, s.nom, kAbsent),
          v.lisEntier(s.section, s.nom, -7), v.lisBooleen(s.section, s.nom, true)};
}

// The values the game reads, and the sections and names that the lines of the
// input look like they hold (taken as they stand, escapes and all: the
// reader decides what they mean, the check only compares its answers).
std::vector<Sonde> sondes(std::string_view octets) {
  std::vector<Sonde> r = {{"Options", "sound"},        {"options", "ValeurPrise"},
                          {"Options", "pointspartie"}, {"NOMS", "JOUEUR 1"},
                          {"Score", "rang_0"},         {"Version", "V"}};
  std::string section;
  while (!octets.empty() && r.size() < 48) {
    const size_t fin = octets.find('\n');
    std::string_view ligne = octets.substr(0, fin);
    octets = fin == std::string_view::npos ? std::string_view() : octets.substr(fin + 1);
    if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
    if (ligne.size() >= 2 && ligne.front() == '[' && ligne.back() == ']') {
      section = ligne.substr(1, ligne.size() - 2);
    } else if (const size_t egal = ligne.find('='); egal != std::string_view::npos) {
      r.push_back({section, std::string(ligne.substr(0, egal))});
    }
  }
  return r;
}

// Section and value names match without regard to ASCII letter case.
bool memeNom(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto bas = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (bas(a[i]) != bas(b[i])) return false;
  }
  return true;
}

// A text made to need every escape of the file format.
std::string difficile(const Sonde& s, size_t i) {
  return "[" + s.nom + "]=\\n\r\n\\" + s.section + "=" + std::to_string(i) + " ";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  korval::fuzz::dossierPrive();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  const std::string_view octets(reinterpret_cast<const char*>(donnees), taille);
  const std::vector<Sonde> s = sondes(octets);
  korval::fuzz::ecrisReglages(octets);

  std::vector<Reponse> lues;
  {
    VueRegistre vue(korval::fuzz::kCle);
    for (const Sonde& x : s) lues.push_back(interroge(vue, x));
    vue.enregistre();
  }
  const std::string premier = korval::fuzz::lisReglages();

  // Written values: the first probes, with every character that needs an escape,
  // and a section and name made of the input's last bytes.
  std::vector<std::pair<Sonde, std::string>> ecrites;
  for (size_t i = 0; i < s.size() && i < 4; ++i) ecrites.push_back({s[i], difficile(s[i], i)});
  const std::string_view fin = octets.substr(octets.size() > 24 ? octets.size() - 24 : 0);
  ecrites.push_back(
      {{std::string(fin.substr(0, fin.size() / 2)), std::string(fin.substr(fin.size() / 2))},
       std::string(fin)});
  {
    VueRegistre vue(korval::fuzz::kCle);
    for (size_t i = 0; i < s.size(); ++i)
      exige(interroge(vue, s[i]) == lues[i], "a value read differs after a save and a re-read");
    vue.enregistre();
    exige(korval::fuzz::lisReglages() == premier, "saving what was read changes the file");
    for (const auto& [ou, texte] : ecrites) vue.ecrisTexte(ou.section, ou.nom, texte);
    vue.enregistre();
  }
  {
    const VueRegistre vue(korval::fuzz::kCle);
    // Later writes to the same value (names match without regard to case) win.
    for (size_t i = 0; i < ecrites.size(); ++i) {
      const auto& [ou, texte] = ecrites[i];
      std::string attendu = texte;
      for (size_t j = i + 1; j < ecrites.size(); ++j) {
        const auto& autre = ecrites[j].first;
        if (memeNom(autre.section, ou.section) && memeNom(autre.nom, ou.nom))
          attendu = ecrites[j].second;
      }
      exige(vue.lisTexte(ou.section, ou.nom, kAbsent) == attendu,
            "a written value does not read back after a save");
    }
  }
  return 0;
}
