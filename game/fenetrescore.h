// The score sheet `Form5`: the totals deal by deal, the last trick, the lines
// of the last scored deal and the results list of finished games. Its showing
// scores a finished deal (the logic is `FeuilleScore`, in the core); "Fermer"
// closes it, resetting the totals after a finished game; "Supprimer ligne"
// deletes the selected result.
#pragma once

#include <cstdint>
#include <functional>

#include "dialogue.h"
#include "feuillescore.h"

class QListWidget;

namespace korval {

class TvqoPanel;

class TForm5 : public FenetreKorval, public FenetreScore {
  Q_OBJECT

 public:
  // Shows the score page of a won 5000-point game (the table window's).
  using Publication = std::function<void(std::int32_t nous, std::int32_t eux)>;

  // `etat` is the game in progress and `fenetre` the table window, through
  // which the scoring reads the settings and the running points.
  TForm5(QLabel* imageCiel, Etat& etat, Fenetre& fenetre, Publication publication,
         QWidget* parent = nullptr);

  // Shows the sheet modally; with `scoreafaire` set, the showing scores the
  // deal. The sheet may already be open ("Voir Score" was pressed while the
  // last trick ended): the deal is then scored into it, and the call returns,
  // as a showing does, when the user closes it.
  void montre();
  // A new game empties the two columns and the last trick.
  void videlistes();

  // --- FenetreScore.
  void ecritetiquette(Etiquette l, const std::string& texte) override;
  void videliste(ListeScore l) override;
  void ajouteliste(ListeScore l, const std::string& texte) override;
  void selectionnederniere(ListeScore l) override;
  void inserescore(const std::string& ligne) override;
  int scoreselectionne() override;
  void supprimescore(int index) override;
  std::string datecourte() override;
  void repeint() override;
  void ferme() override;
  void PublicationWeb(std::int32_t nous, std::int32_t eux) override;

  // Receives the sheet's columns after each scored deal (the trace file).
  std::function<void(const std::string&)> journal;

  QLabel* etiquetteDe(Etiquette l) const;
  QListWidget* listeDe(ListeScore l) const;

  TvqoPanel* vqoPanel1;
  QLabel* Label8;         // "NOUS"
  QLabel* Label9;         // "EUX"
  QListWidget* ListBox2;  // the Nous column
  QListWidget* ListBox1;  // the Eux column
  QLabel* vqoscroll1;
  QLabel* Vqoscroll2;
  QLabel* Label11;
  QLabel* Label2;
  QLabel* Label4;
  QLabel* Label3;
  QLabel* Label7;
  QLabel* Label5;
  QLabel* Label6;
  QLabel* Label1;
  QListWidget* ListBox3;  // the last trick
  QLabel* Label10;
  QListWidget* ListBoxScore;  // results of finished games, newest first
  TGradBtn* GradBtn1;         // "Fermer"
  TGradBtn* GradBtn2;         // "Supprimer ligne"

 protected:
  void FormShow() override;

 private:
  Etat& etat_;
  FeuilleScore feuille_;
  Publication publication_;
};

}  // namespace korval
