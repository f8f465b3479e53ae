// The core's recording window with its settings read from a real options
// window: every name the game asks is recorded, and a name that the recording
// window does not know either fails the test.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "fenetre_fake.h"
#include "options.h"

namespace korval::test {

class FenetreSurOptions : public FenetreFake {
 public:
  explicit FenetreSurOptions(const LecteurOptions& l) : lecteur(l) {}
  bool coche(std::string_view n) override {
    verifie(n);
    return lecteur.coche(n);
  }
  int valeur(std::string_view n) override {
    verifie(n);
    return lecteur.valeur(n);
  }
  std::string texte(std::string_view n) override {
    verifie(n);
    return lecteur.texte(n);
  }
  bool active(std::string_view n) override {
    verifie(n);
    return lecteur.active(n);
  }

  const LecteurOptions& lecteur;
  std::set<std::string, std::less<>> demandes;

 private:
  void verifie(std::string_view n) {
    demandes.insert(std::string(n));
    if (!coches.count(n) && !valeurs.count(n) && !textes.count(n) && !actives.count(n))
      ADD_FAILURE() << "unknown control " << n;
  }
};

}  // namespace korval::test
