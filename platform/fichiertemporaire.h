// A file written beside its final place and moved over it in one step, so that
// readers see either the previous file whole or the new one whole, never a part.
#pragma once

#include <filesystem>
#include <string_view>

namespace korval {

class FichierTemporaire {
 public:
  // Creates a new, empty temporary file in the folder of `cible` (which must exist).
  // Throws std::runtime_error with the reason when it cannot.
  explicit FichierTemporaire(std::filesystem::path cible);
  // Removes the temporary file unless it was put in place.
  ~FichierTemporaire();
  FichierTemporaire(const FichierTemporaire&) = delete;
  FichierTemporaire& operator=(const FichierTemporaire&) = delete;

  // Appends bytes; throws on a write error (disk full, size limit, ...).
  void ecris(std::string_view octets);
  // Flushes to disk, closes, and renames over the target. Throws on failure,
  // in which case the target is untouched.
  void metsEnPlace();

  // Removes from the folder of `cible` the temporary files of `cible` that earlier runs
  // left behind when they were killed in the middle of a write: only names of the exact
  // form this class gives, and only those of processes that no longer run (another run
  // may be writing its own). Errors are ignored: a leftover only takes room.
  static void nettoieRestes(const std::filesystem::path& cible);

  int descripteur() const { return fd_; }
  const std::filesystem::path& chemin() const { return temporaire_; }

 private:
  std::filesystem::path cible_;
  std::filesystem::path temporaire_;
  int fd_ = -1;
};

}  // namespace korval
