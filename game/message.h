// The message window `Form3`: one line of text and "Ok". The bidding shows it
// when nobody took, the play loop at the end of a game.
#pragma once

#include "dialogue.h"

namespace korval {

class TForm3 : public FenetreKorval {
  Q_OBJECT

 public:
  explicit TForm3(QLabel* imageCiel, QWidget* parent = nullptr);

  // Sets the message, shows the window modally and returns its modal result:
  // 1 for "Ok", 0 when it was closed otherwise (Escape).
  int montre(const QString& message);

  QLabel* Label1;
  TGradBtn* GradBtn1;

 private:
  void GradBtn1Click() { done(1); }
};

}  // namespace korval
