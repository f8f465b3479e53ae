// The take announcement `Form8`: which computer seat took, and the trump suit
// with its picture. Shown after a computer's take when the option "Montrer
// l'atout à chaque prise" is on.
#pragma once

#include <cstdint>

#include "cartes.h"
#include "dialogue.h"

class QFrame;

namespace korval {

class TForm6;

class TForm8 : public FenetreKorval {
  Q_OBJECT

 public:
  // The taker's name is the one typed in the options window `options`.
  TForm8(QLabel* imageCiel, const ImagesCouleurs& couleurs, const TForm6& options,
         QWidget* parent = nullptr);

  // Announces the take of seat `quiprend` (1..4) with the trump `atout` (a
  // card of the trump suit) modally; 1 for "Ok".
  int montre(Place quiprend, std::int32_t atout);

  // The picture of suit u (1..4) in the panel, null otherwise.
  QLabel* image(Couleur u) const;

  QLabel* vqoscroll1;
  QLabel* Vqoscroll2;
  QFrame* panel4;
  QLabel* Image3;  // coeur
  QLabel* Image1;  // carreau
  QLabel* Image2;  // pique
  QLabel* Image4;  // trèfle
  TGradBtn* GradBtn1;

 protected:
  void FormShow() override { ratout(); }

 private:
  void ratout();
  void GradBtn1Click() { done(1); }

  const TForm6& options_;
  Place quiprend_ = 0;
  std::int32_t atout_ = 0;
};

}  // namespace korval
