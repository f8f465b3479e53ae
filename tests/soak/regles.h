// The rules of belote as the game states them, written again for the soak
// without any of the game's code: card points and strength, the card that
// holds a trick, what the table answers when the user offers a card, and
// what a deal adds to the totals. The soak holds the game to them.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace korval::soak {

// Cards 1..32: suit 1 coeur, 2 carreau, 3 pique, 4 trèfle, eight cards a suit
// from the Sept (rank 1) to the As (rank 8).
inline constexpr int couleurDe(int carte) { return (carte - 1) / 8 + 1; }
inline constexpr int rangDe(int carte) { return (carte - 1) % 8 + 1; }

// Points of a card when `atout` is the trump suit; a deal's 32 cards make 152.
int valeur(int carte, int atout);
// Strength within its suit: every trump beats every other card.
int rangDansLePli(int carte, int atout);

// Index (0..3) of the card that holds `pli` (cards in order of play): the
// strongest trump, else the strongest card of the led suit.
int tient(const std::vector<int>& pli, int atout);

// What the table does with a card offered by the user from `main` (the
// card included) as the next card of `pli`: play it, or refuse it with the
// one line that the message list then shows.
struct Verdict {
  bool legale = false;
  std::string refus;
};
Verdict offre(const std::vector<int>& main, const std::vector<int>& pli, int carte, int atout);

// Teams: 1 Nous (seats 1 and 3), 2 Eux (seats 2 and 4).
inline constexpr int equipeDe(int place) { return place % 2 == 1 ? 1 : 2; }

// A played deal as the score sheet counts it, and the options it reads.
struct DonneComptee {
  std::array<int, 3> cartes{};  // card points won by team 1 and 2
  std::array<int, 3> plis{};    // tricks won by team 1 and 2
  int dernierPli = 0;           // team of the last trick
  int preneur = 0;              // team of the taker
  int belote = 0;               // team that held the trump Dame and Roi, 0 none
  bool litigeAvant = false;     // the 81 points of a tie wait from an earlier deal
  bool imprenable = false;      // "Belote imprenable"
  bool litiges = false;         // "Jouer les litiges"
};
struct Marque {
  std::array<int, 3> points{};  // what the deal adds to each team's total
  bool litigeApres = false;     // a tie waits for the next deal
};
Marque marque(const DonneComptee& d);

}  // namespace korval::soak
