// Scoring of a deal, end of the game and the results list.
#include "feuillescore.h"

#include <array>
#include <charconv>
#include <string_view>

#include "noms.h"

namespace korval {

namespace {

constexpr int kDixDeDer = 10;      // bonus of the last trick
constexpr int kBelote = 20;        // belote and rebelote
constexpr int kLitige = 81;        // each side's points in a tied deal
constexpr int kDonne = 162;        // every point of a deal: 152 card points and the last trick
constexpr int kDonneBelote = 182;  // the same with belote
constexpr int kCapot = 252;        // a deal swept by the takers
constexpr int kCapotBelote = 272;  // the same with belote
constexpr int kSeuilCapot = 250;   // only a sweep scores above this
constexpr int kDonnesPartieCourte = 12;  // deals of a game in 12-deal mode
constexpr std::int32_t kGrandePartie = 5000;

// Texts by team (index kNous, kEux).
constexpr std::array<std::string_view, 3> kDixDeDerPour = {"", "10 de der pour nous",
                                                           "10 de der pour eux"};
constexpr std::array<std::string_view, 3> kBelotePour = {"", "+20 pour nous", "+20 pour eux"};
// Belote handed to the other team: the line names the team that receives it.
constexpr std::array<std::string_view, 3> kBeloteDonnee = {"", "Belote pour eux",
                                                           "Belote pour nous"};
constexpr std::array<std::string_view, 3> kPasses = {"", "  Nous sommes passés.  ",
                                                     "  Ils sont passés.  "};
constexpr std::array<std::string_view, 3> kDedans = {"", "  Nous sommes dedans ",
                                                     " Ils sont dedans "};

// Team of a seat, 0 for no seat (a taker cleared by a tie).
int equipede(Place s) { return (s >= 1 && s <= 4) ? equipe(s) : 0; }
int autre(int eq) { return eq == kNous ? kEux : kNous; }

// Card points of a pile; its empty positions count nothing.
int pointspile(const Etat& e, const std::array<Carte, 33>& pile) {
  int n = 0;
  for (int i = 1; i <= 32; ++i)
    if (couleur(pile[i]) != 0) n += e.pointscarte(pile[i]);
  return n;
}

// The running points of the team that won the last trick get its ten points.
// They always hold the number the play wrote; should they not, they take the
// team's points of the deal, bonus included.
void ajoutedixdeder(Fenetre& f, int eq, int pointsdonne) {
  const std::string t = f.litpoints(eq);
  int v = 0;
  const auto [fin, erreur] = std::from_chars(t.data(), t.data() + t.size(), v);
  const bool nombre = erreur == std::errc() && fin == t.data() + t.size();
  f.ecritpoints(eq, std::to_string(nombre ? v + kDixDeDer : pointsdonne));
}

// The takers' contract (eq their team): a sweep first, then made or failed.
// Returns the team that won the deal.
int contrat(int eq, int& preneurs, int& defense, bool capot, std::string& ligne) {
  if (capot) {
    if (preneurs == kDonne)
      preneurs = kCapot;
    else if (preneurs == kDonneBelote)
      preneurs = kCapotBelote;
  }
  int gagnant = eq;
  if (preneurs > kLitige && defense < preneurs) {
    ligne = kPasses[eq];
  } else {
    ligne = kDedans[eq];
    preneurs = 0;
  }
  if (preneurs < kLitige || defense > preneurs) {
    preneurs = 0;
    defense = kDonne;
    gagnant = autre(eq);
  }
  return gagnant;
}

std::string niveauxadversaires(std::int32_t droite, std::int32_t gauche) {
  if (droite != gauche) return " (MODE MIXTE)";
  switch (droite) {
    case kExpert:
      return " (EXPERT/EXPERT)";
    case kIntermediaire:
      return " (INTERM./INTERM.)";
    case kDebutant:
      return " (DEBUTANT/DEBUTANT)";
    default:
      return {};
  }
}

}  // namespace

void FeuilleScore::FormShow() {
  const Etat& e = etat_;
  feuille_.videliste(ListeScore::ListBox3);
  for (Etiquette l : {Etiquette::Label3, Etiquette::Label4, Etiquette::Label5, Etiquette::Label6,
                      Etiquette::Label7})
    feuille_.ecritetiquette(l, "");
  feuille_.ecritetiquette(Etiquette::Vqoscroll2,
                          fenetre_.coche("CheckBox13")
                              ? std::string("Partie en 12 Donnes ")
                              : "Partie en " + std::to_string(e.pointspartie) + " Pts        ");
  feuille_.ecritetiquette(Etiquette::vqoscroll1, "Jeu en cours          ");
  for (int i = 1; i <= 4; ++i)
    feuille_.ajouteliste(ListeScore::ListBox3, nomcarte(e.dernierpli[i]));
  feuille_.repeint();

  if (e.scoreafaire != 0) comptedonne();

  feuille_.ecritetiquette(Etiquette::Label11, "Donne : " + std::to_string(e.numdonne));
}

void FeuilleScore::comptedonne() {
  Etat& e = etat_;
  std::array<int, 3> pts = {0, pointspile(e, e.plisnous), pointspile(e, e.pliseux)};
  int& n = pts[kNous];
  int& x = pts[kEux];
  int gagnant = 0;           // team that won the deal; 3 for a new tie
  bool reglelitige = false;  // this deal settles the tie of an earlier one
  // By team: the rules gave it the whole deal (162) in place of its own points.
  std::array<bool, 3> donneentiere{};
  std::string ligne;

  // Last trick.
  const int der = e.equipedernierpli;
  if (der == kNous || der == kEux) {
    feuille_.ecritetiquette(Etiquette::Label7, std::string(kDixDeDerPour[der]));
    pts[der] += kDixDeDer;
    feuille_.ecritetiquette(der == kNous ? Etiquette::Label4 : Etiquette::Label3,
                            (der == kNous ? "Nous : " : "Eux : ") + std::to_string(pts[der]));
    ajoutedixdeder(fenetre_, der, pts[der]);
  }
  e.equipedernierpli = 0;
  e.scoreafaire = 0;

  // Belote counts with its holders' points when it cannot be taken from them.
  const bool imprenable = fenetre_.coche("Belotecheck");
  const int detenteur = equipede(e.detenteurbelote);
  const auto ligneBelote = [this](int eq) {
    feuille_.ecritetiquette(Etiquette::Label5, "Belote :");
    feuille_.ecritetiquette(Etiquette::Label6, std::string(kBelotePour[eq]));
  };
  if (imprenable && detenteur != 0) {
    pts[detenteur] += kBelote;
    ligneBelote(detenteur);
  }

  // A tie at 81.
  const int preneurs = equipede(e.quiprend);
  const bool egalite = n == kLitige && x == kLitige;
  if (fenetre_.coche("CheckBox6")) {
    if (e.litigeencours != 0) {
      e.litigeencours = 0;
      reglelitige = true;
    }
    if (egalite) {
      // The defenders score their 81 now; the takers' 81 wait for the next deal.
      n = x = 0;
      if (preneurs != 0) pts[autre(preneurs)] = kLitige;
      e.quiprend = 0;
      gagnant = 3;
      e.litigeencours = 1;
      ligne = "  Litige, 81 Pts aux joueurs adverses.   ";
    }
  } else if (egalite) {
    // Without the tie rule the takers lose the deal.
    if (preneurs != 0) {
      pts[preneurs] = 0;
      pts[autre(preneurs)] = kDonne;
      donneentiere[autre(preneurs)] = true;
    }
    e.quiprend = 0;
  }

  // The contract; a sweep when the defenders won no trick.
  const int contractants = equipede(e.quiprend);
  if (contractants != 0) {
    const auto& pilesdefense = contractants == kNous ? e.pliseux : e.plisnous;
    gagnant = contrat(contractants, pts[contractants], pts[autre(contractants)],
                      pilesdefense[1] == 0, ligne);
    if (gagnant == autre(contractants)) donneentiere[gagnant] = true;
  }
  if (n > kSeuilCapot) ligne = " Ils sont capot.   ";
  if (x > kSeuilCapot) ligne = "  Nous sommes capot. ";

  // Belote, second part, counted once: the holders keep their 20 points when
  // they were set to 0; when the rules gave them the whole deal (162) their
  // belote was wiped with their own points and is added back, and the sheet
  // says so; otherwise, when belote can be taken, its points go to the other team.
  if (detenteur != 0) {
    int& h = pts[detenteur];
    if (donneentiere[detenteur]) {
      h += kBelote;
      ligneBelote(detenteur);
    } else if (imprenable) {
      if (h == 0) h += kBelote;
    } else {
      pts[autre(detenteur)] += kBelote;
      feuille_.ecritetiquette(Etiquette::Label6, std::string(kBeloteDonnee[detenteur]));
    }
  }

  // The 81 points of an earlier tie go to the winner of this deal; a second
  // tie drops them and its own wait in their place.
  if (reglelitige && (gagnant == kNous || gagnant == kEux)) pts[gagnant] += kLitige;

  feuille_.ecritetiquette(Etiquette::vqoscroll1, ligne);
  e.scoreeux += x;
  e.scorenous += n;
  e.annoncebelote = 0;
  e.detenteurbelote = 0;

  feuille_.ajouteliste(ListeScore::ListBox1,
                       "+" + std::to_string(x) + " = " + std::to_string(e.scoreeux));
  feuille_.ajouteliste(ListeScore::ListBox2,
                       "+" + std::to_string(n) + " = " + std::to_string(e.scorenous));
  e.scoreafaire = 0;

  findepartie();
  if (e.partiefinie != 0 && fenetre_.coche("CheckBox11")) feuille_.inserescore(ligneresultat());

  ++e.numdonne;
  feuille_.repeint();
}

// Decides whether the game is over: after the twelfth deal in 12-deal mode,
// else when a team is above the target and ahead of the other.
void FeuilleScore::findepartie() {
  Etat& e = etat_;
  const bool nousgagnent = e.scorenous > e.pointspartie && e.scorenous > e.scoreeux;
  const bool euxgagnent = e.scoreeux > e.pointspartie && e.scoreeux > e.scorenous;
  const auto gagnants = [this](std::string_view a, std::string_view b) {
    return nomisole(fenetre_.texte(a)) + " et " + nomisole(fenetre_.texte(b)) + " ont gagné";
  };

  if (fenetre_.coche("CheckBox13")) {
    if (e.numdonne >= kDonnesPartieCourte) {
      if (nousgagnent)
        feuille_.ecritetiquette(Etiquette::vqoscroll1, gagnants("Joueur1_Nom", "Joueur3_nom"));
      else if (euxgagnent)
        feuille_.ecritetiquette(Etiquette::vqoscroll1, gagnants("Joueur2_Nom", "Joueur4_nom"));
      e.partiefinie = 1;
    }
  } else if (nousgagnent) {
    feuille_.ecritetiquette(Etiquette::vqoscroll1, gagnants("Joueur1_Nom", "Joueur3_nom"));
    feuille_.ajouteliste(ListeScore::ListBox2, "GAGNE");
    e.partiefinie = 1;
  } else if (euxgagnent) {
    feuille_.ecritetiquette(Etiquette::vqoscroll1, gagnants("Joueur2_Nom", "Joueur4_nom"));
    feuille_.ajouteliste(ListeScore::ListBox1, "GAGNE");
    e.partiefinie = 1;
  }
  feuille_.selectionnederniere(ListeScore::ListBox1);
  feuille_.selectionnederniere(ListeScore::ListBox2);
}

// "JOUEUR le 14/03/2025 a gagné 1010 à 980 [Part: 1000 Pts] (EXPERT/EXPERT)";
// equal totals count as lost.
std::string FeuilleScore::ligneresultat() {
  const Etat& e = etat_;
  const std::string partie = fenetre_.coche("CheckBox13")
                                 ? std::string(" [Part: 12 Donnes]")
                                 : " [Part: " + std::to_string(e.pointspartie) + " Pts]";
  const char* verdict = e.scoreeux < e.scorenous ? " a gagné " : " a perdu ";
  return nomisole(fenetre_.texte("Joueur1_Nom")) + " le " + feuille_.datecourte() + verdict +
         std::to_string(e.scorenous) + " à " + std::to_string(e.scoreeux) + partie +
         niveauxadversaires(e.niveaux[2], e.niveaux[4]);
}

void FeuilleScore::GradBtn1Click() {
  Etat& e = etat_;
  if (e.partiefinie != 0) {
    // The 5000-point mode is the one that disables the points control with a
    // target of 5000; only a game won there is published.
    if (!fenetre_.active("SpinEdit1") && e.scoreeux < e.scorenous && e.scorenous > kGrandePartie &&
        e.pointspartie == kGrandePartie)
      feuille_.PublicationWeb(e.scorenous, e.scoreeux);
    e.scorenous = 0;
    e.scoreeux = 0;
  }
  feuille_.ferme();
}

void FeuilleScore::GradBtn2Click() {
  const int i = feuille_.scoreselectionne();
  if (i >= 0) feuille_.supprimescore(i);
}

}  // namespace korval
