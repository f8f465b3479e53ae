#include "verifiemodule.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

// The program's own ELF header, as the linker places it in memory: the
// class, byte order and machine a module must share with it.
extern "C" const ElfW(Ehdr) __ehdr_start __attribute__((visibility("hidden")));

namespace korval {

namespace {

// Bounds of what is read from the file: a shared object has a dozen program
// headers and a dynamic section of a few hundred bytes.
constexpr unsigned kEntetesMax = 1024;
constexpr std::uint64_t kDynamiqueMax = 64 * 1024;

// `longueur` bytes at `position` lie inside a file of `taille` bytes.
bool dedans(std::uint64_t position, std::uint64_t longueur, std::uint64_t taille) {
  return position <= taille && longueur <= taille - position;
}

// Reads exactly `n` bytes at `position`; false on a short read or an error.
bool lis(int fd, void* tampon, std::size_t n, std::uint64_t position) {
  auto* p = static_cast<char*>(tampon);
  while (n > 0) {
    const ssize_t r = pread(fd, p, n, static_cast<off_t>(position));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= static_cast<std::size_t>(r);
    position += static_cast<std::uint64_t>(r);
  }
  return true;
}

// The dynamic section says DF_1_PIE: a program, which the loader refuses to
// load as a module.
bool estProgramme(int fd, const ElfW(Phdr) & dynamique) {
  const std::uint64_t n = std::min<std::uint64_t>(dynamique.p_filesz, kDynamiqueMax);
  std::vector<ElfW(Dyn)> entrees(n / sizeof(ElfW(Dyn)));
  if (entrees.empty() ||
      !lis(fd, entrees.data(), entrees.size() * sizeof(ElfW(Dyn)), dynamique.p_offset))
    return false;
  for (const ElfW(Dyn) & d : entrees) {
    if (d.d_tag == DT_NULL) break;
    if (d.d_tag == DT_FLAGS_1 && (d.d_un.d_val & DF_1_PIE)) return true;
  }
  return false;
}

// What is wrong with the open regular file of `taille` bytes as a module;
// empty when nothing is.
std::string defaut(int fd, std::uint64_t taille) {
  ElfW(Ehdr) e{};
  if (!lis(fd, &e, sizeof e, 0)) return "shorter than an ELF header";
  if (std::memcmp(e.e_ident, ELFMAG, SELFMAG) != 0) return "not an ELF file";
  const ElfW(Ehdr)& nous = __ehdr_start;
  if (e.e_ident[EI_CLASS] != nous.e_ident[EI_CLASS]) return "ELF of another class (32/64 bits)";
  if (e.e_ident[EI_DATA] != nous.e_ident[EI_DATA]) return "ELF of another byte order";
  if (e.e_machine != nous.e_machine) return "ELF for another machine";
  if (e.e_type != ET_DYN) return "not a shared object";
  if (e.e_phentsize != sizeof(ElfW(Phdr)) || e.e_phnum == 0 || e.e_phnum > kEntetesMax)
    return "unexpected program header table";
  const std::uint64_t longueur = std::uint64_t{e.e_phnum} * sizeof(ElfW(Phdr));
  if (!dedans(e.e_phoff, longueur, taille)) return "program header table past the end of the file";
  std::vector<ElfW(Phdr)> entetes(e.e_phnum);
  if (!lis(fd, entetes.data(), longueur, e.e_phoff)) return "program header table unreadable";
  bool charge = false;
  const ElfW(Phdr)* dynamique = nullptr;
  for (const ElfW(Phdr) & p : entetes) {
    if (p.p_type == PT_LOAD) {
      if (!dedans(p.p_offset, p.p_filesz, taille)) return "a segment goes past the end of the file";
      charge = true;
    } else if (p.p_type == PT_DYNAMIC) {
      if (!dedans(p.p_offset, p.p_filesz, taille))
        return "dynamic section past the end of the file";
      dynamique = &p;
    }
  }
  if (!charge || !dynamique) return "not a shared object";
  if (estProgramme(fd, *dynamique)) return "a program, not a shared object";
  return {};
}

// Closes the descriptor it holds unless it is let go.
struct Descripteur {
  int fd;
  ~Descripteur() {
    if (fd >= 0) ::close(fd);
  }
  int lache() { return std::exchange(fd, -1); }
};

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

ModuleVerifie verifieModule(const std::string& chemin) {
  // Without O_NONBLOCK a FIFO in the module's place would hold the open
  // until something writes into it.
  const int fd = ::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int e = errno;
    return {e == ENOENT || e == ENOTDIR ? EtatModule::absent : EtatModule::illisible, -1,
            std::strerror(e)};
  }
  Descripteur ouvert{fd};
  struct stat s {};
  if (fstat(fd, &s) != 0) return {EtatModule::illisible, -1, std::strerror(errno)};
  if (!S_ISREG(s.st_mode)) return {EtatModule::illisible, -1, "not a regular file"};
  std::string d = defaut(fd, static_cast<std::uint64_t>(s.st_size));
  if (!d.empty()) return {EtatModule::endommage, -1, std::move(d)};
  return {EtatModule::pret, ouvert.lache(), {}};
}

}  // namespace korval
