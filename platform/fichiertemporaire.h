// A file written beside its final place and moved over it in one step, so that
// readers see either the previous file whole or the new one whole, never a part.
// Its name is ".<target name>.tmp-<process id>-<number>" in the target's folder.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korval {

// A failure of the file system; `code()` is the errno value behind it.
class ErreurFichier : public std::runtime_error {
 public:
  ErreurFichier(const std::string& message, int code) : std::runtime_error(message), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

class FichierTemporaire {
 public:
  // The owner and group a file is to keep.
  struct Proprietaire {
    uid_t utilisateur;
    gid_t groupe;
  };

  // Creates a new, empty temporary file in the folder of `cible` (which must exist),
  // with the permission bits `droits` exactly when given, else as the umask leaves them,
  // and with the owner and group `proprietaire` when given. Root must give both; any
  // other process gives the group when it is one of its own, and else keeps its own, as
  // it may not give a file away. Throws ErreurFichier with the reason when it cannot.
  explicit FichierTemporaire(std::filesystem::path cible,
                             std::optional<mode_t> droits = std::nullopt,
                             std::optional<Proprietaire> proprietaire = std::nullopt);
  // Removes the temporary file unless it was put in place.
  ~FichierTemporaire();
  FichierTemporaire(const FichierTemporaire&) = delete;
  FichierTemporaire& operator=(const FichierTemporaire&) = delete;

  // Appends bytes; throws ErreurFichier on a write error (disk full, size limit, ...).
  void ecris(std::string_view octets);
  // Flushes to disk, closes, and renames over the target. Throws ErreurFichier on
  // failure, in which case the target is untouched.
  void metsEnPlace();

  int descripteur() const { return fd_; }
  const std::filesystem::path& chemin() const { return temporaire_; }

  // Removes the temporary files of `cible` that a write killed before its end left in
  // its folder: only regular files of the exact names this class gives, of a process
  // that no longer runs (or of this one, which has no write under way when it calls
  // this); another run may be writing its own. Errors are ignored: a leftover only
  // takes room.
  static void supprimeAbandonnes(const std::filesystem::path& cible);

 private:
  std::filesystem::path cible_;
  std::filesystem::path temporaire_;
  int fd_ = -1;
};

}  // namespace korval
