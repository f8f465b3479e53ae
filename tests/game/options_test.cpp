// The options window: its own handlers (twelve-deal box, 5000-point mode,
// advice button, name edits, points), its settings read by control name, and
// their persistence in the registry with the results list.
#include "options.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GradBtn.h"
#include "fenetre_fake.h"
#include "fenetre_sur_options.h"
#include "fenetreoptions.h"
#include "fenetres_aides.h"
#include "registre.h"
#include "table.h"
#include "vqoPanel.h"

namespace korval {
namespace {

using test::clique;
using test::pendantModal;
using test::touche;

// The nine controls the 5000-point mode disables.
std::vector<QWidget*> bloquesParConcours(TForm6& f) {
  return {f.RadioButton[4], f.RadioButton[1], f.RadioButton[5], f.RadioButton[7], f.RadioButton[2],
          f.RadioButton[6], f.SpinEdit1,      f.CheckBox13,     f.Valeurprise};
}

// Each test gets a fresh temporary folder as its configuration home, so every load and save here
// reads and writes a settings file that no other test sees, and the folder is removed with the
// fixture.
class Options : public ::testing::Test {
 protected:
  void SetUp() override {
    // ASSERT in SetUp stops the test before any window is built when the folder could not be made;
    // setenv overwrites any inherited value, and fichier() builds its path under this same folder.
    ASSERT_TRUE(dossier.isValid());
    ::setenv("XDG_CONFIG_HOME", dossier.path().toLocal8Bit().constData(), 1);
  }

  QString fichier() const { return dossier.path() + QStringLiteral("/VESPANE/KORVAL 2.ini"); }
  // mkpath comes first because QFile does not create missing parent folders; WriteOnly truncates,
  // so each call replaces the whole file, which lets a loop give every case its own content.
  void ecris(const QByteArray& contenu) {
    QDir().mkpath(dossier.path() + QStringLiteral("/VESPANE"));
    QFile f(fichier());
    // A failed ASSERT here returns from ecris only, not from the calling test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenu);
  }
  // A missing or unreadable file reads as an empty array rather than failing.
  QByteArray contenu() const {
    QFile f(fichier());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // A new options window and results list, loaded as a start would load them.
  struct Demarrage {
    // chargeIni runs in the body, after every member is built, so it fills both the window and the
    // results list the window shares with the test.
    explicit Demarrage(QLabel* ciel, QWidget* table) : f(ciel, &conseil, table) {
      chargeIni(f, scores);
    }
    QWidget conseil;  // the table window's advice button
    TForm6 f;
    QListWidget scores;
    // Declared after f so the window exists when the reader is bound to it, and destroyed before
    // the window in reverse order.
    LecteurOptions lecteur{f};
  };

  QTemporaryDir dossier;
  test::TableFactice table;
};

// ----------------------------------------------------------- own handlers

TEST_F(Options, DouzeDonnesRendLesPointsModifiablesQuandDecoche) {
  // No advice button is passed here, since this test only watches the points field.
  TForm6 f(table.ImageCiel, nullptr, &table.fenetre);
  // A freshly built window starts with twelve deals on and the points locked, so the first click
  // below is an uncheck.
  ASSERT_TRUE(f.CheckBox13->isChecked());
  ASSERT_FALSE(f.SpinEdit1->isEnabled());
  std::vector<bool> vus;
  // The second lambda acts while the window opened by montre is up; it ends with clique(GradBtn1)
  // so that montre returns.
  pendantModal<int>(
      f, [&] { return f.montre(); },
      [&] {
        clique(f.CheckBox13);
        vus.push_back(f.SpinEdit1->isEnabled());
        clique(f.CheckBox13);
        vus.push_back(f.SpinEdit1->isEnabled());
        clique(f.GradBtn1);
      });
  // Unchecking twelve deals unlocks the points and checking again locks them, read right after
  // each click.
  EXPECT_EQ(vus, (std::vector<bool>{true, false}));
}

TEST_F(Options, ModeCinqMilleFigeLesNiveauxLesPointsEtLeSeuil) {
  Demarrage d(table.ImageCiel, &table.fenetre);
  TForm6& f = d.f;
  // Twelve deals, levels 4, 2 and 6 and a threshold of 100 are set first, so the expectations
  // below show the 5000-point mode overriding each of them.
  f.CheckBox13->setChecked(true);  // twelve-deal game on: SpinEdit1 disabled
  cocheRadio(f.RadioButton[4], true);
  cocheRadio(f.RadioButton[2], true);
  cocheRadio(f.RadioButton[6], true);
  f.Valeurprise->setValue(100);

  pendantModal<int>(
      f, [&] { return f.montre(); },
      [&] {
        // CheckBox10 is the 5000-point box; this first click turns the mode on.
        clique(f.CheckBox10);
        clique(f.GradBtn1);
      });
  EXPECT_FALSE(f.CheckBox13->isChecked());
  EXPECT_EQ(f.SpinEdit1->value(), 5000);
  // The reader answers by name with the same 5000 the spin box shows, which is what game code
  // asking "SpinEdit1" would see.
  EXPECT_EQ(d.lecteur.valeur("SpinEdit1"), 5000);
  // The threshold of 100 set above is forced down to 75.
  EXPECT_EQ(f.Valeurprise->value(), 75);
  // Buttons 8, 3 and 9 are forced on and every other level button off, whatever was chosen before.
  for (int n : {8, 3, 9}) EXPECT_TRUE(f.RadioButton[n]->isChecked()) << n;
  for (int n : {4, 7, 1, 2, 5, 6}) EXPECT_FALSE(f.RadioButton[n]->isChecked()) << n;
  for (QWidget* w : bloquesParConcours(f))
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  // The reader also reports the points as inactive, matching the disabled control.
  EXPECT_FALSE(d.lecteur.active("SpinEdit1"));
  // Only the list from bloquesParConcours is locked: the forced level 8 and the player names stay
  // usable.
  EXPECT_TRUE(f.RadioButton[8]->isEnabled());
  EXPECT_TRUE(f.Joueur2_Nom->isEnabled());

  // A second click on the same box leaves the mode.
  pendantModal<int>(
      f, [&] { return f.montre(); },
      [&] {
        clique(f.CheckBox10);
        clique(f.GradBtn1);
      });
  // Points come back as 1000, not the 500 the first load gave, so leaving the mode does not
  // restore earlier values; threshold and levels also stay as the mode set them.
  EXPECT_EQ(f.SpinEdit1->value(), 1000);
  EXPECT_EQ(f.Valeurprise->value(), 75);
  for (int n : {8, 3, 9}) EXPECT_TRUE(f.RadioButton[n]->isChecked()) << n;
  for (QWidget* w : bloquesParConcours(f))
    EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  // Twelve deals stays off after leaving the mode; turning the mode on unchecked it for good.
  EXPECT_FALSE(f.CheckBox13->isChecked());
}

TEST_F(Options, LeBoutonConseilSuitLOptionAChaqueFermeture) {
  QWidget conseil;
  TForm6 f(table.ImageCiel, &conseil, &table.fenetre);
  struct Cas {
    const char* nom;
    bool decocheAvant;
    bool parEchap;
    int resultat;
    bool conseilActif;
  };
  // The cases run in order on one window, so each starts from the box state the one before left:
  // uncheck then 1 and advice off, recheck then Escape gives 0 with advice on, uncheck then Escape
  // gives advice off, and an untouched box keeps advice off. Escape still applies the box.
  const std::vector<Cas> cas = {
      {"décoché, Revenir au jeu", true, false, 1, false},
      {"recoché, Échap", true, true, 0, true},
      {"décoché, Échap", true, true, 0, false},
      {"inchangé, Revenir au jeu", false, false, 1, false},
  };
  for (const Cas& c : cas) {
    const int r = pendantModal<int>(
        f, [&] { return f.montre(); },
        [&] {
          // Clicking CheckBox12 toggles the advice option from whatever state the previous case
          // left.
          if (c.decocheAvant) clique(f.CheckBox12);
          if (c.parEchap) {
            touche(&f, Qt::Key_Escape);
          } else {
            clique(f.GradBtn1);
          }
        });
    EXPECT_EQ(r, c.resultat) << c.nom;
    EXPECT_EQ(conseil.isEnabled(), c.conseilActif) << c.nom;
  }
}

TEST_F(Options, NomsEnCapitalesEtOnzeCaracteresAuPlusALaFrappe) {
  TForm6 f(table.ImageCiel, nullptr, &table.fenetre);
  QString tape, long_;
  pendantModal<int>(
      f, [&] { return f.montre(); },
      [&] {
        // selectAll makes the typed letters replace the default name instead of adding to it.
        f.Joueur3_nom->setFocus();
        f.Joueur3_nom->selectAll();
        QTest::keyClicks(f.Joueur3_nom, QStringLiteral("ren"));
        // The accented letter goes through as a key event carrying its text, so the uppercasing of
        // non-ASCII input is checked too.
        QTest::sendKeyEvent(QTest::Click, f.Joueur3_nom, Qt::Key_Eacute, QStringLiteral("é"),
                            Qt::NoModifier);
        tape = f.Joueur3_nom->text();
        f.Joueur3_nom->selectAll();
        // Sixteen letters are typed; only the first eleven, A to K, are kept.
        QTest::keyClicks(f.Joueur3_nom, QStringLiteral("abcdefghijklmnop"));
        long_ = f.Joueur3_nom->text();
        clique(f.GradBtn1);
      });
  EXPECT_EQ(tape, QStringLiteral("RENÉ"));
  EXPECT_EQ(long_, QStringLiteral("ABCDEFGHIJK"));
  // A longer name set by the program (a stored one) is kept whole.
  f.Joueur3_nom->setText(QStringLiteral("UN NOM BIEN PLUS LONG"));
  EXPECT_EQ(f.Joueur3_nom->text(), QStringLiteral("UN NOM BIEN PLUS LONG"));
}

// The spin edit shows and reads plain digits whatever the user's language: under
// one with other digits the target would read as no number (200).
TEST_F(Options, PointsLusQuelleQueSoitLaLangue) {
  // The default locale is saved and put back; EXPECT does not return early, so the restore line is
  // always reached.
  const QLocale avant;
  QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
  {
    Demarrage d(table.ImageCiel, &table.fenetre);
    d.f.SpinEdit1->setValue(1300);
    EXPECT_EQ(d.lecteur.valeur("SpinEdit1"), 1300);
  }
  QLocale::setDefault(avant);
}

// Typed points are read as they stand while the field has focus and brought into range only when
// focus leaves it.
TEST_F(Options, PointsTapesRamenesDansLesBornesALaSortie) {
  Demarrage d(table.ImageCiel, &table.fenetre);
  TForm6& f = d.f;
  struct Cas {
    const char* tape;
    int pendant;  // as read while the text stands
    int apres;    // once the spin edit lost the focus
  };
  // Cases share one window in order: 50 reads 50 then 200, so 200 is the floor; an empty field
  // reads 200; 3000 stays; 9000 reads 9000 then 5000, the ceiling.
  for (const Cas& c : std::vector<Cas>{
           {"50", 50, 200}, {"", 200, 200}, {"3000", 3000, 3000}, {"9000", 9000, 5000}}) {
    int pendant = -1;
    pendantModal<int>(
        f, [&] { return f.montre(); },
        [&] {
          f.SpinEdit1->setFocus();
          f.SpinEdit1->selectAll();
          // Delete clears the selected text so the field holds only the typed digits.
          QTest::keyClick(f.SpinEdit1, Qt::Key_Delete);
          QTest::keyClicks(f.SpinEdit1, QString::fromLatin1(c.tape));
          // Read while focus is still in the spin box, before any clamping.
          pendant = d.lecteur.valeur("SpinEdit1");
          // Moving focus to a name field triggers the clamp before the window closes.
          f.Joueur1_Nom->setFocus();
          clique(f.GradBtn1);
        });
    EXPECT_EQ(pendant, c.pendant) << c.tape;
    EXPECT_EQ(d.lecteur.valeur("SpinEdit1"), c.apres) << c.tape;
  }
}

// --------------------------------------------------- settings by name

// Names the game asks in its core sources (constants included): every one
// must be a control of the options window.
TEST_F(Options, ChaqueNomDemandeParLeJeuEstUnControle) {
  Demarrage d(table.ImageCiel, &table.fenetre);
  // Captures a quoted name starting with one of those prefixes, a name ending in "check" such as
  // Belotecheck, or Valeurprise.
  const QRegularExpression nom(
      QStringLiteral("\"((?:CheckBox|RadioButton|SpinEdit|Joueur)\\w*|\\w+check|Valeurprise)\""));
  std::set<std::string> trouves;
  // KORVAL_SOURCES_CORE is a macro holding the core source folder.
  const QDir core(QStringLiteral(KORVAL_SOURCES_CORE));
  for (const QString& f : core.entryList({"*.cpp", "*.h"})) {
    QFile source(core.filePath(f));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QString texte = QString::fromUtf8(source.readAll());
    for (auto m = nom.globalMatch(texte); m.hasNext();)
      trouves.insert(m.next().captured(1).toStdString());
  }
  // A lower bound so a scan that finds nothing, such as from a wrong folder, fails instead of
  // passing with an empty set.
  ASSERT_GE(trouves.size(), 15u) << "the scan finds the core's names";
  // A name counts as answered when it is a box or radio known to caseNommee, a line edit with that
  // object name, or one of the two spin boxes.
  for (const std::string& n : trouves)
    EXPECT_TRUE(d.f.caseNommee(QString::fromStdString(n)) ||
                d.f.findChild<QLineEdit*>(QString::fromStdString(n)) || n == "Valeurprise" ||
                n == "SpinEdit1")
        << n;
}

// The core's recording window holds the settings as a first run loads them,
// by name: a first run here must answer exactly the same.
TEST_F(Options, PremierLancementRepondCommeLaFenetreDesTestsDuJeu) {
  Demarrage d(table.ImageCiel, &table.fenetre);
  const FenetreFake attendu;
  for (const auto& [n, v] : attendu.coches)
    if (n != "CheckBox14") {
      EXPECT_EQ(d.lecteur.coche(n), v) << n;
    }
  for (const auto& [n, v] : attendu.valeurs) EXPECT_EQ(d.lecteur.valeur(n), v) << n;
  for (const auto& [n, v] : attendu.textes) EXPECT_EQ(d.lecteur.texte(n), v) << n;
  for (const auto& [n, v] : attendu.actives) EXPECT_EQ(d.lecteur.active(n), v) << n;
  // The box shows checked; only the start-up read defaults to a window.
  EXPECT_TRUE(d.lecteur.coche("CheckBox14"));
  // The load above created the file yet the full-screen read still answers false; the value is
  // only written by a save, as the full-screen test further down shows.
  EXPECT_FALSE(ChargeIniModeVideoUniquement());
}

TEST_F(Options, NomInconnuLuNeutre) {
  TForm6 f(table.ImageCiel, nullptr, &table.fenetre);
  // The reader wraps a window that was never loaded.
  const LecteurOptions l(f);
  // An unknown box, an empty name, a button and a label are none of them settings, and each reads
  // false, 0 and an empty text.
  for (const char* n : {"CheckBox99", "", "GradBtn1", "Label9"}) {
    EXPECT_FALSE(l.coche(n)) << n;
    EXPECT_EQ(l.valeur(n), 0) << n;
    EXPECT_EQ(l.texte(n), "") << n;
  }
  EXPECT_FALSE(l.active("CheckBox99"));
}

// The game itself reads its settings from the window: a new game and its
// first deal, with the bidding, ask only names the window answers.
TEST_F(Options, UneNouvellePartieLitSesReglagesDansLaFenetre) {
  Demarrage d(table.ImageCiel, &table.fenetre);
  d.f.SpinEdit1->setValue(1300);
  cocheRadio(d.f.RadioButton[6], true);  // seat 4 "intermediaire"
  // FenetreSurOptions answers the game through the reader and keeps in demandes every name the
  // game asks.
  test::FenetreSurOptions fenetre(d.lecteur);
  Table t(fenetre);
  t.nouvellepartieClick();
  EXPECT_EQ(t.etat.pointspartie, 1300);
  // Seat 2 keeps its default expert level while seat 4 takes the level RadioButton6 set.
  EXPECT_EQ(t.etat.niveaux[2], kExpert);
  EXPECT_EQ(t.etat.niveaux[4], kIntermediaire);
  EXPECT_TRUE(fenetre.demandes.count("SpinEdit1"));
  EXPECT_TRUE(fenetre.demandes.count("RadioButton6"));
}

// ------------------------------------------------------------- registry

TEST_F(Options, PremierLancementSansCleDonneLesDefautsEtCreeLaCle) {
  Demarrage d(table.ImageCiel, &table.fenetre);
  // The first load writes the file even though nothing has been saved yet.
  EXPECT_TRUE(QFile::exists(fichier()));
  EXPECT_EQ(d.scores.count(), 0);
  TForm6& f = d.f;
  const std::map<QAbstractButton*, bool> cases = {
      {f.CheckBox4, true},     {f.CheckBox1, false},  {f.CheckBox3, true},  {f.CheckBox5, true},
      {f.CheckBox6, true},     {f.CheckBox9, true},   {f.CheckBox11, true}, {f.CheckBox12, true},
      {f.CheckBox13, false},   {f.CheckBox10, false}, {f.CheckBox14, true}, {f.Belotecheck, true},
      {f.melangecheck, false}, {f.CheckBox2, true},   {f.CheckBox7, true},  {f.CheckBox8, true},
      {f.CheckBox15, true},
  };
  for (const auto& [c, v] : cases) EXPECT_EQ(c->isChecked(), v) << c->objectName().toStdString();
  EXPECT_EQ(f.Valeurprise->value(), 50);
  // Threshold 50 and points 500 are the first-run values that the out-of-range cases below also
  // fall back to.
  EXPECT_EQ(f.SpinEdit1->value(), 500);
  EXPECT_EQ(f.Joueur1_Nom->text(), QStringLiteral("JOUEUR"));
  EXPECT_EQ(f.Joueur4_nom->text(), QStringLiteral("J-GAUCHE"));
  // Every control is enabled after the load, the points included.
  for (QWidget* w : f.vqoPanel1->findChildren<QWidget*>())
    EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
}

TEST_F(Options, EnregistrerPuisRechargerRendChaqueReglage) {
  {
    Demarrage d(table.ImageCiel, &table.fenetre);
    TForm6& f = d.f;
    // Every setting away from its first-run state.
    for (QCheckBox* c :
         {f.CheckBox4, f.CheckBox2, f.CheckBox5, f.CheckBox6, f.CheckBox7, f.CheckBox8, f.CheckBox9,
          f.CheckBox11, f.CheckBox15, f.CheckBox12, f.CheckBox14, f.Belotecheck})
      c->setChecked(false);
    f.CheckBox1->setChecked(true);
    f.CheckBox13->setChecked(true);
    // CheckBox3 and melangecheck are stored as one value, as the dealer test shows, so they are
    // set to agree before saving.
    f.CheckBox3->setChecked(true);
    f.melangecheck->setChecked(true);
    // One level per row of three is chosen, so none of these clears another.
    cocheRadio(f.RadioButton[7], true);
    cocheRadio(f.RadioButton[1], true);
    cocheRadio(f.RadioButton[5], true);
    f.Valeurprise->setValue(111);
    f.SpinEdit1->setValue(2300);
    f.Joueur1_Nom->setText(QStringLiteral("ÉLODIE"));
    // The equals sign and brackets in this name must survive the file format as plain text.
    f.Joueur3_nom->setText(QStringLiteral("PAT=1 [X]"));
    f.Joueur4_nom->setText(QString());
    // The save sits inside the block so this window is gone before the reload below.
    sauveIni(f, d.scores);
  }
  const QByteArray brut = contenu();
  EXPECT_TRUE(brut.contains("[Version]\nV=2.41\n")) << brut.constData();
  // Crossed names: "Conseils" holds "Archiver les scores", "SauveScore" "Activer les conseils".
  EXPECT_TRUE(brut.contains("Conseils=0\n"));
  // concours holds the 5000-point box, which was left unchecked.
  EXPECT_TRUE(brut.contains("concours=0\n"));

  Demarrage d(table.ImageCiel, &table.fenetre);
  TForm6& f = d.f;
  for (QCheckBox* c :
       {f.CheckBox4, f.CheckBox2, f.CheckBox5, f.CheckBox6, f.CheckBox7, f.CheckBox8, f.CheckBox9,
        f.CheckBox11, f.CheckBox15, f.CheckBox12, f.CheckBox14, f.Belotecheck})
    EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
  for (QCheckBox* c : {f.CheckBox1, f.CheckBox13, f.CheckBox3, f.melangecheck})
    EXPECT_TRUE(c->isChecked()) << c->objectName().toStdString();
  // Buttons 7, 1 and 5 alone come back on; every other level button is off.
  for (int n = 1; n <= 9; ++n)
    EXPECT_EQ(f.RadioButton[n]->isChecked(), n == 7 || n == 1 || n == 5) << n;
  EXPECT_EQ(f.Valeurprise->value(), 111);
  EXPECT_EQ(f.SpinEdit1->value(), 2300);
  EXPECT_EQ(f.Joueur1_Nom->text(), QStringLiteral("ÉLODIE"));
  // Joueur2 was never changed, so its first-run name is what was saved and reloaded.
  EXPECT_EQ(f.Joueur2_Nom->text(), QStringLiteral("J-DROITE"));
  EXPECT_EQ(f.Joueur3_nom->text(), QStringLiteral("PAT=1 [X]"));
  EXPECT_EQ(f.Joueur4_nom->text(), QString()) << "an emptied name stays empty";
  // Twelve deals stored on: the box checked, yet the points editable after the load.
  EXPECT_TRUE(f.SpinEdit1->isEnabled());
  EXPECT_TRUE(ChargeIniModeVideoUniquement() == false);
}

TEST_F(Options, DonneurUneValeurPourDeuxCases) {
  struct Cas {
    bool debutSousDonne, melangeAuDonneur, apres;
  };
  // melangecheck decides both: unchecked CheckBox3 with melangecheck checked reloads both checked,
  // and the opposite reloads both unchecked.
  for (const Cas& c : std::vector<Cas>{{false, true, true}, {true, false, false}}) {
    {
      Demarrage d(table.ImageCiel, &table.fenetre);
      d.f.CheckBox3->setChecked(c.debutSousDonne);
      d.f.melangecheck->setChecked(c.melangeAuDonneur);
      sauveIni(d.f, d.scores);
    }
    Demarrage d(table.ImageCiel, &table.fenetre);
    EXPECT_EQ(d.f.CheckBox3->isChecked(), c.apres);
    EXPECT_EQ(d.f.melangecheck->isChecked(), c.apres);
  }
}

TEST_F(Options, PleinEcranEnregistreAuPremierArretPourLeLancementSuivant) {
  // With no file yet, the start-up read answers false.
  EXPECT_FALSE(ChargeIniModeVideoUniquement());
  {
    Demarrage d(table.ImageCiel, &table.fenetre);
    sauveIni(d.f, d.scores);
  }
  EXPECT_TRUE(ChargeIniModeVideoUniquement());
}

// At start the full-screen read and the load that follows it read the file once
// between them; a file changed in between is read again.
TEST_F(Options, LeDemarrageLitLeFichierUneFois) {
  ecris("[Options]\nfullscreen=1\n[NOMS]\nJOUEUR 2=AVANT\n");
  // Non-blocking, so read returns -1 once the queue is empty and the draining loop below ends.
  const int surveillance = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(surveillance, 0);
  // Closes watched too: the queue merges an event with the same one just before it.
  ASSERT_GE(
      ::inotify_add_watch(surveillance, fichier().toLocal8Bit().constData(), IN_OPEN | IN_CLOSE),
      0);
  // Drains every pending event and counts only the opens.
  const auto ouvertures = [&] {
    int n = 0;
    // alignas lets the buffer be read as inotify_event records.
    alignas(inotify_event) char tampon[4096];
    for (ssize_t lu; (lu = ::read(surveillance, tampon, sizeof tampon)) > 0;) {
      for (char* p = tampon; p < tampon + lu;) {
        const auto* e = reinterpret_cast<const inotify_event*>(p);
        n += (e->mask & IN_OPEN) != 0;
        // Each record is its header plus len name bytes, so the cursor steps over both.
        p += sizeof(inotify_event) + e->len;
      }
    }
    return n;
  };

  EXPECT_TRUE(ChargeIniModeVideoUniquement());
  {
    Demarrage d(table.ImageCiel, &table.fenetre);
    EXPECT_EQ(d.f.Joueur2_Nom->text(), QStringLiteral("AVANT"));
  }
  // The full-screen read and the load together opened the file once.
  EXPECT_EQ(ouvertures(), 1) << "one read at start";

  EXPECT_TRUE(ChargeIniModeVideoUniquement());
  ecris("[Options]\nfullscreen=1\n[NOMS]\nJOUEUR 2=PENDANT\n");
  {
    Demarrage d(table.ImageCiel, &table.fenetre);
    EXPECT_EQ(d.f.Joueur2_Nom->text(), QStringLiteral("PENDANT")) << "changed since: read again";
  }
  // Once only: a later load reads the file as it then stands.
  {
    Demarrage d(table.ImageCiel, &table.fenetre);
    EXPECT_EQ(d.f.Joueur2_Nom->text(), QStringLiteral("PENDANT"));
  }
  // Four opens after the first drain: the full-screen read, ecris rewriting the file, the load
  // that saw the change, and the later load.
  EXPECT_EQ(ouvertures(), 4);
  ::close(surveillance);
}

TEST_F(Options, ValeursStockeesHorsBornesOuIllisibles) {
  struct Cas {
    const char* options;  // lines of the "Options" section
    int seuil, points;
    bool son, douze;
  };
  // Out of range clamps: threshold 20 reads 35 and 150 reads 120, points 100 read 200 and 9000
  // read 5000; unreadable numbers give 50 and 500; keys match in any case, sound=2 counts as on, x
  // keeps each default, and " 1 " with spaces counts as on.
  const std::vector<Cas> cas = {
      {"valeurprise=20\npointspartie=100\n", 35, 200, true, false},
      {"VALEURPRISE=150\nPointsPartie=9000\n", 120, 5000, true, false},
      {"valeurprise=abc\npointspartie=abc\n", 50, 500, true, false},
      {"sound=2\ndouze=1\n", 50, 500, true, true},
      {"Sound=x\nDouze=x\n", 50, 500, true, false},
      {"sound=0\nDOUZE= 1 \n", 50, 500, false, true},
  };
  for (const Cas& c : cas) {
    // The section header is written in lower case, so the section name is also matched without
    // regard to case.
    ecris(QByteArray("[options]\n") + c.options);
    Demarrage d(table.ImageCiel, &table.fenetre);
    EXPECT_EQ(d.f.Valeurprise->value(), c.seuil) << c.options;
    EXPECT_EQ(d.f.SpinEdit1->value(), c.points) << c.options;
    EXPECT_EQ(d.f.CheckBox4->isChecked(), c.son) << c.options;
    EXPECT_EQ(d.f.CheckBox13->isChecked(), c.douze) << c.options;
  }
}

TEST_F(Options, DeuxNiveauxCochesDansUneRangeeLeDernierLuGagne) {
  // Rows run 4-7-8, 1-2-3 and 5-6-9: RB8 read after RB4 wins its row, RB2 after RB1 wins its row,
  // and the last row has no button stored on.
  ecris("[Options]\nRB4=1\nRB7=0\nRB8=1\nRB1=1\nRB2=1\nRB3=0\nRB5=0\nRB6=0\nRB9=0\n");
  Demarrage d(table.ImageCiel, &table.fenetre);
  EXPECT_FALSE(d.lecteur.coche("RadioButton4"));
  EXPECT_TRUE(d.lecteur.coche("RadioButton8"));
  EXPECT_FALSE(d.lecteur.coche("RadioButton1"));
  EXPECT_TRUE(d.lecteur.coche("RadioButton2"));
  for (const char* n : {"RadioButton5", "RadioButton6", "RadioButton9"})
    EXPECT_FALSE(d.lecteur.coche(n)) << n << ": no level stored true in that row";
}

TEST_F(Options, FichierAbimeLuPourCeQuIlADeLisibleSansRienPerdre) {
  static const char brut[] =
      "\x00\xff\xfe garbage\n[NOMS]\nJOUEUR 3=ZO\xc3\x89\n\x01\x02\n[Options\nRB9=0\n"
      "[Options]\nbattu=1\nthis line has no sign\n[Autre]\nGarde=moi\n";
  // sizeof brut - 1 keeps the embedded zero bytes and drops only the final terminator, which a
  // plain char pointer would cut at the first zero.
  ecris(QByteArray(brut, sizeof brut - 1));
  {
    Demarrage d(table.ImageCiel, &table.fenetre);
    EXPECT_EQ(d.f.Joueur3_nom->text(), QStringLiteral("ZOÉ"));
    // battu=1 under the proper header turns CheckBox1 on despite the junk around it.
    EXPECT_TRUE(d.f.CheckBox1->isChecked());
    // RB9=0 sits under "[Options" with no closing bracket, so RadioButton9 keeps its checked
    // default.
    EXPECT_TRUE(d.f.RadioButton[9]->isChecked())
        << "a value under a broken header is not an option";
    // Joueur1 has no stored name and keeps its default.
    EXPECT_EQ(d.f.Joueur1_Nom->text(), QStringLiteral("JOUEUR"));
    sauveIni(d.f, d.scores);
  }
  const VueRegistre apres(kCleKorval);
  EXPECT_EQ(apres.lisTexte("NOMS", "JOUEUR 3", ""), "ZOÉ");
  // The unknown section and its value are written back by the save.
  EXPECT_EQ(apres.lisTexte("Autre", "Garde", ""), "moi") << "other values are kept";
}

TEST_F(Options, CleIllisibleDonneLesDefautsEtLaSauvegardeEchoueSansToucherAuFichier) {
  // mkpath on the file's own path leaves a folder in its place.
  QDir().mkpath(fichier());  // a folder where the file should be
  Demarrage d(table.ImageCiel, &table.fenetre);
  EXPECT_TRUE(d.f.CheckBox4->isChecked());
  EXPECT_EQ(d.f.Joueur2_Nom->text(), QStringLiteral("J-DROITE"));
  EXPECT_EQ(d.f.SpinEdit1->value(), 500);
  // The save throws ErreurRegistre rather than replacing the folder.
  EXPECT_THROW(sauveIni(d.f, d.scores), ErreurRegistre);
  EXPECT_TRUE(QFileInfo(fichier()).isDir());
  // Full screen was never stored because the save failed.
  EXPECT_FALSE(ChargeIniModeVideoUniquement());
}

TEST_F(Options, ListeDesResultatsDixPremieresLignesDansLOrdre) {
  {
    Demarrage d(table.ImageCiel, &table.fenetre);
    // Twelve results are added, two more than the ten a save keeps.
    for (int i = 0; i < 12; ++i) d.scores.addItem(QStringLiteral("partie %1 à gagné").arg(i));
    sauveIni(d.f, d.scores);
  }
  {
    Demarrage d(table.ImageCiel, &table.fenetre);
    // Only the first ten come back, in their saved order.
    ASSERT_EQ(d.scores.count(), 10);
    for (int i = 0; i < 10; ++i)
      EXPECT_EQ(d.scores.item(i)->text(), QStringLiteral("partie %1 à gagné").arg(i));
    // Fewer lines than ten: the rest is stored empty.
    delete d.scores.takeItem(0);
    while (d.scores.count() > 3) delete d.scores.takeItem(3);
    // After removing the first and keeping three, the list is partie 1, 2 and 3, so rang_2 holds
    // partie 3.
    sauveIni(d.f, d.scores);
  }
  const VueRegistre cle(kCleKorval);
  EXPECT_EQ(cle.lisTexte("Score", "rang_2", "?"), "partie 3 à gagné");
  // The default "?" is not returned, so rang_3 to rang_9 exist in the file as empty values.
  EXPECT_EQ(cle.lisTexte("Score", "rang_3", "?"), "");
  EXPECT_EQ(cle.lisTexte("Score", "rang_9", "?"), "");
}

TEST_F(Options, LigneVideStockeeNeLaissePasDeTrou) {
  // rang_1 is empty and rang_3 and rang_4 are absent; the load skips both kinds, so C follows B
  // directly.
  ecris("[Score]\nrang_0=A\nrang_1=\nrang_2=B\nrang_5=C\n");
  Demarrage d(table.ImageCiel, &table.fenetre);
  ASSERT_EQ(d.scores.count(), 3);
  EXPECT_EQ(d.scores.item(0)->text(), QStringLiteral("A"));
  EXPECT_EQ(d.scores.item(1)->text(), QStringLiteral("B"));
  EXPECT_EQ(d.scores.item(2)->text(), QStringLiteral("C"));
}

// ------------------------------------------------------- settings files as found

namespace fs = std::filesystem;

std::string octetsDe(const fs::path& p) {
  QFile f(QString::fromStdString(p.string()));
  // An unreadable path, a folder included, gives an empty string.
  return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// The ofstream temporary is closed at the end of its statement, so the bytes are on disk before
// permissions sets the exact bits regardless of the umask.
void ecrisOctets(const fs::path& p, const std::string& octets, fs::perms droits) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << octets;
  fs::permissions(p, droits);
}

// The id of a process that has ended: a save killed there left its temporary file.
pid_t processusTermine() {
  // The child exits at once and waitpid reaps it, so the id belongs to no running process, unless
  // the system reuses it.
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

// Two results lines; a successful save must write a file that starts with exactly these.
constexpr char kResultats[] = "[Score]\nrang_0=PARTIE GARDEE\nrang_1=DEUXIEME\n";

// A settings file as a user's machine may hold it, in the configuration folder
// `racine`; what the load reads from it; and what a save does to it.
struct FichierTrouve {
  const char* quoi;
  void (*prepare)(const fs::path& racine);
  bool resultatsLus;   // the load shows "PARTIE GARDEE", "DEUXIEME"
  const char* raison;  // the save fails with this reason (nullptr: it succeeds)
  int erreurSysteme;   // its system cause, shown in parentheses (0: none)
  const char* chemin;  // the file the message names, below `racine`
  fs::perms droits;    // the settings file's permission bits after the save
  const char* cible;   // the file the save writes, below `racine`
  bool root = false;   // runs only as root (as CI runs the tests), skipped otherwise
};

const fs::perms k644 =
    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
const fs::perms k600 = fs::perms::owner_read | fs::perms::owner_write;
const fs::perms k444 = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
// 0666: k644 plus write for group and others.
const fs::perms k666 = k644 | fs::perms::group_write | fs::perms::others_write;

const FichierTrouve kFichiersTrouves[] = {
    {"a UTF-8 byte-order mark before the first section",
     [](const fs::path& r) {
       // The three bytes are the UTF-8 byte-order mark, placed before the first header.
       ecrisOctets(r / "VESPANE/KORVAL 2.ini", std::string("\xEF\xBB\xBF") + kResultats, k644);
     },
     true, nullptr, 0, nullptr, k644, "VESPANE/KORVAL 2.ini"},
    {"CRLF line ends",
     [](const fs::path& r) {
       ecrisOctets(r / "VESPANE/KORVAL 2.ini",
                   "[Score]\r\nrang_0=PARTIE GARDEE\r\nrang_1=DEUXIEME\r\n", k644);
     },
     true, nullptr, 0, nullptr, k644, "VESPANE/KORVAL 2.ini"},
    {"read-only 0444: left as it is, whoever runs the game",
     [](const fs::path& r) { ecrisOctets(r / "VESPANE/KORVAL 2.ini", kResultats, k444); }, true,
     "le fichier est en lecture seule", 0, "VESPANE/KORVAL 2.ini", k444, nullptr},
    {"private 0600 stays private",
     [](const fs::path& r) { ecrisOctets(r / "VESPANE/KORVAL 2.ini", kResultats, k600); }, true,
     nullptr, 0, nullptr, k600, "VESPANE/KORVAL 2.ini"},
    {"0666 kept exactly, whatever the umask",
     [](const fs::path& r) { ecrisOctets(r / "VESPANE/KORVAL 2.ini", kResultats, k666); }, true,
     nullptr, 0, nullptr, k666, "VESPANE/KORVAL 2.ini"},
    {"a symbolic link: its target is replaced, the link stays",
     [](const fs::path& r) {
       ecrisOctets(r / "reglages/korval.ini", kResultats, k600);
       fs::create_directories(r / "VESPANE");
       // The relative target is resolved from VESPANE, so the link points at
       // racine/reglages/korval.ini, the cible of this case.
       fs::create_symlink("../reglages/korval.ini", r / "VESPANE/KORVAL 2.ini");
     },
     true, nullptr, 0, nullptr, k600, "reglages/korval.ini"},
    {"a temporary file left by a save killed with kill -9",
     [](const fs::path& r) {
       ecrisOctets(r / "VESPANE/KORVAL 2.ini", kResultats, k644);
       // The leftover's name carries the ended process's id; the folder check at the end of the
       // test requires it gone after the save.
       ecrisOctets(
           r / ("VESPANE/.KORVAL 2.ini.tmp-" + std::to_string(processusTermine()) + "-3141592653"),
           "[Score]\nrang_0=MOI", k644);
     },
     true, nullptr, 0, nullptr, k644, "VESPANE/KORVAL 2.ini"},
    {"saved by root (sudo -E): the 0600 file stays its user's, owner and group",
     [](const fs::path& r) {
       ecrisOctets(r / "VESPANE/KORVAL 2.ini", kResultats, k600);
       // chown needs root; these owner and group ids differ from root's, so a save that left the
       // file root-owned would fail the owner check.
       ASSERT_EQ(::chown((r / "VESPANE/KORVAL 2.ini").c_str(), 4242, 4343), 0)
           << std::strerror(errno);
     },
     true, nullptr, 0, nullptr, k600, "VESPANE/KORVAL 2.ini", true},
    {"a folder where the file should be",
     [](const fs::path& r) { fs::create_directories(r / "VESPANE/KORVAL 2.ini"); }, false,
     "un dossier occupe la place du fichier", EISDIR, "VESPANE/KORVAL 2.ini", fs::perms::unknown,
     nullptr},
    {"a file where the folder should be",
     [](const fs::path& r) { ecrisOctets(r / "VESPANE", kResultats, k644); }, false,
     "un élément du chemin est un fichier et non un dossier", ENOTDIR, "VESPANE/KORVAL 2.ini",
     fs::perms::unknown, nullptr},
};

// The case table is combined with the Options fixture, so each case runs in its own configuration
// folder.
class FichiersTrouves : public Options, public ::testing::WithParamInterface<FichierTrouve> {};

TEST_P(FichiersTrouves, LuPuisEnregistre) {
  const FichierTrouve& c = GetParam();
  if (c.root && ::geteuid() != 0) GTEST_SKIP() << "a save by root: the tests run as another user";
  // racine is the temporary configuration home set in SetUp.
  const fs::path racine = dossier.path().toStdString();
  c.prepare(racine);
  const fs::path fichier = racine / "VESPANE/KORVAL 2.ini";
  const std::string avant = octetsDe(fichier);
  // Whether the path is a link is noted before the load, so the save can be checked not to replace
  // the link.
  const bool lien = fs::is_symlink(fichier);
  struct stat proprietaireAvant {};
  // stat follows links; when VESPANE is a plain file it fails with ENOTDIR, existait is false and
  // the owner check is skipped.
  const bool existait = ::stat(fichier.c_str(), &proprietaireAvant) == 0;

  Demarrage d(table.ImageCiel, &table.fenetre);
  const QStringList attendus =
      c.resultatsLus ? QStringList{QStringLiteral("PARTIE GARDEE"), QStringLiteral("DEUXIEME")}
                     : QStringList{};
  QStringList lus;
  for (int i = 0; i < d.scores.count(); ++i) lus << d.scores.item(i)->text();
  EXPECT_EQ(lus, attendus);

  std::string message;
  // Only ErreurRegistre is caught; any other exception fails the test.
  try {
    sauveIni(d.f, d.scores);
  } catch (const ErreurRegistre& e) {
    message = e.what();
  }
  if (c.raison) {
    // The expected message names the file, then gives the reason, then the system error text in
    // parentheses when there is one, then a full stop.
    std::string attendu =
        "Les réglages et la liste des résultats n'ont pas été enregistrés dans « " +
        (racine / c.chemin).string() + " » : " + c.raison;
    if (c.erreurSysteme != 0) attendu += std::string(" (") + std::strerror(c.erreurSysteme) + ")";
    EXPECT_EQ(message, attendu + ".");
    EXPECT_EQ(octetsDe(fichier), avant) << "a failed save leaves the file as it was";
  } else {
    EXPECT_EQ(message, "");
    EXPECT_EQ(fs::is_symlink(fichier), lien);
    // For the link case the target is read, since that is where the save writes.
    const std::string apres = octetsDe(racine / c.cible);
    // The saved file starts with the results as loaded, so a byte-order mark or CRLF ends would
    // make this fail.
    EXPECT_TRUE(apres.starts_with(kResultats)) << apres;
    EXPECT_EQ(apres.find('\r'), std::string::npos);
    EXPECT_TRUE(apres.find("[Version]\nV=2.41\n") != std::string::npos);
  }
  // The folder cases use unknown, since their path holds no file whose bits could be checked.
  if (c.droits != fs::perms::unknown) {
    EXPECT_EQ(fs::status(fichier).permissions(), c.droits);
  }
  // Owner and group are compared only when the file existed before and still does.
  if (struct stat apres{}; existait && ::stat(fichier.c_str(), &apres) == 0) {
    EXPECT_EQ(apres.st_uid, proprietaireAvant.st_uid) << "the owner is kept";
    EXPECT_EQ(apres.st_gid, proprietaireAvant.st_gid) << "the group is kept";
  }
  // Nothing but the settings file beside it: no temporary of this save nor of an earlier one.
  for (const fs::path& f : {fichier, racine / (c.cible ? c.cible : c.chemin)}) {
    // Skipped when the parent is not a folder, as when VESPANE is a plain file.
    if (!fs::is_directory(f.parent_path())) continue;
    for (const auto& e : fs::directory_iterator(f.parent_path()))
      EXPECT_EQ(e.path().filename(), f.filename()) << "left in " << f.parent_path();
  }
}

// Cases are named by index, since their descriptions contain spaces and punctuation that test
// names do not allow.
INSTANTIATE_TEST_SUITE_P(Cas, FichiersTrouves, ::testing::ValuesIn(kFichiersTrouves),
                         [](const auto& info) { return "cas" + std::to_string(info.index); });

}  // namespace
}  // namespace korval
