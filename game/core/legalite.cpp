#include "legalite.h"

namespace korval {

namespace {

// The strongest trump of seat s has more points than `pointsgagnante`. Hands
// keep their trumps last in rising strength, so it is the trump in the
// highest-numbered occupied slot.
bool atouthaut(const Etat& e, Place s, int pointsgagnante) {
  for (int i = 8; i >= 1; --i) {
    const Carte c = e.mains[s][i];
    if (e.estatout(c)) return e.pointscarte(c) > pointsgagnante;
  }
  return false;
}

}  // namespace

Examen examinecarte(const Etat& e, Place s, int emplacement) {
  Examen r;
  if (s < 1 || s > 4 || emplacement < 1 || emplacement > 8) return r;
  const Carte c = e.mains[s][emplacement];
  if (couleur(c) == 0) return r;

  if (e.coup <= 1) {
    r.legale = true;
    return r;
  }

  const Couleur atout = e.couleuratout();
  const Couleur demandee = couleur(e.carteentame);
  const int q = e.quigagnepli();
  const Carte gagnante = e.pli[q];
  const int pc = e.pointscarte(c);
  const int pg = e.pointscarte(gagnante);
  const bool acouleur = e.alacouleur(s, demandee);
  const bool aatout = e.alacouleur(s, atout);
  const bool cestatout = e.estatout(c);
  const bool gagnanteatout = e.estatout(gagnante);
  const bool haut = atouthaut(e, s, pg);

  // The partner holds the trick (played second with the seat fourth, or led
  // with the seat third) and the seat cannot follow: any card will do.
  const bool partenairetient = !acouleur && ((e.coup == 4 && q == 2) || (e.coup == 3 && q == 1));
  // A trump under a trump: both worthless, a stronger trump held, or none.
  const bool atoutpermis = (pc == 0 && pg == 0) || (haut && pc > pg) || !haut;

  if (couleur(c) == demandee && demandee != atout) r.legale = true;
  if (!acouleur && !aatout) {
    r.pisse = true;
    r.legale = true;
  }
  if (partenairetient) r.legale = true;
  if (cestatout && !acouleur && !gagnanteatout) r.legale = true;
  if (cestatout && !acouleur && gagnanteatout && atoutpermis) r.legale = true;
  if (cestatout && demandee == atout) {
    if (atoutpermis) r.legale = true;
    if (haut && pc <= pg) r.monter = true;
  }
  // The trump Sept and Huit both count nothing, so the point tests cannot
  // tell them apart: the Sept under the Huit is refused when a stronger
  // trump is held, unless the partner holds the trick.
  if (!partenairetient && gagnanteatout && cestatout && pc == pg && haut &&
      hauteur(gagnante) == 2 && hauteur(c) == 1) {
    r.legale = false;
    r.monter = true;
  }

  if ((e.pisse[s] != 0 || r.pisse) && pc == 0) r.appel = true;
  r.couper = !acouleur && aatout;
  r.fournir = couleur(c) != demandee && acouleur;
  return r;
}

}  // namespace korval
