// The second-round trump choice `Form7`: a button per suit and "Ne pas Prendre".
// The bidding hides the button of the turned card's suit before the showing and
// shows all four again after it.
#pragma once

#include <array>

#include "cartes.h"
#include "dialogue.h"

class QFrame;
class QPushButton;

namespace korval {

class TForm7 : public FenetreKorval {
  Q_OBJECT

 public:
  // `couleurs` are the four suit pictures, on a white ground drawn transparent.
  TForm7(QLabel* imageCiel, const ImagesCouleurs& couleurs, QWidget* parent = nullptr);

  // Shows the window modally; the suit named (1..4), or 0 for a pass, whether
  // by "Ne pas Prendre" or by closing the window otherwise (Escape).
  Couleur montre();
  // The suit last named, 0 when none was (`couleurchoisie`).
  Couleur couleurchoisie() const { return couleurchoisie_; }

  // Hides the button of suit u (1..4; anything else changes nothing).
  void cachebouton(Couleur u);
  void montreboutons();
  // The button of suit u (1..4), null otherwise.
  QPushButton* bouton(Couleur u) const;

  QFrame* Panel3;
  QLabel* Label1;
  QLabel* Label2;
  QPushButton* BitBtn1;  // coeur
  QPushButton* BitBtn2;  // carreau
  QPushButton* BitBtn3;  // pique
  QPushButton* BitBtn4;  // trèfle
  TGradBtn* GradBtn1;

 protected:
  void FormShow() override;

 private:
  void choisit(Couleur u);
  void GradBtn1Click() { done(1); }

  Couleur couleurchoisie_ = 0;
};

}  // namespace korval
