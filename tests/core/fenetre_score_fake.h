// A stand-in for the score sheet's controls: captions, the three lists with
// their selection, the results list, a fixed date, and the closes and
// publications asked for. Shared by the core's tests and benchmarks.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "feuillescore.h"

namespace korval {

class FenetreScoreFake : public FenetreScore {
 public:
  // Captions as the window description leaves them before the first show.
  std::map<Etiquette, std::string> etiquettes = {
      {Etiquette::Label3, "nous:"},       {Etiquette::Label4, "eux:"},
      {Etiquette::Label5, "Dix de der:"}, {Etiquette::Label6, "Belote :"},
      {Etiquette::Label7, "Rebelote :"},
  };
  // The two columns start with one empty line, as the window description has them.
  std::map<ListeScore, std::vector<std::string>> listes = {
      {ListeScore::ListBox1, {""}}, {ListeScore::ListBox2, {""}}, {ListeScore::ListBox3, {}}};
  std::map<ListeScore, int> selections;  // index of the selected line

  std::vector<std::string> ListBoxScore;  // newest first
  int selectionscore = -1;

  std::string date = "14/03/2025";
  int repeints = 0;
  int fermetures = 0;
  std::vector<std::pair<std::int32_t, std::int32_t>> publications;

  const std::string& etiquette(Etiquette l) { return etiquettes[l]; }
  const std::vector<std::string>& liste(ListeScore l) { return listes[l]; }
  // The lists of the sheet that a new game empties.
  void videcolonnes() {
    for (auto& [l, lignes] : listes) lignes.clear();
  }

  void ecritetiquette(Etiquette l, const std::string& texte) override { etiquettes[l] = texte; }
  void videliste(ListeScore l) override { listes[l].clear(); }
  void ajouteliste(ListeScore l, const std::string& texte) override { listes[l].push_back(texte); }
  void selectionnederniere(ListeScore l) override {
    selections[l] = static_cast<int>(listes[l].size()) - 1;
  }
  void inserescore(const std::string& ligne) override {
    ListBoxScore.insert(ListBoxScore.begin(), ligne);
  }
  int scoreselectionne() override { return selectionscore; }
  void supprimescore(int index) override {
    if (index < 0 || index >= static_cast<int>(ListBoxScore.size()))
      throw std::out_of_range("results line " + std::to_string(index));
    ListBoxScore.erase(ListBoxScore.begin() + index);
    selectionscore = -1;
  }
  std::string datecourte() override { return date; }
  void repeint() override { ++repeints; }
  void ferme() override { ++fermetures; }
  void PublicationWeb(std::int32_t nous, std::int32_t eux) override {
    publications.emplace_back(nous, eux);
  }
};

}  // namespace korval
