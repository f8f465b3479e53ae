#include "gardienaffichage.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "modevideo.h"

extern char** environ;

namespace korval {

namespace {

// The words of the game, one line each:
//   quitte <width> <height> <rate> <id>   the mode it leaves
//   jeu <width> <height> <rate> <id>      the mode it puts
//   marque <n>                            the mark of its switch
//   remis                                 the display is back: the watcher leaves
// A line longer than this is no line of the game's and is left out.
constexpr std::size_t kLigneMax = 200;

std::string ligneMode(const char* nom, const ModeAffichage& m) {
  return std::string(nom) + ' ' + std::to_string(m.largeur) + ' ' + std::to_string(m.hauteur) +
         ' ' + std::to_string(m.frequence) + ' ' + std::to_string(m.id);
}

// The whole numbers of `texte`, blank-separated, into `nombres`; false when
// there are not exactly that many, or one is not a whole number.
template <std::size_t N>
bool nombres(std::string_view texte, std::uint64_t (&nombres)[N]) {
  std::size_t i = 0;
  const char* p = texte.data();
  const char* fin = p + texte.size();
  while (p < fin) {
    if (*p == ' ') {
      ++p;
      continue;
    }
    if (i == N) return false;
    const auto [suite, erreur] = std::from_chars(p, fin, nombres[i++]);
    if (erreur != std::errc() || (suite < fin && *suite != ' ')) return false;
    p = suite;
  }
  return i == N;
}

std::optional<ModeAffichage> lisMode(std::string_view texte) {
  std::uint64_t n[4];
  if (!nombres(texte, n) || n[0] == 0 || n[1] == 0 || n[0] > 1 << 16 || n[1] > 1 << 16 ||
      n[2] > 1000)
    return std::nullopt;
  return ModeAffichage{static_cast<int>(n[0]), static_cast<int>(n[1]), static_cast<int>(n[2]),
                       n[3]};
}

// One line of the game into `releve`; true for the word that the display is back.
bool litLigne(std::string_view ligne, ReleveAffichage& releve) {
  auto apres = [&ligne](std::string_view mot) -> std::optional<std::string_view> {
    if (ligne.size() <= mot.size() || ligne.substr(0, mot.size()) != mot ||
        ligne[mot.size()] != ' ')
      return std::nullopt;
    return ligne.substr(mot.size() + 1);
  };
  if (ligne == "remis") return true;
  if (const auto reste = apres("quitte")) {
    releve.quitte = lisMode(*reste);
  } else if (const auto reste = apres("jeu")) {
    releve.jeu = lisMode(*reste);
  } else if (const auto reste = apres("marque")) {
    std::uint64_t n[1];
    releve.marque = nombres(*reste, n) ? n[0] : 0;
  }
  return false;
}

}  // namespace

GardienAffichage::GardienAffichage(std::string affichage, std::string programme)
    : affichage_(std::move(affichage)), programme_(std::move(programme)) {}

GardienAffichage GardienAffichage::surDescripteur(int descripteur) {
  GardienAffichage g;
  g.fd_ = descripteur;
  g.essaye_ = true;
  return g;
}

GardienAffichage::GardienAffichage(GardienAffichage&& autre) noexcept
    : affichage_(std::move(autre.affichage_)),
      programme_(std::move(autre.programme_)),
      fd_(autre.fd_),
      essaye_(autre.essaye_) {
  autre.fd_ = -1;
}

GardienAffichage::~GardienAffichage() {
  if (fd_ >= 0) ::close(fd_);
}

bool GardienAffichage::garde(const ModeAffichage& quitte, const ModeAffichage& jeu) {
  if (!essaye_) {
    essaye_ = true;
    // The game's end never goes to another program it starts (the browser
    // engine's processes): the watcher sees the pair close when the game is gone.
    int paire[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, paire) != 0) {
      std::fprintf(stderr,
                   "korval32 : le gardien de l'affichage n'a pas démarré (%s) ; s'il se fermait "
                   "mal, le jeu remettrait l'écran à son prochain démarrage.\n",
                   std::strerror(errno));
      return false;
    }
    // The watcher reads its end as its standard input, writes nothing on its
    // standard output, and holds no other file of the game's but its
    // standard error. Its signals are as a new program's, and its own
    // session keeps it out of the terminal's signals.
    posix_spawn_file_actions_t fichiers;
    posix_spawn_file_actions_init(&fichiers);
    posix_spawn_file_actions_adddup2(&fichiers, paire[1], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&fichiers, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&fichiers, STDERR_FILENO + 1);
    posix_spawnattr_t attributs;
    posix_spawnattr_init(&attributs);
    sigset_t aucun, tous;
    sigemptyset(&aucun);
    sigfillset(&tous);
    posix_spawnattr_setsigmask(&attributs, &aucun);
    posix_spawnattr_setsigdefault(&attributs, &tous);
    posix_spawnattr_setflags(&attributs,
                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
    std::string nom = "korval32", argument = kArgumentGardien;
    char* arguments[] = {nom.data(), argument.data(),
                         affichage_.empty() ? nullptr : affichage_.data(), nullptr};
    pid_t pid = 0;
    const int erreur =
        ::posix_spawn(&pid, programme_.c_str(), &fichiers, &attributs, arguments, environ);
    posix_spawnattr_destroy(&attributs);
    posix_spawn_file_actions_destroy(&fichiers);
    ::close(paire[1]);
    if (erreur != 0) {
      ::close(paire[0]);
      std::fprintf(stderr,
                   "korval32 : le gardien de l'affichage n'a pas démarré (%s : %s) ; s'il se "
                   "fermait mal, le jeu remettrait l'écran à son prochain démarrage.\n",
                   programme_.c_str(), std::strerror(erreur));
      return false;
    }
    fd_ = paire[0];
  }
  envoie(ligneMode("quitte", quitte));
  envoie(ligneMode("jeu", jeu));
  return actif();
}

void GardienAffichage::marque(std::uint64_t marque) { envoie("marque " + std::to_string(marque)); }

void GardienAffichage::libere() {
  envoie("remis");
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void GardienAffichage::envoie(const std::string& ligne) {
  if (fd_ < 0) return;
  const std::string texte = ligne + '\n';
  std::size_t fait = 0;
  while (fait < texte.size()) {
    // A watcher gone (ended with its X connection) raises no SIGPIPE.
    const ssize_t n = ::send(fd_, texte.data() + fait, texte.size() - fait, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd_);
      fd_ = -1;
      return;
    }
    fait += static_cast<std::size_t>(n);
  }
}

int gardeAffichage(int entree, const std::function<std::unique_ptr<Affichage>()>& ouvre) {
  const std::unique_ptr<Affichage> affichage = ouvre();
  if (!affichage) return 0;
  ReleveAffichage releve;
  std::string attente;  // the start of a line not yet ended
  bool tropLongue = false;
  for (;;) {
    pollfd attendus[2] = {{entree, POLLIN, 0}, {affichage->descripteur(), POLLIN, 0}};
    const nfds_t n = attendus[1].fd >= 0 ? 2 : 1;
    if (::poll(attendus, n, -1) < 0) {
      if (errno == EINTR) continue;
      return 1;
    }
    // The display server has gone: nothing left to put back.
    if (n == 2 && attendus[1].revents != 0 && !affichage->litConnexion()) return 0;
    if (attendus[0].revents == 0) continue;
    char morceau[512];
    const ssize_t lus = ::read(entree, morceau, sizeof morceau);
    if (lus < 0 && errno == EINTR) continue;
    if (lus <= 0) break;  // the game is gone without its word
    for (ssize_t i = 0; i < lus; ++i) {
      if (morceau[i] != '\n') {
        if (attente.size() < kLigneMax)
          attente += morceau[i];
        else
          tropLongue = true;
        continue;
      }
      if (!tropLongue && litLigne(attente, releve)) return 0;
      attente.clear();
      tropLongue = false;
    }
  }
  MemoireAffichage().restaure(*affichage, releve);
  return 0;
}

}  // namespace korval
