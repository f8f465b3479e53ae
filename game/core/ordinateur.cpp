// Computer card choice and advice: the card that seat `joueur` plays, chosen by
// an ordered list of rules over its own hand, the trick so far, the trumps
// seen, the marks of seats that could not follow and a partner's call. The
// first rule that finds a card chooses it and writes its trace line; a rule
// that finds nothing writes nothing and the next one is tried.
#include <array>
#include <string>
#include <string_view>

#include "table.h"

namespace korval {

namespace {

constexpr std::uint8_t kSept = 1, kNeuf = 3, kDix = 4, kAs = 8;

constexpr std::array<std::string_view, 5> kReponsesAppel = {
    "", "reponse à un appel a coeur", "reponse à un appel a carreau", "reponse à un appel a pique",
    "reponse à un appel a trefle"};

std::string n(int v) { return std::to_string(v); }

// One decision of one seat: the values derived once on entry and the rules.
// Every search goes over slots 1..8 of the seat's hand and skips empty slots,
// so an empty slot never counts as a card of any value.
class Reflexion {
 public:
  Reflexion(Etat& e, Fenetre& f) : e_(e), f_(f), S(e.joueur) {
    niveau = e.niveaux[S];
    T = e.couleuratout();
    L = couleur(e.carteentame);
    P = partenaire(S);
    for (int i = 1; i <= 4; ++i) atoutsvus += e.estatout(e.pli[i]);
    atoutsvus += e.atoutspasses;
    mesatouts = compte([&](Carte c) { return e.estatout(c); });
    position = e.quigagnepli();
    W = e.pli[position];
    gagnant = S - e.coup + position;
    if (gagnant <= 0) gagnant += 4;
    queatouts = mesatouts == e.plisrestants;
  }

  // The chosen slot, kAucuneCarte when the hand is empty.
  int choisis() {
    if (marquee(e_.quiprend)) note("yen a un qui pisse");
    const int i = e_.coup == 1 ? entame() : suite();
    return i != 0 ? i : kAucuneCarte;
  }

 private:
  Etat& e_;
  Fenetre& f_;
  const Place S;
  int niveau = 0;
  Couleur T = 0, L = 0;
  Place P = 0;
  int atoutsvus = 0, mesatouts = 0;
  int position = 1;  // in `pli`, of the card that holds the trick
  Carte W = 0;       // that card
  int gagnant = 0;   // seat that played it
  bool queatouts = false;
  bool partenairetient = false;

  void note(const std::string& ligne) { f_.trace(ligne); }

  bool avance() const { return niveau == kIntermediaire || niveau == kExpert; }
  bool atout(Carte c) const { return e_.estatout(c); }
  bool maitre(Carte c) const { return c != 0 && e_.cartemaitre(c); }
  int points(Carte c) const { return e_.pointscarte(c); }
  Carte carte(int slot) const { return e_.mains[S][slot]; }

  // First slot from 1 up (or from 8 down) whose card meets the test; 0 when none.
  template <class F>
  int premier(F&& convient) const {
    for (int i = 1; i <= 8; ++i)
      if (carte(i) != 0 && convient(carte(i))) return i;
    return 0;
  }
  template <class F>
  int dernier(F&& convient) const {
    for (int i = 8; i >= 1; --i)
      if (carte(i) != 0 && convient(carte(i))) return i;
    return 0;
  }
  template <class F>
  int compte(F&& convient) const {
    int k = 0;
    for (int i = 1; i <= 8; ++i) k += carte(i) != 0 && convient(carte(i));
    return k;
  }

  // The other team of the taker has a mark on both seats.
  bool marquee(Place preneur) const {
    if (preneur < 1 || preneur > 4) return false;
    return e_.pisse[suivant(preneur)] && e_.pisse[precedent(preneur)];
  }
  // The other team of the taker has a mark on one of its seats.
  bool adversairesmarques(Place preneur) const {
    return e_.pisse[suivant(preneur)] || e_.pisse[precedent(preneur)];
  }

  int choix(int slot, const std::string& ligne) {
    note(ligne);
    return slot;
  }

  // --- Leading a trick.

  int entame() {
    if (e_.quiprend == S || e_.quiprend == P)
      if (int i = cotepreneur()) return i;
    if (e_.appeljoueur == P)
      if (int i = reponseappel()) return i;
    if (avance()) {
      if (int i = premier([&](Carte c) { return !atout(c) && maitre(c); }))
        return choix(i, "jouer une carte maitre 1er Tour");
      const Couleur s = e_.couleurlongue(S);
      const int nb = e_.nbcouleur(S, s);
      if (nb > 2)
        return choix(e_.petitecarte(S, s),
                     "joue une carte sur ma longue" + n(nb) + " coul " + n(s));
    }
    const int i = e_.petitecarte(S, 0);
    return i == kAucuneCarte ? 0 : choix(i, "joue une carte non maitre");
  }

  // The taker's side draws the trumps while the other team can still follow.
  int cotepreneur() {
    const Place preneur = e_.quiprend;
    note("le preneur est le joueur " + n(preneur));
    if (preneur == S) note("Je suis le preneur");
    if (preneur == P) note("Je suis le partenaire");
    for (int s = 1; s <= 4; ++s)
      if (e_.pisse[s]) note(n(s) + " pisse");
    const bool marques = adversairesmarques(preneur);
    if (!marques) note("Les adversaires ne pissent pas encore");
    note("atouts encore dehors" + n(8 - mesatouts - atoutsvus));
    if (mesatouts + atoutsvus >= 8 || marques) return 0;
    note("OK atouts main + plis+ passe = " + n(mesatouts + atoutsvus));
    if (int i = premier([&](Carte c) { return atout(c) && maitre(c); }))
      return choix(i, "jouer un atout maitre");
    if (mesatouts == 0) return 0;
    const int k = e_.premieratout(S);
    note("Il faut faire un tour d atout");
    if (preneur == P && points(carte(k)) < 14 && atoutsvus < 2)
      return choix(k, "partenaire : jouer un A. pas maitre si ");
    if (preneur == S) return choix(k, "Preneur fais un tour d atout ");
    return 0;
  }

  // The partner called a suit: lead a small card of it, or drop the call.
  int reponseappel() {
    const Couleur u = e_.appelcouleur;
    if (u >= 1 && u <= 4 && !e_.alacarte(S, fairecarte(u, kAs))) {
      if (int i = premier([&](Carte c) { return couleur(c) == u && !atout(c) && points(c) < 10; }))
        return choix(i, std::string(kReponsesAppel[u]));
    }
    e_.appelcouleur = 0;
    e_.appeljoueur = 0;
    return 0;
  }

  // --- Following.

  int suite() {
    const bool fournit = e_.alacouleur(S, L);
    const int cartesposees = e_.nbcartespli();
    if (!queatouts && L != T && !fournit &&
        ((position == 1 && cartesposees == 2) || (position == 2 && cartesposees == 3))) {
      partenairetient = true;
      if (int i = partenairemaitre()) return i;
    }
    if (!partenairetient && ((atout(W) && !fournit) || L == T))
      if (int i = surcoupe()) return i;
    if (!fournit && !partenairetient)
      if (int i = coupe()) return i;
    if (L != T) {
      if (!queatouts && (e_.coup == 3 || e_.coup == 4) && gagnant == P &&
          (atout(W) || hauteur(W) == kAs))
        if (int i = chargepartenaire()) return i;
      if (avance())
        if (int i = placemaitre()) return i;
    }
    if (fournit) return choix(e_.petitecarte(S, L), "fourni une petite carte");
    const int i = e_.petitecarte(S, 0);
    if (i == kAucuneCarte) return 0;
    if (S >= 2 && S <= 4) e_.pisse[S] = 1;
    return choix(i, "impossible fournir, joue petite C.");
  }

  // The partner holds the trick and the seat has none of the led suit.
  int partenairemaitre() {
    if (e_.coup == 4)
      if (int i =
              premier([&](Carte c) { return points(c) == 10 && e_.nbcouleur(S, couleur(c)) == 1; }))
        return choix(i, "jouer 10 sec");
    for (int a = 1; a <= 8; ++a) {
      const Carte as = carte(a);
      if (as == 0 || atout(as) || points(as) != 11) continue;
      const Couleur u = couleur(as);
      if (int i = premier([&](Carte c) { return couleur(c) == u && points(c) == 0; })) {
        e_.appeljoueur = S;
        e_.appelcouleur = u;
        return choix(i, "faire un appel");
      }
    }
    if (mesatouts >= 1)
      for (Couleur u = 1; u <= 4; ++u)
        if (u != T && e_.nbcouleur(S, u) == 1)
          return choix(premier([&](Carte c) { return couleur(c) == u; }), "Se defausser");
    return 0;
  }

  // A trump holds the trick (or trumps were led): go over it.
  int surcoupe() {
    if (e_.coup != 4)
      if (int i = premier([&](Carte c) { return atout(c) && maitre(c); }))
        return choix(i, "monter avec atout maitre");
    if (int i = premier([&](Carte c) { return atout(c) && points(c) > points(W); }))
      return choix(i, "monter à l atout");
    if (atout(W) && points(W) == 20 && gagnant == P)
      if (int i = premier([&](Carte c) { return atout(c); }))
        return choix(i, "jouer atout plus faible");
    return 0;
  }

  // None of the led suit: trump.
  int coupe() {
    const Carte neuf = fairecarte(T, kNeuf);
    if (T != 0 && mesatouts == 2 && L != T && points(W) != 20 && !maitre(neuf))
      if (int i = premier([&](Carte c) { return c == neuf; })) return choix(i, "sauver le 14");
    const std::string sans = "je n'ai pas de " + nomcouleur(L);
    if (!e_.acartepoints(S, 20, T) && e_.quiprend == P) {
      const int i = premier([&](Carte c) { return atout(c); });
      return i == 0 ? 0 : choix(i, "Couper " + sans);
    }
    if (int i = dernier([&](Carte c) { return atout(c) && !maitre(c); }))
      return choix(i, "Couper en passant les gros " + sans);
    if (int i = dernier([&](Carte c) { return atout(c); }))
      return choix(i, "Couper en passant les gros mais jai du maitre, " + sans);
    return 0;
  }

  // The partner holds the trick with a trump or an As: give it points.
  int chargepartenaire() {
    if (mesatouts + atoutsvus < 8 && e_.quiprend != S && e_.quiprend != P) {
      if (int i = premier([&](Carte c) { return couleur(c) == L && hauteur(c) == kAs; }))
        return choix(i, "se débarrasser de l as ");
      if (int i = premier([&](Carte c) { return couleur(c) == L && hauteur(c) == kDix; }))
        return choix(i, "se débarrasser du 10 ");
    }
    if (int i = premier([&](Carte c) {
          const int p = points(c);
          return couleur(c) == L && p >= 2 && p <= 4;
        }))
      return choix(i, "donner points au part.");
    return 0;
  }

  // Close the trick with a card worth as much, or take it with a master card.
  int placemaitre() {
    if (e_.coup == 4 && !atout(W) && e_.cherchepoints(S, 10, L) != 5)
      if (int i = premier([&](Carte c) { return couleur(c) == L && points(c) >= points(W); }))
        return choix(i, "ferme la pli et j ai pas le dix");
    for (int i = 1; i <= 8; ++i) {
      const Carte c = carte(i);
      if (c == 0 || couleur(c) != L || !maitre(c)) continue;
      note("placer une carte maitre");
      if (!e_.atoutsurtable()) return i;
      note("non quelqun  a coupe");
    }
    return 0;
  }
};

}  // namespace

void Table::ordinateurreflechis() {
  if (etat.joueur < 1 || etat.joueur > 4) {
    etat.cartechoisie = kAucuneCarte;
    return;
  }
  etat.cartechoisie = Reflexion(etat, fenetre_).choisis();
}

void Table::GradBtn8Click() {
  if (etat.joueur != 1) return;
  // Not while the user's card moves, the trick arrow runs or the play loop lets
  // pending events run: the trick and the turn are then between two states, and
  // advising would clear a pending call or read a finished trick.
  if (etat.cartejouee != 0 || etat.passesjeu > 0 ||
      fenetre_.minuterieactive(Minuterie::deplacecarte) ||
      fenetre_.minuterieactive(Minuterie::fleche))
    return;
  ordinateurreflechis();
  const int i = etat.cartechoisie;
  // After the last trick the hand is empty: nothing to advise, the list stays.
  if (i < 1 || i > 8 || etat.mains[1][i] == 0) return;
  fenetre_.videliste();
  const std::uint32_t avant = fenetre_.litcouleurliste();
  fenetre_.ecritcouleurliste(0x0000FF);
  fenetre_.ajouteliste("je conseille " + nomcarte(etat.mains[1][i]));
  fenetre_.repeintliste();
  fenetre_.ecritcouleurliste(avant);
}

}  // namespace korval
