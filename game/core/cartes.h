// The card model: encoding of the 32 cards, the fixed tables of names, points
// and strength, and the card collections of the game in progress with the
// small routines over them. Everything is 1-based; 0 means no card, no seat or
// no suit.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace korval {

using Carte = std::uint8_t;    // 1..32, 0 = no card
using Couleur = std::uint8_t;  // 1 coeur, 2 carreau, 3 pique, 4 trèfle; 0 none
using Place = std::uint8_t;    // seat 1..4: 1 user, 2 right, 3 partner, 4 left

// Draws an integer uniformly in 0..n-1.
using Tirage = std::function<int(int n)>;

// Answer of `petitecarte` (and of other searches) when no card qualifies.
inline constexpr std::uint8_t kAucuneCarte = 200;

// `pointscarte` of an empty slot: outside 0..20, so that no comparison of
// points ever takes an empty slot for a card of some value.
inline constexpr std::uint8_t kPointsSansCarte = 255;

// Rank-indexed tables (index 0 unused, except the strength tables where rank 0
// is "no card" with strength 0).
inline constexpr std::array<std::string_view, 9> nomshauteurs = {
    "", "Le Sept", "Le Huit", "Le Neuf", "Le Dix", "Le Valet", "La Dame", "Le Roi", "L'As"};
inline constexpr std::array<std::string_view, 9> nomshauteurscourts = {
    "", "Sept", "Huit", "Neuf", "Dix", "Valet", "Dame", "Roi", "As"};
inline constexpr std::array<std::uint8_t, 9> pointsnormaux = {0, 0, 0, 0, 10, 2, 3, 4, 11};
inline constexpr std::array<std::uint8_t, 9> pointsatout = {0, 0, 0, 14, 10, 20, 3, 4, 11};
inline constexpr std::array<std::uint8_t, 9> forcenormale = {0, 1, 2, 3, 7, 4, 5, 6, 8};
inline constexpr std::array<std::uint8_t, 9> forceatout = {0, 11, 12, 17, 15, 18, 13, 14, 16};

// Suit-indexed tables (index 0 unused).
inline constexpr std::array<std::string_view, 5> nomscouleurs = {"", "Coeur", "Carreau", "Pique",
                                                                 "Trèfle"};
inline constexpr std::array<std::string_view, 5> nomscouleursmin = {"", "coeur", "carreau",
                                                                    "pique", "trèfle"};

// Suit 1..4 of a card, 0 for no card or any byte above 32.
constexpr Couleur couleur(Carte c) { return (c >= 1 && c <= 32) ? (c - 1) / 8 + 1 : 0; }

// Rank 1 (Sept) .. 8 (As) of a card, 0 for no card.
constexpr std::uint8_t hauteur(Carte c) { return (c >= 1 && c <= 32) ? (c - 1) % 8 + 1 : 0; }

// The card of a suit and a rank.
constexpr Carte fairecarte(Couleur u, std::uint8_t h) { return static_cast<Carte>((u - 1) * 8 + h); }

// Capitalised suit name; "Bug " and the number for anything but 1..4.
std::string nomcouleur(std::uint8_t n);
// Long name, "Le Valet de pique"; empty for no card.
std::string nomcarte(Carte c);
// Short rank name, "Valet"; empty for no card.
std::string nomhauteur(Carte c);

constexpr std::int32_t maxi(std::int32_t a, std::int32_t b) { return a > b ? a : b; }

// Seat arithmetic: play turns counter-clockwise, 4 wraps to 1.
constexpr Place suivant(Place s) { return static_cast<Place>(s % 4 + 1); }
constexpr Place precedent(Place s) { return static_cast<Place>((s + 2) % 4 + 1); }
constexpr Place partenaire(Place s) { return static_cast<Place>((s + 1) % 4 + 1); }
// 1 for Nous (seats 1 and 3), 2 for Eux (seats 2 and 4).
constexpr int equipe(Place s) { return (s % 2 == 1) ? 1 : 2; }

// The card collections of the game in progress and the routines over them.
// Points and strengths follow the trump in force (`atout`) at each call.
struct Cartes {
  std::array<Carte, 33> jeu{};                  // deck, positions 1..32
  std::array<std::array<Carte, 10>, 5> mains{};  // hands by seat 1..4, slots 1..9 (9 never written)
  std::array<Carte, 5> pli{};                   // current trick in order of play, 1..4
  std::array<Carte, 5> dernierpli{};            // last completed trick, 1..4
  std::array<Carte, 33> plisnous{};             // cards won by seats 1 and 3, in order won
  std::array<Carte, 33> pliseux{};              // cards won by seats 2 and 4, in order won
  std::int32_t atout = 0;                       // a card of the trump suit, 0 = none chosen

  Couleur couleuratout() const { return couleur(static_cast<Carte>(atout > 0 && atout <= 32 ? atout : 0)); }
  bool estatout(Carte c) const { return c != 0 && couleur(c) == couleuratout(); }

  std::uint8_t pointscarte(Carte c) const;
  std::uint8_t forcecarte(Carte c) const;

  void initjeu();
  void melangejeu(const Tirage& tirage);
  void videpli();
  void videmains();
  void videplis();
  void videjeu();

  int quigagnepli() const;
  void triemains();

  bool alacouleur(Place s, Couleur u) const;
  bool alacarte(Place s, Carte c) const;
  int placecarte(Place s, Carte c) const;
  int nbcartespli() const;
  int nbcouleur(Place s, Couleur u) const;
  int premieratout(Place s) const;
  bool cartetombee(Carte c) const;
  bool cartemaitre(Carte c) const;
  int petitecarte(Place s, Couleur u) const;
  bool atoutsurtable() const;
  Couleur couleurlongue(Place s) const;
  bool acartepoints(Place s, int p, Couleur u) const;
  int cherchepoints(Place s, int p, Couleur u) const;
  std::uint8_t pointsmain(Place s, Carte c) const;
  bool abelote(Place s, Couleur u) const;

  friend bool operator==(const Cartes&, const Cartes&) = default;
};

}  // namespace korval
