/*
 * Records whole deals on a headless table by hooking the fake window's callbacks, and checks a
 * recorded deal against the rules. A trace of "Joueur s a joué" adds the landed card to the
 * current trick, with its legality judged on a copy of the state from before it went down.
 * Starting the arrow timer closes the trick with its winner, and showing the score sheet copies
 * piles and points, runs the sheet's scoring and closing, and moves the deal into `donnes`. The
 * table steps timers with `tick`, presses the user's card when `aujoueur` holds, and `observe`
 * takes hands and leader whenever the state's generation changes.
 */
#include "table_sans_ecran.h"

#include <set>
#include <tuple>

#include "legalite.h"

namespace korval {

namespace {

constexpr std::string_view kPersonne = "Personne n'a pris, poursuite du jeu.";
constexpr std::string_view kArrivee = "Joueur ";
constexpr std::string_view kAJoue = " a joué ";

// substr clamps to the text's length, so a text shorter than the prefix simply compares unequal.
bool commencepar(std::string_view texte, std::string_view debut) {
  return texte.substr(0, debut.size()) == debut;
}
bool finitpar(std::string_view texte, std::string_view fin) {
  // The size check must come first: substr with a start computed past the end would throw.
  return texte.size() >= fin.size() && texte.substr(texte.size() - fin.size()) == fin;
}

// The position in `cartes` (1..4, in order of play) of the card that holds
// the trick under the trump `atout`.
int gagnante(const std::array<Carte, 5>& cartes, std::int32_t atout) {
  // A scratch Cartes holding only the trump and the trick lets the game's own winner rule decide;
  // the result is a position in the trick, not a seat.
  Cartes c;
  c.atout = atout;
  c.pli = cartes;
  return c.quigagnepli();
}

}  // namespace

// With the defaults 1024 × 768, the table is 688 high, the hand row sits at 688 − 166 + 30 = 552,
// the centre is (512, 194), and the four trick targets are offsets around that centre for seats
// 1..4.
void placetable(Etat& e, FenetreFake& f, int largeur, int hauteur) {
  f.largeur = largeur;
  e.largeurtable = largeur;
  e.hauteurtable = hauteur - 80;
  e.ymain = e.hauteurtable - 166 + 30;
  const int cx = largeur / 2, cy = 194;
  e.centrex = cx;
  e.centrey = cy;
  e.ciblepli[1] = {cx - 83, cy + 20};
  e.ciblepli[2] = {cx + 3, cy - 63};
  e.ciblepli[3] = {cx - 83, cy - 126};
  e.ciblepli[4] = {cx - 176, cy - 63};
}

std::string verifiedonne(const DonneJouee& d) {
  std::string erreurs;
  // Every fault is appended as "what; " instead of returning at the first, so one call reports all
  // of a deal's mistakes.
  auto faux = [&](const std::string& quoi) { erreurs += quoi + "; "; };
  Cartes points;
  points.atout = d.atout;

  if (d.plis.size() != 8) faux("tricks " + std::to_string(d.plis.size()));
  std::set<Carte> jouees;
  Place entameur = d.entameur;
  std::array<std::set<Carte>, 5> restantes;
  // Each seat's remaining cards start as slots 1..8 of its hand when play began; erasing on each
  // play catches a card not held, or held by another seat.
  for (Place s = 1; s <= 4; ++s) restantes[s] = {d.mains[s].begin() + 1, d.mains[s].begin() + 9};

  int numero = 0;
  for (const PliJoue& p : d.plis) {
    ++numero;
    const std::string ici = "trick " + std::to_string(numero) + ": ";
    if (p.cartes.size() != 4) {
      faux(ici + "cards " + std::to_string(p.cartes.size()));
      // A trick without four cards is reported and skipped, so the leader is not advanced past it.
      continue;
    }
    std::array<Carte, 5> ordre{};
    for (int i = 0; i < 4; ++i) {
      const CarteJouee& c = p.cartes[i];
      // Seats go round from the leader: with leader 3, positions 0..3 expect seats 3, 4, 1, 2.
      const Place attendu = static_cast<Place>((entameur - 1 + i) % 4 + 1);
      if (c.place != attendu) faux(ici + "seat " + std::to_string(c.place));
      if (c.coup != i + 1) faux(ici + "position " + std::to_string(c.coup));
      if (restantes[c.place].erase(c.carte) != 1)
        faux(ici + "card " + std::to_string(c.carte) + " not in the hand");
      if (!jouees.insert(c.carte).second) faux(ici + "card played twice");
      if (!c.legale) faux(ici + "card " + std::to_string(c.carte) + " not legal");
      ordre[i + 1] = c.carte;
    }
    if (p.dernierpli != ordre) faux(ici + "last trick differs");
    // The winning position maps back to a seat the same way: leader 4 with position 2 winning
    // gives (4 − 1 + 2 − 1) % 4 + 1 = 1.
    const Place gagnant = static_cast<Place>((entameur - 1 + gagnante(ordre, d.atout) - 1) % 4 + 1);
    if (p.gagnant != gagnant) faux(ici + "winner " + std::to_string(p.gagnant));
    if (p.plisrestants != 8 - numero) faux(ici + "tricks left " + std::to_string(p.plisrestants));
    entameur = p.gagnant;  // the winner leads next
  }

  if (d.plisrestants != 0) faux("tricks left at the end");
  if (d.etatdonne != kPasDeDonne) faux("deal still in play");
  if (d.nbnous + d.nbeux != 32) faux("piles hold " + std::to_string(d.nbnous + d.nbeux));
  std::set<Carte> piles;
  int total = 0;
  // One set shared by both piles catches a card in both piles or twice in one, as well as codes
  // outside 1..32.
  for (const auto& [pile, nb, edit] : {std::tuple{&d.plisnous, d.nbnous, &d.editnous},
                                       std::tuple{&d.pliseux, d.nbeux, &d.editeux}}) {
    int sienne = 0;
    for (int i = 1; i <= nb; ++i) {
      const Carte c = (*pile)[i];
      if (c < 1 || c > 32 || !piles.insert(c).second) faux("pile card " + std::to_string(c));
      sienne += points.pointscarte(c);
    }
    total += sienne;
    // The shown running points must equal the pile's card points as text, and be empty for a team
    // whose pile is empty.
    if (*edit != (nb > 0 ? std::to_string(sienne) : "")) faux("running points " + *edit);
  }
  if (piles.size() != 32) faux("distinct cards " + std::to_string(piles.size()));
  // 32 distinct cards worth 152 card points means the piles hold the whole deck, counted under
  // this deal's trump.
  if (total != 152) faux("card points " + std::to_string(total));
  return erreurs;
}

// --- The window.

void FenetreSansEcran::trace(const std::string& ligne) {
  FenetreFake::trace(ligne);
  // "Joueur s a joué ...": the card of seat s has landed and is still in the hand.
  if (commencepar(ligne, kArrivee) && ligne.size() > kArrivee.size() + 1 &&
      ligne.compare(kArrivee.size() + 1, kAJoue.size(), kAJoue) == 0) {
    const Etat& e = table_.e;
    // The character right after "Joueur " is the seat; a non-digit gives a value outside 1..4 and
    // the line is ignored.
    const int s = ligne[kArrivee.size()] - '0';
    if (s >= 1 && s <= 4) {
      // A new trick record starts when there is none or the last one already has its winner from
      // the arrow.
      if (table_.encours.plis.empty() || table_.encours.plis.back().gagnant != 0)
        table_.encours.plis.emplace_back();
      // The rules as they stood before the card went down.
      Etat avant = e;
      const Carte c = e.mouvements[s].carte;
      // The card is already in the trick when the line is traced, so the copy clears its slot to
      // recreate what the player chose from; the slot from placecarte is what examinecarte judges.
      if (avant.coup >= 1 && avant.coup <= 4) avant.pli[avant.coup] = 0;
      const int k = avant.placecarte(static_cast<Place>(s), c);
      const bool legale = examinecarte(avant, static_cast<Place>(s), k).legale;
      // e.coup is kept as the card's position, which verifiedonne expects to run 1..4 in landing
      // order.
      table_.encours.plis.back().cartes.push_back({static_cast<Place>(s), c, e.coup, legale});
    }
  }
}

void FenetreSansEcran::ajouteliste(const std::string& texte) {
  FenetreFake::ajouteliste(texte);
  // "Deuxieme tour" marks the second round and any dealing message clears it, so afficheprends can
  // tell in which round the take came.
  if (texte == "Deuxieme tour") table_.deuxiemetourvu_ = true;
  if (finitpar(texte, "distribue.") || texte == "Vous distribuez.") table_.deuxiemetourvu_ = false;
}

void FenetreSansEcran::activeminuterie(Minuterie m, bool active) {
  FenetreFake::activeminuterie(m, active);
  // The arrow starts when a trick is complete.
  if (m == Minuterie::fleche && active) {
    // An empty record is made first so that a trick whose cards went untraced still gets its
    // winner, last trick and tricks left.
    const Etat& e = table_.e;
    if (table_.encours.plis.empty()) table_.encours.plis.emplace_back();
    PliJoue& p = table_.encours.plis.back();
    p.gagnant = e.gagnantpli;
    p.dernierpli = e.dernierpli;
    p.plisrestants = e.plisrestants;
  }
}

void FenetreSansEcran::afficheprends(Place preneur) {
  FenetreFake::afficheprends(preneur);
  table_.encours.preneur = preneur;
  table_.encours.deuxiemetour = table_.deuxiemetourvu_;
}

int FenetreSansEcran::montreForm3(const std::string& texte) {
  // Each "nobody took" message counts one redeal against the deal that is finally played.
  if (texte == kPersonne) ++table_.encours.redonnes;
  return FenetreFake::montreForm3(texte);
}

int FenetreSansEcran::montreForm4(Carte retournee) {
  // The base answer is always computed; the script, when set, replaces it.
  const int r = FenetreFake::montreForm4(retournee);
  return repondForm4 ? repondForm4(retournee) : r;
}

Couleur FenetreSansEcran::montreForm7() {
  const Couleur r = FenetreFake::montreForm7();
  return repondForm7 ? repondForm7() : r;
}

void FenetreSansEcran::montrefeuillescore() {
  Etat& e = table_.e;
  DonneJouee& d = table_.encours;
  // Piles, tricks left and deal state are taken before the base call, as the table stands when the
  // sheet shows.
  d.plisnous = e.plisnous;
  d.pliseux = e.pliseux;
  d.nbnous = e.nbnous;
  d.nbeux = e.nbeux;
  d.plisrestants = e.plisrestants;
  d.etatdonne = e.etatdonne;
  d.editnous = points[kNous];
  d.editeux = points[kEux];
  FenetreFake::montrefeuillescore();

  // Scoring inputs and the totals before are read just ahead of FormShow, which scores the deal;
  // the totals read after it are the deal's result.
  d.quiprend = e.quiprend;
  d.equipedernierpli = e.equipedernierpli;
  d.detenteurbelote = e.detenteurbelote;
  d.litigeavant = e.litigeencours != 0;
  d.scorenousavant = e.scorenous;
  d.scoreeuxavant = e.scoreeux;
  d.numdonne = e.numdonne;
  table_.feuille.FormShow();
  d.scorenous = e.scorenous;
  d.scoreeux = e.scoreeux;
  d.litigeapres = e.litigeencours != 0;
  d.partiefinie = e.partiefinie != 0;
  // The deal is stored and the record reset before "Fermer" is pressed, so whatever that press
  // starts goes into a fresh record.
  table_.donnes.push_back(std::move(d));
  table_.encours = {};
  table_.feuille.GradBtn1Click();
}

void FenetreSansEcran::videlistesscore() {
  FenetreFake::videlistesscore();
  // The fake sheet's columns are cleared too, so each showing starts empty.
  table_.fs.videcolonnes();
}

// --- The table.

TableSansEcran::TableSansEcran(std::uint32_t graine) {
  // Seeding the window's random engine makes a given seed replay the same deals.
  f.moteur.seed(graine);
  placetable(e, f);
  e.sonactif = 1;
  // Marking the current generation seen makes observe wait for the first real deal.
  generationvue_ = e.generation;
}

int TableSansEcran::premierelegale(Table& t) {
  // Slots are tried in order 1..8; 0 when none is legal, which joueutilisateur takes as no choice.
  for (int k = 1; k <= 8; ++k)
    if (examinecarte(t.etat, 1, k).legale) return k;
  return 0;
}

int TableSansEcran::conseil(Table& t) {
  // The advice button selects a slot; anything outside 1..8 becomes 0.
  t.GradBtn8Click();
  const int k = t.etat.cartechoisie;
  return k >= 1 && k <= 8 ? k : 0;
}

void TableSansEcran::nouvellepartie() {
  encours = {};
  t.nouvellepartieClick();
  // Called after the press so a deal dealt by it has its hands and leader recorded.
  observe();
}

void TableSansEcran::debutdonne() {
  encours = {};
  // Syncing the generation keeps observe from overwriting the hand-set state until a real new
  // deal.
  generationvue_ = e.generation;
  encours.preneur = e.quiprend;
  encours.atout = e.atout;
  encours.entameur = e.joueur;
  encours.mains = e.mains;
}

// A deal dealt since the last look: its hands are complete and no card of it
// has landed yet (a card lands only at a later tick).
void TableSansEcran::observe() {
  if (e.generation == generationvue_) return;
  generationvue_ = e.generation;
  // A generation change with no deal in play is marked seen but records nothing.
  if (e.etatdonne == kPasDeDonne) return;
  encours.atout = e.atout;
  encours.entameur = e.joueur;
  encours.mains = e.mains;
}

bool TableSansEcran::tick() {
  // The move timer takes priority: each tick advances the fake clock by `pas` milliseconds, then
  // runs one animation frame; otherwise the arrow is stepped.
  if (f.minuterieactive(Minuterie::deplacecarte)) {
    f.ticks += pas;
    t.AnimationEncours();
  } else if (f.minuterieactive(Minuterie::fleche)) {
    t.bougefleche();
  } else {
    return false;
  }
  observe();
  return true;
}

bool TableSansEcran::aujoueur() {
  // The user is due only with a deal in play, seat 1 to play, no card chosen yet, a trick position
  // of 1..4, no timer running and a card left in the hand.
  if (e.etatdonne == kPasDeDonne || e.joueur != 1 || e.cartejouee != 0) return false;
  if (e.coup < 1 || e.coup > 4) return false;
  if (f.minuterieactive(Minuterie::deplacecarte) || f.minuterieactive(Minuterie::fleche))
    return false;
  for (int k = 1; k <= 8; ++k)
    if (e.mains[1][k] != 0) return true;
  return false;
}

bool TableSansEcran::joueutilisateur() {
  const int k = choix ? choix(t) : 0;
  if (k < 1 || k > 8) return false;
  // A point on the visible strip of the card.
  const int x = e.xmain + kPasMain * (k - 1) + kPasMain / 2;
  const int y = e.ymain + kHauteurCarte / 2;
  // The pointer moves there before the click, so the press lands where it hovers.
  t.FormMouseMove(x, y);
  t.cliquecarte(x, y);
  observe();
  // A refused press starts no move timer, so it reports false.
  return f.minuterieactive(Minuterie::deplacecarte);
}

bool TableSansEcran::joue(int n) {
  const size_t cible = donnes.size() + static_cast<size_t>(n);
  int pas = 0;
  size_t vues = donnes.size();
  while (donnes.size() < cible) {
    // The step budget is per deal: it resets whenever a deal completes, so `limite` bounds one
    // deal rather than the whole run.
    if (donnes.size() != vues) {
      vues = donnes.size();
      pas = 0;
    }
    if (++pas > limite) return false;
    if (tick()) continue;
    if (!aujoueur()) return true;  // nothing left to do: the game is over
    // No card chosen or a refused press ends the run with false instead of looping.
    if (!joueutilisateur()) return false;
  }
  return true;
}

}  // namespace korval
