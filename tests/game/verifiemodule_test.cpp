// The check of the browser module before it is loaded, on a table of files
// put in its place: the module as built passes, and its descriptor names the
// file that was checked even once another is put at its path; a missing
// file, a folder, a FIFO (the check must not wait for a writer) or a file
// that cannot be read, and the module cut short (as an interrupted copy
// leaves it), a text file, an ELF for another machine or of 32 bits, or a
// program, are each refused for what they are. Two modules loaded in turn
// are each their own.
#include "verifiemodule.h"

#include <dlfcn.h>
#include <elf.h>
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

namespace korval {
namespace {

namespace fs = std::filesystem;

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
  }
  void TearDown() override {
    std::error_code e;
    fs::remove_all(dossier_, e);
  }

  fs::path chemin() const { return dossier_ / "korval_navigateur.so"; }
  // The module with `octets` changed at `position`.
  std::string modifie(std::size_t position, const std::string& octets) const {
    std::string m = module_;
    m.replace(position, octets.size(), octets);
    return m;
  }

  fs::path dossier_;
  std::string module_;
};

TEST_F(VerifieModule, TheModuleAsBuiltIsLoadedThroughTheCheckedDescriptor) {
  ecris(chemin(), module_);
  const ModuleVerifie v = verifieModule(chemin());
  ASSERT_EQ(v.etat(), EtatModule::pret) << v.detail();
  ASSERT_GE(v.fd(), 0);
  struct stat avant {};
  ASSERT_EQ(stat(chemin().c_str(), &avant), 0);
  // Another file put at the module's path (an update, a swap): the path
  // that is loaded still names the checked one.
  ecris(dossier_ / "autre", "pas un module");
  fs::rename(dossier_ / "autre", chemin());
  struct stat charge {};
  ASSERT_EQ(stat(v.cheminDescripteur().c_str(), &charge), 0);
  EXPECT_EQ(charge.st_ino, avant.st_ino);
  EXPECT_EQ(lis(v.cheminDescripteur()).substr(0, 4), std::string(ELFMAG));
}

// The loader knows a module by the name it was loaded under: the second
// module, checked on the descriptor number the first one had, was taken for
// the first (the card sound's module came back as the browser's).
TEST_F(VerifieModule, TwoModulesLoadedInTurnAreEachTheirOwn) {
  struct Cas {
    const char* fichier;
    const char* entree;
    int valeur;
  };
  for (const Cas& c : {Cas{KORVAL_MODULE_ESSAI_A, "korval_essai_a", 'a'},
                       Cas{KORVAL_MODULE_ESSAI_B, "korval_essai_b", 'b'}}) {
    SCOPED_TRACE(c.fichier);
    ModuleVerifie v = verifieModule(c.fichier);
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
  std::string elf32 = module_;
  elf32[EI_CLASS] = ELFCLASS32;
  const auto machine = static_cast<std::uint16_t>(
      reinterpret_cast<const Elf64_Ehdr*>(module_.data())->e_machine == EM_AARCH64 ? EM_X86_64
                                                                                   : EM_AARCH64);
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
      {"cut after its ELF header", [&](const fs::path& p) { ecris(p, module_.substr(0, 64)); },
       EtatModule::endommage},
      {"empty", [](const fs::path& p) { ecris(p, {}); }, EtatModule::endommage},
      {"a text file",
       [](const fs::path& p) {
         ecris(p, "#!/bin/sh\n# korval_module_navigateur: what a module is not, as text.\n");
       },
       EtatModule::endommage},
      {"an ELF for another machine",
       [&](const fs::path& p) {
         ecris(p, modifie(offsetof(Elf64_Ehdr, e_machine),
                          std::string(reinterpret_cast<const char*>(&machine), 2)));
       },
       EtatModule::endommage},
      {"a 32-bit ELF", [&](const fs::path& p) { ecris(p, elf32); }, EtatModule::endommage},
      {"a program", [](const fs::path& p) { fs::copy_file("/proc/self/exe", p); },
       EtatModule::endommage},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    std::error_code e;
    fs::remove_all(chemin(), e);
    c.prepare(chemin());
    const ModuleVerifie v = verifieModule(chemin());
    EXPECT_EQ(v.etat(), c.attendu) << v.detail();
    EXPECT_EQ(v.fd(), -1);
    EXPECT_FALSE(v.detail().empty());
  }
}

// A module its user may not read. The tests run as root, whom no mode
// stops: the check then runs in a child that has become "nobody".
TEST_F(VerifieModule, AModuleThatCannotBeReadIsRefused) {
  ecris(chemin(), module_);
  ASSERT_EQ(chmod(chemin().c_str(), 0), 0);
  ASSERT_EQ(chmod(dossier_.c_str(), 0755), 0);
  if (geteuid() != 0) {
    EXPECT_EQ(verifieModule(chemin()).etat(), EtatModule::illisible);
    return;
  }
  const pid_t enfant = fork();
  ASSERT_GE(enfant, 0);
  if (enfant == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(100);
    _exit(static_cast<int>(verifieModule(chemin()).etat()));
  }
  int statut = 0;
  ASSERT_EQ(waitpid(enfant, &statut, 0), enfant);
  ASSERT_TRUE(WIFEXITED(statut));
  ASSERT_NE(WEXITSTATUS(statut), 100) << "could not become nobody";
  EXPECT_EQ(WEXITSTATUS(statut), static_cast<int>(EtatModule::illisible));
}

}  // namespace
}  // namespace korval
