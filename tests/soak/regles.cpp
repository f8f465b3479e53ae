#include "regles.h"

#include <algorithm>

namespace korval::soak {

namespace {

// By rank, Sept to As.
constexpr std::array<int, 9> kPointsCouleur = {0, 0, 0, 0, 10, 2, 3, 4, 11};
constexpr std::array<int, 9> kPointsAtout = {0, 0, 0, 14, 10, 20, 3, 4, 11};
// Ranks from the weakest card to the strongest.
constexpr std::array<int, 8> kOrdreCouleur = {1, 2, 3, 5, 6, 7, 4, 8};  // 7 8 9 V D R 10 A
constexpr std::array<int, 8> kOrdreAtout = {1, 2, 6, 7, 4, 8, 3, 5};    // 7 8 D R 10 A 9 V

constexpr int kSept = 1, kHuit = 2;

}  // namespace

int valeur(int carte, int atout) {
  return couleurDe(carte) == atout ? kPointsAtout[rangDe(carte)] : kPointsCouleur[rangDe(carte)];
}

int rangDansLePli(int carte, int atout) {
  const auto& ordre = couleurDe(carte) == atout ? kOrdreAtout : kOrdreCouleur;
  const int i =
      static_cast<int>(std::find(ordre.begin(), ordre.end(), rangDe(carte)) - ordre.begin());
  return couleurDe(carte) == atout ? 100 + i : i;
}

int tient(const std::vector<int>& pli, int atout) {
  int meilleure = 0;
  for (size_t i = 1; i < pli.size(); ++i) {
    const int c = pli[i], m = pli[meilleure];
    const bool monte = couleurDe(c) == couleurDe(m)
                           ? rangDansLePli(c, atout) > rangDansLePli(m, atout)
                           : couleurDe(c) == atout;
    if (monte) meilleure = static_cast<int>(i);
  }
  return meilleure;
}

Verdict offre(const std::vector<int>& main, const std::vector<int>& pli, int carte, int atout) {
  if (pli.empty()) return {true, ""};  // the leader plays what it likes
  const int demandee = couleurDe(pli.front());
  const int position = static_cast<int>(pli.size()) + 1;  // of the offered card
  const int i = tient(pli, atout);
  const int maitresse = pli[i];
  const auto possede = [&](int u) {
    return std::any_of(main.begin(), main.end(), [&](int c) { return couleurDe(c) == u; });
  };
  const bool aDemandee = possede(demandee), aAtout = possede(atout);
  const bool atoutJoue = couleurDe(carte) == atout;
  const bool atoutMaitre = couleurDe(maitresse) == atout;
  const int pJoue = valeur(carte, atout), pMaitre = valeur(maitresse, atout);
  // The holder's strongest trump is worth more than the card that holds the trick.
  int fort = 0;
  for (int c : main)
    if (couleurDe(c) == atout &&
        (fort == 0 || rangDansLePli(c, atout) > rangDansLePli(fort, atout)))
      fort = c;
  const bool peutMonter = fort != 0 && valeur(fort, atout) > pMaitre;
  // The partner (two seats back) holds the trick.
  const bool partenaire = (position == 4 && i == 1) || (position == 3 && i == 0);
  // Trumping over a trump: any trump when the holder cannot go over it,
  // else one worth more (two trumps worth nothing both pass).
  const bool surcoupe = (pJoue == 0 && pMaitre == 0) || !peutMonter || pJoue > pMaitre;

  bool legale = false, monter = false;
  if (couleurDe(carte) == demandee && demandee != atout) legale = true;
  if (!aDemandee && !aAtout) legale = true;
  if (partenaire && !aDemandee) legale = true;
  if (atoutJoue && !aDemandee && !atoutMaitre) legale = true;
  if (atoutJoue && !aDemandee && atoutMaitre && surcoupe) legale = true;
  if (atoutJoue && demandee == atout) {
    if (surcoupe) legale = true;
    if (peutMonter && pJoue <= pMaitre) monter = true;
  }
  // Seven and eight of trump are both worth nothing: the seven under the eight
  // is refused to a holder who can go over, unless the partner holds the
  // trick (then any card will do).
  if (!(partenaire && !aDemandee) && atoutMaitre && atoutJoue && pJoue == pMaitre && peutMonter &&
      rangDe(maitresse) == kHuit && rangDe(carte) == kSept) {
    legale = false;
    monter = true;
  }
  if (legale) return {true, ""};

  std::string refus;
  if (monter)
    refus = "Vous devez monter à l'atout";
  else if (!aDemandee && aAtout)
    refus = "Vous devez couper";
  if (couleurDe(carte) != demandee && aDemandee) refus = "Vous devez fournir la couleur demandée";
  return {false, refus};
}

Marque marque(const DonneComptee& d) {
  std::array<int, 3> p = d.cartes;
  p[d.dernierPli] += 10;
  if (d.imprenable && d.belote != 0) p[d.belote] += 20;

  Marque m;
  m.litigeApres = d.litigeAvant;
  int preneur = d.preneur;
  int gagnant = 0;  // 1, 2, or 3 for a new tie
  bool solde = false;
  std::array<bool, 3> entiere{};  // the team got the whole 162 in place of its own points
  if (d.litiges) {
    solde = m.litigeApres;
    m.litigeApres = false;
    if (p[1] == 81 && p[2] == 81) {
      // The defenders score their 81 now; the takers' wait for the next deal.
      const int defense = 3 - preneur;
      p = {0, 0, 0};
      p[defense] = 81;
      preneur = 0;
      gagnant = 3;
      m.litigeApres = true;
    }
  } else if (p[1] == 81 && p[2] == 81) {
    p[3 - preneur] = 162;
    p[preneur] = 0;
    entiere[3 - preneur] = true;
    preneur = 0;
  }
  if (preneur != 0) {
    const int defense = 3 - preneur;
    if (d.plis[defense] == 0) {  // capot: every trick to the takers
      if (p[preneur] == 162) p[preneur] = 252;
      if (p[preneur] == 182) p[preneur] = 272;
    }
    if (p[preneur] > 81 && p[defense] < p[preneur]) {
      gagnant = preneur;
    } else {
      p[preneur] = 0;
    }
    if (p[preneur] < 81 || p[defense] > p[preneur]) {
      p[preneur] = 0;
      p[defense] = 162;
      entiere[defense] = true;
      gagnant = defense;
    }
  }
  // Belote counts 20 once: added back to holders given the whole 162 in place
  // of their points; else, when it can be taken, given to the other team; else
  // kept by holders left at 0 (it is in their points otherwise).
  if (d.belote != 0) {
    const int h = d.belote;
    if (entiere[h])
      p[h] += 20;
    else if (!d.imprenable)
      p[3 - h] += 20;
    else if (p[h] == 0)
      p[h] = 20;
  }
  if (solde && (gagnant == 1 || gagnant == 2)) p[gagnant] += 81;
  m.points = p;
  return m;
}

}  // namespace korval::soak
