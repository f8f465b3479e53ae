#include "adaptateurs.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "reglages.h"

namespace korval::fuzz {

namespace fs = std::filesystem;

namespace {

fs::path fichierReglages() { return dossierPrive() / "config" / "VESPANE" / "KORVAL 2.ini"; }

}  // namespace

const fs::path& dossierPrive() {
  static const fs::path dossier = [] {
    const fs::path base =
        ::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path d = base / ("korval-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(d / "config" / "VESPANE");
    ::setenv("XDG_CONFIG_HOME", (d / "config").c_str(), 1);
    // Left behind by a run that ends in a crash; removed at a normal exit.
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(dossierPrive(), ec);
    });
    return d;
  }();
  return dossier;
}

void ecrisFichier(const fs::path& fichier, std::string_view octets) {
  std::ofstream f(fichier, std::ios::binary | std::ios::trunc);
  f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
  exige(static_cast<bool>(f.flush()), "the fuzz folder cannot be written");
}

void ecrisReglages(std::string_view octets) { ecrisFichier(fichierReglages(), octets); }

std::string lisReglages() {
  std::ifstream f(fichierReglages(), std::ios::binary);
  exige(static_cast<bool>(f), "the saved settings file cannot be read");
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

QStringList lignesLang(std::string_view octets) {
  const fs::path f = dossierPrive() / "Lang.qrv";
  ecrisFichier(f, octets);
  return chargeLignes(QString::fromStdString(f.string()));
}

void exige(bool condition, const char* quoi) {
  if (condition) return;
  std::fprintf(stderr, "fuzz: property broken: %s\n", quoi);
  std::abort();
}

}  // namespace korval::fuzz
