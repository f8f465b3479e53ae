// Names the user typed, set apart from the game's words: every direction
// control a name can hold, and the texts that join a name.
#include "noms.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "table_aides.h"

namespace korval {
namespace {

using ::testing::ElementsAre;

const std::string FSI = "\u2068", PDI = "\u2069", LRI = "\u2066", RLI = "\u2067";
const std::string LRE = "\u202A", RLE = "\u202B", PDF = "\u202C", LRO = "\u202D", RLO = "\u202E";
const std::string LRM = "\u200E", RLM = "\u200F", ALM = "\u061C";

TEST(NomIsole, EachDirectionControlIsSetApartAndTheNameReadsAsTyped) {
  struct Cas {
    const char* quoi;
    std::string nom, attendu;
  };
  const std::vector<Cas> cas = {
      {"a plain name", "PARTENAIRE", "PARTENAIRE"},
      {"accents", "HÉLÈNE", "HÉLÈNE"},
      {"nothing", "", ""},
      {"LRE", LRE + "AB", FSI + LRE + "AB" + PDI},
      {"RLE", RLE + "AB", FSI + RLE + "AB" + PDI},
      {"PDF", "A" + PDF + "B", FSI + "A" + PDF + "B" + PDI},
      {"LRO", LRO + "AB", FSI + LRO + "AB" + PDI},
      {"RLO", RLO + "PARTENAIRE", FSI + RLO + "PARTENAIRE" + PDI},
      {"LRM", "AB" + LRM, FSI + "AB" + LRM + PDI},
      {"RLM", "AB" + RLM, FSI + "AB" + RLM + PDI},
      {"ALM", "AB" + ALM, FSI + "AB" + ALM + PDI},
      // Isolates the name leaves open are closed before its end.
      {"LRI", LRI + "AB", FSI + LRI + "AB" + PDI + PDI},
      {"RLI", RLI + "AB", FSI + RLI + "AB" + PDI + PDI},
      {"FSI", FSI + "AB", FSI + FSI + "AB" + PDI + PDI},
      {"two isolates left open", RLI + "A" + LRI + "B",
       FSI + RLI + "A" + LRI + "B" + PDI + PDI + PDI},
      {"an isolate closed", RLI + "A" + PDI + "B", FSI + RLI + "A" + PDI + "B" + PDI},
      // A PDI that closes nothing would close the name's isolate early.
      {"PDI alone", "AB" + PDI, FSI + "AB" + PDI},
      {"PDI before an override", "A" + PDI + RLO + "B", FSI + "A" + RLO + "B" + PDI},
      {"PDI after a closed isolate", LRI + "A" + PDI + PDI + "B",
       FSI + LRI + "A" + PDI + "B" + PDI},
      // Right-to-left letters would turn a label that starts with them.
      {"Hebrew", "שרה", FSI + "שרה" + PDI},
      {"Arabic", "علي 2", FSI + "علي 2" + PDI},
      // Each paragraph alone, the line breaks kept as they are.
      {"two paragraphs", "A" + RLO + "\nB", FSI + "A" + RLO + PDI + "\n" + FSI + "B" + PDI},
      {"CR LF", RLO + "A\r\nB", FSI + RLO + "A" + PDI + "\r\n" + FSI + "B" + PDI},
      {"paragraph separator", "A\u2029" + RLO, FSI + "A" + PDI + "\u2029" + FSI + RLO + PDI},
      // Bytes that are no UTF-8 are kept as they are, and are no control.
      {"a cut RLO", "AB\xE2\x80", "AB\xE2\x80"},
      {"an RLO in five bytes' guise", "A\xF0\x82\x80\xAE", "A\xF0\x82\x80\xAE"},
      {"a stray byte beside an RLO", "\xFF" + RLO + "A", FSI + "\xFF" + RLO + "A" + PDI},
  };
  for (const Cas& c : cas) EXPECT_EQ(nomisole(c.nom), c.attendu) << c.quoi;
}

// The explicit levels of the bidirectional algorithm (UAX #9, X1 to X8),
// written again for the test: the state a character is in after the text
// before it.
class Niveaux {
 public:
  struct Entree {
    int niveau;
    char forcage;  // 'N' none, 'L', 'R'
    bool isolat;
    bool operator==(const Entree&) const = default;
  };

  void lis(char32_t c) {
    const int n = pile_.back().niveau;
    const int impair = (n + 1) | 1, pair = (n + 2) & ~1;
    switch (c) {
      case 0x202A:
        return empile(pair, 'N', false);
      case 0x202B:
        return empile(impair, 'N', false);
      case 0x202D:
        return empile(pair, 'L', false);
      case 0x202E:
        return empile(impair, 'R', false);
      case 0x2066:
        return empile(pair, 'N', true);
      case 0x2067:
      case 0x2068:  // its direction changes no level that the test looks at
        return empile(impair, 'N', true);
      case 0x2069:
        if (debordementIsolats_ > 0) {
          --debordementIsolats_;
        } else if (isolatsValides_ > 0) {
          debordementPlongees_ = 0;
          while (!pile_.back().isolat) pile_.pop_back();
          pile_.pop_back();
          --isolatsValides_;
        }
        return;
      case 0x202C:
        if (debordementIsolats_ > 0) return;
        if (debordementPlongees_ > 0) {
          --debordementPlongees_;
        } else if (!pile_.back().isolat && pile_.size() >= 2) {
          pile_.pop_back();
        }
        return;
      case '\n':
      case 0x2029:
        *this = Niveaux();
        return;
      default:
        return;
    }
  }

  // Nothing opened is left: the state at the start of a paragraph.
  bool auDepart() const {
    return pile_ == std::vector<Entree>{{0, 'N', false}} && isolatsValides_ == 0 &&
           debordementIsolats_ == 0 && debordementPlongees_ == 0;
  }
  int profondeurIsolats() const { return isolatsValides_; }

 private:
  void empile(int niveau, char forcage, bool isolat) {
    if (niveau <= 125 && debordementIsolats_ == 0 && debordementPlongees_ == 0) {
      if (isolat) ++isolatsValides_;
      pile_.push_back({niveau, forcage, isolat});
    } else if (isolat) {
      ++debordementIsolats_;
    } else if (debordementIsolats_ == 0) {
      ++debordementPlongees_;
    }
  }

  std::vector<Entree> pile_{{0, 'N', false}};
  int isolatsValides_ = 0, debordementIsolats_ = 0, debordementPlongees_ = 0;
};

std::vector<char32_t> caracteres(const std::string& s) {
  std::vector<char32_t> r;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? b : b & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k)
      c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    r.push_back(c);
    i += n;
  }
  return r;
}

// Every name of up to four characters among a letter of each direction and
// the twelve controls: once set apart, each of its characters stands inside
// the isolate, and the game's words after it start from the paragraph's own
// state, with nothing the name opened still open.
TEST(NomIsole, NoNameLeavesADirectionOpenForTheWordsAfterIt) {
  const std::vector<std::string> symboles = {"A", "א", LRE, RLE, PDF, LRO, RLO,
                                             LRI, RLI, FSI, PDI, LRM, RLM, ALM};
  Niveaux brut;  // an override typed in a name, joined as it stands
  for (char32_t c : caracteres(RLO + "A")) brut.lis(c);
  ASSERT_FALSE(brut.auDepart());

  std::vector<std::string> noms = {""};
  int fuites = 0, essais = 0;
  for (int longueur = 1; longueur <= 4; ++longueur) {
    std::vector<std::string> suivants;
    for (const std::string& debut : noms)
      for (const std::string& s : symboles) suivants.push_back(debut + s);
    noms = std::move(suivants);
    for (const std::string& nom : noms) {
      ++essais;
      const std::string isole = nomisole(nom);
      const std::vector<char32_t> cs = caracteres(isole);
      Niveaux n;
      bool dedans = true;
      for (std::size_t i = 0; i < cs.size(); ++i) {
        n.lis(cs[i]);
        // Every character but the last closer of a name set apart stands
        // inside the isolate (a plain letter comes back as it is).
        if (isole != nom && i + 1 < cs.size() && n.profondeurIsolats() == 0) dedans = false;
      }
      const bool sur = n.auDepart() && dedans;
      if (!sur && ++fuites <= 5)
        ADD_FAILURE() << "the name leaks: " << ::testing::PrintToString(nom);
    }
  }
  EXPECT_EQ(fuites, 0) << "of " << essais << " names";
}

// The texts that join a name, with a partner, right-hand and left-hand
// player named with an override, an isolate left open and Hebrew letters.
TEST(NomIsole, TheGamesTextsSetTheNamesApart) {
  TableFake x;
  x.f.textes["Joueur2_Nom"] = RLO + "DROITE";
  x.f.textes["Joueur3_nom"] = "PART" + RLI + "ENAIRE";
  x.f.textes["Joueur4_nom"] = "שרה";
  x.f.textes["Joueur1_Nom"] = "JOUEUR";
  // Dealer 2, partner takes coeur at once (cut 13 turns the Valet de coeur).
  findedonne(x.e, 2, paquetordonne());
  x.f.tiragespour[28] = {12};
  x.f.reponsesForm4 = {1};
  x.f.valeurs["Valeurprise"] = -1000;
  x.t.Battre1Click();
  EXPECT_THAT(
      x.f.lignes("List ajoute"),
      ElementsAre("List ajoute " + FSI + RLO + "DROITE" + PDI + " distribue.",
                  "List ajoute " + FSI + "PART" + RLI + "ENAIRE" + PDI + PDI + " a pris à coeur"));
  // The trump panel's label holds the name alone: the window sets it apart
  // when it fits it in.
  EXPECT_EQ(x.f.lignes("labelpreneur").back(), "labelpreneur PART" + RLI + "ENAIRE");
}

}  // namespace
}  // namespace korval
