// The browser that starts after the table window's first frame: what it is
// asked before it exists reaches the browser once it starts, in order (the
// last page only, none after a stop); it is busy while an address waits; the
// pages work through it (a publication before the start, a close before the
// start). A start in steps lets the window's events through between two
// steps and stops at a request to end; a step never runs inside a handler's
// pass of the pending events. The table window starts it from the event loop
// once it has painted, and not once it is closing; "Quitter" clicked during
// a step ends the start there.
#include "navigateurdiffere.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "GradBtn.h"
#include "attente.h"
#include "fenetretable.h"
#include "pages.h"
#include "table_aides.h"

namespace korval {
namespace {

using Journal = std::vector<std::string>;

// A deferred browser over a recording one, which it creates at its start.
struct Differe {
  test::NavigateurFactice* nav = nullptr;
  int creations = 0;
  NavigateurDiffere differe{[this] {
    ++creations;
    auto n = std::make_unique<test::NavigateurFactice>();
    nav = n.get();
    return n;
  }};
};

const QUrl kAdresse(QStringLiteral("http://aide.example/index.php?ver=2.41"));
const std::string kNavigue = "navigue http://aide.example/index.php?ver=2.41";

TEST(NavigateurDiffere, WhatWasAskedBeforeTheStartReachesTheBrowserInOrder) {
  struct Cas {
    const char* quoi;
    std::function<void(Navigateur&)> avant;
    Journal attendu;
  };
  const QRect zone(1, 1, 1024, 688);
  const Cas cas[] = {
      {"nothing asked: shown, as a child of the shown window", [](Navigateur&) {}, {"montre"}},
      {"placed, then the start page",
       [&](Navigateur& n) {
         n.place(zone);
         n.navigueHtml(QStringLiteral("<p>demarrage</p>"));
       },
       {"place", "montre", "html"}},
      {"hidden, then an address after a refresh (nothing to refresh yet)",
       [](Navigateur& n) {
         n.cache();
         n.rafraichit();
         n.navigue(kAdresse);
       },
       {"cache", kNavigue}},
      {"hidden then shown again, placed twice: the last of each",
       [&](Navigateur& n) {
         n.place(QRect(0, 0, 10, 10));
         n.cache();
         n.montre();
         n.place(zone);
       },
       {"place", "montre"}},
      {"an address, then a page of text: the text only",
       [](Navigateur& n) {
         n.navigue(kAdresse);
         n.navigueHtml(QStringLiteral("<p>hors ligne</p>"));
       },
       {"montre", "html"}},
      {"a page of text, then an address: the address only",
       [](Navigateur& n) {
         n.navigueHtml(QStringLiteral("<p>demarrage</p>"));
         n.navigue(kAdresse);
       },
       {"montre", kNavigue}},
      {"an address, then a stop: no page",
       [](Navigateur& n) {
         n.navigue(kAdresse);
         n.arrete();
       },
       {"montre"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    Differe d;
    c.avant(d.differe);
    EXPECT_EQ(d.creations, 0);
    EXPECT_FALSE(d.differe.existe());
    d.differe.demarre();
    ASSERT_TRUE(d.differe.existe());
    EXPECT_EQ(d.nav->journal, c.attendu);
  }
}

TEST(NavigateurDiffere, StartedItPassesEverythingOnAndStartsOnce) {
  Differe d;
  d.differe.place(QRect(1, 1, 1024, 688));
  d.differe.demarre();
  d.differe.demarre();
  EXPECT_EQ(d.creations, 1);
  EXPECT_EQ(d.nav->zone, QRect(1, 1, 1024, 688));

  d.nav->journal.clear();
  d.differe.cache();
  EXPECT_FALSE(d.differe.visible());
  d.differe.rafraichit();
  d.differe.navigue(kAdresse);
  d.differe.arrete();
  EXPECT_EQ(d.nav->journal, (Journal{"cache", "rafraichit", kNavigue, "arrete"}));
  d.nav->occupepardefaut = true;
  EXPECT_TRUE(d.differe.occupe());
  // The browser's end of a load reaches whoever listens to the deferred one.
  int fins = 0;
  d.differe.finchargement = [&fins] { ++fins; };
  d.nav->charge();
  EXPECT_EQ(fins, 1);
  EXPECT_FALSE(d.differe.occupe());
}

// Before the start an address counts as a navigation not started yet (a
// help click does not ask for it again; the start page of an activation
// waits behind a score), though not one to wait for: the browser is not
// ready. A page of text is set at once when it starts.
TEST(NavigateurDiffere, AnAddressWaitingForTheStartIsBusy) {
  Differe d;
  EXPECT_FALSE(d.differe.occupe());
  EXPECT_FALSE(d.differe.pret());
  EXPECT_TRUE(d.differe.visible());
  d.differe.navigueHtml(QStringLiteral("<p>demarrage</p>"));
  EXPECT_FALSE(d.differe.occupe());
  d.differe.navigue(kAdresse);
  EXPECT_TRUE(d.differe.occupe());
  d.differe.arrete();
  EXPECT_FALSE(d.differe.occupe());
  d.differe.cache();
  EXPECT_FALSE(d.differe.visible());
  d.differe.demarre();
  EXPECT_TRUE(d.differe.pret());
}

// A browser that cannot be created (its module is missing): nothing waits
// for it, nothing is kept for it, nothing breaks.
TEST(NavigateurDiffere, ABrowserThatCannotBeCreatedLeavesItInert) {
  int creations = 0;
  NavigateurDiffere differe([&creations] {
    ++creations;
    return std::unique_ptr<Navigateur>();
  });
  differe.navigue(kAdresse);
  differe.demarre();
  differe.demarre();
  EXPECT_EQ(creations, 1);
  EXPECT_FALSE(differe.existe());
  EXPECT_FALSE(differe.occupe());
  differe.navigue(kAdresse);
  differe.place(QRect(1, 1, 10, 10));
  differe.rafraichit();
  differe.arrete();
  EXPECT_FALSE(differe.occupe());
  EXPECT_FALSE(differe.visible());
}

// A deferred browser whose start comes in three steps, each noted in the
// journal; the browser's creation is noted too.
struct DiffereEnEtapes {
  Journal journal;
  bool reussit[3] = {true, true, true};
  std::function<void()> pendantEtape1;
  test::NavigateurFactice* nav = nullptr;
  NavigateurDiffere differe{[this] {
                              journal.push_back("creation");
                              auto n = std::make_unique<test::NavigateurFactice>();
                              nav = n.get();
                              return n;
                            },
                            {etape(0), etape(1), etape(2)}};

  NavigateurDiffere::Etape etape(int i) {
    return [this, i] {
      journal.push_back("etape " + std::to_string(i + 1));
      if (i == 0 && pendantEtape1) pendantEtape1();
      return reussit[i];
    };
  }
  bool fait(const std::string& quoi) const {
    return std::find(journal.begin(), journal.end(), quoi) != journal.end();
  }
};

// One step when it starts, then each from the event loop: what the window
// is sent meanwhile (a posted event, as its input is) is handled between two
// steps. The browser, once created, gets what it was asked during the steps.
TEST(NavigateurDiffere, ItStartsInStepsWithTheWindowsEventsBetweenThem) {
  DiffereEnEtapes d;
  d.pendantEtape1 = [&d] {
    QMetaObject::invokeMethod(
        qApp, [&d] { d.journal.push_back("evenement"); }, Qt::QueuedConnection);
  };
  d.differe.navigueHtml(QStringLiteral("<p>demarrage</p>"));
  d.differe.demarre();
  EXPECT_EQ(d.journal, (Journal{"etape 1"}));
  EXPECT_FALSE(d.differe.existe());
  d.differe.place(QRect(1, 1, 1024, 688));
  int demarrages = 0;
  d.differe.surdemarrage = [&demarrages] { ++demarrages; };
  ASSERT_TRUE(test::attendsQue([&d] { return d.differe.existe(); }, 10000, 5));
  EXPECT_EQ(d.journal, (Journal{"etape 1", "evenement", "etape 2", "etape 3", "creation"}));
  EXPECT_EQ(d.nav->journal, (Journal{"place", "montre", "html"}));
  EXPECT_EQ(demarrages, 1);
  d.differe.demarre();
  QTest::qWait(20);
  EXPECT_EQ(d.journal.size(), 5u);
}

// A request to end between two steps: the steps left are not run and no
// browser is created; the page that waited is dropped.
TEST(NavigateurDiffere, ARequestToEndBetweenStepsStopsTheStepsLeft) {
  DiffereEnEtapes d;
  d.differe.navigue(kAdresse);
  d.differe.demarre();
  ASSERT_TRUE(test::attendsQue([&d] { return d.fait("etape 2"); }, 10000, 1));
  d.differe.ferme();
  QTest::qWait(50);
  EXPECT_EQ(d.journal, (Journal{"etape 1", "etape 2"}));
  EXPECT_FALSE(d.differe.existe());
  EXPECT_FALSE(d.differe.occupe());
  EXPECT_FALSE(d.differe.visible());
}

// A step that fails (the module cannot be loaded): the steps after it are
// skipped, and the creation comes at once, to say why in the browser's place.
TEST(NavigateurDiffere, AFailedStepSkipsToTheCreation) {
  DiffereEnEtapes d;
  d.reussit[0] = false;
  d.differe.demarre();
  ASSERT_TRUE(test::attendsQue([&d] { return d.differe.existe(); }, 10000, 5));
  EXPECT_EQ(d.journal, (Journal{"etape 1", "creation"}));
}

// A step whose time comes while a handler lets the pending events run (the
// gradient button before its click's handler, the play loop's entry, the
// help page's wait) does not run there: it would hold that handler for its
// whole length. It runs once the loop is back, a dialog's loop included.
TEST(NavigateurDiffere, AStepDueDuringAHandlersPassWaitsForTheLoop) {
  test::TableEnLigne t;
  TForm1& f = t.f;
  test::NavigateurFactice*& nav = t.nav;
  ASSERT_NE(nav, nullptr);

  struct Cas {
    const char* quoi;
    std::function<void(Journal&, const NavigateurDiffere&)> passe;
    Journal attendu;
  };
  const Cas cas[] = {
      {"the gradient button's click",
       [](Journal& j, const NavigateurDiffere&) {
         TGradBtn b;
         b.OnClick = [&j](TGradBtn*) { j.push_back("clic"); };
         b.Click();
       },
       {"etape 1", "clic", "etape 2", "etape 3", "creation"}},
      {"the play loop's entry",
       [&f](Journal& j, const NavigateurDiffere&) {
         f.laissepasserevenements();
         j.push_back("passe finie");
       },
       {"etape 1", "passe finie", "etape 2", "etape 3", "creation"}},
      {"the help page's wait",
       [&f, &nav](Journal& j, const NavigateurDiffere&) {
         f.pages()->connecte = true;
         nav->occupepardefaut = true;  // loading until the timer below
         QTimer::singleShot(100, [&nav] { nav->charge(); });
         f.pages()->TimerFindeLogoTimer();
         j.push_back("attente finie");
       },
       {"etape 1", "attente finie", "etape 2", "etape 3", "creation"}},
      {"a dialog opened by a click's handler: its own loop",
       [](Journal& j, const NavigateurDiffere& differe) {
         TGradBtn b;
         b.OnClick = [&](TGradBtn*) {
           j.push_back("clic");
           QDialog boite;
           QTimer t;
           t.callOnTimeout([&] {
             if (differe.existe()) boite.reject();
           });
           t.start(5);
           QTimer::singleShot(20000, &boite, &QDialog::reject);  // a guard against a hang
           boite.exec();
           j.push_back("dialogue ferme");
         };
         b.Click();
       },
       {"etape 1", "clic", "etape 2", "etape 3", "creation", "dialogue ferme"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    DiffereEnEtapes d;
    d.differe.demarre();
    QThread::msleep(50);  // the next step is due
    c.passe(d.journal, d.differe);
    ASSERT_TRUE(test::attendsQue([&d] { return d.differe.existe(); }, 10000, 5));
    EXPECT_EQ(d.journal, c.attendu);
  }
}

// The pages on a browser that has not started yet.
class PagesAvantDemarrage : public ::testing::Test {
 protected:
  PagesAvantDemarrage() {
    bouton.setCaption(QStringLiteral("Page d'aide"));
    minuterie.setInterval(3000);
    LiensPages l;
    l.GradBtn1 = &bouton;
    l.Image_Logo_Internet = &logo;
    l.TimerFindeLogo = &minuterie;
    l.connexionactive = [] { return true; };
    l.laissepasserevenements = [this] {
      ++passes;
      if (pendantattente) pendantattente();
    };
    l.boitesaisie = [](const QString&, const QString&, const QString& defaut) { return defaut; };
    l.nomjoueur1 = [] { return QStringLiteral("JOUEUR"); };
    pages = std::make_unique<Pages>(d.differe, QStringLiteral("/opt/korval/"),
                                    ServeursPages{"aide.example", "score.example"}, l);
    pages->connecte = true;
  }

  Differe d;
  TGradBtn bouton;
  QLabel logo;
  QTimer minuterie;
  int passes = 0;
  std::function<void()> pendantattente;
  std::unique_ptr<Pages> pages;
};

// A score published before the start (the activation that follows waits for
// it): the browser sends it once it starts, then shows the start page when
// it has loaded.
TEST_F(PagesAvantDemarrage, AScorePublishedBeforeTheStartIsSentOnceItStarts) {
  pages->PublicationWeb(5120, 4300);
  pages->FormActivate(QRect(1, 1, 1024, 688));
  d.differe.demarre();
  ASSERT_EQ(d.nav->journal.size(), 3u);
  EXPECT_EQ(d.nav->journal[0], "place");
  EXPECT_EQ(d.nav->journal[1], "montre");
  EXPECT_EQ(d.nav->journal[2].rfind("navigue http://score.example/", 0), 0u) << d.nav->journal[2];
  d.nav->charge();
  EXPECT_EQ(d.nav->journal.back(), "html");
  EXPECT_EQ(d.nav->html, Pages::pagedemarrage(QStringLiteral("/opt/korval/")));
}

// The help page asked for before the start: no wait for it (the start's
// steps do not run inside a wait); it is asked of the browser once it has
// started, and a second request meanwhile (a help click) asks nothing more.
TEST_F(PagesAvantDemarrage, TheHelpPageAskedForBeforeTheStartWaitsForTheBrowser) {
  pages->TimerFindeLogoTimer();
  EXPECT_EQ(passes, 0);
  EXPECT_TRUE(d.differe.occupe());
  pages->AproposdeKorval1Click();
  EXPECT_EQ(passes, 0);
  EXPECT_EQ(d.creations, 0);
  d.differe.demarre();
  ASSERT_TRUE(d.differe.existe());
  EXPECT_EQ(d.nav->journal, (Journal{"montre", kNavigue}));
}

// Closing before the start drops the page that waited, and the browser
// engine is never started for a game that ends.
TEST_F(PagesAvantDemarrage, ClosingBeforeTheStartDropsTheWaitingPage) {
  pages->TimerFindeLogoTimer();
  pages->termine();
  EXPECT_FALSE(d.differe.occupe());
  d.differe.demarre();
  EXPECT_FALSE(d.differe.existe());
  EXPECT_EQ(d.creations, 0);
}

// The table window with a deferred browser: not started by the window's
// creation nor its showing, started from the events once it has painted.
class TableDifferee : public ::testing::Test {
 protected:
  void SetUp() override {
    f = std::make_unique<TForm1>(test::environnementEssai(
        QStringLiteral("CODE-TEST"),
        [this](QWidget*) -> std::unique_ptr<Navigateur> {
          return std::make_unique<NavigateurDiffere>([this] {
            ++creations;
            peinteALaCreation = f->windowHandle() && f->windowHandle()->isExposed();
            auto n = std::make_unique<test::NavigateurFactice>();
            nav = n.get();
            return n;
          });
        },
        [this] { return horloge.lis(); }));
    f->setFenetres(&fenetres);
    f->chargeIni();
  }

  test::FenetresFactices fenetres;
  test::HorlogeFactice horloge;
  test::NavigateurFactice* nav = nullptr;
  int creations = 0;
  bool peinteALaCreation = false;  // the window was on the screen then
  std::unique_ptr<TForm1> f;
};

TEST_F(TableDifferee, TheBrowserStartsAfterTheFirstFrameWithTheStartPage) {
  EXPECT_EQ(creations, 0);
  f->montre();
  EXPECT_EQ(creations, 0) << "started before the window painted";
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
  QTRY_COMPARE(creations, 1);
  EXPECT_TRUE(peinteALaCreation);
  EXPECT_EQ(nav->journal, (Journal{"place", "montre", "html"}));
  EXPECT_EQ(nav->zone, QRect(1, 1, 1024, 688));
  EXPECT_EQ(nav->html, Pages::pagedemarrage("/nulle/part/"));
  f->repaint();
  QTest::qWait(20);
  EXPECT_EQ(creations, 1);
}

// The table window whose deferred browser starts in three steps; the steps
// and the browser's creations are counted, and `pendantetape` runs in each
// step with its number.
struct TableDiffereEnEtapes : public ::testing::Test {
  TableDiffereEnEtapes() {
    f.setFenetres(&fenetres);
    f.chargeIni();
  }
  std::ptrdiff_t sauvegardes() const {
    return std::count(fenetres.journal.begin(), fenetres.journal.end(), "sauveIni");
  }

  test::FenetresFactices fenetres;
  test::HorlogeFactice horloge;
  int etapes = 0, creations = 0;
  std::function<void(int)> pendantetape;
  TForm1 f{test::environnementEssai(
      QStringLiteral("CODE-TEST"),
      [this](QWidget*) -> std::unique_ptr<Navigateur> {
        auto etape = [this] {
          ++etapes;
          if (pendantetape) pendantetape(etapes);
          return true;
        };
        return std::make_unique<NavigateurDiffere>(
            [this] {
              ++creations;
              return std::make_unique<test::NavigateurFactice>();
            },
            std::vector<NavigateurDiffere::Etape>{etape, etape, etape});
      },
      [this] { return horloge.lis(); })};
};

// "Quitter" while the engine starts: the step under way ends, no other
// runs, no browser is created, and the settings are saved once.
TEST_F(TableDiffereEnEtapes, QuitterDuringTheStepsStopsThem) {
  f.montre();
  ASSERT_TRUE(test::attendsQue([this] { return etapes >= 1; }, 10000, 1));
  const int avant = etapes;
  ASSERT_LT(avant, 3);
  f.Quitter1Click();
  QTest::qWait(50);
  EXPECT_EQ(etapes, avant);
  EXPECT_EQ(creations, 0);
  EXPECT_EQ(sauvegardes(), 1);
}

// "Quitter" clicked during a step, the window too busy to take the click
// before the next step is due (an event before the click takes that long):
// the click's pass of the pending events runs no step, the game ends after
// the step under way, no browser is created and the settings are saved once.
TEST_F(TableDiffereEnEtapes, AQuitterClickDuringAStepEndsTheStartAfterIt) {
  pendantetape = [this](int etape) {
    if (etape != 1) return;
    QMetaObject::invokeMethod(
        qApp, [] { QThread::msleep(50); }, Qt::QueuedConnection);
    test::clicDans(f.GradBtn5);
  };
  f.montre();
  ASSERT_TRUE(test::attendsQue([this] { return sauvegardes() > 0 || creations > 0; }, 10000, 1));
  QTest::qWait(50);
  EXPECT_EQ(etapes, 1);
  EXPECT_EQ(creations, 0);
  EXPECT_EQ(sauvegardes(), 1);
}

TEST_F(TableDifferee, AWindowClosedBeforeTheStartNeverStartsTheBrowser) {
  f->montre();
  f->Quitter1Click();
  QTest::qWait(50);
  EXPECT_EQ(creations, 0);
  EXPECT_EQ(std::count(fenetres.journal.begin(), fenetres.journal.end(), "sauveIni"), 1);
}

}  // namespace
}  // namespace korval
