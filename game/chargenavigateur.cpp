#include "chargenavigateur.h"

#include <dlfcn.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>
#include <cstdio>

#include "demarragenavigateur.h"

namespace korval {

namespace {

// The module's entry (modulenavigateur.cpp).
using EntreeModule = Navigateur* (*)(QWidget* parent, const QString& dossier, bool quicklogiciel);

bool quicklogiciel = false;
bool charge = false;  // the module was looked for
void* module = nullptr;

// The module beside the program file.
QByteArray cheminModule() {
  const QString programme = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
  return QFile::encodeName(QFileInfo(programme).path() +
                           QStringLiteral("/" KORVAL_MODULE_NAVIGATEUR));
}

// Loaded once, never unloaded (its browser's code stays in use); null on failure.
void* chargeModule() {
  if (charge) return module;
  charge = true;
  module = dlopen(cheminModule().constData(), RTLD_NOW | RTLD_LOCAL);
  if (!module) std::fprintf(stderr, "korval32: no browser: %s\n", dlerror());
  return module;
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

}  // namespace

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

std::unique_ptr<Navigateur> chargeNavigateurWeb(QWidget* parent, const QString& dossier) {
  precedent = qInstallMessageHandler(sansAvisDeChargementTardif);
  void* m = chargeModule();
  qInstallMessageHandler(precedent);
  const auto entree =
      m ? reinterpret_cast<EntreeModule>(dlsym(m, "korval_navigateurweb")) : nullptr;
  if (m && !entree) std::fprintf(stderr, "korval32: no browser: %s\n", dlerror());
  return std::unique_ptr<Navigateur>(entree ? entree(parent, dossier, quicklogiciel) : nullptr);
}

}  // namespace korval
