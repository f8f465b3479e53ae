/*
 * Builds the second-round trump dialog and turns a click into a result: each suit button records
 * its suit and closes the dialog, while "Ne pas Prendre" closes it with nothing recorded. montre
 * clears the recorded suit before running the modal loop, so a pass or any other close returns 0.
 * bouton maps suits 1 to 4 onto the four buttons, and cachebouton and montreboutons use it to hide
 * and restore them.
 */
#include "choixatout.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <array>

namespace korval {

namespace {

QPushButton* boutonCouleur(QWidget* parent, const char* nom, const QRect& place,
                           const QImage& image) {
  auto* b = new QPushButton(parent);
  b->setObjectName(QString::fromLatin1(nom));
  b->setGeometry(place);
  b->setIcon(QIcon(QPixmap::fromImage(fondBlancTransparent(image))));
  b->setIconSize(image.size());
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

}  // namespace

TForm7::TForm7(QLabel* imageCiel, const ImagesCouleurs& couleurs, QWidget* parent)
    : FenetreKorval("Form7", imageCiel, parent, Qt::Dialog | Qt::FramelessWindowHint, {406, 195}, 2,
                    clGray) {
  setWindowTitle(QStringLiteral("KORVAL"));
  Panel3 = panneau(client(), "Panel3", client()->rect(), QFrame::Sunken, clBtnFace);
  Panel3->setContentsMargins(1, 1, 1, 1);
  poseTexture(Panel3);

  const QFont texte = police("Times New Roman", 22, true);
  Label1 = etiquette(Panel3, "Label1", 75, 6, QStringLiteral("Second tour,  veuillez"), texte);
  Label2 = etiquette(Panel3, "Label2", 100, 31, QStringLiteral(" choisir l'atout : "), texte);
  BitBtn1 = boutonCouleur(Panel3, "BitBtn1", {35, 63, 76, 69}, couleurs[1]);
  BitBtn2 = boutonCouleur(Panel3, "BitBtn2", {118, 62, 70, 70}, couleurs[2]);
  BitBtn3 = boutonCouleur(Panel3, "BitBtn3", {197, 63, 71, 71}, couleurs[3]);
  BitBtn4 = boutonCouleur(Panel3, "BitBtn4", {277, 65, 75, 70}, couleurs[4]);
  GradBtn1 = boutonGris(Panel3, "GradBtn1", {106, 142, 162, 47}, QStringLiteral("Ne pas Prendre"),
                        police("Arial Black", 18), TTextStyle::tsNormal);

  // Each lambda captures its own suit value, so one slot, choisit, serves all four buttons.
  for (Couleur u = 1; u <= 4; ++u)
    connect(bouton(u), &QPushButton::clicked, this, [this, u] { choisit(u); });
  GradBtn1->OnClick = [this](TGradBtn*) { GradBtn1Click(); };
  // Tab moves through BitBtn3, BitBtn4, BitBtn1, BitBtn2 and then GradBtn1, which is not the
  // buttons' numbering order.
  setTabOrder(BitBtn3, BitBtn4);
  setTabOrder(BitBtn4, BitBtn1);
  setTabOrder(BitBtn1, BitBtn2);
  setTabOrder(BitBtn2, GradBtn1);
}

QPushButton* TForm7::bouton(Couleur u) const {
  // Index 0 is null so that a suit number indexes the array directly; any value past 4 yields null
  // instead of reading beyond the array.
  const std::array<QPushButton*, 5> boutons = {nullptr, BitBtn1, BitBtn2, BitBtn3, BitBtn4};
  return u < boutons.size() ? boutons[u] : nullptr;
}

Couleur TForm7::montre() {
  couleurchoisie_ = 0;
  exec();
  return couleurchoisie_;
}

void TForm7::cachebouton(Couleur u) {
  if (QPushButton* b = bouton(u)) b->hide();
}

void TForm7::montreboutons() {
  for (Couleur u = 1; u <= 4; ++u) bouton(u)->show();
}

void TForm7::choisit(Couleur u) {
  couleurchoisie_ = u;
  done(1);
}

void TForm7::FormShow() { move(410, 240); }

}  // namespace korval
