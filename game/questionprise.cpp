/*
 * Asks the player, in a modal dialog, whether to take the turned card, with "OUI" and "NON"
 * buttons. `montre` stores the card and runs the dialog, so `FormShow` builds the label's question
 * from the card of this call. Clicking "OUI" ends the dialog with 1 and "NON" with 2.
 */
#include "questionprise.h"

#include <QLabel>
#include <string>

namespace korval {

TForm4::TForm4(QLabel* imageCiel, QWidget* parent)
    : FenetreKorval("Form4", imageCiel, parent, Qt::Dialog | Qt::FramelessWindowHint, {429, 97}, 2,
                    clGray) {
  setWindowTitle(QStringLiteral("KORVAL"));
  poseTexture(client());
  Label1 = etiquette(client(), "Label1", 9, 6, QString(), police("Times New Roman", 22, true));
  const QFont boutons = police("Arial Black", 18, true);
  GradBtn1 = boutonGris(client(), "GradBtn1", {15, 38, 110, 50}, QStringLiteral("OUI"), boutons,
                        TTextStyle::tsRaised);
  GradBtn2 = boutonGris(client(), "GradBtn2", {300, 38, 116, 51}, QStringLiteral("NON"), boutons,
                        TTextStyle::tsRaised);
  GradBtn1->OnClick = [this](TGradBtn*) { GradBtn1Click(); };
  GradBtn2->OnClick = [this](TGradBtn*) { GradBtn2Click(); };
  setTabOrder(GradBtn1, GradBtn2);
}

QString TForm4::question(Carte retournee) {
  // Only A to Z: the accented letters of the names are already lower case.
  std::string nom = nomcarte(retournee) + " ?";
  // Only ASCII capitals change. Each byte of a UTF-8 multibyte letter is 0x80 or above, whether
  // char is signed or not, so it falls outside 'A'..'Z' and is kept.
  for (char& c : nom)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return QStringLiteral("Voulez vous prendre ") + QString::fromStdString(nom);
}

int TForm4::montre(Carte retournee) {
  // Stored before `exec`, so that the question shown is about this card and not the previous one.
  retournee_ = retournee;
  return exec();
}

void TForm4::FormShow() {
  Label1->setText(question(retournee_));
  // The label is resized to its text, whose length depends on the card's name.
  Label1->adjustSize();
}

}  // namespace korval
