/*
 * Checks a headless game while it plays, from the event lines its fake window reports after each
 * call. The constructor hooks evenement onto apreschaqueappel with a lambda capturing this, and
 * the destructor unhooks it. evenement sends card moves, card arrivals, trick ends and the score
 * sheet to handlers that keep the observer's own hands, trick, team piles and trick counts and
 * compare them with the game's state e_, adding messages to fautes. At a deal's end the counted
 * points go through marque, whose litige is carried into the next deal. choisis picks the user's
 * card.
 */
#include "observateur.h"

#include <algorithm>
#include <set>

namespace korval::soak {

namespace {

// Ranks within a suit; card numbers are (suit - 1) * 8 + rank, so for suit 2 the Dame is 14 and
// the Roi 15.
constexpr int kDame = 6, kRoi = 7;

std::string n(long v) { return std::to_string(v); }

// {3, 17} gives "[3 17]".
std::string texte(const std::vector<int>& cartes) {
  std::string r;
  for (int c : cartes) r += (r.empty() ? "" : " ") + n(c);
  return "[" + r + "]";
}

// Removes only the first copy of c and returns false when c is absent.
bool retire(std::vector<int>& v, int c) {
  const auto it = std::find(v.begin(), v.end(), c);
  if (it == v.end()) return false;
  v.erase(it);
  return true;
}

}  // namespace

// The product wraps in 32 bits; graine 0 gives seed 1 and graine 1 gives 2654435762.
Observateur::Observateur(TableSansEcran& x, std::uint32_t graine, bool conseil, bool imprenable,
                         bool litiges)
    : x_(x),
      e_(x.e),
      hasard_(graine * 2654435761u + 1),
      conseil_(conseil),
      imprenable_(imprenable),
      litiges_(litiges) {
  x_.f.apreschaqueappel = [this](const std::string& ligne) { evenement(ligne); };
}

Observateur::~Observateur() { x_.f.apreschaqueappel = nullptr; }

void Observateur::faute(const std::string& quoi) {
  // At most 20 messages are kept; the trick number is the count of tricks won plus one.
  if (fautes.size() < 20)
    fautes.push_back("deal " + n(numdonne_) + ", trick " + n(plisGagnes_[1] + plisGagnes_[2] + 1) +
                     ": " + quoi);
}

void Observateur::evenement(const std::string& ligne) {
  // Lines must match exactly; any other line is ignored.
  if (ligne == "Timer_deplacecarte on") {
    debutcarte();
  } else if (ligne == "soncarte") {
    cartearrivee();
  } else if (ligne == "FlecheTimer on") {
    finpli();
  } else if (ligne == "Form5 montre") {
    findonne();
  }
}

// The hands as play starts: eight cards a seat, the 32 cards once each.
void Observateur::commencedonne() {
  // A deal begins lazily, at its first card move or its first choice of the user's card.
  endonne_ = true;
  ++numdonne_;
  std::set<int> vues;
  for (int s = 1; s <= 4; ++s) {
    mains_[s].clear();
    for (int k = 1; k <= 8; ++k)
      if (e_.mains[s][k] != 0) mains_[s].push_back(e_.mains[s][k]);
    if (mains_[s].size() != 8)
      faute("seat " + n(s) + " starts with " + n(mains_[s].size()) + " cards");
    vues.insert(mains_[s].begin(), mains_[s].end());
  }
  // A set of 32 distinct values whose smallest is 1 and largest is 32 is exactly 1 to 32.
  if (vues.size() != 32 || *vues.begin() != 1 || *vues.rbegin() != 32)
    faute("the hands do not hold the 32 cards");
  // atout_ is 0 when the game's trump card is outside 1 to 32.
  atout_ = e_.atout >= 1 && e_.atout <= 32 ? couleurDe(e_.atout) : 0;
  if (atout_ == 0) faute("play starts with no trump");
  preneur_ = e_.quiprend;
  if (preneur_ < 1 || preneur_ > 4) faute("play starts with no taker");
  belote_ = 0;
  annonceur_ = 0;
  for (int s = 1; s <= 4; ++s) {
    const auto tient = [&](int rang) {
      return std::find(mains_[s].begin(), mains_[s].end(), (atout_ - 1) * 8 + rang) !=
             mains_[s].end();
    };
    // belote_ is the team whose seat holds both the trump Dame and Roi, 0 when no seat does.
    if (tient(kDame) && tient(kRoi)) belote_ = equipeDe(s);
  }
  pli_.clear();
  piles_ = {};
  plisGagnes_ = {};
  dernier_ = 0;
  // The seat due to play now leads the first trick.
  entameur_ = joueur_ = e_.joueur;
}

void Observateur::debutcarte() {
  if (!endonne_) commencedonne();
  ++cartes;
  const int s = e_.joueur;
  const int c = e_.coup >= 1 && e_.coup <= 4 ? e_.pli[e_.coup] : 0;
  // These two checks only report; play goes on being followed.
  if (s != joueur_) faute("seat " + n(s) + " plays where seat " + n(joueur_) + " should");
  if (e_.coup != static_cast<int>(pli_.size()) + 1)
    faute("card at position " + n(e_.coup) + " of a trick of " + n(pli_.size()));
  if (s < 1 || s > 4 || c < 1 || c > 32) {
    faute("no card moves");
    return;
  }
  if (std::find(mains_[s].begin(), mains_[s].end(), c) == mains_[s].end()) {
    faute("seat " + n(s) + " plays " + n(c) + ", not in its hand " + texte(mains_[s]));
    return;
  }
  // An illegal card is reported but still followed, so the hands stay in step with the game.
  if (!offre(mains_[s], pli_, c, atout_).legale)
    faute("seat " + n(s) + " plays " + n(c) + " from " + texte(mains_[s]) + " on " + texte(pli_) +
          " (trump suit " + n(atout_) + "): not legal");

  // Belote with the first of the trump Dame and Roi played by their holder,
  // rebelote with the second.
  int annonce = 0;
  const bool dameOuRoi = couleurDe(c) == atout_ && (rangDe(c) == kDame || rangDe(c) == kRoi);
  // Example: seat 3 plays the trump Roi while holding the Dame, so annonce is 3; when it later
  // plays the Dame, annonce is 13. A Dame or Roi played without its partner in hand announces
  // nothing.
  if (dameOuRoi && annonceur_ != 0) {
    annonce = annonceur_ + 10;
  } else if (dameOuRoi) {
    const int autre = (atout_ - 1) * 8 + (rangDe(c) == kDame ? kRoi : kDame);
    if (std::find(mains_[s].begin(), mains_[s].end(), autre) != mains_[s].end())
      annonce = annonceur_ = s;
  }
  if (e_.annoncebelote != annonce)
    faute("card " + n(c) + " of seat " + n(s) + " announces " + n(e_.annoncebelote) + ", not " +
          n(annonce));

  retire(mains_[s], c);
  pli_.push_back(c);
  // Next seat in turn: 4 is followed by 1.
  joueur_ = s % 4 + 1;
}

void Observateur::comptecartes() {
  std::vector<int> vues;
  for (int s = 1; s <= 4; ++s) {
    std::vector<int> main;
    for (int k = 1; k <= 8; ++k)
      if (e_.mains[s][k] != 0) main.push_back(e_.mains[s][k]);
    vues.insert(vues.end(), main.begin(), main.end());
    std::sort(main.begin(), main.end());
    std::vector<int> attendue = mains_[s];
    std::sort(attendue.begin(), attendue.end());
    if (main != attendue)
      faute("hand of seat " + n(s) + " is " + texte(main) + ", not " + texte(attendue));
    // Slot 9 of a hand must always stay empty.
    if (e_.mains[s][9] != 0) faute("slot 9 of seat " + n(s) + " holds a card");
  }
  for (int i = 1; i <= 4; ++i)
    if (e_.pli[i] != 0) vues.push_back(e_.pli[i]);
  // Counts are capped at 32 so the reads stay within the piles.
  for (int i = 1; i <= e_.nbnous && i <= 32; ++i) vues.push_back(e_.plisnous[i]);
  for (int i = 1; i <= e_.nbeux && i <= 32; ++i) vues.push_back(e_.pliseux[i]);
  std::sort(vues.begin(), vues.end());
  std::vector<int> toutes(32);
  for (int c = 1; c <= 32; ++c) toutes[c - 1] = c;
  // Hands, the trick on the table and both piles together must hold each card exactly once.
  if (vues != toutes) faute("the table holds " + n(vues.size()) + " cards, not the 32 once each");
}

void Observateur::cartearrivee() {
  if (!endonne_) return;
  comptecartes();
}

void Observateur::finpli() {
  if (!endonne_) return;
  ++plis;
  if (pli_.size() != 4) {
    faute("a trick ends with " + n(pli_.size()) + " cards");
    return;
  }
  // tient gives the winning card's place from the leader: a trick led by seat 3 and won by its
  // third card goes to seat (2 + 2) % 4 + 1 = 1.
  const int gagnant = (entameur_ - 1 + tient(pli_, atout_)) % 4 + 1;
  const int equipe = equipeDe(gagnant);
  if (e_.gagnantpli != gagnant)
    faute("trick " + texte(pli_) + " led by seat " + n(entameur_) + " goes to seat " +
          n(e_.gagnantpli) + ", not " + n(gagnant));
  // The game's last trick is 1-based; its element 0 is skipped.
  if (std::vector<int>(e_.dernierpli.begin() + 1, e_.dernierpli.end()) != pli_)
    faute("the last trick is not the trick played");
  piles_[equipe].insert(piles_[equipe].end(), pli_.begin(), pli_.end());
  ++plisGagnes_[equipe];
  dernier_ = equipe;
  const int tricks = plisGagnes_[1] + plisGagnes_[2];
  // Team 1's pile is plisnous, team 2's is pliseux.
  const auto& pile = equipe == 1 ? e_.plisnous : e_.pliseux;
  const int nb = equipe == 1 ? e_.nbnous : e_.nbeux;
  if (nb != static_cast<int>(piles_[equipe].size()) ||
      !std::equal(piles_[equipe].begin(), piles_[equipe].end(), pile.begin() + 1))
    faute("the pile of team " + n(equipe) + " is not the tricks it won in order");
  if (e_.plisrestants != 8 - tricks) faute("tricks left " + n(e_.plisrestants));
  for (int t = 1; t <= 2; ++t) {
    if (piles_[t].empty()) continue;
    int somme = 0;
    for (int c : piles_[t]) somme += valeur(c, atout_);
    // The shown points are text and are compared with the sum of card values; a team with no trick
    // yet is skipped.
    if (x_.f.points[t] != n(somme))
      faute("running points of team " + n(t) + " show \"" + x_.f.points[t] + "\", not " + n(somme));
  }
  pli_.clear();
  // The trick's winner leads the next one.
  entameur_ = joueur_ = gagnant;
  comptecartes();
}

void Observateur::findonne() {
  if (!endonne_) {
    faute("the score sheet opens with no deal played");
    return;
  }
  endonne_ = false;
  if (plisGagnes_[1] + plisGagnes_[2] != 8)
    faute("a deal of " + n(plisGagnes_[1] + plisGagnes_[2]) + " tricks");
  DonneComptee d;
  for (int t = 1; t <= 2; ++t)
    for (int c : piles_[t]) d.cartes[t] += valeur(c, atout_);
  // With the 10 points of the last trick the cards must total 162.
  if (d.cartes[1] + d.cartes[2] + 10 != 162)
    faute("the deal is worth " + n(d.cartes[1] + d.cartes[2] + 10) + " points with the last trick");
  if (e_.equipedernierpli != dernier_) faute("team of the last trick " + n(e_.equipedernierpli));
  // A detenteurbelote of 0 means no belote.
  if ((e_.detenteurbelote == 0 ? 0 : equipeDe(e_.detenteurbelote)) != belote_)
    faute("belote held by seat " + n(e_.detenteurbelote) + ", the hands gave team " + n(belote_));
  d.plis = plisGagnes_;
  d.dernierPli = dernier_;
  d.preneur = equipeDe(preneur_);
  d.belote = belote_;
  // litige_ is the litige left by the previous deal's score.
  d.litigeAvant = litige_;
  d.imprenable = imprenable_;
  d.litiges = litiges_;
  const Marque m = marque(d);
  litige_ = m.litigeApres;
  marques.push_back(m);
}

int Observateur::choisis(Table& t) {
  if (!endonne_) commencedonne();
  // Gives the slot, 1 to 8, that holds c in the user's hand, and 0 when no slot does.
  const auto emplacement = [&](int c) {
    for (int k = 1; k <= 8; ++k)
      if (e_.mains[1][k] == c) return k;
    return 0;
  };
  std::vector<int> legales;
  // Seat 1 is the user.
  for (int c : mains_[1])
    if (offre(mains_[1], pli_, c, atout_).legale) legales.push_back(c);
  if (legales.empty()) {
    faute("the user has no legal card in " + texte(mains_[1]));
    return 0;
  }

  if (conseil_) {
    const int k = TableSansEcran::conseil(t);
    const int c = k >= 1 && k <= 8 ? e_.mains[1][k] : 0;
    // An advised card that is not legal is reported, and a random legal card is played instead.
    if (std::find(legales.begin(), legales.end(), c) != legales.end()) return k;
    faute("the advice names card " + n(c) + ", not legal from " + texte(mains_[1]) + " on " +
          texte(pli_));
  } else {
    // Any card of the hand; an illegal one is pressed and must be refused with its line.
    const int c =
        mains_[1][std::uniform_int_distribution<size_t>(0, mains_[1].size() - 1)(hasard_)];
    const Verdict v = offre(mains_[1], pli_, c, atout_);
    if (!v.legale) {
      ++refus;
      const int k = emplacement(c);
      // The middle of slot k: xmain plus k - 1 steps of kPasMain and half a step, at half the
      // card's height.
      const int px = e_.xmain + kPasMain * (k - 1) + kPasMain / 2,
                py = e_.ymain + kHauteurCarte / 2;
      t.FormMouseMove(px, py);
      t.cliquecarte(px, py);
      // A refused card must start no card move and leave nothing recorded as played.
      if (x_.f.minuterieactive(Minuterie::deplacecarte) || e_.cartejouee != 0) {
        faute("card " + n(c) + " from " + texte(mains_[1]) + " on " + texte(pli_) +
              " is played, the rules refuse it");
        return 0;
      }
      // The message list must then hold exactly the refusal line.
      if (x_.f.List != std::vector<std::string>{v.refus})
        faute("card " + n(c) + " refused with \"" + (x_.f.List.empty() ? "" : x_.f.List.back()) +
              "\", not \"" + v.refus + "\"");
    }
  }
  // The card played is drawn again from the legal cards, so after a legal random pick it need not
  // be that same card.
  const int c = legales[std::uniform_int_distribution<size_t>(0, legales.size() - 1)(hasard_)];
  return emplacement(c);
}

}  // namespace korval::soak
