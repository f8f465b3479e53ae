// What the fuzz targets share: a private folder on a RAM file system, the
// settings file and the updater's "Lang.qrv" fed from bytes through the
// readers' public entry points, and the check that ends a run when a
// property of a parser does not hold. The readers take files today; these
// adapters are the one place to change when they take bytes.
#pragma once

#include <QStringList>
#include <filesystem>
#include <string>
#include <string_view>

namespace korval::fuzz {

// The registry key whose file the settings target reads and writes.
inline constexpr std::string_view kCle = "SOFTWARE\\VESPANE\\KORVAL 2";

// A folder of this process, under /dev/shm when it can be written (the
// settings are saved with fsync, which a RAM file system makes cheap), made
// on first use and removed at exit; $XDG_CONFIG_HOME points into it from then
// on. Folders that crashed runs left behind are removed when it is made.
const std::filesystem::path& dossierPrive();

// Replaces the settings file of `kCle` with exactly `octets`.
void ecrisReglages(std::string_view octets);
// The settings file of `kCle` as it stands.
std::string lisReglages();

// The lines of a "Lang.qrv" made of `octets`, as the updater loads them.
QStringList lignesLang(std::string_view octets);

// Writes `octets` to `fichier`, replacing it.
void ecrisFichier(const std::filesystem::path& fichier, std::string_view octets);

// Ends the run (a crash for libFuzzer) with `quoi` when `condition` is false.
void exige(bool condition, const char* quoi);

}  // namespace korval::fuzz
