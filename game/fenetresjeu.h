// The game's other windows as the table window uses them: the dialogs it
// opens modally (about box, message window, the two bidding questions, score
// sheet, options window, take announcement), the settings it reads from the
// options window's controls, and the save of the settings when it closes.
// The program gives the table window its real windows; tests give a fake.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cartes.h"

namespace korval {

class FenetresJeu {
 public:
  virtual ~FenetresJeu() = default;

  // --- Modal windows; each returns when it has closed.
  virtual void montreForm2() = 0;                         // about box
  virtual int montreForm3(const std::string& texte) = 0;  // message; 1 for "Ok"
  virtual int montreForm4(Carte retournee) = 0;           // first round; 1 takes
  virtual void placeForm4(int gauche, int haut) = 0;
  virtual void cacheboutonForm7(Couleur u) = 0;
  virtual void montreboutonsForm7() = 0;
  virtual Couleur montreForm7() = 0;  // second round; 0 passes
  virtual void montreForm5() = 0;     // score sheet
  virtual void videlistesscore() = 0;
  virtual int montreForm6() = 0;  // options; 1 for "Revenir au jeu"
  virtual int montreForm8(Place preneur, std::int32_t atout) = 0;  // take announcement

  // --- Settings: the options window's controls, by name.
  virtual bool coche(std::string_view controle) = 0;
  virtual int valeur(std::string_view controle) = 0;
  virtual std::string texte(std::string_view controle) = 0;
  virtual bool active(std::string_view controle) = 0;

  // --- Loads every setting into the options window and the results list
  // into the score sheet (once, at start), false when the settings file could
  // not be read (every setting then at its default); saves them, with the
  // installed version, when the table window closes.
  virtual bool chargeIni() = 0;
  virtual void sauveIni() = 0;
};

}  // namespace korval
