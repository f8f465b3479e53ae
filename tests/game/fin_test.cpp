// The end of the game asked for while the game holds the table window: a
// press of "Quitter" during a bubble (which lets no input run), and a request
// to end while a box or a dialog of the game is open, with the game's real
// windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "GradBtn.h"
#include "dialogue.h"
#include "fenetreskorval.h"
#include "fenetretable.h"
#include "table_aides.h"

namespace korval {
namespace {

const QString kCode = QStringLiteral("CODE-TEST");

// A left click on `bouton` that waits in the queue, as one made while the
// window's thread is held.
void cliqueEnAttente(QWidget* bouton) {
  const QPointF ici = QRectF(bouton->rect()).center();
  const QPointF ecran = bouton->mapToGlobal(ici);
  for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
    QCoreApplication::postEvent(
        bouton, new QMouseEvent(t, ici, ecran, Qt::LeftButton,
                                t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                Qt::NoModifier));
}

class FinPendantBulle : public ::testing::Test {
 protected:
  void cree() {
    EnvironnementTable env = test::environnementEssai(kCode, nav, [this] { return horloge.lis(); });
    f = std::make_unique<TForm1>(std::move(env));
    f->setFenetres(&fenetres);
    f->chargeIni();
    f->montre();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    horloge.pas = 50;  // a bubble lasts a few frames
    fenetres.journal.clear();
  }
  int sauvegardes() const {
    return static_cast<int>(
        std::count(fenetres.journal.begin(), fenetres.journal.end(), "sauveIni"));
  }

  test::FenetresFactices fenetres;
  test::HorlogeFactice horloge;
  test::NavigateurFactice* nav = nullptr;
  std::unique_ptr<TForm1> f;
};

// Presses made during a pass or a take bubble wait until it ends. "Quitter"
// among them ends the game there: saved once, and the bidding that goes on
// opens no dialog and shows no bubble. Any other press is dropped: the game
// goes on as if it had not come ("Nouvelle Partie" deals nothing).
TEST_F(FinPendantBulle, QuitterPressedDuringABubbleEndsTheGameAndOtherPressesAreDropped) {
  struct Cas {
    const char* nom;
    bool prends;
    bool quitter;
  };
  const Cas cas[] = {
      {"Quitter during a pass bubble", false, true},
      {"Quitter during a take bubble", true, true},
      {"Nouvelle Partie during a pass bubble", false, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    cree();
    const std::uint32_t generation = f->table.etat.generation;
    bool premiere = true;
    f->bulles()->apreschaqueimage = [&](Place, int) {
      if (!premiere) return;
      premiere = false;
      cliqueEnAttente(f->GradBtn6);
      if (c.quitter) cliqueEnAttente(f->GradBtn5);
    };
    if (c.prends)
      f->afficheprends(2);
    else
      f->affichepasse(2);
    EXPECT_FALSE(premiere) << "no bubble was shown";
    // Nor later, once the window's events run again.
    QCoreApplication::processEvents();
    EXPECT_EQ(f->table.etat.generation, generation) << "a press made during the bubble ran";
    EXPECT_EQ(sauvegardes(), c.quitter ? 1 : 0);
    EXPECT_EQ(f->isVisible(), !c.quitter);
    if (!c.quitter) continue;
    fenetres.journal.clear();
    EXPECT_EQ(f->montreForm4(5), 2);
    f->affichepasse(3);
    EXPECT_TRUE(fenetres.journal.empty()) << fenetres.journal.front();
  }
}

// The table window with the game's real windows, its settings in a folder
// of the test's, online with a score server.
class FinPendantDialogue : public ::testing::Test {
 protected:
  FinPendantDialogue()
      : xdgDefini_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")), xdg_(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("XDG_CONFIG_HOME", dossier_.path().toLocal8Bit());
  }
  ~FinPendantDialogue() override {
    if (xdgDefini_)
      qputenv("XDG_CONFIG_HOME", xdg_);
    else
      qunsetenv("XDG_CONFIG_HOME");
  }

  void cree() {
    fenetres.reset();
    EnvironnementTable env = test::environnementEssai(kCode, nav, [] { return 0u; });
    env.connexionactive = [] { return true; };
    // With no active window the program's box has no parent: a window of its own.
    env.boitesaisie = [](const QString& titre, const QString& question, const QString& defaut) {
      return boitesaisie(nullptr, titre, question, defaut);
    };
    f = std::make_unique<TForm1>(std::move(env));
    fenetres = std::make_unique<FenetresKorval>(*f);
    f->montre();
    f->pages()->Timer_netdetectionTimer();
  }

  // Runs `ouvre`; while it runs, each step's action runs (from the message
  // loop) once the modal window on top is what the step waits for. A window
  // still open 5 s after the last step is closed and reported.
  struct Etape {
    std::function<bool(QWidget*)> attendue;
    std::function<void()> action;
  };
  void pendant(const std::function<void()>& ouvre, std::vector<Etape> etapes) {
    std::size_t suivante = 0;
    QElapsedTimer garde;
    QTimer veille;
    QObject::connect(&veille, &QTimer::timeout, [&] {
      QWidget* m = QApplication::activeModalWidget();
      if (suivante < etapes.size()) {
        if (m && m->isVisible() && etapes[suivante].attendue(m))
          QTimer::singleShot(0, etapes[suivante++].action);
        return;
      }
      if (!garde.isValid()) garde.start();
      if (m && garde.elapsed() > 5000) {
        restee = m->objectName() + QLatin1Char(' ') + m->windowTitle();
        m->close();
        if (auto* d = qobject_cast<QDialog*>(m)) d->done(-99);
      }
    });
    veille.start(10);
    ouvre();
    EXPECT_EQ(suivante, etapes.size()) << "a window did not open";
  }

  QTemporaryDir dossier_;
  bool xdgDefini_;
  QByteArray xdg_;
  QString restee;  // the window that a request to end left open
  test::NavigateurFactice* nav = nullptr;
  std::unique_ptr<TForm1> f;
  std::unique_ptr<FenetresKorval> fenetres;
};

// SIGTERM (or the session's end) while a box or a dialog of the game is
// open, whatever opened it: every one closes, the game behind it goes on to
// its end at once, and nothing is left on screen that would keep the
// program alive. A won 5000-point game's name box, over the score sheet,
// sends no score.
TEST_F(FinPendantDialogue, ARequestToEndClosesEveryBoxAndDialogOfTheGame) {
  auto est = [](const char* nom) {
    return [nom](QWidget* w) { return w->objectName() == QLatin1String(nom); };
  };
  auto fin = [this] { f->demandeFin(); };
  struct Cas {
    const char* nom;
    std::function<void()> ouvre;
    std::vector<Etape> etapes;
  };
  const std::vector<Cas> cas = {
      {"the message window",
       [this] { f->montreForm3("Personne n'a pris, poursuite du jeu."); },
       {{est("Form3"), fin}}},
      {"the first-round question", [this] { f->montreForm4(5); }, {{est("Form4"), fin}}},
      {"the options window", [this] { f->Configurer1Click(); }, {{est("Form6"), fin}}},
      {"the score sheet", [this] { f->Button1Click(); }, {{est("Form5"), fin}}},
      {"the name box of a won 5000-point game",
       [this] {
         Etat& e = f->table.etat;
         e.partiefinie = 1;
         e.pointspartie = 5000;
         e.scorenous = 5120;
         e.scoreeux = 4300;
         fenetres->Form6.SpinEdit1->setEnabled(false);
         f->Button1Click();
       },
       {{est("Form5"), [this] { QTest::mouseClick(fenetres->Form5.GradBtn1, Qt::LeftButton); }},
        {[](QWidget* w) { return qobject_cast<QInputDialog*>(w) != nullptr; }, fin}}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    cree();
    restee.clear();
    pendant(c.ouvre, c.etapes);
    EXPECT_TRUE(restee.isEmpty()) << "left open: " << restee.toStdString();
    for (const QWidget* w : QApplication::topLevelWidgets())
      EXPECT_FALSE(w->isVisible()) << "still shown: " << w->objectName().toStdString() << " "
                                   << w->metaObject()->className();
    for (const std::string& l : nav->journal)
      EXPECT_EQ(l.find("ajoutScore"), std::string::npos) << l;
  }
}

}  // namespace
}  // namespace korval
