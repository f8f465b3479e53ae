/*
 * Builds and runs the take-announcement dialog. The constructor lays out two text lines, a sunken
 * panel holding four hidden suit pictures, and an Ok button. montre stores the seat and the trump,
 * then runs the dialog modally; showing it calls ratout. ratout writes the taker's name from the
 * options window, shows only the trump suit's picture, and writes the suit's name. The button ends
 * the dialog with 1.
 */
#include "annonceprise.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <array>

#include "fenetreoptions.h"

namespace korval {

namespace {

constexpr int kPixelsMinPreneur = 14;  // the smallest size of the taker's line

// One font for both lines; it is also the size ecritAjuste starts from before shrinking a long
// name.
QFont policeTexte() { return police("Times New Roman", 22, true); }

// Each suit picture gets a label sized to its image and stays hidden until ratout shows the
// trump's.
QLabel* imageCouleur(QWidget* parent, const char* nom, QPoint place, const QImage& image) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(nom));
  l->setPixmap(QPixmap::fromImage(image));
  l->setGeometry(QRect(place, image.size()));
  l->hide();
  return l;
}

}  // namespace

TForm8::TForm8(QLabel* imageCiel, const ImagesCouleurs& couleurs, const TForm6& options,
               QWidget* parent)
    : FenetreKorval("Form8", imageCiel, parent, Qt::Dialog | Qt::FramelessWindowHint, {229, 266}, 2,
                    clGray),
      options_(options) {
  setWindowTitle(QStringLiteral("KORVAL"));
  poseTexture(client());
  const QFont texte = policeTexte();
  vqoscroll1 = etiquette(client(), "vqoscroll1", 0, 12, QString(), texte);
  Vqoscroll2 = etiquette(client(), "Vqoscroll2", 12, 72, QString(), texte);

  panel4 = panneau(client(), "panel4", {68, 111, 89, 80}, QFrame::Sunken, clSilver);
  // couleurs is indexed by suit 1..4; index 0 is not used here.
  Image3 = imageCouleur(panel4, "Image3", {26, 22}, couleurs[1]);
  Image1 = imageCouleur(panel4, "Image1", {28, 19}, couleurs[2]);
  Image2 = imageCouleur(panel4, "Image2", {27, 17}, couleurs[3]);
  Image4 = imageCouleur(panel4, "Image4", {25, 17}, couleurs[4]);

  GradBtn1 = boutonGris(client(), "GradBtn1", {38, 209, 153, 43}, QStringLiteral("Ok"),
                        police("Arial Black", 18, true), TTextStyle::tsNormal);
  GradBtn1->setBtnHiliteClr(clGray);
  GradBtn1->OnClick = [this](TGradBtn*) { GradBtn1Click(); };
}

// Index 0 and anything past 4 give null. Example: u=2 gives Image1.
QLabel* TForm8::image(Couleur u) const {
  const std::array<QLabel*, 5> images = {nullptr, Image3, Image1, Image2, Image4};
  return u < images.size() ? images[u] : nullptr;
}

int TForm8::montre(Place quiprend, std::int32_t atout) {
  // Both values must be stored before exec, because showing the dialog calls FormShow and so
  // ratout, which reads them.
  quiprend_ = quiprend;
  atout_ = atout;
  return exec();
}

void TForm8::ratout() {
  // The dialog is moved to the same place on every show.
  move(400, 210);
  const std::array<const QLineEdit*, 5> noms = {nullptr, options_.Joueur1_Nom, options_.Joueur2_Nom,
                                                options_.Joueur3_nom, options_.Joueur4_nom};
  // A seat outside 1..4 gives an empty name rather than indexing the array's null slot.
  const QString nom = quiprend_ >= 1 && quiprend_ <= 4 ? noms[quiprend_]->text() : QString();
  // A long name is written smaller, so that the line stays whole in the
  // window; a name too long even then is cut, never " à pris".
  ecritAjuste(vqoscroll1, nom, policeTexte(), client()->width() - vqoscroll1->x(),
              kPixelsMinPreneur, QStringLiteral(" à pris"));
  vqoscroll1->adjustSize();
  // All four pictures are hidden first, so a previous trump's picture does not remain.
  for (Couleur u = 1; u <= 4; ++u) image(u)->hide();
  // The trump is any card of its suit; only the suit counts.
  const Couleur u = atout_ >= 1 && atout_ <= 32 ? couleur(static_cast<Carte>(atout_)) : 0;
  // With no valid trump, no picture shows and Vqoscroll2 keeps the text from its previous showing.
  if (u != 0) {
    image(u)->show();
    Vqoscroll2->setText(
        QStringLiteral("L'atout est ") +
        QString::fromUtf8(nomscouleursmin[u].data(), static_cast<int>(nomscouleursmin[u].size())));
    Vqoscroll2->adjustSize();
  }
  // Repainted at once, so the new texts and picture show before the modal loop waits.
  repaint();
}

}  // namespace korval
