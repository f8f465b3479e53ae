// The check of a module file before it is loaded. The browser module lies
// beside the program, where an interrupted copy or update may have left it
// truncated, and where anything else may stand in its place: loading a file
// whose segments go past its end faults in the loader (SIGBUS) before any
// window shows, and opening a FIFO for reading waits for a writer. The file
// is opened without blocking and must be a regular file holding a shared
// object of the machine the program was built for, every loaded segment
// inside the file. The descriptor stays open on the file that was checked,
// so that the caller loads that very file (/proc/self/fd/N) and not one put
// in its place meanwhile.
#pragma once

#include <string>

namespace korval {

enum class EtatModule {
  pret,       // checked: load it through its descriptor
  absent,     // no file of that name
  illisible,  // it cannot be read, or it is no regular file (a folder, a FIFO, ...)
  endommage,  // not a shared object of this machine, or cut short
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
  // Open on the checked file when it is ready, else -1; closed with this object.
  int fd() const { return fd_; }
  // What was found, in a few words, for the log.
  const std::string& detail() const { return detail_; }
  // The path that loads exactly the checked file: /proc/self/fd/N.
  std::string cheminDescripteur() const;
  // Loads the checked file (RTLD_NOW | RTLD_LOCAL) through its descriptor;
  // null, with the loader's words in `erreur`, when it refuses it. Once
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

ModuleVerifie verifieModule(const std::string& chemin);

}  // namespace korval
