// Helpers of the table shared by its routines.
#include "table.h"

#include <array>
#include <string_view>

namespace korval {

namespace {
// Name edits of the options window, by seat.
constexpr std::array<std::string_view, 5> kControlesNoms = {"", "Joueur1_Nom", "Joueur2_Nom",
                                                            "Joueur3_nom", "Joueur4_nom"};
}  // namespace

std::string Table::nomjoueur(Place s) {
  if (s < 1 || s > 4) return {};
  return fenetre_.texte(kControlesNoms[s]);
}

void Table::melangejeu() {
  etat.melangejeu([this](int n) { return fenetre_.hasard(n); });
}

}  // namespace korval
