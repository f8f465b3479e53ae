// The score sheet `Form5`: when it is shown at the end of a deal it scores the
// deal (last-trick bonus, belote, the tie at 81, the contract, sweeps), adds it
// to the game totals, decides whether the game is over and puts the result of a
// finished game at the top of the results list. Shown at any other moment it
// only refreshes its display. "Fermer" resets the totals after a finished game
// and publishes a won 5000-point game; "Supprimer ligne" deletes a result.
//
// The logic works on the game state, reads the settings and the running points
// through the table window's `Fenetre`, and reaches its own controls only
// through `FenetreScore`, which the Qt score sheet implements.
#pragma once

#include <cstdint>
#include <string>

#include "etat.h"
#include "fenetre.h"

namespace korval {

// Captions of the score sheet that the scoring writes.
enum class Etiquette {
  Label3,      // points of Eux with the last trick
  Label4,      // points of Nous with the last trick
  Label5,      // belote heading
  Label6,      // belote line
  Label7,      // last-trick line
  Label11,     // "Donne : " and the deal number
  vqoscroll1,  // the deal's line, or the winners at the end of a game
  Vqoscroll2,  // the kind of game
};

// Lists of the score sheet: the Eux column, the Nous column, the last trick.
enum class ListeScore { ListBox1, ListBox2, ListBox3 };

// The controls of the score sheet, and the few things of the program around it
// that the scoring needs.
class FenetreScore {
 public:
  virtual ~FenetreScore() = default;

  virtual void ecritetiquette(Etiquette l, const std::string& texte) = 0;

  virtual void videliste(ListeScore l) = 0;
  virtual void ajouteliste(ListeScore l, const std::string& texte) = 0;
  virtual void selectionnederniere(ListeScore l) = 0;

  // Results list `ListBoxScore`, newest line first (index 0).
  virtual void inserescore(const std::string& ligne) = 0;  // at the top
  virtual int scoreselectionne() = 0;                      // index of the selected line, -1 none
  virtual void supprimescore(int index) = 0;

  // Today's date in the user's short date format.
  virtual std::string datecourte() = 0;
  virtual void repeint() = 0;
  // Closes the sheet: its modal show returns to the caller.
  virtual void ferme() = 0;
  // Shows the score page of a won 5000-point game in the table window's browser.
  virtual void PublicationWeb(std::int32_t nous, std::int32_t eux) = 0;
};

class FeuilleScore {
 public:
  FeuilleScore(Etat& etat, Fenetre& fenetre, FenetreScore& feuille)
      : etat_(etat), fenetre_(fenetre), feuille_(feuille) {}

  // Show handler: refreshes the sheet and scores the deal when `scoreafaire` is set.
  void FormShow();
  // "Fermer": the end-of-game reset and publication, then the sheet closes.
  void GradBtn1Click();
  // "Supprimer ligne": deletes the selected line of the results list.
  void GradBtn2Click();

 private:
  void comptedonne();
  void findepartie();
  std::string ligneresultat();

  Etat& etat_;
  Fenetre& fenetre_;
  FenetreScore& feuille_;
};

}  // namespace korval
