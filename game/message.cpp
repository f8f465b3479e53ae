/*
 * Builds the frameless "ANNONCE" dialog: a textured client area, a label and an "Ok" button.
 * montre fills the label, sizes it to the text and runs the dialog modally until it is closed.
 */
#include "message.h"

#include <QLabel>

namespace korval {

TForm3::TForm3(QLabel* imageCiel, QWidget* parent)
    : FenetreKorval("Form3", imageCiel, parent, Qt::Dialog | Qt::FramelessWindowHint, {449, 120}, 2,
                    clGray) {
  setWindowTitle(QStringLiteral("ANNONCE"));
  poseTexture(client());
  Label1 = etiquette(client(), "Label1", 8, 12, QString(), police("Times New Roman", 22, true));
  GradBtn1 = boutonGris(client(), "GradBtn1", {146, 57, 163, 41}, QStringLiteral("Ok"),
                        police("Arial Black", 18, true), TTextStyle::tsRaised);
  // GradBtn1Click calls done(1), which ends the exec in montre; montre then returns that 1.
  GradBtn1->OnClick = [this](TGradBtn*) { GradBtn1Click(); };
}

int TForm3::montre(const QString& message) {
  Label1->setText(message);
  Label1->adjustSize();
  return exec();
}

}  // namespace korval
