#include "registre.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "fichiertemporaire.h"

namespace korval {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kOuvrir = "Impossible d'ouvrir";
constexpr std::string_view kEnregistrer = "Impossible d'enregistrer";

// Why an operation on the settings file failed, in plain words, for the causes a
// user can meet and act upon.
std::string raisonSimple(int err) {
  switch (err) {
    case EACCES:
    case EPERM:
      return "l'accès à cet emplacement vous est refusé";
    case EROFS:
      return "le disque est en lecture seule";
    case ENOSPC:
      return "le disque est plein";
    case EDQUOT:
      return "votre quota d'espace disque est atteint";
    case EFBIG:
      return "le fichier dépasse la taille permise";
    case ENOTDIR:
      return "un élément du chemin est un fichier et non un dossier";
    case EISDIR:
      return "un dossier occupe la place du fichier";
    case ENOENT:
      return "un dossier du chemin n'existe pas";
    case ELOOP:
      return "le chemin passe par une boucle de liens symboliques";
    case ENAMETOOLONG:
      return "le chemin est trop long";
    case EIO:
      return "le disque a rencontré une erreur de lecture ou d'écriture";
    case ENOMEM:
      return "la mémoire manque";
    default:
      return "le système a refusé l'opération";
  }
}

// The largest settings file read: far above any the game writes (ten result lines and
// a few dozen settings), and a bound on the memory a file found there may take.
constexpr std::uint64_t kTailleMaximale = std::uint64_t{256} << 20;

std::string raisonTropGrand() {
  return "le fichier est trop grand pour être des réglages (plus de 256 Mio)";
}

// Why an entry that is neither a file nor a folder cannot hold the settings.
std::string raisonPasUnFichier(mode_t mode) {
  std::string r = "ce n'est pas un fichier ordinaire";
  if (S_ISFIFO(mode)) return r + " mais un tube nommé (FIFO)";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return r + " mais un périphérique";
  if (S_ISSOCK(mode)) return r + " mais une prise de communication (socket)";
  return r;
}

// Closes a descriptor on every way out.
struct Descripteur {
  int fd;
  ~Descripteur() { ::close(fd); }
};

ErreurRegistre erreur(std::string_view quoi, const fs::path& fichier, std::string raison,
                      std::string systeme) {
  std::string message = std::string(quoi) + " « " + fichier.string() + " » : " + raison;
  if (!systeme.empty()) message += " (" + systeme + ")";
  return ErreurRegistre(message, fichier, std::move(raison), std::move(systeme));
}

ErreurRegistre erreur(std::string_view quoi, const fs::path& fichier, int err) {
  return erreur(quoi, fichier, raisonSimple(err), std::strerror(err));
}

// The file a symbolic link leads to, through every link in turn; the path itself
// when it is no link. A path that stays a link after 40 steps is a loop.
fs::path cibleDuLien(fs::path p) {
  for (int pas = 0; pas < 40; ++pas) {
    std::error_code ec;
    if (!fs::is_symlink(p, ec)) return p;
    const fs::path vers = fs::read_symlink(p, ec);
    if (ec) return p;
    p = vers.is_absolute() ? vers : p.parent_path() / vers;
  }
  return p;
}

// The existing entry of `dossier` whose name matches `nom` without regard to case,
// else `dossier / nom`.
fs::path entreeExistante(const fs::path& dossier, const std::string& nom) {
  std::error_code ec;
  if (fs::exists(dossier / nom, ec)) return dossier / nom;
  for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
    if (memeNom(it->path().filename().string(), nom)) return it->path();
  }
  return dossier / nom;
}

fs::path ouvreCle(std::string_view cle) {
  std::vector<std::string> parties;
  size_t debut = 0;
  while (debut <= cle.size()) {
    size_t fin = cle.find('\\', debut);
    if (fin == std::string_view::npos) fin = cle.size();
    std::string partie(cle.substr(debut, fin - debut));
    if (!partie.empty()) parties.push_back(std::move(partie));
    debut = fin + 1;
  }
  if (!parties.empty() && memeNom(parties.front(), "SOFTWARE")) parties.erase(parties.begin());
  const auto invalide = [&] {
    return ErreurRegistre("Clé de registre invalide : « " + std::string(cle) + " »", {},
                          "le nom de la clé ne peut pas être un nom de fichier", {});
  };
  if (parties.empty()) throw invalide();
  for (const auto& p : parties) {
    if (p == "." || p == ".." || p.find('/') != std::string::npos ||
        p.find('\0') != std::string::npos) {
      throw invalide();
    }
  }

  fs::path dossier = VueRegistre::dossierConfiguration();
  std::error_code ec;
  for (size_t i = 0; i + 1 < parties.size(); ++i) {
    dossier = entreeExistante(dossier, parties[i]);
  }
  fs::create_directories(dossier, ec);
  if (ec) throw erreur(kOuvrir, dossier / (parties.back() + ".ini"), ec.value());
  return entreeExistante(dossier, parties.back() + ".ini");
}

}  // namespace

fs::path VueRegistre::dossierConfiguration() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return xdg;
  const char* maison = std::getenv("HOME");
  if (!maison || !*maison) {
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) maison = pw->pw_dir;
  }
  if (!maison || !*maison) {
    throw ErreurRegistre("Dossier de configuration introuvable (ni XDG_CONFIG_HOME ni HOME)", {},
                         "aucun dossier personnel n'est connu (ni XDG_CONFIG_HOME ni HOME)", {});
  }
  return fs::path(maison) / ".config";
}

VueRegistre::VueRegistre(std::string_view cle) : fichier_(ouvreCle(cle)) {
  // What saves killed in the middle left, beside the file or beside a link's target.
  const fs::path cible = cibleDuLien(fichier_);
  FichierTemporaire::supprimeAbandonnes(fichier_);
  if (cible != fichier_) FichierTemporaire::supprimeAbandonnes(cible);

  // Creating the key: an empty file, unless one is there already (a link's target is
  // created where the link says).
  const int fd = ::open(cible.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd >= 0) {
    ::close(fd);
  } else if (errno != EEXIST) {
    throw erreur(kOuvrir, fichier_, errno);
  }
  // Opened without waiting: a named pipe in the file's place would hold the open until
  // a writer came.
  const int lecture = ::open(fichier_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (lecture < 0) {
    const int err = errno;
    // A socket cannot be opened at all: say what is there.
    if (struct stat st{};
        ::stat(fichier_.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
      throw erreur(kOuvrir, fichier_, raisonPasUnFichier(st.st_mode), {});
    throw erreur(kOuvrir, fichier_, err);
  }
  const Descripteur ouvert{lecture};
  struct stat st {};
  if (::fstat(lecture, &st) != 0) throw erreur(kOuvrir, fichier_, errno);
  if (S_ISDIR(st.st_mode)) throw erreur(kOuvrir, fichier_, EISDIR);
  if (!S_ISREG(st.st_mode)) throw erreur(kOuvrir, fichier_, raisonPasUnFichier(st.st_mode), {});
  if (static_cast<std::uint64_t>(st.st_size) > kTailleMaximale)
    throw erreur(kOuvrir, fichier_, raisonTropGrand(), {});
  ::fcntl(lecture, F_SETFL, ::fcntl(lecture, F_GETFL) & ~O_NONBLOCK);
  // Taken before the bytes: a change made while they are read shows as a change.
  lu_ = etatDe(nullptr, lecture);
  std::string octets;
  octets.reserve(static_cast<size_t>(st.st_size));
  char tampon[65536];
  for (;;) {
    const ssize_t n = ::read(lecture, tampon, sizeof tampon);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw erreur(kOuvrir, fichier_, errno);
    if (n == 0) break;
    // A file that grows while it is read.
    if (octets.size() + static_cast<size_t>(n) > kTailleMaximale)
      throw erreur(kOuvrir, fichier_, raisonTropGrand(), {});
    octets.append(tampon, static_cast<size_t>(n));
  }
  contenu_ = ContenuIni::lis(std::move(octets));
}

std::optional<VueRegistre::EtatFichier> VueRegistre::etatDe(const char* chemin, int descripteur) {
  struct stat st {};
  if ((chemin ? ::stat(chemin, &st) : ::fstat(descripteur, &st)) != 0 || !S_ISREG(st.st_mode))
    return std::nullopt;
  return EtatFichier{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                     static_cast<std::uint64_t>(st.st_size),
                     static_cast<std::uint64_t>(st.st_ctim.tv_sec),
                     static_cast<std::uint64_t>(st.st_ctim.tv_nsec)};
}

bool VueRegistre::inchangee() const { return lu_ && etatDe(fichier_.c_str(), -1) == lu_; }

VueRegistre::~VueRegistre() {
  if (!modifie_) return;
  try {
    enregistre();
  } catch (...) {
  }
}

std::string VueRegistre::lisTexte(std::string_view section, std::string_view nom,
                                  std::string_view defaut) const {
  return std::string(contenu_.trouve(section, nom).value_or(defaut));
}

int VueRegistre::lisEntier(std::string_view section, std::string_view nom, int defaut) const {
  const std::optional<std::string_view> v = contenu_.trouve(section, nom);
  if (!v) return defaut;
  std::string_view t = *v;
  const auto blanc = [](char c) { return c == ' ' || c == '\t'; };
  while (!t.empty() && blanc(t.front())) t.remove_prefix(1);
  while (!t.empty() && blanc(t.back())) t.remove_suffix(1);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  int n = 0;
  const auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), n, 10);
  if (t.empty() || ec != std::errc() || fin != t.data() + t.size()) return defaut;
  return n;
}

bool VueRegistre::lisBooleen(std::string_view section, std::string_view nom, bool defaut) const {
  return lisEntier(section, nom, defaut ? 1 : 0) != 0;
}

void VueRegistre::ecrisTexte(std::string_view section, std::string_view nom,
                             std::string_view valeur) {
  contenu_.change(section, nom, valeur);
  modifie_ = true;
}

void VueRegistre::ecrisEntier(std::string_view section, std::string_view nom, int valeur) {
  ecrisTexte(section, nom, std::to_string(valeur));
}

void VueRegistre::ecrisBooleen(std::string_view section, std::string_view nom, bool valeur) {
  ecrisTexte(section, nom, valeur ? "1" : "0");
}

bool VueRegistre::sectionExiste(std::string_view section) const {
  return contenu_.sectionExiste(section);
}

bool VueRegistre::valeurExiste(std::string_view section, std::string_view nom) const {
  return contenu_.trouve(section, nom).has_value();
}

void VueRegistre::enregistre() {
  const fs::path cible = cibleDuLien(fichier_);
  std::error_code ec;
  if (fs::is_symlink(cible, ec)) throw erreur(kEnregistrer, fichier_, ELOOP);
  std::optional<mode_t> droits;
  std::optional<FichierTemporaire::Proprietaire> proprietaire;
  if (struct stat st; ::stat(cible.c_str(), &st) == 0) {
    if (S_ISREG(st.st_mode)) {
      // Read-only is what the owner's write bit says: root may write anything, yet a
      // file its user protected must stay as it is.
      if ((st.st_mode & S_IWUSR) == 0) {
        throw erreur(kEnregistrer, cible, "le fichier est en lecture seule", {});
      }
      droits = st.st_mode & 07777;
      // A save made as root (sudo -E) leaves the file to its user.
      proprietaire = FichierTemporaire::Proprietaire{st.st_uid, st.st_gid};
    } else if (!S_ISDIR(st.st_mode)) {
      // A pipe or a device someone put there stays: the rename would replace it.
      throw erreur(kEnregistrer, cible, raisonPasUnFichier(st.st_mode), {});
    }
  } else if (errno != ENOENT) {
    throw erreur(kEnregistrer, cible, errno);
  }
  try {
    FichierTemporaire f(cible, droits, proprietaire);
    contenu_.ecris([&f](std::string_view morceau) { f.ecris(morceau); });
    f.metsEnPlace();
  } catch (const ErreurFichier& e) {
    throw erreur(kEnregistrer, cible, e.code());
  }
  modifie_ = false;
}

}  // namespace korval
