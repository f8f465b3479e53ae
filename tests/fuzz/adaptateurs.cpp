/*
 * Gives the fuzz targets a per-process scratch folder, points $XDG_CONFIG_HOME into it, and writes
 * or reads the settings file and "Lang.qrv" there from raw bytes so the real readers load them; a
 * broken property aborts the process.
 */
#include "adaptateurs.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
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
  // Trivially destructible, so the exit handler can still read it.
  static char aEffacer[4096];
  // A function-local static: the folder is made and the environment set once, on the first call,
  // and every later call returns the same path.
  static const fs::path dossier = [] {
    const fs::path base =
        ::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path();
    // Folders left by runs that ended in a crash, whose process is gone.
    std::error_code ec;
    for (fs::directory_iterator it(base, ec), fin; !ec && it != fin; it.increment(ec)) {
      const std::string nom = it->path().filename().string();
      if (nom.rfind("korval-fuzz-", 0) != 0) continue;
      // The pid follows the 12-character prefix; a folder is removed only when signal 0 reports no
      // such process, so folders of live runs stay.
      const long pid = std::atol(nom.c_str() + 12);
      if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        fs::remove_all(it->path(), ec);
    }
    const fs::path d = base / ("korval-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(d / "config" / "VESPANE");
    ::setenv("XDG_CONFIG_HOME", (d / "config").c_str(), 1);
    std::snprintf(aEffacer, sizeof aEffacer, "%s", d.c_str());
    // Removal happens only on a normal exit; after a crash the folder stays for the sweep above in
    // a later run.
    std::atexit([] {
      std::error_code e;
      fs::remove_all(aEffacer, e);
    });
    return d;
  }();
  return dossier;
}

void ecrisFichier(const fs::path& fichier, std::string_view octets) {
  std::ofstream f(fichier, std::ios::binary | std::ios::trunc);
  f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
  // A failed write or flush aborts the run.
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
  // The bytes go through a real file so the updater's own loader reads them.
  return chargeLignes(QString::fromStdString(f.string()));
}

void exige(bool condition, const char* quoi) {
  // A holding condition returns at once; only a failure prints and aborts.
  if (condition) return;
  std::fprintf(stderr, "fuzz: property broken: %s\n", quoi);
  std::abort();
}

}  // namespace korval::fuzz
