// The values of one registry key in memory, as its INI file holds them: sections
// in file order, each with its values in file order, and an index of section and
// value names so that every lookup and every line read costs the same whatever the
// size of the file. Names match without regard to ASCII letter case; the first
// spelling met is the one kept.
//
// `lis` turns the bytes of a file into the content and never fails; `texte` writes
// the content back. Reading the written text gives the same content again.
//
// File format: "[section]" lines, then "name=value" lines (LF or CRLF endings, a
// leading UTF-8 byte-order mark skipped). Values are kept exactly, blanks included;
// a backslash, a line break or a carriage return is written as "\\", "\n" or "\r",
// and in names also "=" as "\=" and a leading "[" as "\[". Lines that are neither
// (or values before any section) are skipped, a repeated section adds to the first
// and a repeated name keeps the last value read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korval {

// Equal names without regard to ASCII letter case, as the registry compares them.
bool memeNom(std::string_view a, std::string_view b);

class ContenuIni {
 public:
  static ContenuIni lis(std::string_view octets);
  std::string texte() const;

  // The stored text of a value, nullptr when absent.
  const std::string* trouve(std::string_view section, std::string_view nom) const;
  bool sectionExiste(std::string_view section) const;
  // The value, created empty (with its section) when missing.
  std::string& place(std::string_view section, std::string_view nom);

 private:
  // Positions in a list of named elements (each with a `nom`), found by name without
  // regard to ASCII case: open addressing over the names' hashes, so that a million
  // names cost one allocation and a lookup touches one or two slots.
  class Index {
   public:
    template <class T>
    size_t trouve(std::string_view nom, const std::vector<T>& elements) const;
    // Records that the element at `position` is named `nom` (a name not yet present).
    void ajoute(std::string_view nom, size_t position);

   private:
    struct Case {
      std::uint64_t empreinte = 0;
      size_t position = 0;  // position + 1; 0 for an empty slot
    };
    void agrandis();
    std::vector<Case> cases_;
    size_t nombre_ = 0;
  };

  struct Valeur {
    std::string nom, texte;
  };
  struct Section {
    std::string nom;
    std::vector<Valeur> valeurs;
    Index index;  // positions in `valeurs`
  };

  const Section* section(std::string_view nom) const;
  Section& placeSection(std::string_view nom);
  // The value `nom` of `s`, created empty when missing.
  static std::string& placeValeur(Section& s, std::string_view nom);

  std::vector<Section> sections_;
  Index index_;  // positions in `sections_`
};

}  // namespace korval
