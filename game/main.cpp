// Program start of korval32: the application object, then every window of
// the game in its order (the table window first), the settings loaded into
// them, and the message loop until the table window closes. Without the
// launch code as its first argument the program ends at once.
#include <QApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>
#include <cstdio>

#include "belote.h"
#include "boiteerreur.h"
#include "connexion.h"
#include "fenetreskorval.h"
#include "horloge.h"
#include "images_jeu.h"
#include "navigateurweb.h"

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

}  // namespace

int main(int argc, char** argv) {
  prepareNavigateur();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("KORVAL"));
  definisTitreProgramme(QStringLiteral("KORVAL"));
  app.setWindowIcon(QIcon(QPixmap::fromImage(images::charge("korval"))));

  const QScreen* ecran = QGuiApplication::primaryScreen();
  const std::unique_ptr<Affichage> affichage = ouvreAffichage();

  EnvironnementTable env;
  env.arguments = app.arguments();
  env.codelancement = QStringLiteral(KORVAL_LAUNCH_CODE);
  env.dossier = QCoreApplication::applicationDirPath() + QLatin1Char('/');
  env.ecran = ecran ? ecran->size() : QSize();
  env.ChargeIniModeVideoUniquement = ChargeIniModeVideoUniquement;
  env.affichage = affichage.get();
  env.boitemessage = [](const QString& texte) {
    QMessageBox boite(QMessageBox::NoIcon, titreProgramme(), texte, QMessageBox::Ok);
    boite.exec();
  };
  env.creenavigateur = [dossier = env.dossier](QWidget* parent) -> std::unique_ptr<Navigateur> {
    return std::make_unique<NavigateurWeb>(parent, dossier);
  };
  env.serveurs = {QStringLiteral(KORVAL_HELP_SERVER), QStringLiteral(KORVAL_SCORE_SERVER)};
  env.connexionactive = connexionInternet;
  env.horloge = horlogems;
  env.boitesaisie = [](const QString& titre, const QString& question, const QString& defaut) {
    bool ok = false;
    const QString r = QInputDialog::getText(QApplication::activeWindow(), titre, question,
                                            QLineEdit::Normal, defaut, &ok);
    return ok ? r : defaut;
  };
  env.fichiertrace = qEnvironmentVariable("KORVAL_TRACE");
  env.images = ImagesTable::duJeu();

  TForm1 Form1(std::move(env));
  const FenetresKorval fenetres(Form1);

  if (Form1.quitter == 1) {
    std::fprintf(stderr, "korval32: start the game through its launcher.\n");
    return 0;
  }
  Form1.montre();
  return app.exec();
}
