// The online pages: their texts and addresses, the score publication with its
// encoded query, the help button's toggle (a burst of clicks included), the
// connection poll and the start page of each activation.
#include "pages.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include "GradBtn.h"
#include "attente.h"
#include "fenetretable.h"
#include "table_aides.h"

namespace korval {
namespace {

const QString kDossier = QStringLiteral("/opt/korval/");

TEST(PagesTextes, TheStartPageShowsTheIntroPictureFromTheProgramsFolder) {
  EXPECT_EQ(Pages::pagedemarrage(kDossier).toStdString(),
            "<BODY BGCOLOR=black><CENTER><img src=\"/opt/korval//intro.gif\" /></CENTER>");
}

TEST(PagesTextes, TheOfflinePageSaysSoOverTheSplashPicture) {
  EXPECT_EQ(Pages::pagehorsligne(kDossier).toStdString(),
            "<HTML><BODY  style=\" background-color: #000000;  background-image:url("
            "/opt/korval/splash.jpg); background-repeat:no-repeat; background-position:center "
            "bottom;\"><CENTER><B><Font color=Red>Connexion internet non détectée, l'aide et le "
            "score en ligne seront inaccessibles</Font> </B><B><Font color=Red>Le jeu est "
            "toutefois entièrement fonctionnel </Font> </B></CENTER></HTML>");
  EXPECT_EQ(Pages::pagescorehorsligne().toStdString(),
            "<BODY BGCOLOR=Silver><CENTER><B><Font color=Red>Connexion internet non détectée, "
            "impossible d'envoyer le score</Font> </B></CENTER>");
}

// Without a server, the local pages say that none is configured, in the same
// form; the help page names the score server too when it is missing as well.
TEST(PagesTextes, TheLocalPagesSayWhenNoServerIsConfigured) {
  const std::string debut =
      "<HTML><BODY  style=\" background-color: #000000;  background-image:url("
      "/opt/korval/splash.jpg); background-repeat:no-repeat; background-position:center "
      "bottom;\"><CENTER><B><Font color=Red>";
  const std::string fin =
      "</Font> </B><B><Font color=Red>Le jeu est toutefois entièrement fonctionnel </Font> "
      "</B></CENTER></HTML>";
  EXPECT_EQ(Pages::pagesansserveur(kDossier, false).toStdString(),
            debut +
                "Aucun serveur d'aide n'est configuré pour ce jeu, l'aide en ligne est "
                "inaccessible" +
                fin);
  EXPECT_EQ(Pages::pagesansserveur(kDossier, true).toStdString(),
            debut +
                "Aucun serveur d'aide ni de score n'est configuré pour ce jeu, l'aide et le "
                "score en ligne sont inaccessibles" +
                fin);
  EXPECT_EQ(Pages::pagescoresansserveur().toStdString(),
            "<BODY BGCOLOR=Silver><CENTER><B><Font color=Red>Aucun serveur de score n'est "
            "configuré pour ce jeu, impossible d'envoyer le score</Font> </B></CENTER>");
}

TEST(PagesTextes, AnOddFolderNameCannotBreakThePage) {
  const QString p = Pages::pagedemarrage(QStringLiteral("/home/a\"b #c%d é/"));
  EXPECT_EQ(p.toStdString(),
            "<BODY BGCOLOR=black><CENTER><img src=\"/home/a%22b%20%23c%25d%20%C3%A9//intro.gif\" "
            "/></CENTER>");
}

TEST(PagesTextes, TheHelpPageCarriesTheVersion) {
  EXPECT_EQ(Pages::pageaide(QStringLiteral("aide.example:8080")).toString(QUrl::FullyEncoded),
            "http://aide.example:8080/index.php?ver=2.41");
}

TEST(PagesTextes, TheScorePageEncodesEveryValue) {
  const QUrl u = Pages::pagescore(QStringLiteral("scores.example"), 5120, 4300,
                                  QStringLiteral("A&B=C+D#E%/é"));
  EXPECT_EQ(u.toString(QUrl::FullyEncoded).toStdString(),
            "http://scores.example/logiciels/ZEVRA/KorvalDoc/ajoutScore.php?ver=2.41"
            "&score=5120%20%2F%20Ordinateurs%3A%204300&difference=820"
            "&nom=A%26B%3DC%2BD%23E%25%2F%C3%A9");
  EXPECT_EQ(u.host(), "scores.example");
  EXPECT_EQ(u.path(), "/logiciels/ZEVRA/KorvalDoc/ajoutScore.php");
  EXPECT_TRUE(u.fragment().isEmpty());
  const QUrlQuery q(u);
  EXPECT_EQ(q.queryItemValue("score", QUrl::FullyDecoded), "5120 / Ordinateurs: 4300");
  EXPECT_EQ(q.queryItemValue("nom", QUrl::FullyDecoded), "A&B=C+D#E%/é");
  EXPECT_EQ(q.queryItems().size(), 4);
  // A negative difference.
  EXPECT_EQ(QUrlQuery(Pages::pagescore("s", 4000, 5010, "X")).queryItemValue("difference"),
            "-1010");
}

// What the recording browser notes of a request of the help page.
std::string aide() { return "navigue http://aide.example/index.php?ver=2.41"; }

class PagesTest : public ::testing::Test {
 protected:
  PagesTest() {
    bouton.setCaption(QStringLiteral("Page d'aide"));
    minuterie.setInterval(3000);
    cree({"aide.example", "score.example"});
  }
  void cree(const ServeursPages& serveurs) {
    LiensPages l;
    l.GradBtn1 = &bouton;
    l.Image_Logo_Internet = &logo;
    l.TimerFindeLogo = &minuterie;
    l.connexionactive = [this] { return reseau; };
    l.laissepasserevenements = [this] {
      ++passes;
      if (pendantattente) pendantattente();
    };
    l.boitesaisie = [this](const QString& titre, const QString& question, const QString& defaut) {
      titres.push_back(titre);
      questions.push_back(question);
      defauts.push_back(defaut);
      if (pendantboite) pendantboite();
      return reponse.isNull() ? defaut : reponse;
    };
    l.nomjoueur1 = [] { return QStringLiteral("JOUEUR"); };
    l.horloge = [this] { return temps; };
    pages = std::make_unique<Pages>(nav, kDossier, serveurs, l);
  }

  test::NavigateurFactice nav;
  TGradBtn bouton;
  QLabel logo;
  QTimer minuterie;
  bool reseau = false;
  int passes = 0;
  std::function<void()> pendantattente;  // runs at each pass of the events
  std::uint32_t temps = 0xFFFFF000u;     // the clock, close to its wrap
  QString reponse;                       // null: the box is cancelled
  std::function<void()> pendantboite;    // runs while the input box is open
  QStringList titres, questions, defauts;
  std::unique_ptr<Pages> pages;
};

TEST_F(PagesTest, AnActivationCoversTheTableWithTheStartPageForThreeSeconds) {
  nav.estvisible = false;
  pages->FormActivate(QRect(1, 1, 1024, 688));
  EXPECT_EQ(nav.zone, QRect(1, 1, 1024, 688));
  EXPECT_EQ(nav.html, Pages::pagedemarrage(kDossier));
  EXPECT_FALSE(nav.estvisible);  // its visibility is left alone
  EXPECT_TRUE(minuterie.isActive());
}

TEST_F(PagesTest, AfterTheStartPageTheHelpPageLoadsOnlineAndTheOfflinePageOtherwise) {
  minuterie.start();
  pages->TimerFindeLogoTimer();
  EXPECT_EQ(nav.html, Pages::pagehorsligne(kDossier));
  EXPECT_FALSE(minuterie.isActive());

  pages->connecte = true;
  nav.journal.clear();
  nav.reponsesoccupe = {true, true, true};  // three waits, then loaded
  minuterie.start();
  pages->TimerFindeLogoTimer();
  EXPECT_EQ(nav.journal, (std::vector<std::string>{"rafraichit", aide()}));
  EXPECT_EQ(passes, 3);  // the window's events ran while it loaded
  EXPECT_FALSE(minuterie.isActive());
}

// A help page that never comes (the server accepts and never answers):
// closing the window during the wait ends it and stops the load; nothing is
// asked of the browser after that.
TEST_F(PagesTest, ClosingTheWindowEndsTheWaitForTheHelpPage) {
  pages->connecte = true;
  nav.occupepardefaut = true;
  pendantattente = [this] {
    if (passes == 3) pages->termine();  // "Quitter", the close box or a signal
    if (passes == 1000) nav.charge();   // a wait that went on: the test ends and fails
  };
  minuterie.start();
  pages->TimerFindeLogoTimer();
  EXPECT_EQ(passes, 3);
  EXPECT_EQ(nav.journal, (std::vector<std::string>{"rafraichit", aide(), "arrete"}));
  EXPECT_FALSE(minuterie.isActive());

  nav.journal.clear();
  pages->TimerFindeLogoTimer();
  reseau = false;
  pages->Timer_netdetectionTimer();
  EXPECT_TRUE(nav.journal.empty());
}

// A server that keeps the page waiting holds the game 10 s at most; the page
// goes on loading in the browser (it is not stopped).
TEST_F(PagesTest, TheWaitForTheHelpPageLastsTenSecondsAtMost) {
  pages->connecte = true;
  nav.occupepardefaut = true;
  pendantattente = [this] {
    temps += 500;
    if (passes == 1000) nav.charge();  // a wait that went on: the test ends and fails
  };
  minuterie.start();
  pages->TimerFindeLogoTimer();
  EXPECT_EQ(passes, 20);
  EXPECT_EQ(nav.journal, (std::vector<std::string>{"rafraichit", aide()}));
  EXPECT_FALSE(minuterie.isActive());
}

// A help press made while the help page is on its way (a slow server), and
// the start page's timer that comes during that wait,
// or a press while the page still loads after a wait that gave up: the page
// that is loading is asked for once, neither loaded again nor left.
TEST_F(PagesTest, TheHelpPageThatIsLoadingIsNotAskedForAgain) {
  pages->connecte = true;
  nav.occupepardefaut = true;
  pendantattente = [this] {
    if (passes == 2) pages->TimerFindeLogoTimer();  // the 3-second timer
    if (passes == 4) nav.charge();
    if (passes == 1000) nav.charge();  // a wait that went on: the test ends and fails
  };
  minuterie.start();
  pages->AproposdeKorval1Click();
  EXPECT_EQ(nav.journal, (std::vector<std::string>{"montre", "rafraichit", aide()}));
  EXPECT_EQ(passes, 4);
  EXPECT_FALSE(minuterie.isActive());

  // Loaded, it is asked for again: a new request.
  nav.journal.clear();
  nav.occupepardefaut = true;
  pendantattente = [this] { nav.charge(); };
  pages->TimerFindeLogoTimer();
  EXPECT_EQ(nav.journal, (std::vector<std::string>{"rafraichit", aide()}));

  // The wait gives up after 10 s; a help press while it still loads asks nothing.
  nav.journal.clear();
  nav.occupepardefaut = true;
  pendantattente = [this] { temps += 1000; };
  pages->TimerFindeLogoTimer();
  ASSERT_EQ(nav.journal, (std::vector<std::string>{"rafraichit", aide()}));
  nav.journal.clear();
  passes = 0;
  bouton.setCaption(QStringLiteral("Page d'aide"));
  pages->AproposdeKorval1Click();
  EXPECT_EQ(nav.journal, (std::vector<std::string>{"montre"}));
  EXPECT_EQ(passes, 0);

  // Another page asked for meanwhile (the start page of an activation): the
  // help page is asked for again.
  pages->FormActivate(QRect(1, 1, 1024, 688));
  nav.journal.clear();
  nav.occupepardefaut = false;
  pages->TimerFindeLogoTimer();
  EXPECT_EQ(nav.journal, (std::vector<std::string>{"rafraichit", aide()}));
}

// Each page is the server's when a connection is found and the server is
// configured; else the local page says why it is missing: no server before
// no connection, since a connection would not bring the page.
TEST_F(PagesTest, EachPageOrWhyItIsMissing) {
  const QString sansAide = Pages::pagesansserveur(kDossier, false);
  const QString sansServeur = Pages::pagesansserveur(kDossier, true);
  const QString horsLigne = Pages::pagehorsligne(kDossier);
  const QString scoreSansServeur = Pages::pagescoresansserveur();
  const QString scoreHorsLigne = Pages::pagescorehorsligne();
  struct Cas {
    bool connecte;
    ServeursPages serveurs;
    QString aide;   // the local page after the start page; null: the help page is asked for
    QString score;  // the local page of a publication; null: the score is sent
  };
  const Cas cas[] = {
      {true, {"aide.example", "score.example"}, {}, {}},
      {true, {"", ""}, sansServeur, scoreSansServeur},
      {true, {"aide.example", ""}, {}, scoreSansServeur},
      {true, {"", "score.example"}, sansAide, {}},
      {false, {"aide.example", "score.example"}, horsLigne, scoreHorsLigne},
      {false, {"", ""}, sansServeur, scoreSansServeur},
      {false, {"aide.example", ""}, horsLigne, scoreSansServeur},
      {false, {"", "score.example"}, sansAide, scoreHorsLigne},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << "connected " << c.connecte << ", help server \""
                                    << c.serveurs.aide.toStdString() << "\", score server \""
                                    << c.serveurs.score.toStdString() << "\"");
    cree(c.serveurs);
    pages->connecte = c.connecte;
    nav.journal.clear();
    nav.html.clear();
    pages->TimerFindeLogoTimer();
    EXPECT_EQ(nav.journal.back(), c.aide.isNull() ? aide() : "html");
    EXPECT_EQ(nav.html, c.aide);
    nav.journal.clear();
    nav.html.clear();
    pages->PublicationWeb(5120, 4300);
    EXPECT_EQ(nav.journal.back().rfind("navigue http://score.example/", 0) == 0, c.score.isNull());
    EXPECT_EQ(nav.html, c.score);
  }
}

TEST_F(PagesTest, ThePollFollowsTheConnection) {
  // A change while the start page is on: only the picture follows.
  minuterie.start();
  reseau = true;
  pages->Timer_netdetectionTimer();
  EXPECT_TRUE(pages->connecte);
  EXPECT_FALSE(logo.isHidden());
  EXPECT_TRUE(nav.journal.empty());

  // The connection going away afterwards reloads the page, shown or not.
  minuterie.stop();
  nav.estvisible = false;
  reseau = false;
  pages->Timer_netdetectionTimer();
  EXPECT_TRUE(logo.isHidden());
  EXPECT_EQ(nav.html, Pages::pagehorsligne(kDossier));

  // No change: nothing loads.
  nav.journal.clear();
  pages->Timer_netdetectionTimer();
  EXPECT_TRUE(nav.journal.empty());

  reseau = true;
  pages->Timer_netdetectionTimer();
  EXPECT_EQ(nav.journal.back(), aide());
}

TEST_F(PagesTest, TheHelpButtonTogglesOnItsCaptionNotOnTheBrowser) {
  pages->AproposdeKorval1Click();
  EXPECT_EQ(bouton.Caption(), "Retour au jeu");
  EXPECT_TRUE(nav.estvisible);
  EXPECT_EQ(nav.html, Pages::pagehorsligne(kDossier));

  // A new game hid the browser meanwhile: the next click only resets the caption.
  nav.cache();
  nav.journal.clear();
  pages->AproposdeKorval1Click();
  EXPECT_EQ(bouton.Caption(), "Page d'aide");
  EXPECT_FALSE(nav.estvisible);
  EXPECT_EQ(nav.journal, (std::vector<std::string>{"cache"}));

  pages->AproposdeKorval1Click();
  EXPECT_TRUE(nav.estvisible);
  EXPECT_EQ(bouton.Caption(), "Retour au jeu");
}

// Clicks that came while the window was busy, as the window system hands
// them over: each reaches the button during the pass of the pending events
// that the click before it runs (a press posts the next click).
class Rafale : public QObject {
 public:
  Rafale(QWidget* bouton, int suivants) : bouton_(bouton), suivants_(suivants) {
    bouton->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress && suivants_ > 0) {
      --suivants_;
      test::clicDans(bouton_);
    }
    return false;
  }

 private:
  QWidget* bouton_;
  int suivants_;
};

// Clicks of "Page d'aide" that pile up while the window is busy are handled
// nested, innermost first: each lets the pending events run (the clicks after
// it) before its handler. Three clicks ask for the help page once and leave
// it shown ("Retour au jeu"), whether the page comes after the whole burst,
// or while the first click's handler waits for it and between the handlers of
// the next two (a click made while it loaded then runs once it has come).
TEST(PagesRafale, ABurstOfHelpClicksAsksForThePageOnce) {
  struct Cas {
    const char* quoi;
    bool pendantattente;  // the last two clicks and the page's end come during the first's wait
  };
  for (const Cas c : {Cas{"the page comes after the burst", false},
                      Cas{"the page comes between the handlers", true}}) {
    SCOPED_TRACE(c.quoi);
    test::TableEnLigne t;
    TForm1& f = t.f;
    test::NavigateurFactice* nav = t.nav;
    f.pages()->connecte = true;
    nav->occupepardefaut = true;  // a page asked for loads until `charge`
    auto charge = [&nav] { nav->charge(); };
    std::unique_ptr<Rafale> rafale;
    if (c.pendantattente) {
      // During the first click's wait, the second click's pass of the
      // pending events handles the third click, then the page's end.
      QTimer::singleShot(20, [&] {
        test::clicDans(f.GradBtn1);
        QMetaObject::invokeMethod(qApp, charge, Qt::QueuedConnection);
        test::clicDans(f.GradBtn1, test::Envoi::envoye);
      });
    } else {
      rafale = std::make_unique<Rafale>(f.GradBtn1, 2);
      QTimer::singleShot(50, charge);
    }
    test::clicDans(f.GradBtn1);
    ASSERT_TRUE(test::attendsQue([&] { return !nav->occupe(); }, 10000, 5));
    QTest::qWait(50);
    EXPECT_EQ(std::count(nav->journal.begin(), nav->journal.end(), aide()), 1)
        << testing::PrintToString(nav->journal);
    EXPECT_EQ(f.GradBtn1->Caption(), "Retour au jeu") << testing::PrintToString(nav->journal);
    EXPECT_TRUE(nav->estvisible);
  }
}

TEST_F(PagesTest, ThePublicationAsksForANameAndSendsTheScore) {
  pages->connecte = true;
  reponse = QStringLiteral("UN NOM BIEN TROP LONG");
  pages->PublicationWeb(5120, 4300);
  ASSERT_EQ(titres.size(), 1);
  EXPECT_EQ(titres[0], "La partie en 5000 pts est terminée envoyez votre score.");
  EXPECT_EQ(questions[0],
            "Avance de votre équipe sur l'équipe adverse : 820 Points.  Votre Nom ou pseudo : ");
  EXPECT_EQ(defauts[0], "JOUEUR");
  EXPECT_EQ(QUrlQuery(nav.adresse).queryItemValue("nom", QUrl::FullyDecoded), "UN NOM BIEN T");
  EXPECT_EQ(
      nav.journal,
      (std::vector<std::string>{
          "rafraichit", "navigue " + Pages::pagescore("score.example", 5120, 4300, "UN NOM BIEN T")
                                         .toString(QUrl::FullyEncoded)
                                         .toStdString()}));
}

TEST_F(PagesTest, ACancelledBoxSendsTheDefaultNameAndAnEmptyAnswerSendsNone) {
  pages->connecte = true;
  pages->PublicationWeb(5000, 4000);  // cancelled
  EXPECT_EQ(QUrlQuery(nav.adresse).queryItemValue("nom"), "JOUEUR");
  reponse = QStringLiteral("");
  pages->PublicationWeb(5000, 4000);
  EXPECT_TRUE(QUrlQuery(nav.adresse).hasQueryItem("nom"));
  EXPECT_EQ(QUrlQuery(nav.adresse).queryItemValue("nom"), "");
}

TEST_F(PagesTest, OfflineThePublicationShowsThatTheScoreCannotBeSent) {
  pages->PublicationWeb(5000, 4000);
  EXPECT_EQ(nav.html, Pages::pagescorehorsligne());
  EXPECT_TRUE(nav.adresse.isEmpty());
}

TEST_F(PagesTest, TheStartPageWaitsForTheScorePageToReachTheServer) {
  pages->connecte = true;
  pages->PublicationWeb(5120, 4300);
  nav.occupepardefaut = true;  // the score page is still loading
  nav.journal.clear();
  pages->FormActivate(QRect(1, 1, 1024, 688));
  EXPECT_EQ(nav.journal, (std::vector<std::string>{"place"}));
  EXPECT_TRUE(minuterie.isActive());
  nav.charge();  // the score page has loaded: now the start page
  EXPECT_EQ(nav.journal.back(), "html");
  EXPECT_EQ(nav.html, Pages::pagedemarrage(kDossier));

  // Later activations show the start page at once.
  nav.journal.clear();
  nav.occupepardefaut = true;
  pages->FormActivate(QRect(1, 1, 1024, 688));
  EXPECT_EQ(nav.journal, (std::vector<std::string>{"place", "html"}));
}

// The game ends while a score is on its way to the server (an activation's
// start page waiting behind it), or while the name box of the publication
// is open: the load stops, and nothing is asked of the browser after that,
// neither the score page, nor the start page that waited, nor the pages of
// an activation, the help button or the poll.
TEST_F(PagesTest, APublicationStopsWhenTheGameEndsAndNothingNavigatesAfter) {
  pages->connecte = true;
  pages->PublicationWeb(5120, 4300);
  nav.occupepardefaut = true;
  pages->FormActivate(QRect(1, 1, 1024, 688));  // the start page waits for the score page
  nav.journal.clear();
  pages->termine();
  EXPECT_EQ(nav.journal, (std::vector<std::string>{"arrete"}));
  nav.charge();  // the stopped load reports its end
  pages->FormActivate(QRect(1, 1, 1024, 688));
  pages->AproposdeKorval1Click();
  pages->TimerFindeLogoTimer();
  reseau = false;
  pages->Timer_netdetectionTimer();
  pages->PublicationWeb(5120, 4300);
  EXPECT_EQ(nav.journal, (std::vector<std::string>{"arrete"}));

  // The end comes while the name box is open: the score is not sent.
  cree({"aide.example", "score.example"});
  pages->connecte = true;
  nav.journal.clear();
  pendantboite = [this] { pages->termine(); };
  pages->PublicationWeb(5120, 4300);
  EXPECT_EQ(titres.size(), 2);
  EXPECT_EQ(nav.journal, (std::vector<std::string>{"arrete"}));
}

}  // namespace
}  // namespace korval
