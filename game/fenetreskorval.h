// The game's other windows, created once at start after the table window and
// in the game's order (about box, message window, first-round question, score
// sheet, options window, second-round trump choice, take announcement), each
// over the table window. Once the last one exists the settings are loaded into
// the options window and the score sheet. The table window opens them and
// reads the settings through this object.
#pragma once

#include "annonceprise.h"
#include "aproposde.h"
#include "choixatout.h"
#include "fenetreoptions.h"
#include "fenetrescore.h"
#include "fenetresjeu.h"
#include "fenetretable.h"
#include "message.h"
#include "options.h"
#include "questionprise.h"

namespace korval {

class FenetresKorval : public FenetresJeu {
 public:
  // Creates the windows over `Form1`, gives them to it, then loads the settings.
  explicit FenetresKorval(TForm1& Form1);

  TForm2 Form2;
  TForm3 Form3;
  TForm4 Form4;
  TForm5 Form5;
  TForm6 Form6;
  TForm7 Form7;
  TForm8 Form8;

  void montreForm2() override;
  int montreForm3(const std::string& texte) override;
  int montreForm4(Carte retournee) override;
  void placeForm4(int gauche, int haut) override;
  void cacheboutonForm7(Couleur u) override;
  void montreboutonsForm7() override;
  Couleur montreForm7() override;
  void montreForm5() override;
  void videlistesscore() override;
  int montreForm6() override;
  int montreForm8(Place preneur, std::int32_t atout) override;
  bool coche(std::string_view controle) override;
  int valeur(std::string_view controle) override;
  std::string texte(std::string_view controle) override;
  bool active(std::string_view controle) override;
  bool chargeIni() override;
  void sauveIni() override;

 private:
  LecteurOptions lecteur_{Form6};
};

}  // namespace korval
