// The entry of the browser module (chargenavigateur.h): the browser on Qt
// WebEngine. Before the first one, Qt Quick is set to its software renderer
// when the engine runs without GPU (before the first Qt Quick window, which
// the view is), and the application's shared OpenGL context that the engine
// expects is made.
#include <QCoreApplication>
#include <QOpenGLContext>
#include <QQuickWindow>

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

}  // namespace

extern "C" __attribute__((visibility("default"))) korval::Navigateur* korval_navigateurweb(
    QWidget* parent, const QString& dossier, bool quicklogiciel) {
  static const bool prepare = [quicklogiciel] {
    if (quicklogiciel) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    creePartage();
    return true;
  }();
  (void)prepare;
  return new korval::NavigateurWeb(parent, dossier);
}
