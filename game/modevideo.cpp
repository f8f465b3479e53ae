#include "modevideo.h"

#include <cstdint>
#include <optional>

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

bool changeecran(Affichage& affichage, int largeur, int hauteur) {
  ModeAffichage actuel;
  if (!affichage.actuel(actuel)) return false;
  if (largeur == actuel.largeur || hauteur == actuel.hauteur) return true;

  std::optional<ModeAffichage> trouve;
  for (const ModeAffichage& m : affichage.modes())
    if (m.largeur == largeur && m.hauteur == hauteur && m.frequence == actuel.frequence) trouve = m;
  if (!trouve) return false;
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

}  // namespace korval
