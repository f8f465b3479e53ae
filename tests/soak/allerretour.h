// The settings round trip of the soak: the settings a game was played with
// and the results list after it are put into an options window, saved by the
// game's own save into the settings file, and loaded by its own load into a
// second options window. What comes back is what was saved, as the game
// states its settings: "Debut sous donne" comes back as "Mélange au donneur"
// (both are stored as one value), the 5000-point mode is never read back,
// the points box is enabled after a load, and only the first ten lines of the
// results list are kept.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "fenetreoptions.h"
#include "fenetre_fake.h"

namespace korval::soak {

class AllerRetour {
 public:
  // Needs a QApplication. The settings file goes into a folder of this process
  // ($XDG_CONFIG_HOME), removed by the destructor.
  AllerRetour();
  ~AllerRetour();
  AllerRetour(const AllerRetour&) = delete;
  AllerRetour& operator=(const AllerRetour&) = delete;

  // Saves `reglages` (the game's settings, by control name) and `resultats`
  // (newest first), loads them back; returns what did not come back.
  std::vector<std::string> verifie(const FenetreFake& reglages,
                                   const std::vector<std::string>& resultats);
  // The settings file that the last save wrote.
  std::string fichier() const;

 private:
  std::filesystem::path dossier_;
  QWidget table_;
  QLabel* ciel_;
  TForm6 avant_, apres_;
  QListWidget listeAvant_, listeApres_;
};

}  // namespace korval::soak
