#include "modevideo.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "gardienaffichage.h"
#include "registre.h"

namespace korval {

int Init_ModeVideo(int largeur, int hauteur) {
  struct Proportion {
    int num, den, ligne;
  };
  static constexpr Proportion kOrdre[] = {{3, 2, 1}, {16, 9, 2},     {5, 4, 4},     {4, 3, 5},
                                          {8, 5, 3}, {1360, 768, 2}, {1366, 768, 6}};
  if (largeur <= 0 || hauteur <= 0) return 0;
  // Exact comparison of the fractions: largeur / hauteur = num / den.
  for (const auto& p : kOrdre)
    if (static_cast<std::int64_t>(largeur) * p.den == static_cast<std::int64_t>(hauteur) * p.num)
      return p.ligne;
  return 0;
}

bool changeecran(
    Affichage& affichage, int largeur, int hauteur,
    const std::function<void(const ModeAffichage& quitte, const ModeAffichage& jeu)>& avant) {
  ModeAffichage actuel;
  if (!affichage.actuel(actuel)) return false;
  if (largeur == actuel.largeur || hauteur == actuel.hauteur) return true;

  std::optional<ModeAffichage> trouve;
  for (const ModeAffichage& m : affichage.modes())
    if (m.largeur == largeur && m.hauteur == hauteur && m.frequence == actuel.frequence) trouve = m;
  if (!trouve) return false;
  if (avant) avant(actuel, *trouve);
  // The system's answer is not examined: a refused switch leaves the game in
  // the current mode.
  affichage.change(*trouve);
  return true;
}

std::string messagemodeabsent(const ModeVideo& mode) {
  return std::string("KORVAL est optimisé pour fonctionner en ") + mode.libellemode + "\n" +
         "Votre ordinateur ne supporte pas cette résolution en plein ecran." + "\n" +
         "Vous devrez utiliser le mode fenêtré.";
}

namespace {

void ecrisMode(VueRegistre& cle, std::string_view section, const ModeAffichage& m) {
  cle.ecrisEntier(section, "Largeur", m.largeur);
  cle.ecrisEntier(section, "Hauteur", m.hauteur);
  cle.ecrisEntier(section, "Frequence", m.frequence);
  cle.ecrisTexte(section, "Id", std::to_string(m.id));
}

// A mode of the record; nullopt when its size is missing or not a size.
std::optional<ModeAffichage> lisMode(const VueRegistre& cle, std::string_view section) {
  ModeAffichage m;
  m.largeur = cle.lisEntier(section, "Largeur", 0);
  m.hauteur = cle.lisEntier(section, "Hauteur", 0);
  m.frequence = cle.lisEntier(section, "Frequence", 0);
  try {
    m.id = std::stoull(cle.lisTexte(section, "Id", "0"));
  } catch (const std::exception&) {
    m.id = 0;
  }
  if (m.largeur <= 0 || m.hauteur <= 0) return std::nullopt;
  return m;
}

// The mark of the configuration that the game's switch set; 0 when the
// record has none, or one that is not a whole number.
std::uint64_t lisConfiguration(const VueRegistre& cle) {
  const std::string texte = cle.lisTexte("Jeu", "Configuration", "");
  std::uint64_t marque = 0;
  const char* fin = texte.data() + texte.size();
  const auto [ptr, erreur] = std::from_chars(texte.data(), fin, marque);
  return erreur == std::errc() && ptr == fin ? marque : 0;
}

bool memeTaille(const ModeAffichage& a, const ModeAffichage& b) {
  return a.largeur == b.largeur && a.hauteur == b.hauteur && a.frequence == b.frequence;
}

}  // namespace

void MemoireAffichage::note(const ModeAffichage& quitte, const ModeAffichage& jeu) {
  releve_ = {quitte, jeu, 0};
  if (gardien_) gardien_->garde(quitte, jeu);
}

void MemoireAffichage::pose(Affichage& affichage) {
  ModeAffichage actuel;
  // A refused switch left the display as the user had it: nothing of the
  // game's to put back.
  if (!releve_.quitte || !releve_.jeu || !affichage.actuel(actuel) ||
      !memeTaille(actuel, *releve_.jeu))
    return;
  const std::uint64_t marque = affichage.configuration();
  if (marque == 0) return;
  releve_.marque = marque;
  if (gardien_) gardien_->marque(marque);
  try {
    VueRegistre cle(cle_);
    ecrisMode(cle, "Quitte", *releve_.quitte);
    ecrisMode(cle, "Jeu", *releve_.jeu);
    cle.ecrisTexte("Jeu", "Configuration", std::to_string(marque));
    cle.enregistre();
  } catch (const ErreurRegistre& e) {
    std::fprintf(stderr, "%s\n", e.what());
  }
}

bool MemoireAffichage::restaure(Affichage& affichage) {
  ReleveAffichage releve;
  try {
    const VueRegistre cle(cle_);
    releve.quitte = lisMode(cle, "Quitte");
    releve.jeu = lisMode(cle, "Jeu");
    releve.marque = lisConfiguration(cle);
  } catch (const ErreurRegistre& e) {
    std::fprintf(stderr, "%s\n", e.what());
  }
  return restaure(affichage, releve);
}

bool MemoireAffichage::restaure(Affichage& affichage, const ReleveAffichage& releve) {
  efface();
  const auto& [quitte, jeu, marque] = releve;
  ModeAffichage actuel;
  if (!quitte || !jeu || !affichage.actuel(actuel) || !memeTaille(actuel, *jeu)) return false;
  // A mode set since, by hand or by another program, even the game's mode
  // again, is the user's: the display stays in it.
  if (marque == 0 || affichage.configuration() != marque) return false;
  // The mode left, as the display names it now: the same one when it is still
  // listed, else the last one of its size and refresh rate.
  std::optional<ModeAffichage> mode;
  for (const ModeAffichage& m : affichage.modes()) {
    if (!memeTaille(m, *quitte)) continue;
    if (!mode || mode->id != quitte->id) mode = m;
  }
  if (!mode) {
    std::fprintf(stderr,
                 "korval32 : l'écran n'offre plus le mode %dx%d que le jeu avait quitté ; il "
                 "reste dans son mode actuel.\n",
                 quitte->largeur, quitte->hauteur);
    return false;
  }
  return affichage.remet(*mode);
}

void MemoireAffichage::efface() {
  releve_ = {};
  if (gardien_) gardien_->libere();
  try {
    const VueRegistre cle(cle_);
    std::error_code erreur;
    std::filesystem::remove(cle.fichier(), erreur);
  } catch (const ErreurRegistre& e) {
    std::fprintf(stderr, "%s\n", e.what());
  }
}

}  // namespace korval
