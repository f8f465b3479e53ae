#include "chargenavigateur.h"

#include <dlfcn.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QtGlobal>
#include <climits>
#include <cstdio>
#include <string>

#include "chronodemarrage.h"
#include "demarragenavigateur.h"
#include "empreintesmodules.h"
#include "modulenavigateur.h"
#include "navigateurabsent.h"
#include "verifiemodule.h"

namespace korval {

namespace {

// Why the browser cannot be had.
enum class Echec { aucun, dossier, absent, illisible, endommage, chargement, entree };

std::string dossierProgramme;  // ends with "/"; empty: not found
bool quicklogiciel = false;
bool cherche = false;  // the module was looked for
const EntreesNavigateur* entrees = nullptr;
Echec echec = Echec::aucun;
bool prepare = false;
bool moteur = false;

void ecrisEchec(const std::string& quoi) {
  std::fprintf(stderr, "korval32: no browser: %s\n", quoi.c_str());
}

// Loaded after the application object, the engine's library warns that it
// should have been loaded before it. That is on purpose: the shared OpenGL
// context it wants is then made by the module, after the window's first frame.
QtMessageHandler precedent = nullptr;
void sansAvisDeChargementTardif(QtMsgType type, const QMessageLogContext& contexte,
                                const QString& texte) {
  if (type == QtWarningMsg &&
      texte.startsWith(QLatin1String("Qt WebEngine seems to be initialized from a plugin")))
    return;
  if (precedent) precedent(type, contexte, texte);
}

// The module, read into memory and checked, then loaded from there; once,
// never unloaded (its browser's code stays in use). False when it cannot be
// had, `echec` saying why.
bool chargeModule() {
  if (cherche) return entrees != nullptr;
  cherche = true;
  if (dossierProgramme.empty()) {
    echec = Echec::dossier;
    ecrisEchec("the program's folder is unknown");
    return false;
  }
  const std::string chemin = dossierProgramme + KORVAL_MODULE_NAVIGATEUR;
  ModuleVerifie verifie = verifieModule(chemin, empreinteNavigateur);
  switch (verifie.etat()) {
    case EtatModule::pret:
      break;
    case EtatModule::absent:
      echec = Echec::absent;
      break;
    case EtatModule::illisible:
      echec = Echec::illisible;
      break;
    case EtatModule::endommage:
      echec = Echec::endommage;
      break;
  }
  if (echec != Echec::aucun) {
    ecrisEchec(chemin + ": " + verifie.detail());
    return false;
  }
  // Read into memory and its digest checked; its loading follows.
  marqueDemarrage("module du navigateur lu");
  precedent = qInstallMessageHandler(sansAvisDeChargementTardif);
  std::string erreur;
  void* module = verifie.charge(erreur);
  qInstallMessageHandler(precedent);
  if (!module) {
    echec = Echec::chargement;
    ecrisEchec(chemin + ": " + erreur);
    return false;
  }
  using Entree = const EntreesNavigateur* (*)();
  const auto entree = reinterpret_cast<Entree>(dlsym(module, KORVAL_ENTREE_MODULE_NAVIGATEUR));
  entrees = entree ? entree() : nullptr;
  if (!entrees || !entrees->prepare || !entrees->demarreMoteur || !entrees->cree) {
    entrees = nullptr;
    echec = Echec::entree;
    ecrisEchec(chemin + ": no entry " KORVAL_ENTREE_MODULE_NAVIGATEUR);
    return false;
  }
  return true;
}

// What the page area says in the browser's place.
QString message(Echec e) {
  const QString module = QStringLiteral(KORVAL_MODULE_NAVIGATEUR);
  QString pourquoi;
  switch (e) {
    case Echec::aucun:
    case Echec::dossier:
      pourquoi = QStringLiteral(
          "le dossier du programme, où se trouve le module du navigateur "
          "(%1), n'a pas pu être trouvé");
      break;
    case Echec::absent:
      pourquoi = QStringLiteral("le module du navigateur (%1) manque à côté du programme");
      break;
    case Echec::illisible:
      pourquoi = QStringLiteral("le module du navigateur (%1) ne peut pas être lu");
      break;
    case Echec::endommage:
      pourquoi = QStringLiteral(
          "le fichier du module du navigateur (%1) n'est pas celui qui a été construit avec le "
          "jeu (il a été endommagé, remplacé ou tronqué)");
      break;
    case Echec::chargement:
      pourquoi = QStringLiteral(
          "le module du navigateur (%1) n'a pas pu être chargé (une bibliothèque dont il a "
          "besoin manque peut-être)");
      break;
    case Echec::entree:
      pourquoi = QStringLiteral(
          "le module du navigateur (%1) n'a pas l'entrée que le jeu attend (il n'est sans doute "
          "pas de "
          "cette version du jeu)");
      break;
  }
  return QStringLiteral("L'aide et les scores en ligne ne sont pas disponibles : ") +
         pourquoi.arg(module) + QStringLiteral(".\nLe jeu est toutefois entièrement fonctionnel.");
}

}  // namespace

void noteDossierProgramme() {
  char chemin[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", chemin, sizeof chemin);
  // A path cut to the buffer's size, or not absolute, gives no folder. The
  // folder is what stands before the last "/": a file replaced meanwhile has
  // " (deleted)" after its name, not in its folder.
  if (n <= 0 || static_cast<std::size_t>(n) >= sizeof chemin || chemin[0] != '/') return;
  const std::string programme(chemin, static_cast<std::size_t>(n));
  dossierProgramme = programme.substr(0, programme.rfind('/') + 1);
}

const std::string& dossierDuProgramme() { return dossierProgramme; }

void prepareNavigateur() {
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  const DemarrageNavigateur d = demarrageNavigateur(
      qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), qEnvironmentVariableIsSet("QT_QUICK_BACKEND") ||
                                                 qEnvironmentVariableIsSet("QSG_RHI_BACKEND"));
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", d.drapeaux);
  quicklogiciel = d.quicklogiciel;
  if (!quicklogiciel) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    chargeModule();
  }
}

bool chargeModuleNavigateur() { return chargeModule(); }

bool prepareMoteurNavigateur() {
  if (!chargeModule()) return false;
  if (!prepare) entrees->prepare(quicklogiciel);
  prepare = true;
  return true;
}

bool demarreMoteurNavigateur() {
  if (!prepareMoteurNavigateur()) return false;
  if (!moteur) entrees->demarreMoteur();
  moteur = true;
  return true;
}

std::unique_ptr<Navigateur> creeNavigateur(QWidget* parent, const QString& dossier) {
  if (!demarreMoteurNavigateur()) return std::make_unique<NavigateurAbsent>(parent, message(echec));
  return std::unique_ptr<Navigateur>(entrees->cree(parent, dossier));
}

}  // namespace korval
