/*
 * Builds the about box: a textured client area with the logo, a red version line, and a default
 * button whose click rejects the dialog. run, called on each show, completes the version line.
 */
#include "aproposde.h"

#include <QLabel>
#include <QPushButton>

namespace korval {

TForm2::TForm2(QLabel* imageCiel, const QImage& logo, QWidget* parent)
    : FenetreKorval("Form2", imageCiel, parent,
                    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint,
                    {606, 243}, 0, clBlack) {
  setWindowTitle(QStringLiteral("A propos de Korval...."));
  setFont(police(QStringLiteral("MS Sans Serif"), 17));
  poseTexture(client());

  Button1 = new QPushButton(QStringLiteral("RETOUR AU JEU"), client());
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(189, 185, 211, 38);
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);

  Image1 = new QLabel(client());
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(QPixmap::fromImage(logo));
  Image1->setGeometry(QRect(QPoint(135, 25), logo.size()));

  // The label starts without the version number; run appends it.
  Label1 = etiquette(client(), "Label1", 49, 125, QStringLiteral("KORVAL Version "),
                     police(QStringLiteral("Georgia"), 44), clRed);
}

void TForm2::run() {
  Label1->setText(QStringLiteral("KORVAL Version ") + QString::fromLatin1(kVersionKorval));
  // Resized to the full text, since the version makes the line longer than at construction.
  Label1->adjustSize();
}

}  // namespace korval
