// Card moves on the table: the start of a played card's move, the frames that
// draw it (with the user's hand around the user's card and the belote bubble
// beside an announcing card), and the end of the move, which takes the card
// out of the hand and resumes the play loop.
#include <string>

#include "animcartes.h"
#include "table.h"

namespace korval {

namespace {

constexpr float kReductionJoueur = 66;  // the user's card ends 100 pixels tall
constexpr int kReductionOrdinateur = 66;

std::string n(int v) { return std::to_string(v); }

const std::string kEtoiles(36, '*');

}  // namespace

void Table::deplacecartes() {
  Etat& e = etat;
  const Place s = e.joueur;
  if (s < 1 || s > 4) return;
  fenetre_.trace("  ");
  fenetre_.trace("Joueur :" + n(s) + " Coup : " + n(e.coup));

  const int k = s == 1 ? e.cartejouee : e.cartechoisie;
  if (k < 1 || k > 8) return;
  const Carte c = e.mains[s][k];

  const int largeur = fenetre_.largeurfenetre();
  Point depart;
  switch (s) {
    case 1:
      depart = {e.xmain + kPasMain * (k - 1), e.ymain};
      break;
    case 2:
      depart = {largeur - 200, 100};
      break;
    case 3:
      depart = {largeur / 2, -80};  // above the visible area
      break;
    default:
      depart = {160, 100};
      break;
  }

  // A slot still moving keeps its move.
  if (e.mouvements[s].etat != kMouvementEnCours)
    lancemouvement(e.mouvements, s, depart, e.ciblepli[s], 0, s == 1 ? kReductionJoueur : 0,
                   kDureeMouvement, c, fenetre_.tickcount());

  if (s == 1) {
    if (e.coup == 1) e.carteentame = c;
    if (e.coup >= 1 && e.coup <= 4) e.pli[e.coup] = c;
  }
  fenetre_.activeminuterie(Minuterie::deplacecarte, true);
}

void Table::AnimationEncours() {
  Etat& e = etat;
  for (Place s = 1; s <= 4; ++s) {
    Mouvement& m = e.mouvements[s];
    if (m.etat != kMouvementEnCours) continue;

    fenetre_.ecrandefond();
    const Point p = positionmouvement(m, fenetre_.tickcount());
    if (e.joueur == 1) {
      // The hand is drawn around the user's card: the cards to its right
      // cover it while it still overlaps them.
      mainavantcarte();
      fenetre_.dessinecartemobile(m.carte, p, static_cast<int>(m.valeur));
      mainaprescarte();
    } else {
      fenetre_.dessinecartemobile(m.carte, p, kReductionOrdinateur);
    }
    if (e.annoncebelote == s) dessinebulle(s, false, p);
    if (e.annoncebelote == s + 10) dessinebulle(s, true, p);

    if (p == m.arrivee) {
      m.etat = kMouvementArrive;
      fenetre_.afficheecran();
      // The card is still in the hand here.
      const int k = s == 1 ? e.cartejouee : e.cartechoisie;
      const Carte c = (k >= 1 && k <= 8) ? e.mains[s][k] : Carte{0};
      fenetre_.trace("Joueur " + n(s) + " a joué " + nomcarte(c));
      if (s == 1)
        finanimjoueur();
      else
        finanimordinateur();
      fenetre_.affichecartesclick();
    }
    fenetre_.afficheecran();
  }
}

void Table::mainavantcarte() {
  Etat& e = etat;
  fenetre_.remplitnoir({e.xmain, e.ymain}, fenetre_.largeurImage1(), kHauteurCarte);
  for (int k = 1; k < e.cartejouee && k <= 8; ++k)
    if (e.mains[1][k] != 0)
      fenetre_.dessinecarte(e.mains[1][k], {e.xmain + kPasMain * (k - 1), e.ymain});
}

void Table::mainaprescarte() {
  Etat& e = etat;
  for (int k = e.cartejouee + 1; k <= 8; ++k)
    if (k >= 1 && e.mains[1][k] != 0)
      fenetre_.dessinecarte(e.mains[1][k], {e.xmain + kPasMain * (k - 1), e.ymain});
}

void Table::dessinebulle(Place s, bool rebelote, Point carte) {
  const int x = carte.x, y = carte.y;
  Point coin;
  switch (s) {
    case 1:
      coin = {x, y + y / 3 + 25};
      break;
    case 2:
      coin = {x - x / 6 + 200, y};
      break;
    case 3:
      coin = {x, y - y / 2};
      break;
    default:
      coin = {x + x / 6 - 200, y};
      break;
  }
  fenetre_.dessineimage(rebelote ? Image::ImageReBeloteMask : Image::ImageBeloteMask, coin,
                        ModeCopie::et);
  fenetre_.dessineimage(rebelote ? Image::ImageresRebelote : Image::ImageResBelote, coin,
                        ModeCopie::ou);
}

void Table::finanimjoueur() {
  Etat& e = etat;
  fenetre_.trace("fin de l'annim joueur 1 " + kEtoiles);
  fenetre_.activeminuterie(Minuterie::deplacecarte, false);
  fenetre_.memorisefond();
  if (e.cartejouee >= 1 && e.cartejouee <= 8) e.mains[1][e.cartejouee] = 0;
  e.cartejouee = 0;
  soncarte();
  jeuencours();
}

void Table::finanimordinateur() {
  Etat& e = etat;
  fenetre_.memorisefond();
  if (e.joueur >= 1 && e.joueur <= 4 && e.cartechoisie >= 1 && e.cartechoisie <= 8)
    e.mains[e.joueur][e.cartechoisie] = 0;
  fenetre_.activeminuterie(Minuterie::deplacecarte, false);
  e.carteposee = 1;
  soncarte();
  fenetre_.trace("fin de l'annim joueur 2 a 4 " + kEtoiles);
  jeuencours();
}

void Table::soncarte() {
  if (etat.sonactif != 0) fenetre_.jouesoncarte();
}

}  // namespace korval
