// Play of the tricks: the play loop that passes the turn from seat to seat,
// the user's press and its legality test, belote and rebelote, the end of a
// trick with its running points, the trick arrow and the end of the deal.
#include <array>
#include <string>

#include "animcartes.h"
#include "legalite.h"
#include "table.h"

namespace korval {

namespace {

constexpr std::uint8_t kDecalageFleche = 15;
constexpr int kToursFleche = 4;  // rounds of five ticks: 20 ticks in all

// Counts a pass of pending events of the play loop for as long as it runs.
class PasseJeu {
 public:
  explicit PasseJeu(std::int32_t& passes) : passes_(passes) { ++passes_; }
  ~PasseJeu() { --passes_; }
  PasseJeu(const PasseJeu&) = delete;
  PasseJeu& operator=(const PasseJeu&) = delete;

 private:
  std::int32_t& passes_;
};

// The point lies on a card of the user's hand: inside the rectangle of an
// occupied slot, right and bottom edges excluded.
bool surunecarte(const Etat& e, int x, int y) {
  if (y < e.ymain || y >= e.ymain + kHauteurCarte) return false;
  for (int i = 1; i <= 8; ++i) {
    const int gauche = e.xmain + kPasMain * (i - 1);
    if (e.mains[1][i] != 0 && x >= gauche && x < gauche + kLargeurCarte) return true;
  }
  return false;
}

// The arrow that points at seat s, its mask, and its top-left corner at the
// offset d from the table's centre (cx, cy).
struct Fleche {
  Image image;
  Image masque;
};
constexpr std::array<Fleche, 5> kFleches = {{
    {Image::FlecheBas, Image::FlechebasMask},
    {Image::FlecheBas, Image::FlechebasMask},
    {Image::FlecheDroite, Image::FlecheDroiteMask},
    {Image::flecheHaut, Image::FlecheHautMask},
    {Image::Flechegauche, Image::flecheGaucheMask},
}};

Point coinfleche(Place s, int cx, int cy, int d) {
  switch (s) {
    case 1:
      return {cx - 70 - d / 2, cy + 250 - d};
    case 2:
      return {cx + 300 - d, cy + d / 2};
    case 3:
      return {cx - 70 + d / 2, cy - 190 - d};
    default:
      return {cx - 380 + d, cy - d / 2};
  }
}

}  // namespace

void Table::jeuencours() {
  Etat& e = etat;
  const std::uint32_t generation = e.generation;
  // A new trick led by the winner of the last one, already in `joueur`. Taken
  // before the pass, so that a loop abandoned by a new game leaves no stale
  // flag behind for the new deal.
  bool nouveaupli = e.joueursuivant != 0;
  e.joueursuivant = 0;
  {
    PasseJeu passe(e.passesjeu);
    fenetre_.laissepasserevenements();
  }
  // A new game started by an event of that pass has dealt and started its own
  // play: this loop belongs to the abandoned deal.
  if (e.generation != generation) return;

  while (true) {
    if (!nouveaupli) {
      if (e.etatdonne == kPasDeDonne) return;
      if (e.coup < 1 || e.coup > 4) return;

      if (e.carteposee == 0 && e.joueur >= 2 && e.joueur <= 4) {
        ordinateurreflechis();
        const int k = e.cartechoisie;
        if (k < 1 || k > 8 || e.mains[e.joueur][k] == 0) {
          fenetre_.trace("Pas de carte a jouer pour le joueur " + std::to_string(e.joueur));
          return;
        }
        beloteoupas();
        e.pli[e.coup] = e.mains[e.joueur][k];
        e.carteposee = 0;
        deplacecartes();
        if (e.coup == 1) e.carteentame = e.pli[1];
        return;
      }

      // The card of seat `joueur` is down.
      e.carteposee = 0;
      ++e.coup;
      if (e.coup > 4) {
        --e.plisrestants;
        trielaplie();
        e.gagnantpli = e.joueur;
        fenetre_.activeminuterie(Minuterie::fleche, true);
        return;
      }
      e.joueur = suivant(e.joueur);
    }
    nouveaupli = false;
    if (e.joueur == 1) return;  // the user's turn: the loop waits for the press
  }
}

void Table::cliquecarte(int x, int y) {
  Etat& e = etat;
  auto refuse = [this](const std::string& raison) {
    fenetre_.trace(" Impossible de lancer carte, " + raison);
  };
  if (fenetre_.minuterieactive(Minuterie::deplacecarte)) return refuse("deplacecarte.enabled=true");
  if (fenetre_.minuterieactive(Minuterie::fleche)) return refuse("flechetimer.enabled=true");
  if (e.cartejouee != 0) return refuse("cartejouee<>0");
  if (e.joueur != 1) return refuse("joueur<>1");
  if (e.passesjeu > 0) return refuse("jeuencours en cours");
  if (!surunecarte(e, x, y)) return refuse("clic pas sur une carte");

  e.cartejouee = 0;
  int n = (x - e.xmain) / kPasMain + 1;
  // An empty slot (slot 9 included) leaves its place to the card on its left.
  if (n < 1 || n > 9 || e.mains[1][n] == 0) --n;
  e.cartejouee = n;
  if (n < 1 || n > 8 || couleur(e.mains[1][n]) == 0) {
    refuse("valeur incorrecte");
    e.cartejouee = 0;
    return;
  }

  const Carte c = e.mains[1][n];
  fenetre_.pointeurmain(false);
  fenetre_.trace(" Joueur 1 joue carte num :" + std::to_string(c) + "! " + nomcarte(c));
  testjoueur();
}

void Table::FormMouseMove(int x, int y) { fenetre_.pointeurmain(surunecarte(etat, x, y)); }

void Table::testjoueur() {
  Etat& e = etat;
  const int k = e.cartejouee;
  if (k < 1 || k > 8 || e.mains[1][k] == 0) {
    fenetre_.videliste();
    fenetre_.ajouteliste("Vous devez choisir une carte");
    e.cartejouee = 0;
    return;
  }

  const Examen x = examinecarte(e, 1, k);
  if (x.pisse) e.pisse[1] = 1;
  if (x.appel) {
    e.appelcouleur = couleur(e.mains[1][k]);
    e.appeljoueur = 1;
  }

  if (x.legale) {
    fenetre_.videliste();
    beloteoupas();
    deplacecartes();
    return;
  }

  // Each line that applies replaces the one before: the last one stays.
  auto message = [this](const char* texte) {
    fenetre_.videliste();
    fenetre_.ajouteliste(texte);
  };
  if (x.monter)
    message("Vous devez monter à l'atout");
  else if (x.couper)
    message("Vous devez couper");
  if (x.fournir) message("Vous devez fournir la couleur demandée");
  fenetre_.repeintliste();
  e.cartejouee = 0;
}

void Table::beloteoupas() {
  Etat& e = etat;
  e.annoncebelote = 0;
  if (e.joueur < 1 || e.joueur > 4) return;
  const int k = e.joueur == 1 ? e.cartejouee : e.cartechoisie;
  if (k < 1 || k > 8) return;

  const Carte c = e.mains[e.joueur][k];
  const Couleur atout = e.couleuratout();
  if (atout == 0) return;
  const Carte dame = fairecarte(atout, 6), roi = fairecarte(atout, 7);
  const bool carteroyale = c == dame || c == roi;

  if (e.detenteurbelote != 0) {
    // Only the holder can still hold the other one.
    if (carteroyale) e.annoncebelote = static_cast<std::uint8_t>(e.detenteurbelote + 10);
    return;
  }
  if (carteroyale && e.alacarte(e.joueur, dame) && e.alacarte(e.joueur, roi)) {
    e.annoncebelote = e.joueur;
    e.detenteurbelote = e.joueur;
  }
}

void Table::trielaplie() {
  Etat& e = etat;
  const int q = e.quigagnepli();
  for (int i = 1; i <= 4; ++i) {
    e.dernierpli[i] = e.pli[i];
    if (e.estatout(e.pli[i])) ++e.atoutspasses;
  }
  e.cartegagnante = e.pli[q];

  int gagnant = e.joueur + q;
  if (gagnant > 4) gagnant -= 4;
  e.joueur = static_cast<Place>(gagnant);

  const int equipegagnante = equipe(e.joueur);
  auto& pile = equipegagnante == kNous ? e.plisnous : e.pliseux;
  auto& nb = equipegagnante == kNous ? e.nbnous : e.nbeux;
  for (int i = 1; i <= 4 && nb < 32; ++i) pile[++nb] = e.pli[i];
  e.equipedernierpli = static_cast<std::uint8_t>(equipegagnante);
  e.videpli();

  // Running points: the card points won so far, empty positions counting nothing.
  int points = 0;
  for (int i = 1; i <= nb; ++i)
    if (pile[i] != 0) points += e.pointscarte(pile[i]);
  fenetre_.ecritpoints(equipegagnante, std::to_string(points));
}

void Table::bougefleche() {
  Etat& e = etat;
  int d = e.decalagefleche - 3;

  fenetre_.ecrandefond();
  if (e.gagnantpli >= 1 && e.gagnantpli <= 4) {
    const Fleche& f = kFleches[e.gagnantpli];
    const Point coin = coinfleche(e.gagnantpli, e.centrex, e.centrey, d);
    fenetre_.dessineimage(f.masque, coin, ModeCopie::et);
    fenetre_.dessineimage(f.image, coin, ModeCopie::ou);
  }
  fenetre_.afficheecran();

  if (d < 1) {
    d = kDecalageFleche;
    ++e.tourfleche;
  }
  e.decalagefleche = static_cast<std::uint8_t>(d);
  if (e.tourfleche < kToursFleche) return;

  e.tourfleche = 0;
  fenetre_.ecrandefond();
  fenetre_.afficheecran();
  fenetre_.activeminuterie(Minuterie::fleche, false);
  e.joueursuivant = 1;
  rammasse();
  if (e.plisrestants != 0)
    jeuencours();
  else
    findedonne();
}

void Table::rammasse() {
  Etat& e = etat;
  fenetre_.dessinetable();
  e.carteentame = 0;
  e.coup = 1;
  fenetre_.affichecartesclick();
  fenetre_.afficheecran();
}

void Table::findedonne() {
  Etat& e = etat;
  e.etatdonne = kPasDeDonne;
  e.scoreafaire = 1;
  e.coup = 1;
  fenetre_.montrefeuillescore();
  e.atout = 0;
  e.joueursuivant = 0;

  if (e.partiefinie != 0) {
    e.partiefinie = 0;
    e.videpli();
    if (fenetre_.montreForm3("    Fin de la Partie    ") == 1) fenetre_.AproposdeKorval1Click();
    return;  // the table waits for a new game
  }
  e.donnesuivante = 1;
  Battre1Click();
}

}  // namespace korval
