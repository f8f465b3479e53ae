#include "contenuini.h"

#include <algorithm>

namespace korval {
namespace {

constexpr std::string_view kMarqueOrdre = "\xEF\xBB\xBF";  // UTF-8 byte-order mark
constexpr size_t kAucune = std::string_view::npos;         // no such name

char bas(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// FNV-1a over the lower-case bytes, its bits then mixed (MurmurHash3's finaliser) so
// that the low bits that pick a slot depend on every byte.
std::uint64_t empreinte(std::string_view s) {
  std::uint64_t h = 14695981039346656037ull;
  for (char c : s) {
    h ^= static_cast<unsigned char>(bas(c));
    h *= 1099511628211ull;
  }
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  return h ^ (h >> 33);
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

}  // namespace

bool memeNom(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return bas(x) == bas(y); });
}

template <class T>
size_t ContenuIni::Index::trouve(std::string_view nom, const std::vector<T>& elements) const {
  if (cases_.empty()) return kAucune;
  const std::uint64_t e = empreinte(nom);
  const size_t masque = cases_.size() - 1;
  for (size_t i = e & masque;; i = (i + 1) & masque) {
    const Case& c = cases_[i];
    if (c.position == 0) return kAucune;
    if (c.empreinte == e && memeNom(elements[c.position - 1].nom, nom)) return c.position - 1;
  }
}

void ContenuIni::Index::ajoute(std::string_view nom, size_t position) {
  if (2 * (nombre_ + 1) > cases_.size()) agrandis();
  const std::uint64_t e = empreinte(nom);
  const size_t masque = cases_.size() - 1;
  size_t i = e & masque;
  while (cases_[i].position != 0) i = (i + 1) & masque;
  cases_[i] = {e, position + 1};
  ++nombre_;
}

// Doubles the slots (at most half of them are ever used) and places the names again
// from their kept hashes.
void ContenuIni::Index::agrandis() {
  std::vector<Case> anciennes(cases_.empty() ? 16 : 2 * cases_.size());
  anciennes.swap(cases_);
  const size_t masque = cases_.size() - 1;
  for (const Case& c : anciennes) {
    if (c.position == 0) continue;
    size_t i = c.empreinte & masque;
    while (cases_[i].position != 0) i = (i + 1) & masque;
    cases_[i] = c;
  }
}

ContenuIni ContenuIni::lis(std::string_view reste) {
  ContenuIni c;
  if (reste.substr(0, kMarqueOrdre.size()) == kMarqueOrdre)
    reste.remove_prefix(kMarqueOrdre.size());
  Section* section = nullptr;
  while (!reste.empty()) {
    const size_t fin = reste.find('\n');
    std::string_view ligne = reste.substr(0, fin);
    reste = fin == std::string_view::npos ? std::string_view() : reste.substr(fin + 1);
    if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
    if (ligne.size() >= 2 && ligne.front() == '[' && ligne.back() == ']') {
      section = &c.placeSection(retablis(ligne.substr(1, ligne.size() - 2)));
      continue;
    }
    const size_t egal = signeEgal(ligne);
    if (!section || egal == std::string_view::npos) continue;  // unreadable line
    placeValeur(*section, retablis(ligne.substr(0, egal))) = retablis(ligne.substr(egal + 1));
  }
  return c;
}

std::string ContenuIni::texte() const {
  std::string t;
  for (const auto& s : sections_) {
    if (!t.empty()) t += '\n';
    t += '[' + echappe(s.nom, false) + "]\n";
    for (const auto& v : s.valeurs) {
      t += echappe(v.nom, true);
      t += '=';
      t += echappe(v.texte, false);
      t += '\n';
    }
  }
  return t;
}

const ContenuIni::Section* ContenuIni::section(std::string_view nom) const {
  const size_t i = index_.trouve(nom, sections_);
  return i == kAucune ? nullptr : &sections_[i];
}

ContenuIni::Section& ContenuIni::placeSection(std::string_view nom) {
  if (const size_t i = index_.trouve(nom, sections_); i != kAucune) return sections_[i];
  index_.ajoute(nom, sections_.size());
  return sections_.emplace_back(Section{std::string(nom), {}, {}});
}

const std::string* ContenuIni::trouve(std::string_view section, std::string_view nom) const {
  const Section* s = this->section(section);
  if (!s) return nullptr;
  const size_t i = s->index.trouve(nom, s->valeurs);
  return i == kAucune ? nullptr : &s->valeurs[i].texte;
}

bool ContenuIni::sectionExiste(std::string_view section) const {
  return this->section(section) != nullptr;
}

std::string& ContenuIni::placeValeur(Section& s, std::string_view nom) {
  if (const size_t i = s.index.trouve(nom, s.valeurs); i != kAucune) return s.valeurs[i].texte;
  s.index.ajoute(nom, s.valeurs.size());
  return s.valeurs.emplace_back(Valeur{std::string(nom), {}}).texte;
}

std::string& ContenuIni::place(std::string_view section, std::string_view nom) {
  return placeValeur(placeSection(section), nom);
}

}  // namespace korval
