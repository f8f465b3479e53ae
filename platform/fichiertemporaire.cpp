#include "fichiertemporaire.h"

#include <fcntl.h>
#include <unistd.h>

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

}  // namespace

FichierTemporaire::FichierTemporaire(std::filesystem::path cible) : cible_(std::move(cible)) {
  std::random_device alea;
  const auto dossier =
      cible_.parent_path().empty() ? std::filesystem::path(".") : cible_.parent_path();
  // The name is hidden and unique; O_EXCL never follows or reuses an existing name, and the
  // mode leaves the usual umask in charge of the permissions.
  for (int essai = 0; essai < 100; ++essai) {
    temporaire_ = dossier / ("." + cible_.filename().string() + ".tmp-" +
                             std::to_string(::getpid()) + "-" + std::to_string(alea()));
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
  const auto dossier =
      cible_.parent_path().empty() ? std::filesystem::path(".") : cible_.parent_path();
  const int d = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (d >= 0) {
    ::fsync(d);
    ::close(d);
  }
}

}  // namespace korval
