// New game and deal: the reset of a game, the first dealer, and one deal the
// way a real table does it (gathered piles, shuffles only when asked, cut,
// three then two cards, turned card, bidding, redeal or completion).
#include <array>
#include <string_view>
#include <utility>

#include "noms.h"
#include "table.h"

namespace korval {

namespace {

// Level buttons of the options window: per seat, the buttons of "Débutant",
// "intermediaire" and "Expert".
struct BoutonsNiveau {
  Place place;
  std::array<std::string_view, 3> boutons;
};
constexpr std::array<BoutonsNiveau, 3> kBoutonsNiveaux = {{
    {2, {"RadioButton4", "RadioButton7", "RadioButton8"}},
    {3, {"RadioButton1", "RadioButton2", "RadioButton3"}},
    {4, {"RadioButton5", "RadioButton6", "RadioButton9"}},
}};

constexpr std::array<std::string_view, 5> kSuffixesPrise = {"", " à coeur", " à carreau",
                                                            " à pique", " à trèfle"};

// Seat served at turn i (0..3) of a dealing round: the seat after the dealer first.
constexpr Place servi(std::uint8_t donneur, int i) {
  return static_cast<Place>((donneur + i) % 4 + 1);
}

}  // namespace

void Table::nouvellepartieClick() {
  Etat& e = etat;
  ++e.generation;

  fenetre_.activeminuterie(Minuterie::deplacecarte, false);
  for (int s = 1; s <= 4; ++s) e.mouvements[s].etat = kMouvementRepos;
  e.numdonne = 1;

  const int gauche = fenetre_.largeurfenetre() / 2 - fenetre_.largeurImage1() / 2;
  fenetre_.placeImage1(gauche, e.ymain);
  e.xmain = gauche;

  fenetre_.cachenavigateur();
  fenetre_.reinitialisesurfaces();
  fenetre_.dessinetable();

  e.videpli();
  e.videmains();
  e.joueur = 0;
  e.pisse.fill(0);
  e.coup = 1;
  e.decalagefleche = 15;
  e.etatdonne = kPasDeDonne;

  // A game that follows a finished deal keeps the dealer rotation and the
  // last deck; otherwise the first dealer is chosen again with a fresh deck.
  if (e.donnesuivante == 0) {
    // "Debut sous donne": the left opponent deals, so the user receives first.
    e.quidonne = fenetre_.coche("CheckBox3") ? 4 : static_cast<std::uint8_t>(1 + hasard(3));
    e.initjeu();
    melangejeu();
  }

  fenetre_.montrepanelatout(false);
  e.pointspartie = fenetre_.valeur("SpinEdit1");
  e.partieneuve = 1;

  e.pointeurjeu = 0;
  e.joueur = 0;
  e.atout = 0;
  e.cartejouee = 0;
  e.plisrestants = 0;
  e.annoncebelote = 0;
  e.detenteurbelote = 0;

  fenetre_.activeminuterie(Minuterie::fleche, false);
  fenetre_.activeminuterie(Minuterie::deplacecarte, false);

  e.tourfleche = 0;
  e.atoutspasses = 0;
  e.gagnantpli = 0;
  e.equipedernierpli = 0;
  e.cartechoisie = 0;

  // Of several checked buttons of a row the last wins; a row with none
  // checked keeps the level it had.
  e.niveaux[1] = kExpert;
  for (const auto& rangee : kBoutonsNiveaux) {
    for (int niveau = 1; niveau <= 3; ++niveau)
      if (fenetre_.coche(rangee.boutons[niveau - 1])) e.niveaux[rangee.place] = niveau;
  }

  e.litigeencours = 0;
  e.carteentame = 0;
  e.quiprend = 0;
  e.cartegagnante = 0;
  e.nbnous = 0;
  e.nbeux = 0;
  e.scoreeux = 0;
  e.equipedernierpli = 0;
  e.scorenous = 0;
  e.carteposee = 0;

  fenetre_.videlistesscore();
  e.melangechaquedonne = 0;
  fenetre_.desactiveImage1();
  e.donnesuivante = 0;

  Battre1Click();
}

void Table::Battre1Click() {
  Etat& e = etat;
  ++e.generation;

  // Each pass of this loop is one deal; a deal that nobody took deals again
  // from a fresh deck with the next dealer, as often as needed.
  while (true) {
    fenetre_.resemehasard();
    e.montreratout = fenetre_.coche("CheckBox5") ? 1 : 0;

    if (e.etatdonne == kPasDeDonne && e.partieneuve == 0) rassemblejeu();

    if (e.partieneuve != 0 || e.melangechaquedonne != 0) melangejeu();
    e.partieneuve = 0;

    if (e.etatdonne != kPasDeDonne) break;

    fenetre_.montrepanelatout(false);
    if (fenetre_.coche("melangecheck") && e.quidonne == 1) melangejeu();

    coupejeu(1 + hasard(28));

    e.videplis();
    e.nbeux = 0;
    e.nbnous = 0;
    e.pointeurjeu = 0;
    e.coup = 1;
    e.cartechoisie = 1;
    e.plisrestants = 5;
    e.atoutspasses = 0;
    e.pisse.fill(0);
    e.decalagefleche = 15;
    e.appelcouleur = 0;
    e.appeljoueur = 0;
    e.videmains();

    fenetre_.videliste();
    fenetre_.ajouteliste(e.quidonne == 1 ? std::string("Vous distribuez.")
                                         : nomisole(nomjoueur(e.quidonne)) + " distribue.");
    fenetre_.repeintliste();

    distribuecinq();

    e.atout = 0;
    e.triemains();
    fenetre_.dessinetable();
    fenetre_.affichecartesclick();
    fenetre_.AfficheAtoutDansEcranVirtuel();
    fenetre_.memorisefond();
    fenetre_.afficheecran();
    e.personneapris = 0;
    fenetre_.repeintfenetre();

    choisisquiprends();

    // The bidding lent the turned card to every hand's slot 6.
    for (int s = 1; s <= 4; ++s) e.mains[s][6] = 0;
    fenetre_.dessinetable();
    fenetre_.affichecartesclick();
    fenetre_.memorisefond();
    fenetre_.afficheecran();

    if (e.personneapris == 0) break;
    e.initjeu();
    melangejeu();
    fenetre_.trace("Jeu mixé");
  }

  if (e.etatdonne > kPasDeDonne && e.mains[1][8] == 0) completedonne();
}

// The next deck is the pile of Eux followed by the pile of Nous, each in the
// order the cards were won. After a deal that nobody took the deck is the
// fresh one already built, and only the hands are emptied.
void Table::rassemblejeu() {
  Etat& e = etat;
  e.videmains();
  if (e.personneapris != 0) return;

  e.videjeu();
  int n = 0;
  for (const auto* pile : {&e.pliseux, &e.plisnous})
    for (int i = 1; i <= 32 && n < 32; ++i)
      if ((*pile)[i] != 0) e.jeu[++n] = (*pile)[i];

  // The piles of a finished deal hold all 32 cards. Should they not, a
  // deck with missing cards would deal empty slots: take a fresh one.
  if (n != 32) {
    e.initjeu();
    melangejeu();
  }
}

// Cut at k (1..28): the last k cards go on top, keeping their order.
void Table::coupejeu(int k) {
  Etat& e = etat;
  e.plisnous = e.jeu;
  for (int i = 1; i <= k; ++i) e.jeu[i] = e.plisnous[32 - k + i];
  for (int i = k + 1; i <= 32; ++i) e.jeu[i] = e.plisnous[i - k];
}

// Three cards to each seat into slots 1..3, then two into slots 4 and 5, from
// the seat after the dealer round to the dealer. The deck keeps its cards.
void Table::distribuecinq() {
  Etat& e = etat;
  for (const auto& [premier, dernier] : {std::pair{1, 3}, std::pair{4, 5}}) {
    for (int i = 0; i < 4; ++i) {
      const Place s = servi(e.quidonne, i);
      for (int emplacement = premier; emplacement <= dernier; ++emplacement)
        e.mains[s][emplacement] = e.jeu[++e.pointeurjeu];
    }
  }
}

// After a take: the trump panel and the taker's message, then the taker gets
// the turned card and two more, every other seat three, and the dealer moves
// one seat on; that seat leads the first trick.
void Table::completedonne() {
  Etat& e = etat;
  const Couleur u = e.couleuratout();

  fenetre_.videliste();
  fenetre_.ecritlabelpreneur(nomjoueur(e.quiprend));
  for (Couleur v = 1; v <= 4; ++v) fenetre_.montreimageatout(v, false);
  if (u != 0) fenetre_.montreimageatout(u, true);
  fenetre_.montrepanelatout(true);

  const std::string suffixe(kSuffixesPrise[u]);
  fenetre_.ajouteliste(e.quiprend == 1 ? "Vous avez pris" + suffixe
                                       : nomisole(nomjoueur(e.quiprend)) + " a pris" + suffixe);
  fenetre_.repeintliste();

  if (e.plisrestants == 5) {
    e.plisrestants = 8;
    e.pointeurjeu = 21;
    for (int i = 0; i < 4; ++i) {
      const Place s = servi(e.quidonne, i);
      for (int emplacement = 6; emplacement <= 8; ++emplacement) {
        if (s == e.quiprend && emplacement == 6)
          e.mains[s][emplacement] = e.jeu[21];
        else if (e.pointeurjeu < 32)
          e.mains[s][emplacement] = e.jeu[++e.pointeurjeu];
      }
    }
    e.quidonne = suivant(e.quidonne);
  }

  e.pointeurjeu = 0;
  e.triemains();
  fenetre_.affichecartesclick();

  e.joueur = e.quidonne;
  if (e.joueur != 1) jeuencours();
  fenetre_.afficheecran();
}

}  // namespace korval
