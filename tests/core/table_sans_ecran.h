// A whole table without a screen: the recording window whose timers the test
// steps (or lets run to the end), whose dialogs answer by script, and the
// table on it, so that whole deals run in the core. The user's seat plays
// through `cliquecarte` with the card that `choix` names (by default the
// advice's), the computer seats through the play loop. Each card that lands,
// each trick and each deal is recorded for the tests' checks; the records
// start afresh at `nouvellepartie` and `debutdonne`. The end of each deal
// shows the score sheet: `f.pendantfeuillescore` runs first when set, then
// the sheet's own logic (`feuille`) scores the deal and "Fermer" closes it,
// so whole games run to their end; `joue` returns once the game is over.
// Shared by the core's tests and the benchmarks.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "animcartes.h"
#include "etat.h"
#include "fenetre_fake.h"
#include "fenetre_score_fake.h"
#include "feuillescore.h"
#include "table.h"

namespace korval {

// The table geometry that the table window sets at its creation, for a
// window of `largeur` × `hauteur` pixels (the button bar takes the lowest 80).
void placetable(Etat& e, FenetreFake& f, int largeur = 1024, int hauteur = 768);

struct CarteJouee {
  Place place = 0;
  Carte carte = 0;
  int coup = 0;         // position in the trick
  bool legale = false;  // by the rules of following, when it was played
};

struct PliJoue {
  std::vector<CarteJouee> cartes;  // in the order they landed
  Place gagnant = 0;               // `gagnantpli` when the arrow starts
  std::array<Carte, 5> dernierpli{};
  std::int32_t plisrestants = 0;  // after the trick
};

struct DonneJouee {
  // Bidding.
  Place preneur = 0;
  bool deuxiemetour = false;  // the take came in the second round
  int redonnes = 0;           // deals before this one that nobody took
  std::int32_t atout = 0;
  // Play.
  Place entameur = 0;                            // leader of the first trick
  std::array<std::array<Carte, 10>, 5> mains{};  // hands when play started
  std::vector<PliJoue> plis;
  // The table when the score sheet showed.
  std::array<Carte, 33> plisnous{}, pliseux{};
  int nbnous = 0, nbeux = 0;
  std::int32_t plisrestants = 0;
  std::int32_t etatdonne = 0;
  std::string editnous, editeux;  // running points shown
  // What the score sheet scored from: the taker, the team of the last trick,
  // the seat of belote, a tie of an earlier deal waiting, and the totals.
  Place quiprend = 0;
  int equipedernierpli = 0;
  Place detenteurbelote = 0;
  bool litigeavant = false;
  std::int32_t scorenousavant = 0, scoreeuxavant = 0;
  std::uint8_t numdonne = 0;
  // What it left before "Fermer": the totals, a tie waiting, the end of the game.
  std::int32_t scorenous = 0, scoreeux = 0;
  bool litigeapres = false;
  bool partiefinie = false;
};

// What any played deal keeps: eight tricks of four cards from the four hands
// in turn, each card from its player's hand, legal and played once, the winner of
// each trick leading the next, the tricks left counted down to 0, the 32
// cards in the two piles worth 152 card points, and the running points shown
// for each team that won a trick. Returns the faults found, empty when none.
std::string verifiedonne(const DonneJouee& d);

class TableSansEcran;

// The recording window of a headless table: it reports what the table needs
// to its owner and answers the bidding by function when one is given.
class FenetreSansEcran : public FenetreFake {
 public:
  explicit FenetreSansEcran(TableSansEcran& table) : table_(table) {}

  // Answers of the first- and second-round dialogs; when empty, the queues.
  std::function<int(Carte retournee)> repondForm4;
  std::function<Couleur()> repondForm7;

  void trace(const std::string& ligne) override;
  void ajouteliste(const std::string& texte) override;
  void activeminuterie(Minuterie m, bool active) override;
  void afficheprends(Place preneur) override;
  int montreForm3(const std::string& texte) override;
  int montreForm4(Carte retournee) override;
  Couleur montreForm7() override;
  void montrefeuillescore() override;
  void videlistesscore() override;

 private:
  TableSansEcran& table_;
};

class TableSansEcran {
 public:
  // A table whose random source starts from `graine`, with the geometry of a
  // 1024 × 768 window and the card sound on.
  explicit TableSansEcran(std::uint32_t graine = 1);
  TableSansEcran(const TableSansEcran&) = delete;
  TableSansEcran& operator=(const TableSansEcran&) = delete;

  FenetreSansEcran f{*this};
  Table t{f};
  Etat& e = t.etat;
  // The score sheet: the end of every deal shows it, it scores the deal, and
  // its "Fermer" closes it.
  FenetreScoreFake fs;
  FeuilleScore feuille{e, f, fs};

  // The user's card: a hand slot 1..8, 0 for none. By default the advice's.
  std::function<int(Table&)> choix = conseil;
  // Milliseconds that pass at each tick of the move timer: 50 is the real
  // rate; the default lands every card at its first full frame.
  std::uint32_t pas = kDureeMouvement;
  // Steps (ticks and presses) allowed for one deal before `joue` gives up.
  int limite = 20000;

  // Finished deals, in order, and the deal in progress.
  std::vector<DonneJouee> donnes;
  DonneJouee encours;

  // The first legal card of the user's hand.
  static int premierelegale(Table& t);
  // The card the advice button ("Conseil") names; an illegal one is pressed
  // all the same, and refused.
  static int conseil(Table& t);

  // Presses "Nouvelle Partie".
  void nouvellepartie();
  // Takes the state as it stands as the start of a deal's play, for a deal
  // set up by hand rather than dealt.
  void debutdonne();
  // One tick of the timer that is on; false when none is.
  bool tick();
  // The table waits for the user's press.
  bool aujoueur();
  // Moves the pointer onto the chosen card and presses it; false when no card
  // was chosen or the press started no move.
  bool joueutilisateur();
  // Runs the table until `n` more deals have ended or it waits for nothing it
  // can do (the game is over); false when a deal ran past `limite` steps or a
  // press was refused.
  bool joue(int n = 1);

 private:
  friend class FenetreSansEcran;
  void observe();
  std::uint32_t generationvue_ = 0;
  bool deuxiemetourvu_ = false;
};

}  // namespace korval
