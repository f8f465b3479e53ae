// The table window offscreen: the launch code, its creation in a window and
// in full screen, the button bar, the activation and the close, the options
// window's copies, and the game drawn through it (a card played with the
// mouse, the trick arrow).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "GradBtn.h"
#include "animcartes.h"
#include "connexion.h"
#include "fenetres_aides.h"
#include "fenetretable.h"
#include "legalite.h"
#include "modevideo.h"
#include "noms.h"
#include "table_aides.h"
#include "vqoPanel.h"

namespace korval {
namespace {

using test::px;

const QString kCode = QStringLiteral("CODE-TEST");

class TableFenetre : public ::testing::Test {
 protected:
  // A table window started with `arguments` on a `ecran` screen.
  // `charge`: the settings loaded, as the start-up does once every window exists.
  void cree(QStringList arguments = {"korval32", kCode}, bool pleinecran = false,
            QSize ecran = {1920, 1080}, bool charge = true) {
    EnvironnementTable env = test::environnementEssai(
        kCode,
        [this](QWidget*) -> std::unique_ptr<Navigateur> {
          auto n = std::make_unique<test::NavigateurFactice>();
          nav = n.get();
          return n;
        },
        [this] { return horloge.lis(); });
    env.arguments = arguments;
    env.ecran = ecran;
    env.ChargeIniModeVideoUniquement = [pleinecran] { return pleinecran; };
    env.affichage = &affichage;
    env.memoire = memoire;
    env.travail = travail;
    env.cadre = cadre;
    env.boitemessage = [this](const QString& t) { messages.push_back(t); };
    env.connexionactive = [this] { return connexion ? etatConnexion(*connexion) : false; };
    f = std::make_unique<TForm1>(std::move(env));
    f->setFenetres(&fenetres);
    if (charge) f->chargeIni();
  }
  static const ImagesTable& images() {
    static const ImagesTable i = test::imagesNumerotees();
    return i;
  }
  Etat& e() { return f->table.etat; }

  test::AffichageFactice affichage;
  MemoireAffichage* memoire = nullptr;
  QRect travail;
  int cadre = 0;
  test::FenetresFactices fenetres;
  test::HorlogeFactice horloge;
  test::NavigateurFactice* nav = nullptr;
  QStringList messages;
  const SourcesConnexion* connexion = nullptr;  // none: never connected
  std::unique_ptr<TForm1> f;
};

TEST_F(TableFenetre, TheGameRunsOnlyWhenItsFirstArgumentIsTheLaunchCode) {
  struct Cas {
    QStringList arguments;
    int quitter;
  };
  const Cas cas[] = {
      {{"korval32"}, 1},
      {{"korval32", "MAUVAIS"}, 1},
      {{"korval32", "code-test"}, 1},  // letter case counts
      {{"korval32", "", kCode}, 1},    // the first argument only
      {{"korval32", kCode + " "}, 1},
      {{"korval32", kCode}, 0},
      {{"korval32", kCode, "autre"}, 0},
  };
  for (const Cas& c : cas) {
    nav = nullptr;
    cree(c.arguments);
    EXPECT_EQ(f->quitter, c.quitter) << c.arguments.join(' ').toStdString();
    // Without the code the creation stops at once: no browser, no surface, no timer.
    EXPECT_EQ(nav == nullptr, c.quitter == 1);
    EXPECT_EQ(f->surfaces() == nullptr, c.quitter == 1);
    EXPECT_EQ(f->Timer_netdetection->isActive(), c.quitter == 0);
  }
}

TEST_F(TableFenetre, InAWindowTheTableIs1024By768WhateverTheScreen) {
  cree();
  EXPECT_EQ(f->size(), QSize(1024, 768));
  // A dialog's border: title and close box, no other button.
  EXPECT_FALSE(f->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(f->windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(f->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(f->windowTitle(), "KORVAL");
  EXPECT_EQ(f->modevideo, 0);
  EXPECT_TRUE(affichage.changements.empty());
  EXPECT_EQ(f->Label9->text(), "resolution");
  EXPECT_EQ(e().largeurtable, 1024);
  EXPECT_EQ(e().hauteurtable, 688);
  EXPECT_EQ(e().ymain, 552);
  EXPECT_EQ(e().centrex, 512);
  EXPECT_EQ(f->PaintBox1->geometry(), QRect(0, 0, 1024, 768));
  EXPECT_EQ(f->Panel1->geometry(), QRect(1, 688, 1024, 80));
  EXPECT_TRUE(f->Panel1->isHidden());  // until the first activation
  EXPECT_TRUE(f->panelAtout->isHidden());
  EXPECT_EQ(f->panelAtout->geometry(), QRect(0, 0, 70, 150));
  EXPECT_TRUE(f->Timer_deplacecarte->isActive());
  EXPECT_TRUE(f->Timer_netdetection->isActive());
  EXPECT_TRUE(f->TimerFindeLogo->isActive());
  EXPECT_TRUE(f->TimerDemarrage->isActive());
  EXPECT_FALSE(f->FlecheTimer->isActive());
  EXPECT_EQ(f->Timer_deplacecarte->interval(), 50);
  EXPECT_EQ(f->FlecheTimer->interval(), 50);
  EXPECT_EQ(f->TimerFindeLogo->interval(), 3000);
  EXPECT_TRUE(f->TimerDemarrage->isSingleShot());
}

TEST_F(TableFenetre, TheButtonBarHoldsItsSevenButtons) {
  cree();
  struct Cas {
    TGradBtn* b;
    QRect place;
    const char* legende;
    const char* bulle;
  };
  const Cas cas[] = {
      {f->GradBtn6, {9, 4, 76, 34}, "Nouvelle Partie", "Nouvelle Partie de BELOTE"},
      {f->GradBtn3, {89, 4, 73, 34}, "Configurer", "Configurer le jeu, ect..."},
      {f->GradBtn8, {166, 5, 75, 32}, "Conseil", "Conseille le joueur"},
      {f->GradBtn1,
       {246, 5, 75, 33},
       "Page d'aide",
       "Permute entre la page du jeu et la page de documentation en ligne"},
      {f->GradBtn2, {326, 5, 73, 33}, "Voir Score", "Voir les scores de la partie en cours"},
      {f->GradBtn7, {404, 5, 75, 33}, "A Propos", "A propos de KORVAL"},
      {f->GradBtn5, {484, 5, 75, 33}, "Quitter", "Quitter le jeu et retour à Windows"},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(c.b->parentWidget(), f->Panel1);
    EXPECT_EQ(c.b->geometry(), c.place) << c.legende;
    EXPECT_EQ(c.b->Caption().toStdString(), c.legende);
    EXPECT_EQ(c.b->toolTip().toStdString(), c.bulle);
    EXPECT_EQ(c.b->BeginColor(), clGray);
    EXPECT_EQ(c.b->EndColor(), clWhite);
    EXPECT_EQ(c.b->GradientStyle(), TGradientStyle::gsHorizCenter);
    EXPECT_EQ(c.b->TxtShadowClr(), clMaroon);
  }
  EXPECT_EQ(f->List->geometry(), QRect(8, 50, 441, 26));
  EXPECT_EQ(f->Label9->pos(), QPoint(459, 56));
}

TEST_F(TableFenetre, FullScreenTakesTheModeOfTheScreensProportions) {
  affichage.liste = {{1280, 720, 60, 7}};
  cree({"korval32", kCode}, true, {1920, 1080});
  EXPECT_EQ(f->modevideo, 2);
  ASSERT_EQ(affichage.changements.size(), 1u);
  EXPECT_EQ(affichage.changements[0].id, 7u);
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_EQ(f->size(), QSize(1280, 720));
  EXPECT_TRUE(f->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(f->Label9->text(), "Mode: 1280x720 16/9");
  EXPECT_EQ(e().largeurtable, 1280);
  EXPECT_EQ(e().hauteurtable, 640);
  EXPECT_EQ(e().centrex, 640);
  EXPECT_EQ(e().centrey, 194);
  EXPECT_EQ(f->Panel1->geometry(), QRect(1, 640, 1280, 80));
}

TEST_F(TableFenetre, AModeTheDisplayLacksIsSaidAndTheWindowKeepsItsSize) {
  affichage.liste = {{1280, 720, 75, 7}};  // not at the current 60 Hz
  cree({"korval32", kCode}, true, {1920, 1080});
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0].toStdString(),
            "KORVAL est optimisé pour fonctionner en 1280x720\n"
            "Votre ordinateur ne supporte pas cette résolution en plein ecran.\n"
            "Vous devrez utiliser le mode fenêtré.");
  EXPECT_TRUE(affichage.changements.empty());
  EXPECT_EQ(f->size(), QSize(1280, 720));
  EXPECT_TRUE(f->windowFlags().testFlag(Qt::FramelessWindowHint));
}

// Where the screen's work area is shorter than the window with its frame, the
// table gives up rows above the bar: the window, frame included, fits the
// work area and shows the button bar, the message line and the mode label.
TEST_F(TableFenetre, TheWindowFitsAShortWorkAreaWithItsBar) {
  struct Cas {
    QSize ecran;
    QRect travail;
    int cadre;
    int hauteur;  // of the client area
  };
  const Cas cas[] = {
      {{1920, 1080}, {0, 0, 1920, 1050}, 40, 768},  // room enough: 1024 × 768
      {{1366, 768}, {0, 27, 1366, 741}, 40, 701},   // a panel above, the frame
      {{1024, 768}, {0, 0, 1024, 768}, 30, 738},    // no panel
      {{1280, 800}, {0, 0, 1280, 800}, 32, 768},    // just enough
      {{1024, 600}, {0, 0, 1024, 576}, 40, 600},    // never shorter than 600
  };
  for (const Cas& c : cas) {
    travail = c.travail;
    cadre = c.cadre;
    cree({"korval32", kCode}, false, c.ecran);
    SCOPED_TRACE(c.ecran.height());
    EXPECT_EQ(f->size(), QSize(1024, c.hauteur));
    EXPECT_EQ(e().hauteurtable, c.hauteur - 80);
    EXPECT_EQ(e().ymain, c.hauteur - 216);
    EXPECT_EQ(e().centrey, 194);
    EXPECT_EQ(f->Panel1->geometry(), QRect(1, c.hauteur - 80, 1024, 80));
    // The message line and the mode label lie whole inside the client area.
    for (QWidget* w : {static_cast<QWidget*>(f->List), static_cast<QWidget*>(f->Label9)})
      EXPECT_LE(f->Panel1->y() + w->geometry().bottom(), c.hauteur - 1)
          << w->objectName().toStdString();
    f->montre();
    if (c.hauteur + c.cadre <= c.travail.height()) {
      EXPECT_GE(f->y(), c.travail.top());
      EXPECT_LE(f->y() + c.hauteur + c.cadre, c.travail.bottom() + 1);
    } else {
      EXPECT_EQ(f->y(), c.travail.top());  // too short: the top shows, the rest as it can
    }
    f->hide();
  }
}

// A full-screen run killed in the game's mode left its record: the next start
// first puts the display back into the mode that run left, then goes on as
// usual; its own switch is recorded again, and its clean close puts the
// display back and removes the record.
TEST_F(TableFenetre, AStartPutsTheDisplayBackAfterAKilledRun) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  ::setenv("XDG_CONFIG_HOME", dossier.path().toLocal8Bit().constData(), 1);
  const std::filesystem::path fichier =
      std::filesystem::path(dossier.path().toStdString()) / "VESPANE" / "KORVAL 2 affichage.ini";
  MemoireAffichage m;
  memoire = &m;
  const ModeAffichage bureau{1920, 1080, 60, 1}, jeu{1280, 720, 60, 7};
  for (bool pleinecran : {true, false}) {
    SCOPED_TRACE(pleinecran);
    affichage = {};
    affichage.liste = {bureau, jeu};
    affichage.accepte = true;
    affichage.courant = jeu;  // as the killed run left it
    m.note(bureau, jeu);
    m.pose(affichage);
    fenetres.journal.clear();
    // Qt, not yet told of the change, still reports the game's size.
    cree({"korval32", kCode}, pleinecran, {1280, 720});
    ASSERT_EQ(affichage.remises, std::vector<ModeAffichage>{bureau});
    // The mode comes from the screen put back: 16/9, 1280 × 720.
    if (pleinecran) {
      EXPECT_EQ(f->modevideo, 2);
      ASSERT_EQ(affichage.changements, std::vector<ModeAffichage>{jeu});
      EXPECT_TRUE(std::filesystem::exists(fichier)) << "the new switch is not recorded";
    } else {
      EXPECT_TRUE(affichage.changements.empty());
      EXPECT_FALSE(std::filesystem::exists(fichier));
    }
    f->Quitter1Click();
    EXPECT_EQ(affichage.restaurations, pleinecran ? 1 : 0);
    EXPECT_FALSE(std::filesystem::exists(fichier));
  }
  memoire = nullptr;
}

TEST_F(TableFenetre, TheFirstActivationShowsTheBarAndTheStartPageOverTheTable) {
  cree();
  f->montre();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
  EXPECT_TRUE(f->Panel1->isVisible());
  EXPECT_EQ(nav->zone, QRect(1, 1, 1024, 688));
  EXPECT_EQ(nav->html, Pages::pagedemarrage("/nulle/part/"));
  // Every dialog of the game activates the table window again when it closes.
  nav->journal.clear();
  f->montreForm3("Personne n'a pris, poursuite du jeu.");
  EXPECT_EQ(nav->journal, (std::vector<std::string>{"place", "html"}));
  EXPECT_EQ(fenetres.journal.back(), "Form3 Personne n'a pris, poursuite du jeu.");
}

TEST_F(TableFenetre, TheOptionsWindowCopiesSoundAndShuffleOnlyWhenLeftForTheGame) {
  cree();
  EXPECT_EQ(e().sonactif, 1);  // copied by the load
  fenetres.coches["CheckBox4"] = false;
  fenetres.coches["CheckBox1"] = true;
  fenetres.reponseForm6 = 0;  // closed otherwise
  f->Configurer1Click();
  EXPECT_EQ(e().sonactif, 1);
  EXPECT_EQ(e().melangechaquedonne, 0);
  fenetres.reponseForm6 = 1;  // "Revenir au jeu"
  f->Configurer1Click();
  EXPECT_EQ(e().sonactif, 0);
  EXPECT_EQ(e().melangechaquedonne, 1);
}

TEST_F(TableFenetre, ClosingSavesThenRestoresTheDisplayOnlyWhenStartedWithTheCode) {
  cree({"korval32", kCode}, true);
  f->Quitter1Click();
  EXPECT_EQ(fenetres.journal.back(), "sauveIni");
  EXPECT_EQ(affichage.restaurations, 1);
  EXPECT_FALSE(f->Timer_deplacecarte->isActive());
  EXPECT_FALSE(f->Timer_netdetection->isActive());

  fenetres.journal.clear();
  cree({"korval32"});
  f->close();
  EXPECT_TRUE(fenetres.journal.empty() || fenetres.journal.back() != "sauveIni");
  EXPECT_EQ(affichage.restaurations, 1);
}

// A save that fails says so in the error box, with the save's own message, and the
// close goes on.
TEST_F(TableFenetre, AFailedSaveIsShownInTheErrorBoxAndTheDisplayIsStillRestored) {
  cree({"korval32", kCode}, true);
  fenetres.erreursauve = true;
  QString texte;
  QTimer::singleShot(0, [&] {
    if (auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      texte = boite->text();
      boite->accept();
    }
  });
  f->Quitter1Click();
  EXPECT_EQ(texte, QStringLiteral("cannot write the settings"));
  EXPECT_EQ(affichage.restaurations, 1);
}

// A request to end from outside (a signal, the session's end) whose save
// fails: no box waits for a user who may be gone, the message is on standard
// error, and the display is still put back. A window closed before its
// settings were loaded saves nothing: the user's file never gets the defaults.
TEST_F(TableFenetre, ARequestToEndFromOutsideShowsNoBoxAndSavesOnlyLoadedSettings) {
  cree({"korval32", kCode}, true);
  fenetres.erreursauve = true;
  bool boite = false;
  QTimer::singleShot(0, f.get(), [&boite] {
    if (QWidget* b = QApplication::activeModalWidget()) {
      boite = true;
      b->close();
    }
  });
  testing::internal::CaptureStderr();
  f->demandeFin();
  const std::string erreurs = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(boite) << "a box waited";
  EXPECT_NE(erreurs.find("cannot write the settings"), std::string::npos) << erreurs;
  EXPECT_EQ(affichage.restaurations, 1);

  fenetres.journal.clear();
  cree({"korval32", kCode}, true, {1920, 1080}, false);
  f->demandeFin();
  EXPECT_EQ(std::count(fenetres.journal.begin(), fenetres.journal.end(), "sauveIni"), 0);
  EXPECT_EQ(affichage.restaurations, 2);
}

// A help page that never comes: "Quitter" during the wait ends the wait and
// stops the load; a second request to end (another signal) saves nothing again.
TEST_F(TableFenetre, QuittingDuringTheWaitForTheHelpPageEndsItAndSavesOnce) {
  cree();
  f->montre();
  f->pages()->connecte = true;
  nav->occupepardefaut = true;
  QTimer::singleShot(20, f.get(), [this] {
    f->Quitter1Click();
    f->Quitter1Click();
  });
  // Should the wait not end, the page loads after 5 s and the test fails.
  QTimer garde;
  garde.setSingleShot(true);
  QObject::connect(&garde, &QTimer::timeout, [this] { nav->charge(); });
  garde.start(5000);
  f->pages()->TimerFindeLogoTimer();
  EXPECT_TRUE(garde.isActive()) << "the wait went on after the window closed";
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(std::count(fenetres.journal.begin(), fenetres.journal.end(), "sauveIni"), 1);
  EXPECT_EQ(nav->journal.back(), "arrete");
}

// Once the window has closed, a game still under way on the stack (a request
// to end that came during a dialog or a wait) opens no more dialog and shows
// no more bubble: each answers as a pass at once, so the program ends.
TEST_F(TableFenetre, AfterTheCloseTheGameOpensNoDialogAndShowsNoBubble) {
  cree();
  f->Quitter1Click();
  fenetres.journal.clear();
  int images = 0;
  f->bulles()->apreschaqueimage = [&images](Place, int) { ++images; };
  horloge.pas = 50;
  EXPECT_EQ(f->montreForm3("Personne n'a pris, poursuite du jeu."), 1);
  EXPECT_EQ(f->montreForm4(5), 2);
  EXPECT_EQ(f->montreForm7(), 0);
  EXPECT_EQ(f->montreForm8(2, 1), 1);
  f->affichepasse(2);
  f->afficheprends(3);
  EXPECT_TRUE(fenetres.journal.empty()) << fenetres.journal.front();
  EXPECT_EQ(images, 0);
}

// The window's one-second poll reads the connection's sources at each tick:
// a card coming up or going down, with or without a network manager, shows
// at the next tick (the picture and the page follow).
TEST_F(TableFenetre, ThePollSeesAConnectionChangeAtItsNextTick) {
  for (const bool gestionnaire : {false, true}) {
    bool carte = false;
    int lectures = 0;
    SourcesConnexion s;
    if (gestionnaire)
      s.gestionnaire = [&]() -> std::optional<bool> {
        ++lectures;
        return carte;
      };
    s.interfaces = [&] {
      if (!gestionnaire) ++lectures;
      return std::vector<InterfaceReseau>{{true, true, "lo"}, {carte, false, "eth0"}};
    };
    s.routes = [] { return std::optional<std::vector<std::string>>{{"eth0"}}; };
    connexion = &s;
    cree();
    f->TimerFindeLogo->stop();  // past the start page: the page follows the connection
    EXPECT_EQ(f->Timer_netdetection->interval(), 1000);
    for (const bool etat : {true, false}) {
      carte = etat;
      const int avant = lectures;
      // A tick a second: up to 1.06 s idle.
      ASSERT_TRUE(QTest::qWaitFor([&] { return lectures > avant; }, 6000)) << "no poll";
      EXPECT_EQ(f->Image_Logo_Internet->isVisibleTo(f->panelAtout), etat) << gestionnaire;
      EXPECT_EQ(nav->journal.back(),
                etat ? "navigue http://aide.example/index.php?ver=2.41" : "html")
          << gestionnaire;
      EXPECT_EQ(f->pages()->connecte, etat);
    }
    f.reset();
  }
  connexion = nullptr;
}

TEST_F(TableFenetre, TheStartTimerSeedsAndPlacesTheFirstRoundQuestion) {
  cree();
  f->TimerDemarrageTimer();
  EXPECT_FALSE(f->TimerDemarrage->isActive());
  EXPECT_EQ(fenetres.journal.back(), "Form4 place 410 290");
}

TEST_F(TableFenetre, TheMessageListKeepsItsColour) {
  cree();
  EXPECT_EQ(f->litcouleurliste(), 0x0000FFu);  // red
  f->ecritcouleurliste(0xFF0000);
  EXPECT_EQ(f->litcouleurliste(), 0xFF0000u);
  f->ajouteliste("Vous devez couper");
  EXPECT_EQ(f->List->count(), 1);
  f->videliste();
  EXPECT_EQ(f->List->count(), 0);
}

TEST_F(TableFenetre, TheTakersNameFitsTheTrumpPanel) {
  cree();
  struct Cas {
    const char* nom;
    bool entier;        // written whole
    bool pleinetaille;  // in the panel's own size
  };
  const Cas cas[] = {
      {"JOUEUR", true, true},
      {"PARTENAIRE", true, false},    // too wide at the panel's size: written smaller
      {"WWWWWWWWWWW", false, false},  // too wide even small: cut, whole in the tooltip
      {"J-GAUCHE", true, true},       // the size comes back after a long name
  };
  QLabel* l = f->labelpreneur;
  for (const Cas& c : cas) {
    f->ecritlabelpreneur(c.nom);
    EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->width()) << c.nom;
    EXPECT_EQ(l->width(), 66);
    EXPECT_EQ(l->font().pixelSize() == 11, c.pleinetaille) << c.nom;
    EXPECT_GE(l->font().pixelSize(), 9) << c.nom;
    EXPECT_TRUE(l->font().bold());
    if (c.entier) {
      EXPECT_EQ(l->text().toStdString(), c.nom);
      EXPECT_TRUE(l->toolTip().isEmpty()) << c.nom;
    } else {
      EXPECT_TRUE(l->text().endsWith(QChar(0x2026))) << l->text().toStdString();
      EXPECT_EQ(l->toolTip().toStdString(), c.nom);
    }
  }
}

// A name that holds a direction control or right-to-left letters stands apart
// on the trump panel, and in the message line the game's words after it read
// as written.
TEST_F(TableFenetre, NamesNeverTurnTheWordsAroundThem) {
  cree();
  const QString fsi(QChar(0x2068)), pdi(QChar(0x2069)), rlo(QChar(0x202E));
  QLabel* l = f->labelpreneur;
  f->ecritlabelpreneur((rlo + "LEA").toStdString());
  EXPECT_EQ(l->text().toStdString(), (fsi + rlo + "LEA" + pdi).toStdString());
  EXPECT_EQ(test::vuDeGaucheADroite(l), "AEL");
  // Alone, a right-to-left name would stand at the panel's right.
  f->ecritlabelpreneur("שרה");
  EXPECT_EQ(l->text().toStdString(), (fsi + QStringLiteral("שרה") + pdi).toStdString());
  EXPECT_FALSE(l->text().isRightToLeft());

  // The message line lays its lines out from the left.
  f->videliste();
  f->ajouteliste(nomisole((rlo + "LEA").toStdString()) + " a pris à coeur");
  EXPECT_EQ(test::vuDeGaucheADroite(f->List->item(0)->text(), f->List->font(),
                                    f->List->layoutDirection()),
            "AEL a pris à coeur");
}

// Names typed with markup show as typed on the trump panel, in its tooltip
// too; no label of the window reads its text as markup.
TEST_F(TableFenetre, NamesWithMarkupShowAsTypedOnTheTrumpPanel) {
  cree();
  QLabel* l = f->labelpreneur;
  for (const char* nom : {"<u>gauche", "<h1>gros", "&lt;<b>A"}) {
    f->ecritlabelpreneur(nom);
    EXPECT_EQ(l->text().toStdString(), nom);
    EXPECT_TRUE(test::afficheTelQuel(l));
  }
  // Cut: the tooltip shows the whole name, its markup as characters.
  f->ecritlabelpreneur("<h1>WWWWWWWWWWWW</h1>");
  EXPECT_TRUE(l->toolTip().contains("&lt;h1&gt;WWWWWWWWWWWW&lt;/h1&gt;"))
      << l->toolTip().toStdString();
  EXPECT_EQ(test::etiquettesBalisees(*f).join(' ').toStdString(), "");
}

// A whole new game with the user taking the turned card at the first round:
// the user (the seat after dealer 4) leads.
class PartieFenetre : public TableFenetre {
 protected:
  void SetUp() override {
    cree();
    fenetres.reponseForm4 = 1;
    fenetres.coches["CheckBox4"] = false;  // no sound in the tests
    f->chargeIni();
    horloge.pas = 50;  // the bubbles end after a few frames
    f->montre();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    f->table.nouvellepartieClick();
    horloge.pas = 0;
    f->Timer_deplacecarte->stop();  // the test steps the moves itself
    ASSERT_EQ(e().joueur, 1);
    ASSERT_EQ(e().quiprend, 1);
  }
  // One tick of the move timer `ms` milliseconds later.
  void tick(std::uint32_t ms) {
    horloge.ms += ms;
    f->table.AnimationEncours();
  }
  QRgb carte(Carte c, int dx, int dy) {
    const QRect r = Surfaces::rectcarte(c);
    return px(images().CAR8B, r.x() + dx, r.y() + dy);
  }
};

TEST_F(PartieFenetre, AClickedCardMovesFromTheHandAndShrinksToRestAtItsPlace) {
  int k = 1;
  while (k <= 8 && !examinecarte(e(), 1, k).legale) ++k;
  ASSERT_LE(k, 8);
  const Carte c = e().mains[1][k];
  const int x = e().xmain + kPasMain * (k - 1);
  QTest::mouseClick(f->PaintBox1, Qt::LeftButton, {}, QPoint(x + 20, e().ymain + 40));
  ASSERT_EQ(e().mouvements[1].etat, kMouvementEnCours);
  EXPECT_TRUE(f->Timer_deplacecarte->isActive());
  f->Timer_deplacecarte->stop();

  tick(0);  // first frame: at its place in the hand, 165 rows high
  const QImage& v = f->surfaces()->Virtuel();
  EXPECT_EQ(px(v, x + 50, e().ymain), 0x808080u);
  EXPECT_EQ(qRed(px(v, x + 30, e().ymain + 60)), qRed(carte(c, 30, 0)));

  int images = 1;
  while (e().mouvements[1].etat == kMouvementEnCours && images < 100) {
    tick(50);
    ++images;
  }
  EXPECT_EQ(images, 21);  // the first tick past 1000 ms
  EXPECT_EQ(e().mouvements[1].etat, kMouvementArrive);
  EXPECT_EQ(e().mains[1][k], 0);  // the card left the hand
  // It rests at (cx - 83, 214), 100 rows high, in the background.
  const QImage& fond = f->surfaces()->fond();
  EXPECT_EQ(px(fond, 429 + 50, 214), 0x808080u);
  EXPECT_EQ(px(fond, 429 + 50, 313), 0x808080u);
  EXPECT_EQ(qRed(px(fond, 429 + 30, 260)), qRed(carte(c, 30, 0)));
  EXPECT_NE(px(fond, 429 + 50, 314), 0x808080u);
  EXPECT_EQ(
      f->ListBox1->findItems(QStringLiteral("fin de l'annim joueur 1"), Qt::MatchStartsWith).size(),
      1);
}

TEST_F(PartieFenetre, TheTrickArrowPointsAtTheWinner) {
  struct Cas {
    std::uint8_t gagnant;
    Point coin;  // with the offset 12 of the first tick
  };
  const Cas cas[] = {{1, {436, 432}}, {2, {800, 200}}, {3, {448, -8}}, {4, {144, 188}}};
  for (const Cas& c : cas) {
    e().gagnantpli = c.gagnant;
    e().decalagefleche = 15;
    e().tourfleche = 0;
    f->table.bougefleche();
    const QImage& v = f->surfaces()->Virtuel();
    const QImage& fond = f->surfaces()->fond();
    SCOPED_TRACE(int(c.gagnant));
    // The test's arrows are plain blocks inset by 5 pixels.
    const QImage& sprite = images().sprites[2 * (c.gagnant - 1)];
    const QRgb fleche = px(sprite, 20, 20);
    const int bas = sprite.height() - 3;
    EXPECT_EQ(px(v, c.coin.x + 20, c.coin.y + 20), fleche);
    EXPECT_EQ(px(v, c.coin.x + 5, c.coin.y + 20), fleche);
    EXPECT_EQ(px(v, c.coin.x + 4, c.coin.y + 20), px(fond, c.coin.x + 4, c.coin.y + 20));
    EXPECT_EQ(px(v, c.coin.x + 20, c.coin.y + bas), px(fond, c.coin.x + 20, c.coin.y + bas));
  }
}

TEST_F(PartieFenetre, ThePointerIsTheHandOverTheUsersCards) {
  QTest::mouseMove(f->PaintBox1, QPoint(e().xmain + 10, e().ymain + 10));
  EXPECT_EQ(f->PaintBox1->cursor().shape(), Qt::PointingHandCursor);
  QTest::mouseMove(f->PaintBox1, QPoint(e().xmain + 10, e().ymain - 10));
  EXPECT_EQ(f->PaintBox1->cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace korval
