// The values of one registry key in memory, as its INI file holds them: sections
// in file order, each with its values in file order, and an index of section and
// value names so that every lookup and every line read costs the same whatever the
// size of the file. Names match without regard to ASCII letter case; the first
// spelling met is the one kept.
//
// The bytes of the file are kept as read and every name and text read points into
// them, so that memory stays a small multiple of the file's size whatever its shape
// (some 80 bytes for a section of one value, besides the file's own bytes); only texts
// written since, and names or texts longer than 16 MiB, are held apart.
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
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korval {

// Equal names without regard to ASCII letter case, as the registry compares them.
bool memeNom(std::string_view a, std::string_view b);

class ContenuIni {
 public:
  // Takes the bytes of a file, which become the content's own store.
  static ContenuIni lis(std::string octets);
  std::string texte() const;
  // The same text, given to `sortie` in pieces of a few tens of KiB, in order.
  void ecris(const std::function<void(std::string_view)>& sortie) const;

  // The stored text of a value, none when absent. Valid until the next change.
  std::optional<std::string_view> trouve(std::string_view section, std::string_view nom) const;
  bool sectionExiste(std::string_view section) const;
  // Gives the value `texte`, creating it (with its section) when missing.
  void change(std::string_view section, std::string_view nom, std::string_view texte);

 private:
  // Where a name or a text is: a piece of `lus_` (its start and length), or a text of
  // `ecrits_` (its position there) for one written since or too long for a piece.
  class Morceau {
   public:
    static constexpr int kBitsLongueur = 24;
    static constexpr std::uint64_t kLongueurMax = (std::uint64_t{1} << kBitsLongueur) - 1;
    static constexpr std::uint64_t kDebutMax = (std::uint64_t{1} << (63 - kBitsLongueur)) - 1;
    static Morceau lu(std::uint64_t debut, std::uint64_t longueur) {
      return Morceau(debut << kBitsLongueur | longueur);
    }
    static Morceau ecrit(std::uint64_t position) { return Morceau(kEcrit | position); }
    bool estEcrit() const { return (bits_ & kEcrit) != 0; }
    std::uint64_t position() const { return bits_ & ~kEcrit; }  // in `ecrits_`
    std::uint64_t debut() const { return bits_ >> kBitsLongueur; }
    std::uint64_t longueur() const { return bits_ & kLongueurMax; }

   private:
    static constexpr std::uint64_t kEcrit = std::uint64_t{1} << 63;
    explicit Morceau(std::uint64_t bits) : bits_(bits) {}
    std::uint64_t bits_;
  };

  // Positions of sections or values, found by a hash of their name without regard to
  // ASCII case: open addressing over 8-byte slots, at most half of them used, so that
  // a lookup touches one or two slots.
  class Index {
   public:
    // The position whose slot matches `empreinte` and for which `egal(position)`
    // holds, kAucune when none.
    template <class Egal>
    std::uint32_t trouve(std::uint64_t empreinte, Egal egal) const;
    // Records `position` under `empreinte` (for a name not yet present).
    void ajoute(std::uint64_t empreinte, std::uint32_t position);

   private:
    struct Case {
      std::uint32_t empreinte = 0;  // the hash's low bits, which also choose the slot
      std::uint32_t position = 0;   // position + 1; 0 for an empty slot
    };
    void agrandis();
    std::vector<Case> cases_;
    std::size_t nombre_ = 0;
  };

  static constexpr std::uint32_t kAucune = 0xFFFFFFFF;

  struct Section {
    Morceau nom;
    std::uint32_t premiere, derniere;  // its first and last values, in file order
  };
  struct Valeur {
    Morceau nom, texte;
    std::uint32_t section;
    std::uint32_t suivante;  // the next value of its section
  };

  std::string_view vue(Morceau m) const;
  // A piece of `lus_`, or a copy in `ecrits_` when it cannot be one.
  Morceau garde(std::size_t debut, std::size_t longueur);
  Morceau ecrit(std::string_view texte);
  std::uint32_t section(std::string_view nom) const;
  std::uint32_t valeur(std::uint32_t section, std::string_view nom) const;
  // The section named by a piece of `lus_` or by a text, added when missing;
  // kAucune when there is no room for another.
  std::uint32_t placeSection(std::string_view nom, Morceau ou);
  // The value `nom` of `section`, added (with an empty text) when missing; kAucune
  // when there is no room for another.
  std::uint32_t placeValeur(std::uint32_t section, std::string_view nom, Morceau ou);

  std::string lus_;                 // the bytes read, with escapes undone in place
  std::deque<std::string> ecrits_;  // texts written since, and over-long ones
  std::deque<Section> sections_;
  std::deque<Valeur> valeurs_;
  Index indexSections_;
  Index indexValeurs_;  // by section and name
};

}  // namespace korval
