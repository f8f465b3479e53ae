#include "fichiertemporaire.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>

namespace korval {
namespace {

namespace fs = std::filesystem;

ErreurFichier erreurSysteme(const std::string& quoi, const fs::path& p, int err) {
  return ErreurFichier(quoi + " " + p.string() + " : " + std::strerror(err), err);
}

fs::path dossierDe(const fs::path& cible) {
  return cible.parent_path().empty() ? fs::path(".") : cible.parent_path();
}

std::string prefixe(const fs::path& cible) { return "." + cible.filename().string() + ".tmp-"; }

// The process id of a temporary name's tail "<pid>-<number>", 0 when the tail is not
// exactly that.
pid_t processusDe(std::string_view queue) {
  const size_t tiret = queue.find('-');
  if (tiret == std::string_view::npos || tiret == 0 || tiret + 1 == queue.size()) return 0;
  const auto chiffres = [](std::string_view s) {
    return s.find_first_not_of("0123456789") == std::string_view::npos;
  };
  const std::string_view pid = queue.substr(0, tiret);
  if (!chiffres(pid) || !chiffres(queue.substr(tiret + 1))) return 0;
  pid_t n = 0;
  const auto [fin, ec] = std::from_chars(pid.data(), pid.data() + pid.size(), n);
  return ec == std::errc() && fin == pid.data() + pid.size() ? n : 0;
}

// Gives the file `fd` the owner and group `p`; false (errno set) when root cannot. A
// process other than root gives the group when it may and leaves the rest as it is.
bool donneProprietaire(int fd, const FichierTemporaire::Proprietaire& p) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  if (st.st_uid == p.utilisateur && st.st_gid == p.groupe) return true;
  if (::geteuid() == 0) return ::fchown(fd, p.utilisateur, p.groupe) == 0;
  if (st.st_gid != p.groupe) ::fchown(fd, static_cast<uid_t>(-1), p.groupe);
  return true;
}

}  // namespace

FichierTemporaire::FichierTemporaire(fs::path cible, std::optional<mode_t> droits,
                                     std::optional<Proprietaire> proprietaire)
    : cible_(std::move(cible)) {
  std::random_device alea;
  const fs::path dossier = dossierDe(cible_);
  // The name is hidden and unique; O_EXCL never follows or reuses an existing name.
  // Created with the requested bits, the file is never more open than they say.
  const mode_t creation = droits ? (*droits & 0777) : 0666;
  for (int essai = 0; essai < 100; ++essai) {
    temporaire_ =
        dossier / (prefixe(cible_) + std::to_string(::getpid()) + "-" + std::to_string(alea()));
    fd_ = ::open(temporaire_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, creation);
    if (fd_ >= 0) break;
    if (errno != EEXIST) break;
  }
  if (fd_ < 0) throw erreurSysteme("Impossible de créer un fichier dans", dossier, errno);
  const auto echec = [this](const char* quoi, int err) {
    ::close(fd_);
    ::unlink(temporaire_.c_str());
    return erreurSysteme(quoi, cible_, err);
  };
  // Before the bits: a change of owner may clear the set-user-id and set-group-id bits.
  if (proprietaire && !donneProprietaire(fd_, *proprietaire)) {
    throw echec("Impossible de garder le propriétaire de", errno);
  }
  // The umask took some bits away at creation: set exactly those asked for.
  if (droits && ::fchmod(fd_, *droits) != 0)
    throw echec("Impossible de régler les droits de", errno);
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

void FichierTemporaire::supprimeAbandonnes(const fs::path& cible) {
  const std::string debut = prefixe(cible);
  std::error_code ec;
  for (fs::directory_iterator it(dossierDe(cible), ec), fin; !ec && it != fin; it.increment(ec)) {
    const std::string nom = it->path().filename().string();
    if (nom.compare(0, debut.size(), debut) != 0) continue;
    const pid_t pid = processusDe(std::string_view(nom).substr(debut.size()));
    if (pid <= 0) continue;
    std::error_code ecType;
    if (!fs::is_regular_file(it->symlink_status(ecType))) continue;
    // Another program's save may be under way: its file stays while it runs.
    const bool enCours = pid != ::getpid() && (::kill(pid, 0) == 0 || errno == EPERM);
    if (!enCours) ::unlink(it->path().c_str());
  }
}

}  // namespace korval
