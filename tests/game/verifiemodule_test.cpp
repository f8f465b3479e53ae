// The check of a module before it is loaded, against the size and SHA-256
// digest that the build recorded of it, on a table of files put in the
// browser module's place: the module as built passes, read into a sealed
// memory file of its name that nothing done to the file on disk afterwards
// changes; a missing file, a folder, a FIFO (the check must not wait for a
// writer) or a file that cannot be read, and the module cut short, with its
// second half zeros, with one byte changed, a file of another size, another
// module of the same size, or a file that shrinks or grows while it is read,
// are each refused for what they are. Two modules loaded in turn are each
// their own.
#include "verifiemodule.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

namespace korval {

// Written by the build from the modules as built (empreintesmodules.cmake).
extern const EmpreinteModule empreinteNavigateur;
extern const EmpreinteModule empreinteEssaiA;
extern const EmpreinteModule empreinteEssaiB;

namespace {

namespace fs = std::filesystem;

// What happens to a file just before the next read of this program: the check
// reads the module after it has taken its size, and the file may change
// between the two.
std::function<void()> avantLecture;

}  // namespace
}  // namespace korval

// The C library's read, behind this program's own for the check linked into it.
extern "C" ssize_t read(int fd, void* tampon, size_t n) {
  static const auto suivante =
      reinterpret_cast<ssize_t (*)(int, void*, size_t)>(dlsym(RTLD_NEXT, "read"));
  if (korval::avantLecture) std::exchange(korval::avantLecture, nullptr)();
  return suivante(fd, tampon, n);
}

namespace korval {
namespace {

std::string lis(const fs::path& f) {
  std::ifstream e(f, std::ios::binary);
  return {std::istreambuf_iterator<char>(e), {}};
}
void ecris(const fs::path& f, const std::string& contenu) {
  std::ofstream(f, std::ios::binary | std::ios::trunc) << contenu;
}

class VerifieModule : public ::testing::Test {
 protected:
  void SetUp() override {
    char modele[] = "/tmp/korval-module-XXXXXX";
    ASSERT_NE(mkdtemp(modele), nullptr);
    dossier_ = modele;
    module_ = lis(KORVAL_MODULE);
    ASSERT_GT(module_.size(), 8192u);
    ASSERT_EQ(module_.size(), empreinteNavigateur.taille);
  }
  void TearDown() override {
    avantLecture = nullptr;
    std::error_code e;
    fs::remove_all(dossier_, e);
  }

  fs::path chemin() const { return dossier_ / "korval_navigateur.so"; }
  ModuleVerifie verifie() const { return verifieModule(chemin(), empreinteNavigateur); }

  fs::path dossier_;
  std::string module_;
};

TEST_F(VerifieModule, TheModuleAsBuiltIsReadIntoASealedMemoryFileThatNothingChanges) {
  ecris(chemin(), module_);
  const ModuleVerifie v = verifie();
  ASSERT_EQ(v.etat(), EtatModule::pret) << v.detail();
  ASSERT_GE(v.fd(), 0);
  // A memory file of the module's name, which /proc/PID/maps shows once loaded.
  EXPECT_EQ(fs::read_symlink(v.cheminDescripteur()).string(),
            "/memfd:korval_navigateur.so (deleted)");
  EXPECT_EQ(fcntl(v.fd(), F_GET_SEALS), F_SEAL_WRITE | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL);
  EXPECT_EQ(fcntl(v.fd(), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC) << "a started program would hold it";
  // The file rewritten in place (as `cp` over it does), then another put at
  // its path: what would be loaded is still the module as built.
  ecris(chemin(), "pas un module");
  ecris(dossier_ / "autre", module_.substr(0, 4096));
  fs::rename(dossier_ / "autre", chemin());
  EXPECT_TRUE(lis(v.cheminDescripteur()) == module_);
}

// The loader knows a module by the name it was loaded under: the second
// module, checked on the descriptor number the first one had, was taken for
// the first (the card sound's module came back as the browser's).
TEST_F(VerifieModule, TwoModulesLoadedInTurnAreEachTheirOwn) {
  struct Cas {
    const char* fichier;
    const EmpreinteModule& empreinte;
    const char* entree;
    int valeur;
  };
  for (const Cas& c : {Cas{KORVAL_MODULE_ESSAI_A, empreinteEssaiA, "korval_essai_a", 'a'},
                       Cas{KORVAL_MODULE_ESSAI_B, empreinteEssaiB, "korval_essai_b", 'b'}}) {
    SCOPED_TRACE(c.fichier);
    ModuleVerifie v = verifieModule(c.fichier, c.empreinte);
    ASSERT_EQ(v.etat(), EtatModule::pret) << v.detail();
    std::string erreur;
    void* module = v.charge(erreur);
    ASSERT_NE(module, nullptr) << erreur;
    const auto entree = reinterpret_cast<int (*)()>(dlsym(module, c.entree));
    ASSERT_NE(entree, nullptr) << "another module came back";
    EXPECT_EQ(entree(), c.valeur);
  }
}

TEST_F(VerifieModule, AnythingElseInItsPlaceIsRefusedForWhatItIs) {
  const std::size_t moitie = module_.size() / 2;
  std::string zeros = module_, change = module_;
  zeros.replace(moitie, module_.size() - moitie, module_.size() - moitie, '\0');
  change[moitie] = static_cast<char>(change[moitie] ^ 0x01);
  struct Cas {
    const char* quoi;
    std::function<void(const fs::path&)> prepare;
    EtatModule attendu;
  };
  const Cas cas[] = {
      {"no file", [](const fs::path&) {}, EtatModule::absent},
      {"a folder in its place", [](const fs::path& p) { fs::create_directory(p); },
       EtatModule::illisible},
      {"a FIFO in its place (no writer: an open that waits would hang)",
       [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, EtatModule::illisible},
      {"cut at 4096 bytes", [&](const fs::path& p) { ecris(p, module_.substr(0, 4096)); },
       EtatModule::endommage},
      {"empty", [](const fs::path& p) { ecris(p, {}); }, EtatModule::endommage},
      {"its second half zeros (its size written before its data)",
       [&](const fs::path& p) { ecris(p, zeros); }, EtatModule::endommage},
      {"one bit changed in its middle", [&](const fs::path& p) { ecris(p, change); },
       EtatModule::endommage},
      {"one byte longer", [&](const fs::path& p) { ecris(p, module_ + '\0'); },
       EtatModule::endommage},
      {"a program", [](const fs::path& p) { fs::copy_file("/proc/self/exe", p); },
       EtatModule::endommage},
      {"cut short while it is read",
       [&](const fs::path& p) {
         ecris(p, module_);
         avantLecture = [p, moitie] { fs::resize_file(p, moitie); };
       },
       EtatModule::endommage},
      {"grown while it is read",
       [&](const fs::path& p) {
         ecris(p, module_);
         avantLecture = [p] { std::ofstream(p, std::ios::binary | std::ios::app) << "suite"; };
       },
       EtatModule::endommage},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    std::error_code e;
    fs::remove_all(chemin(), e);
    c.prepare(chemin());
    const ModuleVerifie v = verifie();
    EXPECT_EQ(v.etat(), c.attendu) << v.detail();
    EXPECT_EQ(v.fd(), -1);
    EXPECT_FALSE(v.detail().empty());
    EXPECT_FALSE(avantLecture) << "the file was not read";
    avantLecture = nullptr;
  }
  // Another module of the very same size is not this one.
  ASSERT_EQ(empreinteEssaiA.taille, empreinteEssaiB.taille);
  const ModuleVerifie v = verifieModule(KORVAL_MODULE_ESSAI_B, empreinteEssaiA);
  EXPECT_EQ(v.etat(), EtatModule::endommage) << v.detail();
  EXPECT_EQ(v.fd(), -1);
}

// A module its user may not read. The tests run as root, whom no mode
// stops: the check then runs in a child that has become "nobody".
TEST_F(VerifieModule, AModuleThatCannotBeReadIsRefused) {
  ecris(chemin(), module_);
  ASSERT_EQ(chmod(chemin().c_str(), 0), 0);
  ASSERT_EQ(chmod(dossier_.c_str(), 0755), 0);
  if (geteuid() != 0) {
    EXPECT_EQ(verifie().etat(), EtatModule::illisible);
    return;
  }
  const pid_t enfant = fork();
  ASSERT_GE(enfant, 0);
  if (enfant == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(100);
    _exit(static_cast<int>(verifie().etat()));
  }
  int statut = 0;
  ASSERT_EQ(waitpid(enfant, &statut, 0), enfant);
  ASSERT_TRUE(WIFEXITED(statut));
  ASSERT_NE(WEXITSTATUS(statut), 100) << "could not become nobody";
  EXPECT_EQ(WEXITSTATUS(statut), static_cast<int>(EtatModule::illisible));
}

}  // namespace
}  // namespace korval
