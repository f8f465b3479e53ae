// The first-round question `Form4`: take the turned card, "OUI" or "NON".
#pragma once

#include "cartes.h"
#include "dialogue.h"

namespace korval {

class TForm4 : public FenetreKorval {
  Q_OBJECT

 public:
  explicit TForm4(QLabel* imageCiel, QWidget* parent = nullptr);

  // Asks about the turned card modally; 1 takes ("OUI"), 2 passes ("NON"),
  // 0 when the window was closed otherwise (Escape), which is a pass too.
  int montre(Carte retournee);

  // "Voulez vous prendre " and the card's name in lower case, with " ?".
  static QString question(Carte retournee);

  QLabel* Label1;
  TGradBtn* GradBtn1;
  TGradBtn* GradBtn2;

 protected:
  void FormShow() override;

 private:
  void GradBtn1Click() { done(1); }
  void GradBtn2Click() { done(2); }

  Carte retournee_ = 0;
};

}  // namespace korval
