// The check of a module file before it is loaded. A module lies beside the
// program, where an interrupted copy or update may have left it cut short or
// with zeros in place of its data, and where anything else may stand in its
// place; loading a file the loader did not expect faults in the loader
// (SIGSEGV, SIGBUS), and a module file rewritten while the game runs takes
// the pages of its code from under it. So the game loads only the very bytes
// it was built with: the build records each module's size and SHA-256 digest
// (empreintesmodules.cmake), and the file, opened without blocking (a FIFO in
// its place holds nothing), must be a regular file of that size. It is read
// once into a private memory file named after the module, which is sealed
// (no write, no change of size, no new seal) before its digest is checked;
// that memory file is what the loader opens, so that nothing done to the
// file on disk afterwards reaches the running game.
#pragma once

#include <cstdint>
#include <string>

namespace korval {

// A module as the build made it.
struct EmpreinteModule {
  std::uint64_t taille;  // bytes
  const char* sha256;    // 64 lowercase hexadecimal digits
};

enum class EtatModule {
  pret,       // its bytes are the module built with the game: load them
  absent,     // no file of that name
  illisible,  // it cannot be read, or it is no regular file (a folder, a FIFO, ...)
  endommage,  // not the module built with the game: damaged, replaced or cut short
};

class ModuleVerifie {
 public:
  ModuleVerifie(EtatModule etat, int fd, std::string detail);
  ~ModuleVerifie();
  ModuleVerifie(ModuleVerifie&& autre) noexcept;
  ModuleVerifie& operator=(ModuleVerifie&&) = delete;
  ModuleVerifie(const ModuleVerifie&) = delete;
  ModuleVerifie& operator=(const ModuleVerifie&) = delete;

  EtatModule etat() const { return etat_; }
  // The sealed memory file holding the checked bytes when they are ready,
  // else -1; closed with this object unless it is loaded.
  int fd() const { return fd_; }
  // What was found, in a few words, for the log.
  const std::string& detail() const { return detail_; }
  // The path that loads exactly the checked bytes: /proc/self/fd/N.
  std::string cheminDescripteur() const;
  // Loads the checked bytes (RTLD_NOW | RTLD_LOCAL) through their descriptor;
  // null, with the loader's words in `erreur`, when it refuses them. Once
  // loaded the descriptor stays open for the life of the process: the loader
  // knows a module by the name it was loaded under, and a module checked
  // later on the same descriptor number would otherwise be taken for this
  // one.
  void* charge(std::string& erreur);

 private:
  EtatModule etat_;
  int fd_;
  std::string detail_;
};

// Reads the module at `chemin` into a sealed memory file and checks it
// against what the build recorded of it.
ModuleVerifie verifieModule(const std::string& chemin, const EmpreinteModule& attendue);

}  // namespace korval
