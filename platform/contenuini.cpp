/*
 * Parses INI bytes into sections and values, writes them back, and looks them up or changes them
 * by name. `lis` walks the kept bytes line by line, undoes escapes in place, and records each name
 * and text as a `Morceau` pointing into those bytes. `placeSection` and `placeValeur` find or add
 * entries through two `Index` hash tables and chain each section's values in file order. `change`
 * puts new texts in `ecrits_`, and `ecris` walks the chains, escaping names and texts again.
 */
#include "contenuini.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace korval {
namespace {

constexpr std::string_view kMarqueOrdre = "\xEF\xBB\xBF";  // UTF-8 byte-order mark
// Beyond this many sections or values, further lines are skipped: the index's slots
// are counted in 32 bits (a file would need tens of GB to reach it).
constexpr std::size_t kEntreesMax = std::numeric_limits<std::int32_t>::max();

// Only ASCII letters are folded; bytes of 0x80 and above compare exactly.
char bas(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// MurmurHash3's finaliser: the low bits that pick a slot depend on every bit.
std::uint64_t melange(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  return h ^ (h >> 33);
}

// FNV-1a over the lower-case bytes of a name, for the name of the section `graine`
// (a section itself: 0), mixed.
std::uint64_t empreinte(std::string_view s, std::uint64_t graine) {
  std::uint64_t h = 14695981039346656037ull;
  for (char c : s) {
    h ^= static_cast<unsigned char>(bas(c));
    h *= 1099511628211ull;
  }
  return melange(h + graine * 0x9E3779B97F4A7C15ull);
}

std::uint64_t empreinteSection(std::string_view nom) { return empreinte(nom, 0); }
// The seed is the section plus one, so one value name in different sections starts from different
// slots of the single value index.
std::uint64_t empreinteValeur(std::uint32_t section, std::string_view nom) {
  return empreinte(nom, std::uint64_t{section} + 1);
}

// Texts keep their '=' because a line splits at its first unescaped '='; a name "a=b" must become
// "a\=b", and a name starting with '[' would otherwise read back as a section line.
void echappe(std::string& r, std::string_view s, bool nom) {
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
}

// Undoes `echappe` over `n` bytes at `s`, in place (the text only gets shorter);
// returns its new length. An unknown sequence is kept as it stands.
size_t retablis(char* s, size_t n) {
  // With no backslash nothing moves, so the common case costs one scan.
  if (!std::memchr(s, '\\', n)) return n;
  size_t j = 0;
  for (size_t i = 0; i < n; ++i) {
    // A lone backslash at the very end is copied as it stands.
    if (s[i] == '\\' && i + 1 < n) {
      const char c = s[i + 1];
      const char v = c == 'n'                              ? '\n'
                     : c == 'r'                            ? '\r'
                     : (c == '\\' || c == '=' || c == '[') ? c
                                                           : 0;
      // For an unknown pair such as "\t", the backslash is copied here and the 't' on the next
      // turn, so the pair stays unchanged.
      if (v != 0) {
        s[j++] = v;
        ++i;
        continue;
      }
    }
    s[j++] = s[i];
  }
  return j;
}

// Position of the first '=' that no backslash escapes, or npos.
size_t signeEgal(std::string_view ligne) {
  for (size_t i = 0; i < ligne.size(); ++i) {
    if (ligne[i] == '\\') {
      // Skips the escaped byte: in "a\=b=c" the separator found is at 4.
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

template <class Egal>
std::uint32_t ContenuIni::Index::trouve(std::uint64_t e, Egal egal) const {
  if (cases_.empty()) return kAucune;
  // The low 32 bits are both stored and used to pick the starting slot.
  const auto fragment = static_cast<std::uint32_t>(e);
  const size_t masque = cases_.size() - 1;
  // The probe always ends: `ajoute` keeps at most half the slots used, so an empty slot is always
  // met.
  for (size_t i = fragment & masque;; i = (i + 1) & masque) {
    const Case& c = cases_[i];
    if (c.position == 0) return kAucune;
    // Comparing the stored bits first spares most full name comparisons.
    if (c.empreinte == fragment && egal(c.position - 1)) return c.position - 1;
  }
}

void ContenuIni::Index::ajoute(std::uint64_t e, std::uint32_t position) {
  // The first add makes 16 slots; with 16, the 8th add fits (16 is not above 16) and the 9th (18)
  // doubles to 32.
  if (2 * (nombre_ + 1) > cases_.size()) agrandis();
  const auto fragment = static_cast<std::uint32_t>(e);
  const size_t masque = cases_.size() - 1;
  size_t i = fragment & masque;
  while (cases_[i].position != 0) i = (i + 1) & masque;
  // Stored plus one so that 0 can mark an empty slot.
  cases_[i] = {fragment, position + 1};
  ++nombre_;
}

// Doubles the slots and places the names again from their kept hash bits (enough:
// there are never more than 2^32 slots).
void ContenuIni::Index::agrandis() {
  // After the swap `cases_` is the larger, zeroed table and `anciennes` the old one; sizes stay
  // powers of two, which the masks need.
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

std::string_view ContenuIni::vue(Morceau m) const {
  if (m.estEcrit()) return ecrits_[m.position()];
  return std::string_view(lus_).substr(m.debut(), m.longueur());
}

ContenuIni::Morceau ContenuIni::garde(std::size_t debut, std::size_t longueur) {
  // Up to 16,777,215 bytes long and starting before 2^39 bytes; anything else is copied into
  // `ecrits_`.
  if (debut <= Morceau::kDebutMax && longueur <= Morceau::kLongueurMax)
    return Morceau::lu(debut, longueur);
  return ecrit(std::string_view(lus_).substr(debut, longueur));
}

ContenuIni::Morceau ContenuIni::ecrit(std::string_view texte) {
  ecrits_.emplace_back(texte);
  return Morceau::ecrit(ecrits_.size() - 1);
}

std::uint32_t ContenuIni::section(std::string_view nom) const {
  return indexSections_.trouve(
      empreinteSection(nom), [&](std::uint32_t s) { return memeNom(vue(sections_[s].nom), nom); });
}

std::uint32_t ContenuIni::valeur(std::uint32_t section, std::string_view nom) const {
  return indexValeurs_.trouve(empreinteValeur(section, nom), [&](std::uint32_t v) {
    return valeurs_[v].section == section && memeNom(vue(valeurs_[v].nom), nom);
  });
}

std::uint32_t ContenuIni::placeSection(std::string_view nom, Morceau ou) {
  // An existing section is returned and `ou` dropped, so a repeated section line adds to the first
  // and keeps its first spelling.
  if (const std::uint32_t s = section(nom); s != kAucune) return s;
  // At the cap `lis` gets kAucune, so the value lines that follow are skipped.
  if (sections_.size() >= kEntreesMax) return kAucune;
  const auto s = static_cast<std::uint32_t>(sections_.size());
  sections_.push_back(Section{ou, kAucune, kAucune});
  indexSections_.ajoute(empreinteSection(nom), s);
  return s;
}

std::uint32_t ContenuIni::placeValeur(std::uint32_t section, std::string_view nom, Morceau ou) {
  if (const std::uint32_t v = valeur(section, nom); v != kAucune) return v;
  if (valeurs_.size() >= kEntreesMax) return kAucune;
  const auto v = static_cast<std::uint32_t>(valeurs_.size());
  // The text stays empty until the caller sets it.
  valeurs_.push_back(Valeur{ou, Morceau::lu(0, 0), section, kAucune});
  indexValeurs_.ajoute(empreinteValeur(section, nom), v);
  Section& s = sections_[section];
  // Appends to the section's chain, which `ecris` follows to keep file order.
  if (s.derniere == kAucune) {
    s.premiere = v;
  } else {
    valeurs_[s.derniere].suivante = v;
  }
  s.derniere = v;
  return v;
}

ContenuIni ContenuIni::lis(std::string octets) {
  ContenuIni c;
  c.lus_ = std::move(octets);
  char* const donnees = c.lus_.data();
  const size_t taille = c.lus_.size();
  size_t debut = std::string_view(c.lus_).substr(0, kMarqueOrdre.size()) == kMarqueOrdre
                     ? kMarqueOrdre.size()
                     : 0;
  std::uint32_t section = kAucune;
  while (debut < taille) {
    const char* saut = static_cast<const char*>(std::memchr(donnees + debut, '\n', taille - debut));
    const size_t fin = saut ? static_cast<size_t>(saut - donnees) : taille;
    size_t longueur = fin - debut;
    const size_t suivante = saut ? fin + 1 : taille;
    // CRLF endings: the carriage return is not part of the line.
    if (longueur > 0 && donnees[debut + longueur - 1] == '\r') --longueur;
    const std::string_view ligne(donnees + debut, longueur);
    // Tested on the raw line, so "[a=b]" is a section. Undoing escapes only shortens the text, so
    // the name stays inside the brackets.
    if (longueur >= 2 && ligne.front() == '[' && ligne.back() == ']') {
      const size_t n = retablis(donnees + debut + 1, longueur - 2);
      section = c.placeSection(std::string_view(donnees + debut + 1, n), c.garde(debut + 1, n));
    } else if (const size_t egal = signeEgal(ligne);
               section != kAucune && egal != std::string_view::npos) {
      // The '=' was found before any unescaping, so both ranges still point at the raw name and
      // text and are unescaped separately.
      const size_t n = retablis(donnees + debut, egal);
      const size_t t = retablis(donnees + debut + egal + 1, longueur - egal - 1);
      const std::uint32_t v =
          c.placeValeur(section, std::string_view(donnees + debut, n), c.garde(debut, n));
      // A repeated name gets back its existing value, so the last text read wins.
      if (v != kAucune) c.valeurs_[v].texte = c.garde(debut + egal + 1, t);
    }
    debut = suivante;
  }
  return c;
}

void ContenuIni::ecris(const std::function<void(std::string_view)>& sortie) const {
  // Flushed only after a whole value or section, so a piece may run past 64 KiB.
  constexpr size_t kMorceau = 64 * 1024;
  std::string t;
  t.reserve(kMorceau);
  const auto vide = [&] {
    if (t.size() >= kMorceau) {
      sortie(t);
      t.clear();
    }
  };
  bool premiere = true;
  for (const Section& s : sections_) {
    // A blank line between sections, none before the first.
    if (!premiere) t += '\n';
    premiere = false;
    t += '[';
    echappe(t, vue(s.nom), false);
    t += "]\n";
    for (std::uint32_t v = s.premiere; v != kAucune; v = valeurs_[v].suivante) {
      echappe(t, vue(valeurs_[v].nom), true);
      t += '=';
      echappe(t, vue(valeurs_[v].texte), false);
      t += '\n';
      vide();
    }
    vide();
  }
  // An empty content writes nothing at all.
  if (!t.empty()) sortie(t);
}

std::string ContenuIni::texte() const {
  std::string t;
  ecris([&](std::string_view morceau) { t += morceau; });
  return t;
}

std::optional<std::string_view> ContenuIni::trouve(std::string_view section,
                                                   std::string_view nom) const {
  // `this->` is needed: the parameter `section` hides the member function.
  const std::uint32_t s = this->section(section);
  if (s == kAucune) return std::nullopt;
  const std::uint32_t v = valeur(s, nom);
  if (v == kAucune) return std::nullopt;
  return vue(valeurs_[v].texte);
}

bool ContenuIni::sectionExiste(std::string_view section) const {
  return this->section(section) != kAucune;
}

void ContenuIni::change(std::string_view section, std::string_view nom, std::string_view texte) {
  std::uint32_t s = this->section(section);
  // A new section's name is copied into `ecrits_`, since it lies nowhere in `lus_`.
  if (s == kAucune) s = placeSection(section, ecrit(section));
  if (s == kAucune) return;
  std::uint32_t v = valeur(s, nom);
  if (v == kAucune) v = placeValeur(s, nom, ecrit(nom));
  if (v == kAucune) return;
  Morceau& m = valeurs_[v].texte;
  // A text already written is replaced in its own slot; a text read gets a new slot, leaving
  // `lus_` untouched. Either way, views from `trouve` may no longer hold.
  if (m.estEcrit()) {
    ecrits_[m.position()] = std::string(texte);
  } else {
    m = ecrit(texte);
  }
}

}  // namespace korval
