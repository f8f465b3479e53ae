#include "fichiertemporaire.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>

namespace korval {
namespace {

std::runtime_error erreurSysteme(const std::string& quoi, const std::filesystem::path& p, int err) {
  return std::runtime_error(quoi + " " + p.string() + " : " + std::strerror(err));
}

std::filesystem::path dossierDe(const std::filesystem::path& cible) {
  return cible.parent_path().empty() ? std::filesystem::path(".") : cible.parent_path();
}

// Temporary names are "." + the target's name + ".tmp-" + process id + "-" + number.
std::string prefixe(const std::filesystem::path& cible) {
  return "." + cible.filename().string() + ".tmp-";
}

bool chiffres(std::string_view s) {
  return !s.empty() &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool processusEnVie(std::string_view pid) {
  if (pid.size() > 9) return false;  // beyond any process id
  const long n = std::stol(std::string(pid));
  return n > 0 && (::kill(static_cast<pid_t>(n), 0) == 0 || errno == EPERM);
}

}  // namespace

FichierTemporaire::FichierTemporaire(std::filesystem::path cible) : cible_(std::move(cible)) {
  std::random_device alea;
  const auto dossier = dossierDe(cible_);
  // The name is hidden and unique; O_EXCL never follows or reuses an existing name, and the
  // mode leaves the usual umask in charge of the permissions.
  for (int essai = 0; essai < 100; ++essai) {
    temporaire_ =
        dossier / (prefixe(cible_) + std::to_string(::getpid()) + "-" + std::to_string(alea()));
    fd_ = ::open(temporaire_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) return;
    if (errno != EEXIST) break;
  }
  throw erreurSysteme("Impossible de créer le fichier", temporaire_, errno);
}

FichierTemporaire::~FichierTemporaire() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporaire_.empty()) ::unlink(temporaire_.c_str());
}

void FichierTemporaire::ecris(std::string_view octets) {
  while (!octets.empty()) {
    const ssize_t n = ::write(fd_, octets.data(), octets.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw erreurSysteme("Écriture impossible dans", temporaire_, errno);
    }
    octets.remove_prefix(static_cast<size_t>(n));
  }
}

void FichierTemporaire::metsEnPlace() {
  if (::fsync(fd_) != 0) throw erreurSysteme("Écriture impossible dans", temporaire_, errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) throw erreurSysteme("Écriture impossible dans", temporaire_, errno);
  if (::rename(temporaire_.c_str(), cible_.c_str()) != 0) {
    throw erreurSysteme("Impossible de remplacer", cible_, errno);
  }
  temporaire_.clear();
  // Make the rename itself durable.
  const int d = ::open(dossierDe(cible_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (d >= 0) {
    ::fsync(d);
    ::close(d);
  }
}

void FichierTemporaire::nettoieRestes(const std::filesystem::path& cible) {
  const std::string debut = prefixe(cible);
  std::error_code err;
  for (const auto& entree : std::filesystem::directory_iterator(dossierDe(cible), err)) {
    const std::string nom = entree.path().filename().string();
    if (nom.rfind(debut, 0) != 0) continue;
    const std::string_view reste = std::string_view(nom).substr(debut.size());
    const size_t tiret = reste.find('-');
    if (tiret == std::string_view::npos || !chiffres(reste.substr(0, tiret)) ||
        !chiffres(reste.substr(tiret + 1)) || processusEnVie(reste.substr(0, tiret))) {
      continue;
    }
    std::error_code e;
    if (entree.is_regular_file(e) && !entree.is_symlink(e)) std::filesystem::remove(entree, e);
  }
}

}  // namespace korval
