// Watches one game on a headless table through the calls it makes on its
// window, and holds each step to the soak's own rules (regles.h): every card
// as its move starts (the seat whose turn it is, a card of its hand, legal,
// belote announced when it should be), every card once it has landed (the 32
// cards each in one place), every trick as its arrow starts (the right
// winner, the trick kept, the pile and the running points) and every deal as
// the score sheet opens (eight tricks, 162 points with the last trick). It
// also plays the user's seat: the advice's card, or a random card, an
// illegal one being pressed first to see it refused with the right line.
#pragma once

#include <array>
#include <random>
#include <string>
#include <vector>

#include "regles.h"
#include "table_sans_ecran.h"

namespace korval::soak {

class Observateur {
 public:
  // Watches `x` from now on; `conseil`: the user plays the advice's card.
  Observateur(TableSansEcran& x, std::uint32_t graine, bool conseil, bool imprenable, bool litiges);
  ~Observateur();
  Observateur(const Observateur&) = delete;
  Observateur& operator=(const Observateur&) = delete;

  // The user's card for `x.choix`: a hand slot.
  int choisis(Table& t);

  // What the table must score for each deal played so far, in order.
  std::vector<Marque> marques;
  // Faults found, each with its deal and trick.
  std::vector<std::string> fautes;
  // Counts for the report.
  long cartes = 0, plis = 0, refus = 0;

 private:
  void evenement(const std::string& ligne);
  void commencedonne();
  void debutcarte();
  void cartearrivee();
  void finpli();
  void findonne();
  void faute(const std::string& quoi);
  // The 32 cards, each once, in the hands, the trick and the piles of the table.
  void comptecartes();

  TableSansEcran& x_;
  Etat& e_;
  std::mt19937 hasard_;
  bool conseil_, imprenable_, litiges_;

  // The deal as the soak follows it.
  bool endonne_ = false;
  int numdonne_ = 0;
  int atout_ = 0, preneur_ = 0, belote_ = 0, annonceur_ = 0;
  std::array<std::vector<int>, 5> mains_;  // by seat
  std::vector<int> pli_;
  int entameur_ = 0, joueur_ = 0;
  std::array<std::vector<int>, 3> piles_;  // by team
  std::array<int, 3> plisGagnes_{};
  int dernier_ = 0;
  bool litige_ = false;
};

}  // namespace korval::soak
