// Bidding: two rounds of take or pass around the table, the user through the
// question dialogs, the computer seats by a weighted evaluation of their cards
// against the take threshold of the options window. Every computer decision
// leaves its lines in the trace list.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "table.h"

namespace korval {

namespace {

constexpr std::string_view kSeuil = "Valeurprise";

// Trump written for the user's second-round take, by the suit named.
constexpr std::array<std::int32_t, 5> kAtoutsUtilisateur = {0, 1, 9, 20, 31};

// Trump written for a computer's take: the Huit of the suit.
constexpr std::int32_t atoutordinateur(Couleur u) { return u * 8 - 6; }

constexpr std::array<std::string_view, 5> kEnPrenant = {
    "", "En Prenant a coeur", "En Prenant a carreau", "En Prenant a pique", "En Prenant a trefle"};

// Bonus or penalty terms of both evaluations.
constexpr std::int32_t kParAtout = 20;
constexpr std::int32_t kParAs = 12;
constexpr std::int32_t kSousLaPisse = 10;
constexpr std::int32_t kValet = 30;
constexpr std::int32_t kNeuf = 5;
constexpr std::int32_t kDixSec = 5;
constexpr std::int32_t kBelote = 40;
constexpr std::int32_t kParGaye = 15;

std::string n(std::int64_t v) { return std::to_string(v); }

// Seat of turn t (1..8): the seat after the dealer first, the dealer last.
constexpr Place placedutour(std::uint8_t donneur, int t) {
  return static_cast<Place>((donneur + t - 1) % 4 + 1);
}

// Suits of the lone Dix of slots 1..5 outside the candidate suit: a card worth
// 10 points that is the only card of its suit among the seat's cards.
std::vector<Couleur> dixsecs(const Etat& e, Place s, Couleur candidate) {
  std::vector<Couleur> suits;
  for (int i = 1; i <= 5; ++i) {
    const Carte c = e.mains[s][i];
    const Couleur u = couleur(c);
    if (u != 0 && u != candidate && e.pointscarte(c) == 10 && e.nbcouleur(s, u) == 1)
      suits.push_back(u);
  }
  return suits;
}

// Cards worth nothing outside the candidate suit (Sept, Huit, Neuf).
int gayes(const Etat& e, Place s, Couleur candidate) {
  int g = 0;
  for (int i = 1; i <= 8; ++i) {
    const Carte c = e.mains[s][i];
    if (c != 0 && couleur(c) != candidate && e.pointscarte(c) == 0) ++g;
  }
  return g;
}

bool tient(const Etat& e, Place s, int points, Couleur u) {
  return e.cherchepoints(s, points, u) == 5;
}

int nbas(const Etat& e, Place s) { return e.cherchepoints(s, 11, 0); }

}  // namespace

void Table::choisisquiprends() {
  Etat& e = etat;
  fenetre_.ecritpoints(kNous, "");
  fenetre_.ecritpoints(kEux, "");

  // Every seat counts the turned card as its own while it evaluates.
  const Carte retournee = e.jeu[21];
  for (int s = 1; s <= 4; ++s) e.mains[s][6] = retournee;
  const Couleur candidate = couleur(retournee);

  for (int t = 1; t <= 8; ++t) {
    const Place s = placedutour(e.quidonne, t);
    const bool premiertour = t <= 4;

    if (t == 5) {
      fenetre_.videliste();
      fenetre_.ajouteliste("Deuxieme tour");
      fenetre_.repeintliste();
    }

    if (s == 1 && premiertour) {
      if (fenetre_.montreForm4(retournee) == 1) {
        e.quiprend = 1;
        e.joueur = 1;
        e.atout = retournee;
        e.etatdonne = kPrise;
        fenetre_.afficheprends(1);
        fenetre_.afficheecran();
        return;
      }
    } else if (s == 1) {
      e.couleurchoisie = 0;
      fenetre_.cacheboutonForm7(candidate);
      const Couleur choix = fenetre_.montreForm7();
      fenetre_.montreboutonsForm7();
      // The turned suit is not on offer in this round.
      e.couleurchoisie = (choix >= 1 && choix <= 4 && choix != candidate) ? choix : 0;
      if (e.couleurchoisie != 0) {
        e.joueur = 1;
        e.atout = kAtoutsUtilisateur[e.couleurchoisie];
        e.quiprend = 1;
        e.etatdonne = kPrise;
        fenetre_.afficheprends(1);
        e.etatdonne = kPriseDeuxiemeTour;
        fenetre_.afficheecran();
        return;
      }
    } else if (premiertour) {
      e.atout = retournee;
      int g = 0;
      const std::int32_t m = evaluepremiertour(s, candidate, g);
      const int seuil = fenetre_.valeur(kSeuil);
      if (m > seuil) {
        fenetre_.trace("PREMIER TOUR");
        fenetre_.trace("Je suis le joueur " + n(s));
        fenetre_.trace("J ai " + n(g) + " gayes");
        fenetre_.trace("Atout envisagé" + nomcouleur(candidate));
        traceprise(s, candidate, m, seuil, retournee);
        e.quiprend = s;
        e.joueur = s;
        e.etatdonne = kPrise;
        fenetre_.afficheprends(s);
        e.atout = atoutordinateur(candidate);
        if (e.montreratout != 0) fenetre_.montreForm8(s, e.atout);
        fenetre_.afficheecran();
        return;
      }
      e.atout = 0;
    } else {
      e.atout = evaluedeuxiemetour(retournee, s);
      if (e.atout != 0) {
        e.quiprend = s;
        fenetre_.afficheprends(s);
        e.joueur = s;
        e.etatdonne = kPrise;
        if (e.montreratout != 0) fenetre_.montreForm8(s, e.atout);
        fenetre_.afficheecran();
        return;
      }
    }

    fenetre_.affichepasse(s);
    fenetre_.afficheecran();
  }

  fenetre_.ecrandefond();
  fenetre_.afficheecran();
  fenetre_.montreForm3("Personne n'a pris, poursuite du jeu.");
  e.personneapris = 1;
  e.quidonne = suivant(e.quidonne);
  e.etatdonne = kPasDeDonne;
  e.atout = 0;
}

// First-round score of computer seat s for the turned card's suit; `atout`
// holds the turned card. Leaves the count of worthless cards in g.
std::int32_t Table::evaluepremiertour(Place s, Couleur candidate, int& g) {
  const Etat& e = etat;
  std::int32_t m = kParAtout * e.nbcouleur(s, candidate);
  m += kParAs * nbas(e, s);
  if (s == partenaire(e.quidonne)) {
    m += kSousLaPisse;
    fenetre_.trace("Je suis sous la pisee");
  }
  m += tient(e, s, 20, candidate) ? kValet : -kValet;
  m += tient(e, s, 14, candidate) ? kNeuf : -kNeuf;
  m -= kDixSec * static_cast<std::int32_t>(dixsecs(e, s, candidate).size());
  if (e.abelote(s, candidate)) {
    m += kBelote;
    fenetre_.trace("J ai Belote et RE");
  }
  g = gayes(e, s, candidate);
  m -= kParGaye * (g + 1);
  fenetre_.trace("Joueur " + n(s) + " Evaluation " + n(m));
  return m;
}

std::int32_t Table::evaluedeuxiemetour(Carte retournee, Place s) {
  Etat& e = etat;
  for (Couleur candidate = 1; candidate <= 4; ++candidate) {
    if (candidate == couleur(retournee)) continue;

    std::int32_t m = 0;
    fenetre_.trace("A Couleur " + nomcouleur(candidate) + " JoueurEvalué" + n(s));
    fenetre_.trace("Avant points par atout    m vaut" + n(m));
    m += kParAtout * e.nbcouleur(s, candidate);
    fenetre_.trace("Avant points par as    m vaut" + n(m));
    m += kParAs * nbas(e, s);
    fenetre_.trace("Avant points par pissee  m vaut" + n(m));
    if (s == suivant(e.quidonne)) {
      m += kSousLaPisse;
      fenetre_.trace("Je suis sous la pisee");
    }
    fenetre_.trace("Avant Recherche du 20    m vaut" + n(m));
    e.atout = atoutordinateur(candidate);
    m += tient(e, s, 20, candidate) ? kValet : -kValet;
    fenetre_.trace("Avant Recherche du 14    m vaut" + n(m));
    m += tient(e, s, 14, candidate) ? kNeuf : -kNeuf;
    fenetre_.trace("Avant retrait pts 10 secs    m vaut" + n(m));
    for (const Couleur u : dixsecs(e, s, candidate)) {
      m -= kDixSec;
      fenetre_.trace(n(s) + "J ai un 10 sec. " + " couleur " + n(u));
    }
    fenetre_.trace("Avant ajout belote   m vaut" + n(m));
    if (e.abelote(s, candidate)) {
      m += kBelote;
      fenetre_.trace("J ai Belote et RE");
    }
    fenetre_.trace("Avant retrait pts gayes    m vaut" + n(m));
    const int seuil = fenetre_.valeur(kSeuil);
    fenetre_.trace("Avant decision de prise    m vaut" + n(m) + " Pts sur " + n(seuil));

    if (m > seuil) {
      fenetre_.trace("PRISE AU DEUXIEME TOUR CONFIRMEE");
      fenetre_.trace("Je suis le joueur " + n(s));
      fenetre_.trace("J ai " + n(0) + " gayes");
      fenetre_.trace("Atout envisagé " + nomcouleur(candidate));
      traceprise(s, candidate, m, seuil, retournee);
      e.etatdonne = kPrise;
      return atoutordinateur(candidate);
    }
  }
  return 0;
}

// The lines of a computer's take, common to both rounds, for the candidate
// suit now in `atout`.
void Table::traceprise(Place s, Couleur candidate, std::int32_t m, int seuil, Carte retournee) {
  const Etat& e = etat;
  fenetre_.trace("Je note mon jeu à " + n(m) + " Pts sur " + n(seuil));
  fenetre_.trace(std::string(kEnPrenant[candidate]));
  if (m > 75)
    fenetre_.trace("J ai un jeu exellent ");
  else if (m >= 69)
    fenetre_.trace("J ai un jeu cool ");
  else
    fenetre_.trace("J ai un jeu faible ");
  if (tient(e, s, 20, candidate)) fenetre_.trace("j ai le 2O ");
  if (tient(e, s, 14, candidate)) fenetre_.trace("j ai le 14 ");
  fenetre_.trace(" Premier tour j ai " + n(e.nbcouleur(s, candidate)) + " Atouts a cette couleur");
  fenetre_.trace("Points en main en prenant " + n(e.pointsmain(s, retournee)));
  fenetre_.trace("Nombre d as " + n(nbas(e, s)));
}

}  // namespace korval
