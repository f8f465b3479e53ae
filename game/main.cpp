// Program start of korval32: the application object, then every window of
// the game in its order (the table window first), the settings loaded into
// them, and the message loop until the table window closes. Without the
// launch code as its first argument the program ends at once.
#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScreen>
#include <cstdio>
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
#include "horloge.h"
#include "images_jeu.h"
#include "navigateurdiffere.h"
#include "quitterbloque.h"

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
  marqueDemarrage("main");
  noteDossierProgramme();
  // A request to end (Ctrl+C, kill, the terminal closing) ends the game as
  // "Quitter" does, from the first instant: the settings are saved once they
  // were loaded, a switched display goes back to its mode and a page still
  // loading is left.
  captesignauxfin();
  // Every write of the environment is made before the first thread starts.
  prepareNavigateur();
  FilsDemarrage fils;
  // Started from a desktop launcher, the application object takes the launch
  // notice (DESKTOP_STARTUP_ID) out of the environment: fontconfig's thread
  // then starts after it.
  const bool avisdelancement = qEnvironmentVariableIsSet("DESKTOP_STARTUP_ID");
  if (!avisdelancement) fils.demarrePolices();
  QApplication app(argc, argv);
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
