#include "verifiemodule.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArrayView>
#include <QCryptographicHash>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#ifndef MFD_EXEC
#define MFD_EXEC 0x0010U
#endif

namespace korval {

namespace {

// Closes the descriptor it holds unless it is let go.
struct Descripteur {
  int fd;
  ~Descripteur() {
    if (fd >= 0) ::close(fd);
  }
  int lache() { return std::exchange(fd, -1); }
};

std::string erreurSysteme(const char* quoi) {
  return std::string(quoi) + ": " + std::strerror(errno);
}

// The size of the pieces the module is read in: a few of them make a module.
constexpr std::size_t kMorceau = 256 * 1024;

// A memory file that may be sealed and whose pages may be code. Where the
// system makes memory files not executable unless asked (vm.memfd_noexec),
// it is asked; a system older than that flag refuses it, and makes them
// executable anyway.
int fichierMemoire(const std::string& nom) {
  const int fd = memfd_create(nom.c_str(), MFD_CLOEXEC | MFD_ALLOW_SEALING | MFD_EXEC);
  if (fd >= 0 || errno != EINVAL) return fd;
  return memfd_create(nom.c_str(), MFD_CLOEXEC | MFD_ALLOW_SEALING);
}

// Writes the `n` bytes at `octets` at the end of the memory file.
bool ecrisTout(int memoire, const char* octets, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(memoire, octets, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    octets += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

// Copies the `taille` bytes of the file `fd` into the memory file `memoire`,
// through `tampon`; empty when the file gave exactly those bytes, else what
// went wrong, with the state it means. Read, not mapped: a file cut short
// meanwhile gives a short read here, not a fault. One byte more than the size
// is asked for, which tells a file that grew.
std::pair<EtatModule, std::string> copie(int fd, int memoire, std::uint64_t taille,
                                         std::vector<char>& tampon) {
  std::uint64_t lus = 0;
  for (;;) {
    const auto voulu =
        static_cast<std::size_t>(std::min<std::uint64_t>(tampon.size(), taille + 1 - lus));
    const ssize_t r = ::read(fd, tampon.data(), voulu);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return {EtatModule::illisible, erreurSysteme("read")};
    if (r == 0) break;
    lus += static_cast<std::uint64_t>(r);
    if (lus > taille) return {EtatModule::endommage, "it grew while it was read"};
    if (!ecrisTout(memoire, tampon.data(), static_cast<std::size_t>(r)))
      return {EtatModule::illisible, erreurSysteme("memory file")};
  }
  if (lus < taille) return {EtatModule::endommage, "it was cut short while it was read"};
  return {};
}

// The SHA-256 digest of the `taille` bytes of the sealed memory file, in
// lowercase hexadecimal, read through `tampon`; empty when they cannot be
// read.
QByteArray empreinte(int memoire, std::uint64_t taille, std::vector<char>& tampon) {
  QCryptographicHash h(QCryptographicHash::Sha256);
  for (std::uint64_t position = 0; position < taille;) {
    const auto voulu =
        static_cast<std::size_t>(std::min<std::uint64_t>(tampon.size(), taille - position));
    const ssize_t r = ::pread(memoire, tampon.data(), voulu, static_cast<off_t>(position));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return {};
    h.addData(QByteArrayView(tampon.data(), r));
    position += static_cast<std::uint64_t>(r);
  }
  return h.result().toHex();
}

}  // namespace

ModuleVerifie::ModuleVerifie(EtatModule etat, int fd, std::string detail)
    : etat_(etat), fd_(fd), detail_(std::move(detail)) {}

ModuleVerifie::~ModuleVerifie() {
  if (fd_ >= 0) ::close(fd_);
}

ModuleVerifie::ModuleVerifie(ModuleVerifie&& autre) noexcept
    : etat_(autre.etat_), fd_(std::exchange(autre.fd_, -1)), detail_(std::move(autre.detail_)) {}

std::string ModuleVerifie::cheminDescripteur() const {
  return fd_ < 0 ? std::string() : "/proc/self/fd/" + std::to_string(fd_);
}

void* ModuleVerifie::charge(std::string& erreur) {
  if (fd_ < 0) {
    erreur = "not checked";
    return nullptr;
  }
  void* module = dlopen(cheminDescripteur().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* e = dlerror();
    erreur = e ? e : "refused by the loader";
    return nullptr;
  }
  fd_ = -1;  // kept open: the loaded module's name
  return module;
}

ModuleVerifie verifieModule(const std::string& chemin, const EmpreinteModule& attendue) {
  // Without O_NONBLOCK a FIFO in the module's place would hold the open
  // until something writes into it.
  const int fd = ::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int e = errno;
    return {e == ENOENT || e == ENOTDIR ? EtatModule::absent : EtatModule::illisible, -1,
            std::strerror(e)};
  }
  const Descripteur fichier{fd};
  struct stat s {};
  if (fstat(fd, &s) != 0) return {EtatModule::illisible, -1, erreurSysteme("fstat")};
  if (!S_ISREG(s.st_mode)) return {EtatModule::illisible, -1, "not a regular file"};
  // The size bounds the read: a file of another size is not read at all.
  if (static_cast<std::uint64_t>(s.st_size) != attendue.taille)
    return {EtatModule::endommage, -1,
            std::to_string(s.st_size) + " bytes where the module built with the game has " +
                std::to_string(attendue.taille)};
  const std::string nom = chemin.substr(chemin.rfind('/') + 1);
  Descripteur memoire{fichierMemoire(nom)};
  if (memoire.fd < 0) return {EtatModule::illisible, -1, erreurSysteme("memory file")};
  std::vector<char> tampon(kMorceau);
  if (auto [etat, detail] = copie(fd, memoire.fd, attendue.taille, tampon); !detail.empty())
    return {etat, -1, std::move(detail)};
  // Sealed before the digest: the bytes checked are those that will be loaded.
  if (fcntl(memoire.fd, F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) != 0)
    return {EtatModule::illisible, -1, erreurSysteme("sealing the memory file")};
  const QByteArray e = empreinte(memoire.fd, attendue.taille, tampon);
  if (e.isEmpty()) return {EtatModule::illisible, -1, erreurSysteme("memory file")};
  if (e != QByteArrayView(attendue.sha256))
    return {EtatModule::endommage, -1,
            "not the module built with the game: its bytes differ (SHA-256 digest)"};
  return {EtatModule::pret, memoire.lache(), {}};
}

}  // namespace korval
