#include "chargeservices.h"

#include <dlfcn.h>

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace korval {

namespace {

// The module's entries (moduleservices.cpp).
using EntreeConnexion = bool (*)();
using EntreeSon = void (*)(const QString& fichier);

struct Module {
  EntreeConnexion connexion = nullptr;
  EntreeSon son = nullptr;
};

// Loaded once, at the first use, never unloaded; entries null on failure.
const Module& module() {
  static const Module m = [] {
    const QString programme = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QByteArray chemin =
        QFile::encodeName(QFileInfo(programme).path() + QStringLiteral("/" KORVAL_MODULE_SERVICES));
    Module r;
    void* h = dlopen(chemin.constData(), RTLD_NOW | RTLD_LOCAL);
    if (h) {
      r.connexion = reinterpret_cast<EntreeConnexion>(dlsym(h, "korval_connexioninternet"));
      r.son = reinterpret_cast<EntreeSon>(dlsym(h, "korval_jouesonfichier"));
    }
    if (!r.connexion || !r.son)
      std::fprintf(stderr, "korval32: no sound nor connection state: %s\n", dlerror());
    return r;
  }();
  return m;
}

}  // namespace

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
