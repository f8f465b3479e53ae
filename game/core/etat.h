// The state of the game in progress: the card collections of `Cartes` plus
// every game variable that the deal, the bidding, the play, the computer
// players, the scoring and the card animation share. One game at a time; the
// program owns one instance for the run and each test builds its own. Every
// variable is zero when the state is built. Tables are 1-based (index 0 unused).
#pragma once

#include <array>
#include <cstdint>

#include "cartes.h"

namespace korval {

using Drapeau = std::uint8_t;  // a byte holding 0 or 1

// Teams, as `equipe` gives them and as `equipedernierpli` holds them.
inline constexpr int kNous = 1;  // seats 1 and 3
inline constexpr int kEux = 2;   // seats 2 and 4

// Levels of the computer seats (`niveaux`).
inline constexpr std::int32_t kDebutant = 1;
inline constexpr std::int32_t kIntermediaire = 2;
inline constexpr std::int32_t kExpert = 3;

// Values of `etatdonne`.
inline constexpr std::int32_t kPasDeDonne = 0;  // before the bidding, after a deal, nobody took
inline constexpr std::int32_t kPrise = 1;       // a seat took
inline constexpr std::int32_t kPriseDeuxiemeTour = 2;  // the user took in the second round

// A point of the table surface, in pixels.
struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// States of a card-movement slot.
inline constexpr std::uint8_t kMouvementRepos = 0;
inline constexpr std::uint8_t kMouvementEnCours = 1;
inline constexpr std::uint8_t kMouvementArrive = 2;

// One card-movement slot: the card a seat is playing, on its way from the
// player to the middle of the table.
struct Mouvement {
  Point depart;                  // top-left corner at the start
  Point arrivee;                 // top-left corner at the end
  std::uint32_t tickdepart = 0;  // tick count when the move started
  std::int32_t duree = 0;        // length of the move, ms
  float valeur = 0;              // current height reduction, pixels
  float valeurcible = 0;         // height reduction `valeur` steps towards
  std::int32_t nbappels = 0;     // position requests since the start
  std::uint8_t etat = kMouvementRepos;
  Carte carte = 0;  // card drawn

  friend bool operator==(const Mouvement&, const Mouvement&) = default;
};

struct Etat : Cartes {
  // --- Deal and turn.
  std::uint8_t quidonne = 0;      // dealer 1..4; after the completion, the first leader
  std::uint8_t quiprend = 0;      // taker 1..4, 0 none
  std::uint8_t joueur = 0;        // seat to play, 0 before the first deal
  std::uint8_t coup = 0;          // position in the trick of the next card, 1..4
  std::int32_t etatdonne = 0;     // kPasDeDonne, kPrise, kPriseDeuxiemeTour
  std::int32_t plisrestants = 0;  // 5 during the bidding, 8 when play starts, -1 per trick
  Drapeau personneapris = 0;      // the bidding ended with eight passes
  std::int32_t pointeurjeu = 0;   // deck position last dealt (inside the deal only)

  // --- Tricks and piles.
  std::uint8_t nbnous = 0;            // cards in `plisnous`
  std::uint8_t nbeux = 0;             // cards in `pliseux`
  Carte carteentame = 0;              // led card of the current trick
  Carte cartegagnante = 0;            // winning card of the last trick
  std::uint8_t gagnantpli = 0;        // seat that won the last trick
  std::uint8_t equipedernierpli = 0;  // kNous, kEux, 0 none
  std::uint8_t atoutspasses = 0;      // trumps in the closed tricks of the deal
  std::uint8_t tourfleche = 0;        // completed rounds of the trick arrow
  std::uint8_t decalagefleche = 0;    // arrow offset, pixels
  Drapeau joueursuivant = 0;          // the trick winner, already in `joueur`, leads the next trick

  // --- Chosen cards.
  std::int32_t cartejouee = 0;    // hand slot 1..8 of the user's chosen card, 0 none
  std::int32_t cartechoisie = 0;  // hand slot chosen for a computer seat (or the advice)
  std::int32_t carteposee = 0;    // a computer card has landed

  // --- Belote, calls and marks.
  std::uint8_t annoncebelote =
      0;  // for the card being played: 0, seat (belote), seat + 10 (rebelote)
  std::uint8_t detenteurbelote = 0;  // seat that announced belote in this deal
  std::uint8_t appelcouleur = 0;     // suit of the pending call
  std::uint8_t appeljoueur = 0;      // seat that made the pending call
  std::array<Drapeau, 5> pisse{};    // per seat 1..4: has shown neither the led suit nor a trump
  std::uint8_t couleurchoisie = 0;   // suit chosen in the second bidding round, 0 pass

  // --- Game.
  std::int32_t scorenous = 0;             // game total of Nous
  std::int32_t scoreeux = 0;              // game total of Eux
  std::int32_t pointspartie = 0;          // points target of the game
  std::uint8_t numdonne = 0;              // number of the deal being played, 1 in the first
  std::array<std::int32_t, 5> niveaux{};  // level per seat 1..4; `niveaux`[1] is always 3
  Drapeau litigeencours = 0;              // 81 points of a tied deal wait for the next deal
  Drapeau scoreafaire = 0;                // a finished deal waits to be scored
  Drapeau partiefinie = 0;                // the game is over
  Drapeau partieneuve = 0;                // the first deal of a new game is still to be shuffled
  Drapeau donnesuivante = 0;              // a deal of this game has ended and the next one started

  // --- Copies of settings.
  Drapeau melangechaquedonne = 0;  // "Mélange à chaque donne" (CheckBox1)
  Drapeau montreratout = 0;        // "Montrer l'atout à chaque prise" (CheckBox5)
  Drapeau sonactif = 0;            // "Activer le Son dans le jeu" (CheckBox4)

  // --- Table geometry: set by the table window when it is created, except
  // `xmain`, which each new game sets from the hand area.
  std::int32_t largeurtable = 0;  // width of the table area
  std::int32_t hauteurtable = 0;  // height of the table area
  std::int32_t xmain = 0;         // x of the user's first hand slot
  std::int32_t ymain = 0;         // y of the user's hand
  std::int32_t centrex = 0;       // table centre
  std::int32_t centrey = 0;
  std::array<Point, 5> ciblepli{};  // where a card played by seat 1..4 comes to rest

  // --- Card-movement slots, one per seat 1..4.
  std::array<Mouvement, 5> mouvements{};

  // --- Our own bookkeeping (not variables of the game's rules), kept here
  // and nowhere else.
  // Raised by every new game and every deal, so that a routine that lets
  // pending events run can tell that a new game or deal started meanwhile.
  std::uint32_t generation = 0;
  // Passes of pending events that the play loop is running now (nested ones
  // included). A press on the table handled inside one is refused: right
  // after the user's card has landed the state still looks like the user's
  // turn, and such a press would put a second card into the trick.
  std::int32_t passesjeu = 0;

  friend bool operator==(const Etat&, const Etat&) = default;
};

}  // namespace korval
