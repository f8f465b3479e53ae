/*
 * Creates every game window over the table window and exposes them through the `FenetresJeu`
 * interface. Each `montre…` call forwards to its window, and settings are read by control name
 * through `lecteur_`, which is bound to `Form6`. The constructor then hands this object to `Form1`
 * and loads the stored settings.
 */
#include "fenetreskorval.h"

namespace korval {

// Members are built in declaration order, so `Form6` exists before `Form8` receives it. The
// lambdas keep a reference to `Form1`, so `Form1` must outlive this object.
FenetresKorval::FenetresKorval(TForm1& Form1)
    : Form2(Form1.ImageCiel, logoKorval(), &Form1),
      Form3(Form1.ImageCiel, &Form1),
      Form4(Form1.ImageCiel, &Form1),
      Form5(
          Form1.ImageCiel, Form1.table.etat, Form1,
          [&Form1](std::int32_t nous, std::int32_t eux) { Form1.PublicationWeb(nous, eux); },
          &Form1),
      Form6(Form1.ImageCiel, Form1.GradBtn8, &Form1),
      Form7(Form1.ImageCiel, imagesCouleursDuJeu(), &Form1),
      Form8(Form1.ImageCiel, imagesCouleursDuJeu(), Form6, &Form1) {
  Form5.journal = [&Form1](const std::string& ligne) { Form1.journal(ligne); };
  // Must come before `chargeIni`, because `TForm1::chargeIni` returns early while it has no
  // windows.
  Form1.setFenetres(this);
  // The take announcement is the last window: every other exists now.
  Form1.chargeIni();
}

void FenetresKorval::montreForm2() { Form2.montre(); }

int FenetresKorval::montreForm3(const std::string& texte) {
  return Form3.montre(QString::fromStdString(texte));
}

int FenetresKorval::montreForm4(Carte retournee) { return Form4.montre(retournee); }

void FenetresKorval::placeForm4(int gauche, int haut) { Form4.move(gauche, haut); }

void FenetresKorval::cacheboutonForm7(Couleur u) { Form7.cachebouton(u); }

void FenetresKorval::montreboutonsForm7() { Form7.montreboutons(); }

Couleur FenetresKorval::montreForm7() { return Form7.montre(); }

void FenetresKorval::montreForm5() { Form5.montre(); }

void FenetresKorval::videlistesscore() { Form5.videlistes(); }

int FenetresKorval::montreForm6() { return Form6.montre(); }

int FenetresKorval::montreForm8(Place preneur, std::int32_t atout) {
  return Form8.montre(preneur, atout);
}

bool FenetresKorval::coche(std::string_view controle) { return lecteur_.coche(controle); }

int FenetresKorval::valeur(std::string_view controle) { return lecteur_.valeur(controle); }

std::string FenetresKorval::texte(std::string_view controle) { return lecteur_.texte(controle); }

bool FenetresKorval::active(std::string_view controle) { return lecteur_.active(controle); }

// Fills `Form6`'s controls and the score sheet's results list from the stored settings.
bool FenetresKorval::chargeIni() { return korval::chargeIni(Form6, *Form5.ListBoxScore); }

void FenetresKorval::sauveIni() { korval::sauveIni(Form6, *Form5.ListBoxScore); }

}  // namespace korval
