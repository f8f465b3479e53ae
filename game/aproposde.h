// The about box `Form2`: the product's logo and version, and "RETOUR AU JEU".
#pragma once

#include <QPushButton>

#include "dialogue.h"

namespace korval {

class TForm2 : public FenetreKorval {
  Q_OBJECT

 public:
  // `logo` is the 200 x 53 picture shown at the top (a null image shows none).
  TForm2(QLabel* imageCiel, const QImage& logo, QWidget* parent = nullptr);

  // Shows the box modally until "RETOUR AU JEU" or the close box.
  void montre() { exec(); }

  QLabel* Image1;
  QLabel* Label1;
  QPushButton* Button1;

 protected:
  // The box opens with the focus on its button, whichever way it was last closed.
  void FormShow() override {
    run();
    Button1->setFocus();
  }

 private:
  void run();
  void Button1Click() { reject(); }
};

}  // namespace korval
