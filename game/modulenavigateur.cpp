// The entries of the browser module (modulenavigateur.h): the browser on Qt
// WebEngine. Before the engine starts, Qt Quick is set to its software
// renderer when the engine runs without GPU (before the first Qt Quick
// window, which the view is), and the application's shared OpenGL context
// that the engine expects is made.
#include "modulenavigateur.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QQuickWindow>
#include <QWebEngineProfile>

#include "navigateurweb.h"

QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace {

QOpenGLContext* partage = nullptr;

void supprimePartage() {
  qt_gl_set_global_share_context(nullptr);
  delete partage;
  partage = nullptr;
}

// The application object makes the shared context itself only when the
// engine's library is loaded before it; loaded later, it is made here.
void creePartage() {
  if (QOpenGLContext::globalShareContext()) return;
  partage = new QOpenGLContext;
  partage->create();
  qt_gl_set_global_share_context(partage);
  qAddPostRoutine(supprimePartage);
}

void prepare(bool quicklogiciel) {
  static const bool fait = [quicklogiciel] {
    if (quicklogiciel) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    creePartage();
    return true;
  }();
  (void)fait;
}

void demarreMoteur() { QWebEngineProfile::defaultProfile(); }

korval::Navigateur* cree(QWidget* parent, const QString& dossier) {
  return new korval::NavigateurWeb(parent, dossier);
}

const korval::EntreesNavigateur entrees{prepare, demarreMoteur, cree};

}  // namespace

extern "C" __attribute__((visibility("default"))) const korval::EntreesNavigateur*
korval_module_navigateur() {
  return &entrees;
}
