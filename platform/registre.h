// The registry INI view: the settings that Windows kept under a key of
// HKEY_CURRENT_USER, kept here as one INI file per key in the user's config folder
// ($XDG_CONFIG_HOME, else ~/.config). The key "SOFTWARE\VESPANE\KORVAL 2" is the file
// "VESPANE/KORVAL 2.ini": a leading "SOFTWARE\" is dropped and the other backslashes
// become folders. Sections are the key's subkeys; every value is text.
//
// Key components, section and value names match without regard to letter case (ASCII),
// as the registry's do; a write to an existing name keeps the spelling already stored.
// Writes stay in memory until `enregistre()` (or the destructor) saves the whole file,
// atomically: an interrupted save leaves the previous file whole. The file format is
// `ContenuIni`'s: a damaged file gives every value that can still be read, and the
// next save writes a clean file.
//
// Only a regular file of at most 256 MiB is read: a named pipe, a device or a socket in
// its place (even behind a symbolic link), or a larger file, is refused as a file that
// cannot be read, without waiting on it, and a save never replaces it.
//
// A save keeps what the user set on the file: a symbolic link is followed and its
// target replaced, the permission bits are kept, and so are its owner and group when
// root saves it (else the group where the process may give it), and a file without
// its owner's write permission is not rewritten. Opening the key removes the temporary files that
// an interrupted save of an earlier run left beside the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "contenuini.h"

namespace korval {

// A key that could not be opened or saved. `what()` is a whole French sentence; the
// parts let a caller say it in its own words: the file concerned (empty when the
// failure is not about a file), why in plain words, and the system's own wording of
// the cause (empty when there is none).
class ErreurRegistre : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  ErreurRegistre(const std::string& message, std::filesystem::path fichier, std::string raison,
                 std::string systeme)
      : std::runtime_error(message),
        fichier_(std::move(fichier)),
        raison_(std::move(raison)),
        systeme_(std::move(systeme)) {}

  const std::filesystem::path& fichier() const { return fichier_; }
  const std::string& raison() const { return raison_; }
  const std::string& systeme() const { return systeme_; }

 private:
  std::filesystem::path fichier_;
  std::string raison_;
  std::string systeme_;
};

class VueRegistre {
 public:
  // Opens the key, creating its folders and an empty file when missing.
  // Throws ErreurRegistre for a key name that cannot be a file, or when the file
  // can be neither read nor created, is no regular file or is too large.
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

  // Writes the whole view to its file atomically, through a symbolic link to its
  // target, with the permission bits, owner and group of the file it replaces. Throws
  // ErreurRegistre on failure, leaving the previous file as it was; a file whose owner
  // has no write permission is such a failure (whoever runs the program, root
  // included), and so is, for root, an owner that cannot be given back, and a target
  // that is no regular file (a pipe or a device put there since the view was read).
  void enregistre();

  const std::filesystem::path& fichier() const { return fichier_; }

  // Whether the file is still the one this view read and unchanged since (the same
  // file, size and time of last change), so that its content may serve again.
  bool inchangee() const;

  // $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config.
  static std::filesystem::path dossierConfiguration();

 private:
  // What identifies the file as it was read.
  struct EtatFichier {
    std::uint64_t peripherique, inode, taille, secondes, nanosecondes;
    friend bool operator==(const EtatFichier&, const EtatFichier&) = default;
  };
  static std::optional<EtatFichier> etatDe(const char* chemin, int descripteur);

  std::filesystem::path fichier_;
  std::optional<EtatFichier> lu_;
  ContenuIni contenu_;
  bool modifie_ = false;
};

}  // namespace korval
