#include "chargeservices.h"

#include <dlfcn.h>

#include <QApplication>
#include <cstdio>
#include <string>

#include "chargenavigateur.h"
#include "empreintesmodules.h"
#include "verifiemodule.h"

namespace korval {

namespace {

// The module's entries (moduleservices.cpp).
using EntreeConnexion = bool (*)();
using EntreeSon = void (*)(const QString& fichier);

struct Module {
  EntreeConnexion connexion = nullptr;
  EntreeSon son = nullptr;
};

std::function<void()> avantchargement;

// Loaded once, at the first use, never unloaded; entries null on failure. As
// the browser's module, it is read into memory and checked first (a file cut
// short would fault in the loader, one rewritten later under the running
// game), and loaded from there.
const Module& module() {
  static const Module m = [] {
    Module r;
    const std::string& dossier = dossierDuProgramme();
    if (dossier.empty()) {
      std::fprintf(stderr,
                   "korval32: no sound nor connection state: the program's folder is "
                   "unknown\n");
      return r;
    }
    const std::string chemin = dossier + KORVAL_MODULE_SERVICES;
    ModuleVerifie verifie = verifieModule(chemin, empreinteServices);
    if (verifie.etat() != EtatModule::pret) {
      std::fprintf(stderr, "korval32: no sound nor connection state: %s: %s\n", chemin.c_str(),
                   verifie.detail().c_str());
      return r;
    }
    if (avantchargement) avantchargement();
    std::string erreur;
    if (void* h = verifie.charge(erreur)) {
      r.connexion = reinterpret_cast<EntreeConnexion>(dlsym(h, "korval_connexioninternet"));
      r.son = reinterpret_cast<EntreeSon>(dlsym(h, "korval_jouesonfichier"));
      if (!r.connexion || !r.son) {
        r = {};
        erreur = "no entry korval_connexioninternet or korval_jouesonfichier";
      }
    }
    if (!r.connexion)
      std::fprintf(stderr, "korval32: no sound nor connection state: %s: %s\n", chemin.c_str(),
                   erreur.c_str());
    return r;
  }();
  return m;
}

}  // namespace

void avantChargementServices(std::function<void()> f) { avantchargement = std::move(f); }

bool connexionDuModule() {
  const Module& m = module();
  return m.connexion ? m.connexion() : false;
}

void joueSonDuModule(const QString& fichier) {
  const Module& m = module();
  if (m.son)
    m.son(fichier);
  else
    QApplication::beep();
}

}  // namespace korval
