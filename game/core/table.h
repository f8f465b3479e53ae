// The game side of the table window: the state of the game in progress (`etat`)
// and the routines that run it (new game, deal, bidding, play, computer
// players, scoring). It reaches the window only through `Fenetre`; the window
// that hosts it reads `etat` to draw. The routines are spread over one file per
// concern: donne.cpp, encheres.cpp, jeu.cpp, ordinateur.cpp, score.cpp.
#pragma once

#include <cstdint>
#include <string>

#include "cartes.h"
#include "etat.h"
#include "fenetre.h"

namespace korval {

class Table {
 public:
  explicit Table(Fenetre& fenetre) : fenetre_(fenetre) {}
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  Etat etat;

  // --- New game and deal (donne.cpp).
  // Button "Nouvelle Partie": resets the game and deals its first deal.
  void nouvellepartieClick();
  // Deals one deal: gathering, shuffles, cut, five cards each, bidding, redeal
  // when nobody took, completion and hand-over to the play.
  void Battre1Click();

  // --- Bidding (encheres.cpp).
  // Both rounds; returns when a seat took or all eight turns passed.
  void choisisquiprends();
  // Second-round decision of computer seat s for the turned card: the trump
  // code (suit × 8 − 6) of the first suit that qualifies, 0 for a pass.
  std::int32_t evaluedeuxiemetour(Carte retournee, Place s);

  // --- Play loop, the user's press, legality and tricks (jeu.cpp).
  // The play loop: lets each computer seat choose its card and starts its
  // move, until it is the user's turn or the fourth card is down (then the
  // trick arrow starts). Entered again at the end of every card move.
  void jeuencours();
  // Press on the table at (x, y): plays the card of the user's hand under the
  // point when it is the user's turn and the card is legal; every refusal
  // leaves its line in the trace list.
  void cliquecarte(int x, int y);
  // Pointer move over the table: the hand pointer over a card of the hand.
  void FormMouseMove(int x, int y);
  // Tick of the arrow timer: the arrow points at the trick's winner for 20
  // ticks, then the trick is cleared and the winner leads, or the deal ends.
  void bougefleche();

  // --- Card moves (animation.cpp).
  // Starts the move of the card that seat `joueur` is playing.
  void deplacecartes();
  // Tick of the card-move timer: one frame of every moving card; a card that
  // arrives leaves the hand and the play loop resumes.
  void AnimationEncours();

  // --- Computer card choice and advice (ordinateur.cpp).
  // Chooses the card of seat `joueur` by ordered rules and leaves its hand
  // slot in `cartechoisie` (200 only for an empty hand); every rule that
  // chooses writes its trace line.
  void ordinateurreflechis();
  // Button "Conseil": when it is the user's turn, runs the same choice for
  // seat 1 and names the card in red in the message list.
  void GradBtn8Click();

  // --- Scoring: the score sheet's logic is `FeuilleScore` (feuillescore.h).

  // --- Shared helpers (table.cpp).
  // Name of seat 1..4 as typed in the options window.
  std::string nomjoueur(Place s);
  // A draw 0..n-1 of the window's random source.
  int hasard(int n) { return fenetre_.hasard(n); }
  void melangejeu();

 private:
  Fenetre& fenetre_;

  // donne.cpp
  void rassemblejeu();
  void coupejeu(int k);
  void distribuecinq();
  void completedonne();

  // encheres.cpp
  std::int32_t evaluepremiertour(Place s, Couleur candidate, int& gayes);
  void traceprise(Place s, Couleur candidate, std::int32_t m, int seuil, Carte retournee);

  // jeu.cpp
  void testjoueur();
  void beloteoupas();
  void trielaplie();
  void rammasse();
  void findedonne();

  // animation.cpp
  void finanimjoueur();
  void finanimordinateur();
  void soncarte();
  void mainavantcarte();
  void mainaprescarte();
  void dessinebulle(Place s, bool rebelote, Point carte);

  // ordinateur.cpp

  // score.cpp
};

}  // namespace korval
