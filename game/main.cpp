// Program start of korval32: the application object, then every window of
// the game in its order (the table window first), the settings loaded into
// them, and the message loop until the table window closes. Without the
// launch code as its first argument the program ends at once.
#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <cstdio>
#include <future>
#include <thread>

#include "boiteerreur.h"
#include "chargenavigateur.h"
#include "chronodemarrage.h"
#include "connexion.h"
#include "demandesfin.h"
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

}  // namespace

int main(int argc, char** argv) {
  marqueDemarrage("main");
  // A request to end (Ctrl+C, kill, the terminal closing) ends the game as
  // "Quitter" does, from the first instant: the settings are saved once they
  // were loaded, a switched display goes back to its mode and a page still
  // loading is left.
  captesignauxfin();
  // Fontconfig reads its configuration and its caches when the first font is
  // looked for (the table window's first label); it does so here on a thread
  // of its own while the application starts.
  const std::jthread polices([] { FcInit(); });
  prepareNavigateur();
  QApplication app(argc, argv);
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
    if (signalfinrecu()) return;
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
  // The table window closed: the game ends now. Leaving every loop at once
  // (rather than through a posted quit, which a dialog opened meanwhile by the
  // game would discard) lets no dialog of the game hold the program.
  QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app,
                   [] { QCoreApplication::exit(0); });
  Form1.montre();
  marqueDemarrage("montre");
  return app.exec();
}
