// Program start of korval32: the application object, then every window of
// the game in its order (the table window first), the settings loaded into
// them, and the message loop until the table window closes. Without the
// launch code as its first argument the program ends at once.
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScreen>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "boiteerreur.h"
#include "chargenavigateur.h"
#include "chargeservices.h"
#include "chronodemarrage.h"
#include "demandesfin.h"
#include "dialogue.h"
#include "fenetreskorval.h"
#include "fenetretable.h"
#include "gardienaffichage.h"
#include "horloge.h"
#include "images_jeu.h"
#include "lisible.h"
#include "navigateurdiffere.h"
#include "quitterbloque.h"

namespace {

using namespace korval;

// The watcher of a switched display (gardienaffichage.h), the program run
// with `kArgumentGardien` and, when the game names one, its display: no
// application object, no thread.
int garde(int argc, char** argv) {
  // Its pair with the game is its standard input, or it is no watcher of the game's.
  struct stat st {};
  if (argc > 3 || fstat(STDIN_FILENO, &st) != 0 || !S_ISSOCK(st.st_mode)) {
    std::fprintf(stderr, "korval32 : %s est réservé au jeu lui-même.\n", kArgumentGardien);
    return 2;
  }
  // A request to end is the game's: its watcher ends once the game is gone.
  for (const int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, SIG_IGN);
  const std::string affichage = argc == 3 ? argv[2] : "";
  return gardeAffichage(STDIN_FILENO, [&affichage] { return ouvreAffichageX11(affichage); });
}

// The X display the application object is to connect to when X11 is the
// only platform it may take, as Qt chooses it: the platforms of `-platform`,
// else of QT_QPA_PLATFORM, else Wayland first in a Wayland session, else X11;
// the display of `-display`, else $DISPLAY (empty: none). nullopt when
// another platform may be taken.
std::optional<std::string> affichageX11(int argc, char** argv) {
  std::optional<std::string_view> plateformes, affichage;
  for (int i = 1; i + 1 < argc; ++i) {
    std::string_view option = argv[i];
    if (option.starts_with("--")) option.remove_prefix(1);
    if (option == "-platform")
      plateformes = argv[++i];
    else if (option == "-display")
      affichage = argv[++i];
  }
  if (!plateformes) {
    if (const char* v = std::getenv("QT_QPA_PLATFORM"); v && *v) {
      plateformes = v;
    } else {
      const char* session = std::getenv("XDG_SESSION_TYPE");
      if (std::getenv("WAYLAND_DISPLAY") || (session && std::string_view(session) == "wayland"))
        return std::nullopt;
      plateformes = "xcb";
    }
  }
  // A list "a;b" is tried in its order; "xcb:option" is X11.
  for (std::string_view reste = *plateformes; !reste.empty();) {
    const std::string_view p = reste.substr(0, reste.find(';'));
    reste.remove_prefix(std::min(reste.size(), p.size() + 1));
    if (p.substr(0, p.find(':')) != "xcb") return std::nullopt;
  }
  if (!affichage) {
    const char* v = std::getenv("DISPLAY");
    affichage = v ? v : "";
  }
  return std::string(*affichage);
}

// Connects to the X display `nom` (empty: $DISPLAY) as the application
// object is to; null when it cannot, with the reason the server gave in
// `refus` (empty: none). libxcb writes that reason on standard error: it is
// taken there, so that the program says it in its own line. Called before
// any thread, none of which may write there meanwhile.
xcb_connection_t* connecteX(const std::string& nom, std::string& refus) {
  int tube[2] = {-1, -1}, erreurs = -1;
  if (pipe2(tube, O_CLOEXEC | O_NONBLOCK) == 0) {
    erreurs = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (erreurs >= 0) dup2(tube[1], STDERR_FILENO);
  }
  xcb_connection_t* c = xcb_connect(nom.empty() ? nullptr : nom.c_str(), nullptr);
  if (erreurs >= 0) {
    dup2(erreurs, STDERR_FILENO);
    close(erreurs);
  }
  if (tube[1] >= 0) close(tube[1]);
  if (tube[0] >= 0) {
    // A server's reason is at most 255 bytes.
    char texte[512];
    const ssize_t n = read(tube[0], texte, sizeof texte);
    if (n > 0) refus.assign(texte, static_cast<std::size_t>(n));
    close(tube[0]);
  }
  if (!xcb_connection_has_error(c)) return c;
  xcb_disconnect(c);
  return nullptr;
}

// The one line said when the X display `nom` does not open, with the
// server's reason `refus` when it gave one.
std::string messageSansAffichage(const std::string& nom, std::string_view refus) {
  while (!refus.empty() && std::isspace(static_cast<unsigned char>(refus.back())))
    refus.remove_suffix(1);
  auto montre = [](std::string_view t) { return lisible(premiersCaracteres(t, 200)); };
  if (nom.empty())
    return "korval32 : aucun affichage X n'est indiqué (la variable DISPLAY est vide ou absente) "
           "; le jeu ne peut pas démarrer sans lui.";
  if (!refus.empty())
    return "korval32 : l'affichage X « " + montre(nom) + " » refuse la connexion (« " +
           montre(refus) + " ») ; le jeu ne peut pas démarrer sans lui.";
  return "korval32 : l'affichage X « " + montre(nom) +
         " » ne s'ouvre pas (aucun serveur X ne répond là) ; le jeu ne peut pas démarrer sans "
         "lui.";
}

// The display modes on the display the application object took.
std::unique_ptr<Affichage> ouvreAffichage(const std::string& nom) {
  std::unique_ptr<Affichage> a;
  if (QGuiApplication::platformName() == QLatin1String("xcb")) a = ouvreAffichageX11(nom);
  if (!a) {
    const QScreen* e = QGuiApplication::primaryScreen();
    const QSize t = e ? e->size() : QSize();
    a = affichageSansModes(t.width(), t.height(), e ? qRound(e->refreshRate()) : 0);
  }
  return a;
}

// A server of the pages: the environment variable of that name when it is
// set (even empty: no server), else the one the program was built with.
QString serveur(const char* variable, const QString& construit) {
  return qEnvironmentVariableIsSet(variable) ? qEnvironmentVariable(variable).trimmed() : construit;
}

// The thread started at start-up for speed: fontconfig reads its
// configuration and its caches (the table window's first label looks for the
// first font). It reads the process's environment, which glibc lets no
// thread read while another writes it: it starts once every write of the
// start-up is made, and it is joined before the browser engine starts, whose
// libraries write it.
class FilsDemarrage {
 public:
  void demarrePolices() {
    polices_ = std::jthread([] { FcInit(); });
  }
  void rejoins() {
    if (polices_.joinable()) polices_.join();
  }

 private:
  std::jthread polices_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], kArgumentGardien) == 0) return garde(argc, argv);
  marqueDemarrage("main");
  noteDossierProgramme();
  // A request to end (Ctrl+C, kill, the terminal closing) ends the game as
  // "Quitter" does, from the first instant: the settings are saved once they
  // were loaded, a switched display goes back to its mode and a page still
  // loading is left.
  captesignauxfin();
  // On X11 the display must open, or the application object aborts the
  // program: said in one line instead. The connection of this check stays
  // until the application object has its own: a display server that resets
  // when its last client leaves (Xvfb) would refuse it meanwhile.
  const std::optional<std::string> nomAffichage = affichageX11(argc, argv);
  xcb_connection_t* verification = nullptr;
  if (nomAffichage) {
    std::string refus;
    verification = connecteX(*nomAffichage, refus);
    if (!verification) {
      std::fprintf(stderr, "%s\n", messageSansAffichage(*nomAffichage, refus).c_str());
      return 1;
    }
  }
  // Every write of the environment is made before the first thread starts.
  prepareNavigateur();
  FilsDemarrage fils;
  // Started from a desktop launcher, the application object takes the launch
  // notice (DESKTOP_STARTUP_ID) out of the environment: fontconfig's thread
  // then starts after it.
  const bool avisdelancement = qEnvironmentVariableIsSet("DESKTOP_STARTUP_ID");
  if (!avisdelancement) fils.demarrePolices();
  QApplication app(argc, argv);
  if (verification) xcb_disconnect(verification);
  if (avisdelancement) fils.demarrePolices();
  // Over before the application object goes, whose fonts come from fontconfig.
  const auto rejointsfils = qScopeGuard([&fils] { fils.rejoins(); });
  TForm1* table = nullptr;
  ecoutesignauxfin(app, [&table] {
    if (table) {
      table->demandeFin();
    } else if (QWidget* boite = QApplication::activeModalWidget()) {
      // The table window's creation shows the one box (no full-screen
      // mode): it closes, and the start-up ends once the creation is done.
      boite->close();
    }
  });
  // Before any window: nothing to save nor to put back.
  if (prendssignalfin()) return 0;
  app.setApplicationName(QStringLiteral("KORVAL"));
  definisTitreProgramme(QStringLiteral("KORVAL"));
  app.setWindowIcon(QIcon(QPixmap::fromImage(images::charge("korval"))));
  marqueDemarrage("application");

  const QScreen* ecran = QGuiApplication::primaryScreen();
  const std::unique_ptr<Affichage> affichage = ouvreAffichage(nomAffichage.value_or(""));
  marqueDemarrage("affichage");

  EnvironnementTable env;
  env.arguments = app.arguments();
  env.codelancement = QStringLiteral(KORVAL_LAUNCH_CODE);
  env.dossier = QCoreApplication::applicationDirPath() + QLatin1Char('/');
  env.ecran = ecran ? ecran->size() : QSize();
  env.travail = ecran ? ecran->availableGeometry() : QRect();
  // The frame is the window manager's and unknown until the window is shown:
  // room for a usual title bar and borders.
  env.cadre = 40;
  // The watcher of the display starts with a switch, before it.
  GardienAffichage gardien(nomAffichage.value_or(""));
  MemoireAffichage memoire(MemoireAffichage::kCle, &gardien);
  env.memoire = &memoire;
  env.ChargeIniModeVideoUniquement = ChargeIniModeVideoUniquement;
  env.affichage = affichage.get();
  env.boitemessage = [](const QString& texte) {
    if (signalfinrecu()) return;
    QMessageBox boite(QMessageBox::NoIcon, titreProgramme(), texte, QMessageBox::Ok);
    boite.exec();
  };
  // The browser engine starts after the table window's first frame, in
  // steps between which the window answers.
  env.creenavigateur = [dossier = env.dossier,
                        &fils](QWidget* parent) -> std::unique_ptr<Navigateur> {
    auto etape = [](bool (*f)(), const char* marque) {
      return [f, marque] {
        const bool ok = f();
        marqueDemarrage(marque);
        return ok;
      };
    };
    return std::make_unique<NavigateurDiffere>(
        [parent, dossier] { return creeNavigateur(parent, dossier); },
        std::vector<NavigateurDiffere::Etape>{
            [&fils, charge = etape(chargeModuleNavigateur, "module du navigateur")] {
              fils.rejoins();
              return charge();
            },
            etape(prepareMoteurNavigateur, "moteur prepare"),
            etape(demarreMoteurNavigateur, "moteur demarre")});
  };
  env.serveurs = {serveur("KORVAL_HELP_SERVER", QStringLiteral(KORVAL_HELP_SERVER)),
                  serveur("KORVAL_SCORE_SERVER", QStringLiteral(KORVAL_SCORE_SERVER))};
  // The connection state and the card sound come from a module loaded at their first use.
  avantChargementServices([&fils] { fils.rejoins(); });
  env.connexionactive = connexionDuModule;
  env.joueson = joueSonDuModule;
  env.horloge = horlogems;
  env.attends = attendsjusqua;
  env.boitesaisie = [](const QString& titre, const QString& question, const QString& defaut) {
    return boitesaisie(QApplication::activeWindow(), titre, question, defaut);
  };
  env.fichiertrace = qEnvironmentVariable("KORVAL_TRACE");
  env.chargeimages = &ImagesTable::duJeu;

  TForm1 Form1(std::move(env));
  marqueDemarrage("fenetre table");
  table = &Form1;
  const FenetresKorval fenetres(Form1);
  marqueDemarrage("autres fenetres");

  if (Form1.quitter == 1) {
    std::fprintf(stderr, "korval32: start the game through its launcher.\n");
    return 0;
  }
  // A signal during the creation: the display it switched goes back and the
  // settings it loaded are saved, before any window shows.
  if (prendssignalfin()) {
    Form1.demandeFin();
    return 0;
  }
  ecoutefinsession(app, [&Form1] { Form1.demandeFin(); });
  ecoutefermeturebloquee(Form1, [&Form1] { Form1.Quitter1Click(); });
  ecoutequitterbloque(*Form1.GradBtn5, [&Form1] { Form1.Quitter1Click(); });
  // The table window closed: the game ends now. Leaving every loop at once
  // (rather than through a posted quit, which a dialog opened meanwhile by the
  // game would discard) lets no dialog of the game hold the program.
  QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app,
                   [] { QCoreApplication::exit(0); });
  Form1.montre();
  marqueDemarrage("montre");
  return app.exec();
}
