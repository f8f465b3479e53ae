// Program start of korval32: the application object, then every window of
// the game in its order (the table window first), the settings loaded into
// them, and the message loop until the table window closes. Without the
// launch code as its first argument the program ends at once.
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <future>
#include <thread>

#include "boiteerreur.h"
#include "chargenavigateur.h"
#include "chronodemarrage.h"
#include "connexion.h"
#include "dialogue.h"
#include "fenetreskorval.h"
#include "fenetretable.h"
#include "horloge.h"
#include "images_jeu.h"
#include "navigateurdiffere.h"

namespace {

using namespace korval;

std::unique_ptr<Affichage> ouvreAffichage() {
  std::unique_ptr<Affichage> a;
  if (QGuiApplication::platformName() == QLatin1String("xcb")) a = ouvreAffichageX11();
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

// A request to end (Ctrl+C, kill, the terminal closing) ends the game as
// "Quitter" does: the settings are saved, a switched display goes back to its
// mode and a page still loading is left. The signal only writes a byte into a
// pipe; the game quits on the message loop.
int tubeFin[2] = {-1, -1};

void surSignalFin(int) {
  const char c = 1;
  [[maybe_unused]] const auto n = write(tubeFin[1], &c, 1);
}

void fermeSurSignal(TForm1& fenetre, QObject& proprietaire) {
  if (pipe2(tubeFin, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* n = new QSocketNotifier(tubeFin[0], QSocketNotifier::Read, &proprietaire);
  QObject::connect(n, &QSocketNotifier::activated, &fenetre, [&fenetre] {
    char c;
    while (read(tubeFin[0], &c, 1) > 0) {
    }
    fenetre.Quitter1Click();
  });
  struct sigaction a {};
  a.sa_handler = surSignalFin;
  sigemptyset(&a.sa_mask);
  a.sa_flags = SA_RESTART;
  for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &a, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  marqueDemarrage("main");
  // Fontconfig reads its configuration and its caches when the first font is
  // looked for (the table window's first label); it does so here on a thread
  // of its own while the application starts.
  const std::jthread polices([] { FcInit(); });
  prepareNavigateur();
  QApplication app(argc, argv);
  // The table's pictures are decoded meanwhile (not before the application
  // object: the decoders' plugins are looked up through it).
  const std::shared_future<ImagesTable> imagestable =
      std::async(std::launch::async, &ImagesTable::duJeu).share();
  app.setApplicationName(QStringLiteral("KORVAL"));
  definisTitreProgramme(QStringLiteral("KORVAL"));
  app.setWindowIcon(QIcon(QPixmap::fromImage(images::charge("korval"))));
  marqueDemarrage("application");

  const QScreen* ecran = QGuiApplication::primaryScreen();
  const std::unique_ptr<Affichage> affichage = ouvreAffichage();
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
  MemoireAffichage memoire;
  env.memoire = &memoire;
  env.ChargeIniModeVideoUniquement = ChargeIniModeVideoUniquement;
  env.affichage = affichage.get();
  env.boitemessage = [](const QString& texte) {
    QMessageBox boite(QMessageBox::NoIcon, titreProgramme(), texte, QMessageBox::Ok);
    boite.exec();
  };
  // The browser engine starts after the table window's first frame.
  env.creenavigateur = [dossier = env.dossier](QWidget* parent) -> std::unique_ptr<Navigateur> {
    return std::make_unique<NavigateurDiffere>(
        [parent, dossier] { return chargeNavigateurWeb(parent, dossier); });
  };
  env.serveurs = {serveur("KORVAL_HELP_SERVER", QStringLiteral(KORVAL_HELP_SERVER)),
                  serveur("KORVAL_SCORE_SERVER", QStringLiteral(KORVAL_SCORE_SERVER))};
  env.connexionactive = connexionInternet;
  env.horloge = horlogems;
  env.attends = attendsjusqua;
  env.boitesaisie = [](const QString& titre, const QString& question, const QString& defaut) {
    return boitesaisie(QApplication::activeWindow(), titre, question, defaut);
  };
  env.fichiertrace = qEnvironmentVariable("KORVAL_TRACE");
  env.chargeimages = [imagestable] { return imagestable.get(); };

  TForm1 Form1(std::move(env));
  marqueDemarrage("fenetre table");
  const FenetresKorval fenetres(Form1);
  marqueDemarrage("autres fenetres");

  if (Form1.quitter == 1) {
    std::fprintf(stderr, "korval32: start the game through its launcher.\n");
    return 0;
  }
  fermeSurSignal(Form1, app);
  // The table window closed: the game ends now. Leaving every loop at once
  // (rather than through a posted quit, which a dialog opened meanwhile by the
  // game would discard) lets no dialog of the game hold the program.
  QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app,
                   [] { QCoreApplication::exit(0); });
  Form1.montre();
  marqueDemarrage("montre");
  return app.exec();
}
