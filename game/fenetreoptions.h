// The options window `Form6`: the one store of the game's settings while the
// program runs. Each setting is the state of one of its controls (check box,
// radio button, track bar, spin edit, name edit); the game reads them by
// control name through `LecteurOptions` (options.h), and options.h loads them
// from the registry at start and saves them at the end.
#pragma once

#include <QPointer>
#include <QSpinBox>
#include <QValidator>
#include <array>

#include "dialogue.h"

class QAbstractButton;
class QCheckBox;
class QFrame;
class QLineEdit;
class QRadioButton;
class QSlider;

namespace korval {

class TvqoPanel;

// A player's name as typed: letters turned to capitals, at most 11 characters.
// A longer text set by the program (a stored name) is kept whole.
class ValidateurNom : public QValidator {
 public:
  static constexpr int kLongueurMax = 11;
  using QValidator::QValidator;
  State validate(QString& texte, int& position) const override;
};

// The points spin edit: a typed value is brought into its range when it loses
// the focus, and a text that is no number becomes the minimum.
class SpinEdit : public QSpinBox {
 public:
  explicit SpinEdit(QWidget* parent = nullptr);
  QValidator::State validate(QString& texte, int& position) const override;
  void fixup(QString& texte) const override;
  // Its value as the game reads it: the text as a decimal integer, the minimum
  // when the text is no integer.
  int valeurLue() const;
};

class TForm6 : public FenetreKorval {
  Q_OBJECT

 public:
  // `boutonConseil` is the table window's advice button `GradBtn8`, enabled on
  // every close exactly when "Activer les conseils" is checked (may be null).
  TForm6(QLabel* imageCiel, QWidget* boutonConseil, QWidget* parent = nullptr);

  // Shows the window modally; 1 when left with "Revenir au jeu", 0 when closed
  // otherwise (Escape).
  int montre() { return exec(); }

  // Every close, whatever the result, updates the advice button.
  void done(int resultat) override;

  void setBoutonConseil(QWidget* bouton) { boutonConseil_ = bouton; }

  // The check box or radio button of that name, null when there is none.
  QAbstractButton* caseNommee(QStringView nom) const;

  TvqoPanel* vqoPanel1;
  QCheckBox* CheckBox4;   // "Activer le Son dans le jeu"
  QCheckBox* CheckBox14;  // "Affichage plein écran (redemarrage du jeu nécessaire)"
  QLineEdit* Joueur1_Nom;
  std::array<QFrame*, 3> rangees{};  // level rows of seats 2, 3, 4
  QLineEdit* Joueur2_Nom;
  QLineEdit* Joueur3_nom;
  QLineEdit* Joueur4_nom;
  QLabel* Label2;  // "Niveau de jeu Joueur droite"
  QLabel* Label3;  // "Niveau de jeu Partenaire"
  QLabel* Label4;  // "Niveau de jeu Joueur Gauche"
  // Index 1..9 (0 unused): seat 2 has 4, 7, 8; seat 3 has 1, 2, 3; seat 4 has
  // 5, 6, 9 ("Débutant", "intermediaire", "Expert").
  std::array<QRadioButton*, 10> RadioButton{};
  QCheckBox* CheckBox1;  // "Mélange à chaque donne"
  QCheckBox* CheckBox3;  // "Debut sous donne"
  QCheckBox* CheckBox5;  // "Montrer l'atout à chaque prise"
  QCheckBox* CheckBox6;  // "Jouer les litiges"
  QCheckBox* CheckBox9;  // "Proposer la coupe"
  QCheckBox* melangecheck;
  QCheckBox* Belotecheck;
  QCheckBox* CheckBox12;  // "Activer les conseils"
  QCheckBox* CheckBox11;  // "Archiver les scores"
  QLabel* Label9;
  SpinEdit* SpinEdit1;
  QCheckBox* CheckBox13;  // "Partie en 12 donnes"
  QLabel* Label1;
  QSlider* Valeurprise;
  QLabel* Label5;
  QLabel* Label6;
  QCheckBox* CheckBox10;  // "Mode grande partie 5000 points et score en ligne"
  TGradBtn* GradBtn1;     // "Revenir au jeu"
  // Never shown; they hold stored settings like the others.
  QCheckBox* CheckBox2;   // "Musiques"
  QCheckBox* CheckBox7;   // "Affichage de Prends et Passe"
  QCheckBox* CheckBox8;   // "Doubler vitesse d'animation des cartes"
  QCheckBox* CheckBox15;  // "Activer les annonces"

 private:
  void construisRangees(const QFont& gras18);
  void GradBtn1Click() { done(1); }
  void FormClose();
  void CheckBox13Click();
  void CheckBox10Click();
  void basculeconcours();

  QPointer<QWidget> boutonConseil_;
};

// Checks or unchecks a radio button; unchecking works even when it is the
// checked one of its group (the group is then left with none checked).
void cocheRadio(QRadioButton* bouton, bool coche);

}  // namespace korval
