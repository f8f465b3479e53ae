// The bidding dialogs, the message window and the about box: their answers to
// real clicks and keys, their texts, their pictures and their placement.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QInputDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <string>
#include <vector>

#include "GradBtn.h"
#include "annonceprise.h"
#include "aproposde.h"
#include "choixatout.h"
#include "fenetreoptions.h"
#include "fenetres_aides.h"
#include "message.h"
#include "questionprise.h"
#include "vqoPanel.h"

namespace korval {
namespace {

using test::clique;
using test::pendantModal;
using test::place;
using test::touche;

class Dialogues : public ::testing::Test {
 protected:
  // Shown at 100,80 with a size of 1024 x 768; the centring test measures against its frame.
  test::TableFactice table;
  QLabel* ciel() { return table.ImageCiel; }
};

// ------------------------------------------------------------------ Form4

TEST_F(Dialogues, Form4PoseLaQuestionSurLaCarteRetourneeEnMinuscules) {
  // One card number with the exact question expected for it, article and accents included.
  struct Cas {
    Carte carte;
    const char* question;
  };
  // Card numbers paired with their expected wording, e.g. 5 must read "le valet de coeur" and 32
  // "l'as de trèfle", so both "le", "la" and "l'" are covered.
  const std::vector<Cas> cas = {
      {5, "Voulez vous prendre le valet de coeur ?"},
      {32, "Voulez vous prendre l'as de trèfle ?"},
      {22, "Voulez vous prendre la dame de pique ?"},
      {9, "Voulez vous prendre le sept de carreau ?"},
  };
  // One dialog serves every card, so each showing must replace the text left by the one before.
  TForm4 f(ciel(), &table.fenetre);
  for (const Cas& c : cas) {
    QString vu;
    // The label is read while the dialog is still open; NON then closes it so `montre` returns.
    pendantModal<int>(
        f, [&] { return f.montre(c.carte); },
        [&] {
          vu = f.Label1->text();
          clique(f.GradBtn2);
        });
    EXPECT_EQ(vu.toStdString(), c.question);
    // Checked after closing: the label must have been resized to the question, not left at a fixed
    // width that could clip or pad it.
    EXPECT_EQ(f.Label1->size(), f.Label1->sizeHint()) << "the label is sized to its text";
  }
}

// Each answer path of the OUI/NON dialog, mouse and keyboard, mapped to its return code.
TEST_F(Dialogues, Form4RepondSelonLeBoutonOuLaTouche) {
  struct Cas {
    const char* nom;
    // Drives the open dialog; must end by closing it, or the guard timer closes it with -99.
    std::function<void(TForm4&)> action;
    // 1 for OUI, 2 for NON, 0 for a pass by Escape.
    int resultat;
  };
  const std::vector<Cas> cas = {
      {"OUI", [](TForm4& f) { clique(f.GradBtn1); }, 1},
      {"NON", [](TForm4& f) { clique(f.GradBtn2); }, 2},
      {"Entrée sur OUI, premier arrêt de tabulation", [](TForm4& f) { touche(&f, Qt::Key_Return); },
       1},
      {"Tab puis Entrée sur NON",
       [](TForm4& f) {
         touche(&f, Qt::Key_Tab);
         touche(&f, Qt::Key_Return);
       },
       2},
      {"Échap, qui vaut un passe", [](TForm4& f) { touche(&f, Qt::Key_Escape); }, 0},
  };
  for (const Cas& c : cas) {
    // A fresh dialog per case, so the focus moved by Tab in one case cannot decide Return in the
    // next.
    TForm4 f(ciel(), &table.fenetre);
    const int r = pendantModal<int>(
        f, [&] { return f.montre(1); }, [&] { c.action(f); });
    EXPECT_EQ(r, c.resultat) << c.nom;
    // Every answer, Escape included, must leave the dialog hidden.
    EXPECT_FALSE(f.isVisible()) << c.nom;
  }
}

// ------------------------------------------------------------------ Form3

TEST_F(Dialogues, Form3MontreSonMessageEtRendUnPourOk) {
  // The same message window is shown twice to check both that its text is replaced and that Escape
  // differs from OK.
  TForm3 f(ciel(), &table.fenetre);
  QString vu;
  const int r = pendantModal<int>(
      f, [&] { return f.montre(QStringLiteral("    Fin de la Partie    ")); },
      [&] {
        vu = f.Label1->text();
        clique(f.GradBtn1);
      });
  EXPECT_EQ(r, 1);
  // Leading and trailing spaces of the message are kept as given.
  EXPECT_EQ(vu, QStringLiteral("    Fin de la Partie    "));

  // Escape returns 0, not the 1 of OK, while the label still holds the second message.
  const int echap = pendantModal<int>(
      f, [&] { return f.montre(QStringLiteral("Personne n'a pris, poursuite du jeu.")); },
      [&] { touche(&f, Qt::Key_Escape); });
  EXPECT_EQ(echap, 0);
  EXPECT_EQ(f.Label1->text(), QStringLiteral("Personne n'a pris, poursuite du jeu."));
}

// ------------------------------------------------------------------ Form7

TEST_F(Dialogues, Form7RendLaCouleurDuBoutonClique) {
  // For each suit u from 1 to 4, clicking `bouton(u)` must return u, store it in
  // `couleurchoisie()` and accept the dialog.
  TForm7 f(ciel(), test::imagesCouleurs(), &table.fenetre);
  for (Couleur u = 1; u <= 4; ++u) {
    const Couleur r = pendantModal<Couleur>(
        f, [&] { return f.montre(); }, [&] { clique(f.bouton(u)); });
    EXPECT_EQ(r, u);
    EXPECT_EQ(f.couleurchoisie(), u);
    // 1 is the accepted result of the dialog, as opposed to the rejection Escape gives.
    EXPECT_EQ(f.result(), 1);
  }
}

// Two ways of declining a suit; both return 0 but only "Ne pas Prendre" accepts the dialog.
TEST_F(Dialogues, Form7PasseParNePasPrendreOuParEchap) {
  TForm7 f(ciel(), test::imagesCouleurs(), &table.fenetre);
  // A suit named at an earlier showing must not leak into this one.
  pendantModal<Couleur>(
      f, [&] { return f.montre(); }, [&] { clique(f.BitBtn4); });
  // BitBtn4 leaves suit 4 stored, which the next showing must clear.
  ASSERT_EQ(f.couleurchoisie(), 4);

  EXPECT_EQ(pendantModal<Couleur>(
                f, [&] { return f.montre(); }, [&] { clique(f.GradBtn1); }),
            0);
  EXPECT_EQ(f.result(), 1);
  // The pass resets the stored suit to 0 instead of keeping 4.
  EXPECT_EQ(f.couleurchoisie(), 0);

  EXPECT_EQ(pendantModal<Couleur>(
                f, [&] { return f.montre(); }, [&] { touche(&f, Qt::Key_Escape); }),
            0);
  // Escape also returns 0, but rejects the dialog, so its result is not 1.
  EXPECT_NE(f.result(), 1);
}

TEST_F(Dialogues, Form7CacheLaCouleurRetourneeEtGardeLesAutresEnPlace) {
  TForm7 f(ciel(), test::imagesCouleurs(), &table.fenetre);
  // Where BitBtn4 must stay, in Panel3 coordinates, whichever other suit is hidden.
  const QRect trefle(277, 65, 75, 70);
  // Hides each suit in turn; the hidden suit's button is hidden and the other three stay visible.
  for (Couleur cachee = 1; cachee <= 4; ++cachee) {
    f.cachebouton(cachee);
    std::vector<bool> visibles;
    QRect placeTrefle;
    pendantModal<Couleur>(
        f, [&] { return f.montre(); },
        [&] {
          // Visibility is read while shown, since `isVisible` is false for every child of a hidden
          // dialog.
          for (Couleur u = 1; u <= 4; ++u) visibles.push_back(f.bouton(u)->isVisible());
          placeTrefle = place(f.BitBtn4, f.Panel3);
          clique(f.GradBtn1);
        });
    for (Couleur u = 1; u <= 4; ++u) EXPECT_EQ(visibles[u - 1], u != cachee) << int(u);
    // When suit 4 itself is hidden its place is not checked.
    if (cachee != 4) {
      EXPECT_EQ(placeTrefle, trefle);
    }
    // `montreboutons` must bring back every button before the next suit is hidden.
    f.montreboutons();
    for (Couleur u = 1; u <= 4; ++u) EXPECT_FALSE(f.bouton(u)->isHidden()) << int(u);
  }
  // Values outside 1 to 4 hide no button.
  f.cachebouton(0);  // no suit: nothing hidden
  f.cachebouton(9);
  for (Couleur u = 1; u <= 4; ++u) EXPECT_FALSE(f.bouton(u)->isHidden());
}

TEST_F(Dialogues, Form7BoutonsDeCouleurAuClavierDansLOrdreDeTabulation) {
  // Tab order: pique, trèfle, coeur, carreau, "Ne pas Prendre".
  struct Cas {
    int tabulations;
    Couleur attendue;
  };
  // Each case gives a number of Tab presses and the suit expected: no Tab presses Space on pique
  // and returns 3, one Tab reaches trèfle and returns 4, four Tabs reach "Ne pas Prendre", pressed
  // by Return, returning 0.
  for (const Cas& c : std::vector<Cas>{{0, 3}, {1, 4}, {2, 1}, {3, 2}, {4, 0}}) {
    TForm7 f(ciel(), test::imagesCouleurs(), &table.fenetre);
    const Couleur r = pendantModal<Couleur>(
        f, [&] { return f.montre(); },
        [&] {
          for (int i = 0; i < c.tabulations; ++i) touche(&f, Qt::Key_Tab);
          // Space presses a focused suit button; the pass button is taken by Return.
          touche(&f, c.tabulations == 4 ? Qt::Key_Return : Qt::Key_Space);
        });
    EXPECT_EQ(r, c.attendue) << c.tabulations << " tabs";
  }
}

// The suit buttons draw their pictures as icons with the white ground made transparent.
TEST_F(Dialogues, Form7MontreLesImagesSurFondTransparent) {
  TForm7 f(ciel(), test::imagesCouleurs(), &table.fenetre);
  const QImage icone = f.BitBtn1->icon().pixmap(f.BitBtn1->iconSize()).toImage();
  // Suit 1's test picture is 36 x 31; the icon keeps that size.
  ASSERT_EQ(icone.size(), QSize(36, 31));
  EXPECT_EQ(qAlpha(icone.pixel(0, 0)), 0) << "white ground drawn transparent";
  // imageCouleur paints x 9 to 26 and y 7 to 22 for 36 x 31, so pixel (18, 15) lies in the red
  // block, not the ground.
  EXPECT_EQ(icone.pixel(18, 15), qRgb(220, 0, 0));
  EXPECT_EQ(f.BitBtn1->cursor().shape(), Qt::PointingHandCursor);
}

// ------------------------------------------------------------------ Form8

TEST_F(Dialogues, Form8AnnonceLePreneurEtLAtoutAvecUneSeuleImage) {
  // The options window supplies the player names that the announcement reads.
  TForm6 options(ciel(), nullptr, &table.fenetre);
  options.Joueur2_Nom->setText(QStringLiteral("ALICE"));
  options.Joueur3_nom->setText(QStringLiteral("BOB"));
  options.Joueur4_nom->setText(QStringLiteral("CHLOÉ"));
  // TForm8 keeps the options window and reads the names at each showing, so names set later are
  // seen.
  TForm8 f(ciel(), test::imagesCouleurs(), options, &table.fenetre);
  struct Cas {
    Place preneur;
    // The trump as a card number; the suit named is derived from it.
    std::int32_t atout;
    const char* preneurTexte;
    const char* atoutTexte;
    const char* image;
  };
  // Several showings in a row: each shows exactly the picture of its trump.
  const std::vector<Cas> cas = {
      {2, 5, "ALICE à pris", "L'atout est coeur", "Image3"},
      {3, 10, "BOB à pris", "L'atout est carreau", "Image1"},
      {4, 18, "CHLOÉ à pris", "L'atout est pique", "Image2"},
      {2, 26, "ALICE à pris", "L'atout est trèfle", "Image4"},
      {3, 8, "BOB à pris", "L'atout est coeur", "Image3"},
  };
  // One announcement window shows every case, so a picture visible from an earlier trump would
  // show up here as a second image.
  for (const Cas& c : cas) {
    QString preneur, atout;
    std::vector<std::string> images;
    const int r = pendantModal<int>(
        f, [&] { return f.montre(c.preneur, c.atout); },
        [&] {
          preneur = f.vqoscroll1->text();
          atout = f.Vqoscroll2->text();
          for (Couleur u = 1; u <= 4; ++u)
            if (f.image(u)->isVisible()) images.push_back(f.image(u)->objectName().toStdString());
          clique(f.GradBtn1);
        });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(preneur.toStdString(), c.preneurTexte);
    EXPECT_EQ(atout.toStdString(), c.atoutTexte);
    EXPECT_EQ(images, std::vector<std::string>{c.image});
  }
}

// The longest names the options window accepts must fit whole, shrinking the font when needed.
TEST_F(Dialogues, Form8EcritUnLongNomEnEntierDansLaFenetre) {
  TForm6 options(ciel(), nullptr, &table.fenetre);
  TForm8 f(ciel(), test::imagesCouleurs(), options, &table.fenetre);
  struct Cas {
    const char* nom;
    bool pleinetaille;
  };
  // The longest names the options window takes, then a short one again.
  const std::vector<Cas> cas = {
      {"WWWWWWWWWWW", false}, {"MMMMMMMMMMM", false}, {"PARTENAIRE", true}, {"BOB", true}};
  // Only player 2's name changes; `montre(2, 5)` announces that player.
  for (const Cas& c : cas) {
    options.Joueur2_Nom->setText(QString::fromUtf8(c.nom));
    QString texte;
    QRect zone;
    int pixels = 0;
    pendantModal<int>(
        f, [&] { return f.montre(2, 5); },
        [&] {
          texte = f.vqoscroll1->text();
          // The label's rectangle inside the client area, to check it starts at (0, 12) and ends
          // inside the window.
          zone = place(f.vqoscroll1, f.client());
          pixels = f.vqoscroll1->font().pixelSize();
          clique(f.GradBtn1);
        });
    EXPECT_EQ(texte.toStdString(), std::string(c.nom) + " à pris");
    EXPECT_EQ(zone.topLeft(), QPoint(0, 12));
    EXPECT_LE(zone.right(), f.client()->width() - 1) << c.nom;
    // 22 pixels is the full size; the two 11-letter wide names are drawn smaller, PARTENAIRE and
    // BOB are not.
    EXPECT_EQ(pixels == 22, c.pleinetaille) << c.nom;
  }
}

// Names longer than the options window takes (the settings file may hold
// any): the name is cut, never " à pris"; the whole line is in the tooltip.
TEST_F(Dialogues, Form8CoupeUnNomTropLongMaisJamaisAPris) {
  // Names longer than the options window allows reach the announcement through its name fields set
  // directly.
  TForm6 options(ciel(), nullptr, &table.fenetre);
  TForm8 f(ciel(), test::imagesCouleurs(), options, &table.fenetre);
  const QString suite = QStringLiteral(" à pris");
  struct Cas {
    QString nom;
    bool coupe;
  };
  const std::vector<Cas> cas = {
      {QStringLiteral("GRAND-MERE-DE-CORSE"), false},  // whole in a smaller size
      {QStringLiteral("WWWWWWWWWWWWWWW"), true},
      {QString(40, QLatin1Char('M')), true},
      {QStringLiteral("<h1>TRES-GROS-NOM-DU-JOUEUR-DE-GAUCHE</h1>"), true},
  };
  for (const Cas& c : cas) {
    // Player 4's name, announced by `montre(4, 12)`.
    options.Joueur4_nom->setText(c.nom);
    QString texte, bulle;
    QRect zone;
    pendantModal<int>(
        f, [&] { return f.montre(4, 12); },
        [&] {
          texte = f.vqoscroll1->text();
          bulle = f.vqoscroll1->toolTip();
          zone = place(f.vqoscroll1, f.client());
          clique(f.GradBtn1);
        });
    // Cut or not, the label must end inside the client area.
    EXPECT_LE(zone.right(), f.client()->width() - 1) << c.nom.toStdString();
    if (!c.coupe) {
      EXPECT_EQ(texte, c.nom + suite);
      continue;
    }
    // A cut name ends with the ellipsis U+2026 right before " à pris", which is never itself cut.
    EXPECT_TRUE(texte.endsWith(QChar(0x2026) + suite)) << texte.toStdString();
    // Removes " à pris" and the ellipsis, one character, leaving the kept start of the name.
    const QString debut = texte.chopped(suite.size() + 1);
    // At least three characters of the name must survive the cut.
    EXPECT_GE(debut.size(), 3) << texte.toStdString();
    EXPECT_TRUE(c.nom.startsWith(debut)) << texte.toStdString();
    // The tooltip holds the whole line, shown as typed.
    EXPECT_TRUE(bulle == c.nom + suite || bulle.contains((c.nom + suite).toHtmlEscaped()))
        << bulle.toStdString();
  }
}

// Names that hold direction controls or right-to-left letters are set apart:
// " à pris" reads as written after them, cut or not, and the name as typed.
TEST_F(Dialogues, Form8GardeLOrdreDeSesMotsQuelQueSoitLeNom) {
  // U+2068 (first strong isolate), U+2069 (pop directional isolate) and U+202E (right-to-left
  // override) build the expected texts.
  TForm6 options(ciel(), nullptr, &table.fenetre);
  TForm8 f(ciel(), test::imagesCouleurs(), options, &table.fenetre);
  const QString fsi(QChar(0x2068)), pdi(QChar(0x2069)), rlo(QChar(0x202E));
  const QString suite = QStringLiteral(" à pris");
  struct Cas {
    // `nom` is what is typed, `texte` the label's exact text, `vu` the characters in on-screen
    // order.
    QString nom, texte, vu;  // `vu`: from left to right
  };
  // The name is wrapped in an isolate only when it holds direction controls or right-to-left
  // letters; BOB gets none, and in the second case the stray U+2069 typed inside the name is
  // dropped from the shown text.
  const std::vector<Cas> cas = {
      {rlo + "PARTENAIRE", fsi + rlo + "PARTENAIRE" + pdi + suite, "ERIANETRAP" + suite},
      {"PA" + pdi + rlo + "RTENAIRE", fsi + "PA" + rlo + "RTENAIRE" + pdi + suite,
       "PAERIANETR" + suite},
      // A label that starts with a right-to-left letter would run from the right.
      {QStringLiteral("שרה"), fsi + QStringLiteral("שרה") + pdi + suite,
       QStringLiteral("הרש") + suite},
      {QStringLiteral("BOB"), QStringLiteral("BOB") + suite, QStringLiteral("BOB") + suite},
  };
  for (const Cas& c : cas) {
    // Player 3's name, announced by `montre(3, 5)`.
    options.Joueur3_nom->setText(c.nom);
    QString texte;
    std::string vu;
    pendantModal<int>(
        f, [&] { return f.montre(3, 5); },
        [&] {
          texte = f.vqoscroll1->text();
          vu = test::vuDeGaucheADroite(f.vqoscroll1);
          clique(f.GradBtn1);
        });
    EXPECT_EQ(texte.toStdString(), c.texte.toStdString());
    EXPECT_EQ(vu, c.vu.toStdString());
  }
  // Cut, the name keeps the end of its isolate before " à pris".
  options.Joueur3_nom->setText(rlo + QString(40, QLatin1Char('M')));
  QString texte;
  pendantModal<int>(
      f, [&] { return f.montre(3, 5); },
      [&] {
        texte = f.vqoscroll1->text();
        clique(f.GradBtn1);
      });
  // The cut keeps the opening isolate and the override at the front.
  EXPECT_TRUE(texte.startsWith(fsi + rlo + "MMM")) << texte.toStdString();
  // The ellipsis sits inside the isolate, before its closing U+2069, so " à pris" stays
  // left-to-right after it.
  EXPECT_TRUE(texte.endsWith(QChar(0x2026) + pdi + suite)) << texte.toStdString();
}

// Names typed with markup show as typed, in the announcement and in every
// label of the game's dialogs.
TEST_F(Dialogues, LesNomsBalisesSAffichentTelsQuels) {
  TForm6 options(ciel(), nullptr, &table.fenetre);
  TForm8 f(ciel(), test::imagesCouleurs(), options, &table.fenetre);
  // Names that a rich-text label would turn into underline, a heading, bold with an entity, or an
  // image.
  for (const QString& nom : {QStringLiteral("<u>gauche"), QStringLiteral("<h1>gros"),
                             QStringLiteral("<b>A</b>&amp;"), QStringLiteral("<img src=x>")}) {
    options.Joueur2_Nom->setText(nom);
    QString texte;
    bool telquel = false;
    pendantModal<int>(
        f, [&] { return f.montre(2, 1); },
        [&] {
          texte = f.vqoscroll1->text();
          telquel = test::afficheTelQuel(f.vqoscroll1);
          clique(f.GradBtn1);
        });
    // The label holds the name exactly as the options field returns it, followed by " à pris",
    // with no escaping.
    EXPECT_EQ(texte, options.Joueur2_Nom->text() + QStringLiteral(" à pris"));
    // A leading '<' proves the markup was not replaced by entities.
    EXPECT_TRUE(texte.startsWith(QLatin1Char('<'))) << texte.toStdString();
    EXPECT_TRUE(telquel) << nom.toStdString();
  }

  // Each of the game's dialogs, the options window included, must have no label that could read
  // markup; labels holding a picture are ignored.
  TForm2 f2(ciel(), test::imageCouleur(200, 53, qRgb(1, 2, 3)), &table.fenetre);
  TForm3 f3(ciel(), &table.fenetre);
  TForm4 f4(ciel(), &table.fenetre);
  TForm7 f7(ciel(), test::imagesCouleurs(), &table.fenetre);
  // An empty list joins to "", so any failing label names appear in the message.
  for (const QWidget* w : std::initializer_list<const QWidget*>{&f2, &f3, &f4, &options, &f7, &f})
    EXPECT_EQ(test::etiquettesBalisees(*w).join(' ').toStdString(), "")
        << w->objectName().toStdString();
}

// ---------------------------------------------------------- the input box

// The box of the score publication: its buttons say "OK" and "Annuler" and
// it shows nothing but its prompt, its line and those two buttons.
TEST_F(Dialogues, LaBoiteDeSaisieDitOKEtAnnulerEtRienDAutre) {
  // The prompt is also compared to the label, so its spacing and accents must match exactly.
  const QString question = QStringLiteral(
      "Avance de votre équipe sur l'équipe adverse : 820 Points.  Votre Nom ou pseudo : ");
  // A name is typed over the default, then the box is left by a button or a key.
  struct Cas {
    // Typed over the selected default.
    const char* tape;
    // The button text to click; null means `touche` is pressed instead.
    const char* bouton;  // null: the key
    Qt::Key touche;
    // OK and Return return what was typed, markup included; Annuler and Escape return the default
    // "JOUEUR".
    QString attendu;
  };
  const std::vector<Cas> cas = {
      {"<b>MARIE</b>", "OK", {}, QStringLiteral("<b>MARIE</b>")},
      {"LUC", nullptr, Qt::Key_Return, QStringLiteral("LUC")},
      {"LUC", "Annuler", {}, QStringLiteral("JOUEUR")},
      {"LUC", nullptr, Qt::Key_Escape, QStringLiteral("JOUEUR")},
  };
  // Types the name and leaves the box by the case's button or key.
  auto quitte = [](QInputDialog& b, const Cas& c) {
    QLineEdit* l = b.findChild<QLineEdit*>();
    // Selecting all first makes the typed text replace the default rather than add to it.
    l->selectAll();
    QTest::keyClicks(l, QString::fromUtf8(c.tape));
    // `touche` returns void, so this returns from the lambda after the key.
    if (!c.bouton) return touche(&b, c.touche);
    for (QPushButton* p : b.findChildren<QPushButton*>())
      if (p->text() == QString::fromUtf8(c.bouton)) return clique(p);
    // No matching button: the test fails and the box is rejected so that `boitesaisie` returns.
    ADD_FAILURE() << "no button " << c.bouton;
    b.reject();
  };
  for (const Cas& c : cas) {
    QStringList boutons, visibles;
    bool icones = false;
    QString titre, invite;
    int marge = -1;
    // Runs once `boitesaisie` has entered its modal loop, where the box is the active modal
    // widget.
    QTimer::singleShot(0, [&] {
      auto* b = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      // If the box never opens, any modal window still open is closed so that the test does not
      // hang.
      if (!b || !QTest::qWaitForWindowActive(b)) {
        ADD_FAILURE() << "the box did not open";
        if (QWidget* m = QApplication::activeModalWidget()) m->close();
        return;
      }
      titre = b->windowTitle();
      // Only visible widgets count, so the listing ignores hidden parts of the input dialog.
      for (const QWidget* w : b->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        visibles << QString::fromLatin1(w->metaObject()->className());
        if (const auto* p = qobject_cast<const QPushButton*>(w)) {
          boutons << p->text();
          icones |= !p->icon().isNull();
        }
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
          // The box's single visible label holds the prompt; its text is kept for comparison after
          // the box closes.
          invite = l->text();
          EXPECT_TRUE(test::afficheTelQuel(l));
        }
      }
      // Below the buttons, the layout's margin and nothing more.
      const QWidget* boite = b->findChild<QDialogButtonBox*>();
      // Distance from the bottom of the button box to the bottom of the dialog, expected between 0
      // and 12 pixels.
      marge = b->height() - (boite->geometry().bottom() + 1);
      quitte(*b, c);
    });
    const QString r = boitesaisie(
        &table.fenetre, QStringLiteral("La partie en 5000 pts est terminée envoyez votre score."),
        question, QStringLiteral("JOUEUR"));
    // How the box was left, for failure messages: the button text or the key's name.
    const std::string quoi = c.bouton ? c.bouton : QKeySequence(c.touche).toString().toStdString();
    EXPECT_EQ(r, c.attendu) << quoi;
    // Sorted so the comparisons do not depend on child order.
    boutons.sort();
    visibles.sort();
    EXPECT_EQ(boutons, (QStringList{"Annuler", "OK"})) << quoi;
    EXPECT_FALSE(icones) << quoi;
    EXPECT_EQ(visibles, (QStringList{"QDialogButtonBox", "QLabel", "QLineEdit", "QPushButton",
                                     "QPushButton"}))
        << quoi;
    EXPECT_EQ(titre, QStringLiteral("La partie en 5000 pts est terminée envoyez votre score."));
    EXPECT_EQ(invite, question);
    EXPECT_GE(marge, 0) << quoi;
    EXPECT_LE(marge, 12) << quoi;
  }
}

// ------------------------------------------------------------------ Form2

TEST_F(Dialogues, Form2MontreLaVersionEtSeFermeCommeOnVeut) {
  // A flat 200 x 53 logo, the size the description gives it.
  QImage logo(200, 53, QImage::Format_RGB32);
  logo.fill(qRgb(1, 2, 3));
  TForm2 f(ciel(), logo, &table.fenetre);
  // Before any showing the label lacks its number; `montre` fills it in.
  EXPECT_EQ(f.Label1->text(), QStringLiteral("KORVAL Version "));
  EXPECT_EQ(f.windowTitle(), QStringLiteral("A propos de Korval...."));
  EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
  // The logo is placed at (135, 25) at its own size.
  EXPECT_EQ(place(f.Image1, f.client()), QRect(135, 25, 200, 53));

  // Four ways of closing the about box, each checked on the same window.
  const std::vector<std::pair<const char*, std::function<void()>>> fermetures = {
      {"clic", [&] { clique(f.Button1); }},
      {"Entrée", [&] { touche(&f, Qt::Key_Return); }},
      {"Espace", [&] { touche(&f, Qt::Key_Space); }},
      {"case de fermeture", [&] { f.close(); }},
  };
  for (const auto& [nom, ferme] : fermetures) {
    QString version;
    bool focus = false;
    pendantModal<int>(
        f,
        [&] {
          // Its return value is not checked, so the lambda returns 0 to fit `pendantModal<int>`.
          f.montre();
          return 0;
        },
        [&] {
          version = f.Label1->text();
          // Waits up to 1000 ms for Button1 to take the focus, which Return and Space need.
          focus = QTest::qWaitFor([&] { return f.Button1->hasFocus(); }, 1000);
          ferme();
        });
    EXPECT_FALSE(f.isVisible()) << nom;
    EXPECT_EQ(version, QStringLiteral("KORVAL Version 2.41")) << nom;
    EXPECT_TRUE(focus) << nom;
  }
}

// -------------------------------------------------------------- placement

TEST_F(Dialogues, CentreeSurLaTableLaPremiereFoisPuisLaissee) {
  // Centre of the table window's frame, decorations included.
  const QPoint centreTable = table.fenetre.frameGeometry().center();
  auto centree = [&](const QWidget& w) {
    // Within 2 pixels, to allow for rounding of odd sizes.
    return (w.geometry().center() - centreTable).manhattanLength() <= 2;
  };

  TForm3 f3(ciel(), &table.fenetre);
  // Even after this move, the first showing centres the window on the table.
  f3.move(10, 10);  // an earlier move does not prevent the first centring
  pendantModal<int>(
      f3, [&] { return f3.montre("x"); }, [&] { clique(f3.GradBtn1); });
  EXPECT_TRUE(centree(f3)) << f3.geometry().x() << "," << f3.geometry().y();
  f3.move(30, 40);
  QPoint vu;
  pendantModal<int>(
      f3, [&] { return f3.montre("y"); },
      [&] {
        vu = f3.pos();
        clique(f3.GradBtn1);
      });
  // Once centred, the window is not moved again by later showings.
  EXPECT_EQ(vu, QPoint(30, 40)) << "later showings stay where the window was left";

  TForm7 f7(ciel(), test::imagesCouleurs(), &table.fenetre);
  pendantModal<Couleur>(
      f7, [&] { return f7.montre(); }, [&] { clique(f7.GradBtn1); });
  EXPECT_TRUE(centree(f7));
  pendantModal<Couleur>(
      f7, [&] { return f7.montre(); },
      [&] {
        vu = f7.pos();
        clique(f7.GradBtn1);
      });
  // The second showing keeps the position the first centring gave.
  EXPECT_EQ(vu, QPoint(410, 240));

  TForm6 options(ciel(), nullptr, &table.fenetre);
  TForm8 f8(ciel(), test::imagesCouleurs(), options, &table.fenetre);
  pendantModal<int>(
      f8, [&] { return f8.montre(2, 1); }, [&] { clique(f8.GradBtn1); });
  EXPECT_TRUE(centree(f8));
  pendantModal<int>(
      f8, [&] { return f8.montre(2, 1); },
      [&] {
        vu = f8.pos();
        clique(f8.GradBtn1);
      });
  // The announcement window also stays where its first showing centred it.
  EXPECT_EQ(vu, QPoint(400, 210));
}

// --------------------------------------------------------------- geometry

TEST_F(Dialogues, ControlesAuxPlacesDesDescriptions) {
  // Checks each control's rectangle against the window descriptions.
  TForm6 options(ciel(), nullptr, &table.fenetre);
  TForm2 f2(ciel(), QImage(), &table.fenetre);
  TForm3 f3(ciel(), &table.fenetre);
  TForm4 f4(ciel(), &table.fenetre);
  TForm7 f7(ciel(), test::imagesCouleurs(), &table.fenetre);
  TForm8 f8(ciel(), test::imagesCouleurs(), options, &table.fenetre);
  struct Cas {
    QWidget* w;
    QWidget* dans;
    QRect attendu;
  };
  const std::vector<Cas> cas = {
      {&f2, &f2, {0, 0, 606, 243}},
      {f2.Button1, f2.client(), {189, 185, 211, 38}},
      {&f3, &f3, {0, 0, 453, 124}},  // 449 x 120 inside a 2-pixel border
      {f3.client(), &f3, {2, 2, 449, 120}},
      {f3.GradBtn1, f3.client(), {146, 57, 163, 41}},
      {&f4, &f4, {0, 0, 433, 101}},
      {f4.GradBtn1, f4.client(), {15, 38, 110, 50}},
      {f4.GradBtn2, f4.client(), {300, 38, 116, 51}},
      {f7.Panel3, f7.client(), {0, 0, 406, 195}},
      {f7.BitBtn1, f7.Panel3, {35, 63, 76, 69}},
      {f7.BitBtn2, f7.Panel3, {118, 62, 70, 70}},
      {f7.BitBtn3, f7.Panel3, {197, 63, 71, 71}},
      {f7.GradBtn1, f7.Panel3, {106, 142, 162, 47}},
      {f8.client(), &f8, {2, 2, 229, 266}},
      {f8.panel4, f8.client(), {68, 111, 89, 80}},
      {f8.Image4, f8.panel4, {25, 17, 35, 39}},
      {f8.GradBtn1, f8.client(), {38, 209, 153, 43}},
      {&options, &options, {0, 0, 830, 572}},
      {options.vqoPanel1, &options, {2, 2, 820, 567}},
      {options.CheckBox4, options.vqoPanel1, {8, 20, 420, 24}},
      {options.Joueur1_Nom, options.vqoPanel1, {6, 109, 120, 26}},
      {options.rangees[0], options.vqoPanel1, {6, 146, 711, 36}},
      {options.rangees[2], options.vqoPanel1, {6, 225, 711, 35}},
      {options.CheckBox1, options.vqoPanel1, {8, 274, 270, 24}},
      {options.CheckBox12, options.vqoPanel1, {8, 488, 270, 24}},
      {options.CheckBox11, options.vqoPanel1, {8, 515, 270, 24}},
      {options.SpinEdit1, options.vqoPanel1, {555, 272, 160, 34}},
      {options.Valeurprise, options.vqoPanel1, {552, 366, 183, 32}},
      {options.CheckBox10, options.vqoPanel1, {283, 455, 502, 26}},
      {options.GradBtn1, options.vqoPanel1, {638, 505, 169, 50}},
  };
  // A window checked against itself is compared by size alone, at origin (0, 0).
  for (const Cas& c : cas)
    EXPECT_EQ(c.w == c.dans ? QRect(QPoint(0, 0), c.w->size()) : place(c.w, c.dans), c.attendu)
        << c.w->objectName().toStdString();

  // Fonts and button styles from the descriptions; fonts absent from the system still keep the
  // family name asked for.
  EXPECT_EQ(f4.Label1->pos(), QPoint(9, 6));
  EXPECT_EQ(f4.Label1->font().family(), QStringLiteral("Times New Roman"));
  EXPECT_EQ(f4.Label1->font().pixelSize(), 22);
  EXPECT_EQ(f4.GradBtn1->font().family(), QStringLiteral("Arial Black"));
  EXPECT_EQ(f2.Label1->font().family(), QStringLiteral("Georgia"));
  EXPECT_EQ(f2.Label1->font().pixelSize(), 44);
  EXPECT_EQ(f7.GradBtn1->TextStyle(), TTextStyle::tsNormal);
  EXPECT_EQ(f8.GradBtn1->BtnHiliteClr(), clGray);
  EXPECT_EQ(options.font().family(), QStringLiteral("MS Sans Serif"));
}

// The message window's background is the table's sky picture tiled inside a grey border.
TEST_F(Dialogues, LeFondEstLeCielDeLaTable) {
  TForm3 f(ciel(), &table.fenetre);
  // Resizing to the current size before grabbing the window.
  f.resize(f.size());
  const QImage vue = f.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage ciel = test::petiteTexture();
  // The 2-pixel grey border, then the sky tiled from the client's corner.
  EXPECT_EQ(vue.pixel(0, 0) & 0xFFFFFF, 0x808080u);
  // 100 % 17 is 15, so client pixel (3, 15), offset by the 2-pixel border, matches sky pixel (3,
  // 15).
  EXPECT_EQ(vue.pixel(2 + 3, 2 + 100 % 17), ciel.pixel(3, 100 % 17));
  // x = 2 + 23 * 5 + 1 = 118: past the border and five tiles of width 23, back at sky column 1.
  EXPECT_EQ(vue.pixel(2 + 23 * 5 + 1, 2 + 1), ciel.pixel(1, 1));
}

// The game's own suit pictures and logo, at the sizes the descriptions give them.
TEST_F(Dialogues, ImagesDuJeuAuxTaillesDesDescriptions) {
  const ImagesCouleurs couleurs = imagesCouleursDuJeu();
  // Sizes of suits 1 to 4, in order.
  const std::vector<QSize> tailles = {{36, 31}, {36, 35}, {36, 37}, {35, 39}};
  for (Couleur u = 1; u <= 4; ++u) EXPECT_EQ(couleurs[u].size(), tailles[u - 1]) << int(u);
  EXPECT_EQ(logoKorval().size(), QSize(200, 53));

  // Their white ground shows the button beneath.
  TForm7 f(ciel(), couleurs, &table.fenetre);
  // On the game's suit 3 picture too, the white corner is transparent while the middle is opaque.
  const QImage icone = f.BitBtn3->icon().pixmap(f.BitBtn3->iconSize()).toImage();
  EXPECT_EQ(qAlpha(icone.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(icone.pixel(18, 18)), 255);
}

}  // namespace
}  // namespace korval
