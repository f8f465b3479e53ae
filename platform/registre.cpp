#include "registre.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "fichiertemporaire.h"

namespace korval {
namespace {

namespace fs = std::filesystem;

bool memeNom(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto bas = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
           return bas(x) == bas(y);
         });
}

std::string echappe(std::string_view s, bool nom) {
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\\') {
      r += "\\\\";
    } else if (c == '\n') {
      r += "\\n";
    } else if (c == '\r') {
      r += "\\r";
    } else if (nom && (c == '=' || (c == '[' && i == 0))) {
      r += '\\';
      r += c;
    } else {
      r += c;
    }
  }
  return r;
}

// Undoes `echappe`; an unknown sequence is kept as it stands.
std::string retablis(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      const char c = s[i + 1];
      const char v = c == 'n'                              ? '\n'
                     : c == 'r'                            ? '\r'
                     : (c == '\\' || c == '=' || c == '[') ? c
                                                           : 0;
      if (v != 0) {
        r += v;
        ++i;
        continue;
      }
    }
    r += s[i];
  }
  return r;
}

// Position of the first '=' that no backslash escapes, or npos.
size_t signeEgal(std::string_view ligne) {
  for (size_t i = 0; i < ligne.size(); ++i) {
    if (ligne[i] == '\\') {
      ++i;
    } else if (ligne[i] == '=') {
      return i;
    }
  }
  return std::string_view::npos;
}

// The existing entry of `dossier` whose name matches `nom` without regard to case,
// else `dossier / nom`.
fs::path entreeExistante(const fs::path& dossier, const std::string& nom) {
  std::error_code ec;
  if (fs::exists(dossier / nom, ec)) return dossier / nom;
  for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
    if (memeNom(it->path().filename().string(), nom)) return it->path();
  }
  return dossier / nom;
}

fs::path ouvreCle(std::string_view cle) {
  std::vector<std::string> parties;
  size_t debut = 0;
  while (debut <= cle.size()) {
    size_t fin = cle.find('\\', debut);
    if (fin == std::string_view::npos) fin = cle.size();
    std::string partie(cle.substr(debut, fin - debut));
    if (!partie.empty()) parties.push_back(std::move(partie));
    debut = fin + 1;
  }
  if (!parties.empty() && memeNom(parties.front(), "SOFTWARE")) parties.erase(parties.begin());
  if (parties.empty()) {
    throw ErreurRegistre("Clé de registre invalide : « " + std::string(cle) + " »");
  }
  for (const auto& p : parties) {
    if (p == "." || p == ".." || p.find('/') != std::string::npos ||
        p.find('\0') != std::string::npos) {
      throw ErreurRegistre("Clé de registre invalide : « " + std::string(cle) + " »");
    }
  }

  fs::path dossier = VueRegistre::dossierConfiguration();
  std::error_code ec;
  for (size_t i = 0; i + 1 < parties.size(); ++i) {
    dossier = entreeExistante(dossier, parties[i]);
  }
  fs::create_directories(dossier, ec);
  if (ec) {
    throw ErreurRegistre("Impossible de créer le dossier " + dossier.string() + " : " +
                         ec.message());
  }
  return entreeExistante(dossier, parties.back() + ".ini");
}

}  // namespace

fs::path VueRegistre::dossierConfiguration() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return xdg;
  const char* maison = std::getenv("HOME");
  if (!maison || !*maison) {
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) maison = pw->pw_dir;
  }
  if (!maison || !*maison) {
    throw ErreurRegistre("Dossier de configuration introuvable (ni XDG_CONFIG_HOME ni HOME)");
  }
  return fs::path(maison) / ".config";
}

VueRegistre::VueRegistre(std::string_view cle) : fichier_(ouvreCle(cle)) {
  // Creating the key: an empty file, unless one is there already.
  const int fd = ::open(fichier_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd >= 0) {
    ::close(fd);
  } else if (errno != EEXIST) {
    throw ErreurRegistre("Impossible de créer " + fichier_.string() + " : " + std::strerror(errno));
  }
  std::string contenu;
  const int lecture = ::open(fichier_.c_str(), O_RDONLY | O_CLOEXEC);
  bool lu = lecture >= 0;
  char tampon[65536];
  while (lu) {
    const ssize_t n = ::read(lecture, tampon, sizeof tampon);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      lu = n == 0;
      break;
    }
    contenu.append(tampon, static_cast<size_t>(n));
  }
  const int err = errno;
  if (lecture >= 0) ::close(lecture);
  if (!lu) {
    throw ErreurRegistre("Lecture impossible de " + fichier_.string() + " : " + std::strerror(err));
  }
  lisFichier(contenu);
}

VueRegistre::~VueRegistre() {
  if (!modifie_) return;
  try {
    enregistre();
  } catch (...) {
  }
}

void VueRegistre::lisFichier(const std::string& contenu) {
  std::string_view reste(contenu);
  std::string section;
  bool dansSection = false;
  while (!reste.empty()) {
    size_t fin = reste.find('\n');
    std::string_view ligne = reste.substr(0, fin);
    reste = fin == std::string_view::npos ? std::string_view() : reste.substr(fin + 1);
    if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
    if (ligne.size() >= 2 && ligne.front() == '[' && ligne.back() == ']') {
      section = retablis(ligne.substr(1, ligne.size() - 2));
      dansSection = true;
      if (!trouve(section)) sections_.push_back({section, {}});
      continue;
    }
    const size_t egal = signeEgal(ligne);
    if (!dansSection || egal == std::string_view::npos) continue;  // unreadable line
    place(section, retablis(ligne.substr(0, egal))).texte = retablis(ligne.substr(egal + 1));
  }
}

const VueRegistre::Section* VueRegistre::trouve(std::string_view section) const {
  for (const auto& s : sections_) {
    if (memeNom(s.nom, section)) return &s;
  }
  return nullptr;
}

const VueRegistre::Valeur* VueRegistre::trouve(std::string_view section,
                                               std::string_view nom) const {
  const Section* s = trouve(section);
  if (!s) return nullptr;
  for (const auto& v : s->valeurs) {
    if (memeNom(v.nom, nom)) return &v;
  }
  return nullptr;
}

VueRegistre::Valeur& VueRegistre::place(std::string_view section, std::string_view nom) {
  auto s = std::find_if(sections_.begin(), sections_.end(),
                        [&](const Section& x) { return memeNom(x.nom, section); });
  if (s == sections_.end()) s = sections_.insert(sections_.end(), {std::string(section), {}});
  for (auto& v : s->valeurs) {
    if (memeNom(v.nom, nom)) return v;
  }
  return s->valeurs.emplace_back(Valeur{std::string(nom), {}});
}

std::string VueRegistre::lisTexte(std::string_view section, std::string_view nom,
                                  std::string_view defaut) const {
  const Valeur* v = trouve(section, nom);
  return v ? v->texte : std::string(defaut);
}

int VueRegistre::lisEntier(std::string_view section, std::string_view nom, int defaut) const {
  const Valeur* v = trouve(section, nom);
  if (!v) return defaut;
  std::string_view t = v->texte;
  const auto blanc = [](char c) { return c == ' ' || c == '\t'; };
  while (!t.empty() && blanc(t.front())) t.remove_prefix(1);
  while (!t.empty() && blanc(t.back())) t.remove_suffix(1);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  int n = 0;
  const auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), n, 10);
  if (t.empty() || ec != std::errc() || fin != t.data() + t.size()) return defaut;
  return n;
}

bool VueRegistre::lisBooleen(std::string_view section, std::string_view nom, bool defaut) const {
  return lisEntier(section, nom, defaut ? 1 : 0) != 0;
}

void VueRegistre::ecrisTexte(std::string_view section, std::string_view nom,
                             std::string_view valeur) {
  place(section, nom).texte = std::string(valeur);
  modifie_ = true;
}

void VueRegistre::ecrisEntier(std::string_view section, std::string_view nom, int valeur) {
  ecrisTexte(section, nom, std::to_string(valeur));
}

void VueRegistre::ecrisBooleen(std::string_view section, std::string_view nom, bool valeur) {
  ecrisTexte(section, nom, valeur ? "1" : "0");
}

bool VueRegistre::sectionExiste(std::string_view section) const {
  return trouve(section) != nullptr;
}

bool VueRegistre::valeurExiste(std::string_view section, std::string_view nom) const {
  return trouve(section, nom) != nullptr;
}

void VueRegistre::enregistre() {
  std::string texte;
  for (const auto& s : sections_) {
    if (!texte.empty()) texte += '\n';
    texte += '[' + echappe(s.nom, false) + "]\n";
    for (const auto& v : s.valeurs)
      texte += echappe(v.nom, true) + '=' + echappe(v.texte, false) + '\n';
  }
  try {
    FichierTemporaire f(fichier_);
    f.ecris(texte);
    f.metsEnPlace();
  } catch (const std::runtime_error& e) {
    throw ErreurRegistre(std::string("Enregistrement impossible : ") + e.what());
  }
  modifie_ = false;
}

}  // namespace korval
