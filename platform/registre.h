// The registry INI view: the settings that Windows kept under a key of
// HKEY_CURRENT_USER, kept here as one INI file per key in the user's config folder
// ($XDG_CONFIG_HOME, else ~/.config). The key "SOFTWARE\VESPANE\KORVAL 2" is the file
// "VESPANE/KORVAL 2.ini": a leading "SOFTWARE\" is dropped and the other backslashes
// become folders. Sections are the key's subkeys; every value is text.
//
// Key components, section and value names match without regard to letter case (ASCII),
// as the registry's do; a write to an existing name keeps the spelling already stored.
// Writes stay in memory until `enregistre()` (or the destructor) saves the whole file,
// atomically: an interrupted save leaves the previous file whole.
//
// File format: "[section]" lines, then "name=value" lines. Values are kept exactly,
// blanks included; a backslash, a line break or a carriage return is written as "\\",
// "\n" or "\r", and in names also "=" as "\=" and a leading "[" as "\[". Lines that are
// neither (or values before any section) are ignored when reading, so a damaged file
// gives every value that can still be read, and the next save writes a clean file.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace korval {

class ErreurRegistre : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class VueRegistre {
 public:
  // Opens the key, creating its folders and an empty file when missing.
  // Throws ErreurRegistre for a key name that cannot be a file, or when the file
  // can be neither read nor created.
  explicit VueRegistre(std::string_view cle);
  // Saves pending writes; errors are swallowed here, call enregistre() to see them.
  ~VueRegistre();
  VueRegistre(const VueRegistre&) = delete;
  VueRegistre& operator=(const VueRegistre&) = delete;

  std::string lisTexte(std::string_view section, std::string_view nom,
                       std::string_view defaut) const;
  // A text that is no decimal integer (blanks around it allowed) gives the default.
  int lisEntier(std::string_view section, std::string_view nom, int defaut) const;
  // An integer, non-zero meaning true; anything else gives the default.
  bool lisBooleen(std::string_view section, std::string_view nom, bool defaut) const;

  // Writing a value creates its section when it is missing.
  void ecrisTexte(std::string_view section, std::string_view nom, std::string_view valeur);
  void ecrisEntier(std::string_view section, std::string_view nom, int valeur);
  void ecrisBooleen(std::string_view section, std::string_view nom, bool valeur);

  bool sectionExiste(std::string_view section) const;
  bool valeurExiste(std::string_view section, std::string_view nom) const;

  // Writes the whole view to its file atomically. Throws ErreurRegistre on failure,
  // leaving the previous file as it was.
  void enregistre();

  const std::filesystem::path& fichier() const { return fichier_; }

  // $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config.
  static std::filesystem::path dossierConfiguration();

 private:
  struct Valeur {
    std::string nom, texte;
  };
  struct Section {
    std::string nom;
    std::vector<Valeur> valeurs;
  };

  void lisFichier(const std::string& contenu);
  const Section* trouve(std::string_view section) const;
  const Valeur* trouve(std::string_view section, std::string_view nom) const;
  Valeur& place(std::string_view section, std::string_view nom);

  std::filesystem::path fichier_;
  std::vector<Section> sections_;
  bool modifie_ = false;
};

}  // namespace korval
