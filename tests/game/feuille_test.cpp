// The score sheet window: a finished deal scored at its showing, the end of a
// game with its results line, "Fermer" with the publication of a won
// 5000-point game, "Supprimer ligne", and the results list kept by the save.
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "GradBtn.h"
#include "fenetre_sur_options.h"
#include "fenetreoptions.h"
#include "fenetres_aides.h"
#include "fenetrescore.h"
#include "options.h"
#include "registre.h"
#include "vqoPanel.h"

namespace korval {
namespace {

using test::clique;
using test::pendantModal;
using test::place;
using test::touche;

std::vector<std::string> lignes(const QListWidget* l) {
  std::vector<std::string> r;
  for (int i = 0; i < l->count(); ++i) r.push_back(l->item(i)->text().toStdString());
  return r;
}

class Feuille : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dossier.isValid());
    ::setenv("XDG_CONFIG_HOME", dossier.path().toLocal8Bit().constData(), 1);
    chargeIni(options, *f.ListBoxScore);  // first-run settings, empty results list
    e.niveaux = {0, 3, 3, 3, 3};
  }

  // A finished deal taken by Nous: coeur trump; Nous won the coeurs and the
  // carreaux (92 card points) and the last trick, Eux the rest (60).
  void donneFinie() {
    e.atout = 1;
    e.quiprend = 1;
    for (int i = 1; i <= 16; ++i) {
      e.plisnous[i] = static_cast<Carte>(i);
      e.pliseux[i] = static_cast<Carte>(16 + i);
    }
    e.dernierpli = {0, 5, 13, 21, 29};
    e.equipedernierpli = kNous;
    e.scoreafaire = 1;
    e.numdonne = 1;
    e.pointspartie = 1000;
    fenetre.points[kNous] = "92";
    fenetre.points[kEux] = "60";
  }

  // Shows the sheet; `pendant` runs while it is open, then "Fermer" closes it.
  void montre(const std::function<void()>& pendant = {}) {
    pendantModal<int>(
        f,
        [&] {
          f.montre();
          return 0;
        },
        [&] {
          if (pendant) pendant();
          clique(f.GradBtn1);
        });
  }

  QTemporaryDir dossier;
  test::TableFactice table;
  TForm6 options{table.ImageCiel, nullptr, &table.fenetre};
  LecteurOptions lecteur{options};
  test::FenetreSurOptions fenetre{lecteur};
  Etat e;
  std::vector<std::pair<int, int>> publications;
  TForm5 f{table.ImageCiel, e, fenetre,
           [this](std::int32_t nous, std::int32_t eux) { publications.emplace_back(nous, eux); },
           &table.fenetre};
};

TEST_F(Feuille, LaDonneFinieEstCompteeALaMontre) {
  donneFinie();
  std::string ligne, pointsNous, der, donne, genre;
  montre([&] {
    ligne = f.vqoscroll1->text().toStdString();
    pointsNous = f.Label4->text().toStdString();
    der = f.Label7->text().toStdString();
    donne = f.Label11->text().toStdString();
    genre = f.Vqoscroll2->text().toStdString();
  });
  EXPECT_EQ(ligne, "  Nous sommes passés.  ");
  EXPECT_EQ(pointsNous, "Nous : 102");
  EXPECT_EQ(der, "10 de der pour nous");
  EXPECT_EQ(donne, "Donne : 2");
  EXPECT_EQ(genre, "Partie en 1000 Pts        ");
  EXPECT_EQ(lignes(f.ListBox1), (std::vector<std::string>{"", "+60 = 60"}));
  EXPECT_EQ(lignes(f.ListBox2), (std::vector<std::string>{"", "+102 = 102"}));
  EXPECT_EQ(f.ListBox2->currentRow(), 1) << "the last line is selected";
  EXPECT_EQ(lignes(f.ListBox3),
            (std::vector<std::string>{"Le Valet de coeur", "Le Valet de carreau",
                                      "Le Valet de pique", "Le Valet de trèfle"}));
  EXPECT_EQ(fenetre.points[kNous], "102");
  EXPECT_EQ(e.scorenous, 102);
  EXPECT_EQ(e.scoreeux, 60);
  EXPECT_EQ(e.scoreafaire, 0);

  // "Voir Score" later: the lines of the deal are emptied, nothing is scored again.
  montre();
  EXPECT_EQ(f.Label4->text(), QString());
  EXPECT_EQ(f.Label7->text(), QString());
  EXPECT_EQ(f.Label11->text(), QStringLiteral("Donne : 2"));
  EXPECT_EQ(lignes(f.ListBox2), (std::vector<std::string>{"", "+102 = 102"}));
  EXPECT_EQ(e.scorenous, 102);
}

// "Voir Score" pressed while the last trick ends: the end of the deal finds
// the sheet open. The deal is scored into it once, with no second modal
// loop, and the end of the deal goes on only when the user closes it.
TEST_F(Feuille, LaFinDeDonneCompteDansLaFeuilleDejaOuverte) {
  QStringList avertissements;  // of a second modal loop
  static QStringList* recus;
  recus = &avertissements;
  const QtMessageHandler avant =
      qInstallMessageHandler([](QtMsgType t, const QMessageLogContext&, const QString& m) {
        if (t != QtDebugMsg && m.contains(QStringLiteral("exec"))) *recus << m;
      });
  std::vector<std::string> journal;
  f.journal = [&](const std::string& l) { journal.push_back(l); };
  std::string ligne, donne;
  bool ouverteAuRetour = true;
  montre([&] {  // opened by the button: nothing to score
    EXPECT_EQ(f.Label11->text(), QStringLiteral("Donne : 0"));
    donneFinie();  // the arrow's last tick ends the deal
    QTimer::singleShot(0, &f, [&] {
      ligne = f.vqoscroll1->text().toStdString();
      donne = f.Label11->text().toStdString();
      clique(f.GradBtn1);
    });
    f.montre();
    ouverteAuRetour = f.isVisible();
  });
  qInstallMessageHandler(avant);
  EXPECT_FALSE(ouverteAuRetour) << "the end of the deal went on with the sheet open";
  EXPECT_EQ(ligne, "  Nous sommes passés.  ");
  EXPECT_EQ(donne, "Donne : 2");
  EXPECT_EQ(lignes(f.ListBox2), (std::vector<std::string>{"", "+102 = 102"}));
  EXPECT_EQ(lignes(f.ListBox1), (std::vector<std::string>{"", "+60 = 60"}));
  EXPECT_EQ(e.scorenous, 102);
  EXPECT_EQ(e.scoreafaire, 0);
  EXPECT_TRUE(avertissements.isEmpty()) << avertissements.join('\n').toStdString();
  EXPECT_EQ(journal, std::vector<std::string>{
                         "Feuille de score, Donne : 2 : NOUS  | +102 = 102 ; EUX  | +60 = 60"});
}

// The window system's own show event (after mapping, or on a restore from
// minimised) is no new showing: the deal's lines stay as scored.
TEST_F(Feuille, UnAffichageDuSystemeNeRelancePasLaMontre) {
  donneFinie();
  QString ligne, der;
  montre([&] {
    QShowEvent restauree;
    QSpontaneKeyEvent::setSpontaneous(&restauree);
    // Straight to the window: sendEvent would clear the spontaneous mark.
    static_cast<QObject&>(f).event(&restauree);
    ligne = f.vqoscroll1->text();
    der = f.Label7->text();
  });
  EXPECT_EQ(ligne, QStringLiteral("  Nous sommes passés.  "));
  EXPECT_EQ(der, QStringLiteral("10 de der pour nous"));
  EXPECT_EQ(e.scorenous, 102);
}

TEST_F(Feuille, FinDePartieLigneDeResultatEnTeteEtGardeeALaSauvegarde) {
  donneFinie();
  e.scorenous = 908;
  e.scoreeux = 920;
  f.ListBoxScore->addItem(QStringLiteral("une partie plus ancienne"));
  std::string gagnants;
  montre([&] { gagnants = f.vqoscroll1->text().toStdString(); });
  EXPECT_EQ(gagnants, "JOUEUR et PARTENAIRE ont gagné");
  EXPECT_EQ(lignes(f.ListBox2).back(), "GAGNE");
  const QString date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
  ASSERT_EQ(f.ListBoxScore->count(), 2);
  EXPECT_EQ(f.ListBoxScore->item(0)->text(),
            QStringLiteral("JOUEUR le ") + date +
                QStringLiteral(" a gagné 1010 à 980 [Part: 1000 Pts] (EXPERT/EXPERT)"));
  // "Fermer" at the end of a game resets the totals.
  EXPECT_EQ(e.scorenous, 0);
  EXPECT_EQ(e.scoreeux, 0);
  EXPECT_TRUE(publications.empty());

  sauveIni(options, *f.ListBoxScore);
  const VueRegistre cle(kCleKorval);
  EXPECT_EQ(QString::fromStdString(cle.lisTexte("Score", "rang_0", "")),
            f.ListBoxScore->item(0)->text());
  EXPECT_EQ(cle.lisTexte("Score", "rang_1", ""), "une partie plus ancienne");
}

// Names typed with markup show as typed in the winners' line and in the
// results list; no label of the sheet reads its text as markup.
TEST_F(Feuille, LesNomsBalisesSAffichentTelsQuels) {
  options.Joueur1_Nom->setText(QStringLiteral("<h1>gros"));
  options.Joueur3_nom->setText(QStringLiteral("<u>moi"));
  donneFinie();
  e.scorenous = 908;
  e.scoreeux = 920;
  QString gagnants;
  bool telquel = false;
  montre([&] {
    gagnants = f.vqoscroll1->text();
    telquel = test::afficheTelQuel(f.vqoscroll1);
  });
  EXPECT_EQ(gagnants, options.Joueur1_Nom->text() + " et " + options.Joueur3_nom->text() +
                          QStringLiteral(" ont gagné"));
  EXPECT_TRUE(gagnants.startsWith(QLatin1Char('<')));
  EXPECT_TRUE(telquel);
  ASSERT_GE(f.ListBoxScore->count(), 1);
  EXPECT_TRUE(f.ListBoxScore->item(0)->text().startsWith(options.Joueur1_Nom->text() + " le "));
  EXPECT_EQ(test::etiquettesBalisees(f).join(' ').toStdString(), "");
}

TEST_F(Feuille, FermerPublieUnePartieGagneeEnCinqMillePoints) {
  struct Cas {
    const char* nom;
    bool modeCinqMille;
    int nous, eux;
    bool parEchap;
    bool publiee;
    bool remiseAZero;
  };
  const std::vector<Cas> cas = {
      {"gagnée en mode 5000", true, 5020, 4800, false, true, true},
      {"perdue en mode 5000", true, 4800, 5020, false, false, true},
      {"gagnée hors du mode", false, 5020, 4800, false, false, true},
      {"fermée par Échap", true, 5020, 4800, true, false, false},
  };
  for (const Cas& c : cas) {
    if (options.CheckBox10->isChecked() != c.modeCinqMille)
      options.CheckBox10->setChecked(c.modeCinqMille);
    publications.clear();
    e.pointspartie = 5000;
    e.partiefinie = 1;
    e.scoreafaire = 0;
    e.scorenous = c.nous;
    e.scoreeux = c.eux;
    pendantModal<int>(
        f,
        [&] {
          f.montre();
          return 0;
        },
        [&] {
          if (c.parEchap) {
            touche(&f, Qt::Key_Escape);
          } else {
            clique(f.GradBtn1);
          }
        });
    EXPECT_FALSE(f.isVisible()) << c.nom;
    using Publications = std::vector<std::pair<int, int>>;
    const Publications attendues = c.publiee ? Publications{{5020, 4800}} : Publications{};
    EXPECT_EQ(publications, attendues) << c.nom;
    EXPECT_EQ(e.scorenous == 0 && e.scoreeux == 0, c.remiseAZero) << c.nom;
  }
}

TEST_F(Feuille, SupprimerLigneEnleveLaLigneChoisieEtRienSansChoix) {
  for (const char* l : {"A", "B", "C"}) f.ListBoxScore->addItem(QString::fromLatin1(l));
  montre([&] {
    clique(f.GradBtn2);  // nothing selected: nothing deleted
    const QRect r = f.ListBoxScore->visualItemRect(f.ListBoxScore->item(1));
    QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {},
                      f.ListBoxScore->viewport()->mapTo(&f, r.center()));
    clique(f.GradBtn2);
    clique(f.GradBtn2);  // the deletion left no line selected
  });
  EXPECT_EQ(lignes(f.ListBoxScore), (std::vector<std::string>{"A", "C"}));
}

TEST_F(Feuille, UneNouvellePartieVideLesColonnesEtLeDernierPli) {
  donneFinie();
  montre();
  f.videlistes();
  EXPECT_EQ(f.ListBox1->count(), 0);
  EXPECT_EQ(f.ListBox2->count(), 0);
  EXPECT_EQ(f.ListBox3->count(), 0);
}

TEST_F(Feuille, ControlesAuxPlacesDeLaDescription) {
  struct Cas {
    QWidget* w;
    QRect attendu;
  };
  const std::vector<Cas> cas = {
      {f.ListBox2, {8, 49, 105, 304}},   {f.ListBox1, {118, 49, 107, 304}},
      {f.ListBox3, {235, 256, 197, 65}}, {f.ListBoxScore, {7, 367, 602, 56}},
      {f.GradBtn1, {525, 434, 87, 25}},  {f.GradBtn2, {6, 435, 87, 25}},
      {f.vqoPanel1, {0, 0, 626, 464}},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(place(c.w, f.client()), c.attendu) << c.w->objectName().toStdString();
  EXPECT_EQ(f.size(), QSize(630, 468));
  EXPECT_EQ(f.Label10->pos(), QPoint(233, 334));
  EXPECT_EQ(f.Label10->text(), QStringLiteral("Meilleurs Scores enregistrés en partie locale"));
  EXPECT_TRUE(f.Label10->font().underline());
  EXPECT_EQ(lignes(f.ListBox1), std::vector<std::string>{""});
  EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
}

}  // namespace
}  // namespace korval
