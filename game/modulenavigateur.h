// What the browser module (korval_navigateur.so) gives the program through
// its one entry, the C symbol `korval_module_navigateur`: the engine's start
// in steps, which the program runs one by one from the window's event loop
// (chargenavigateur.h), then the browsers.
#pragma once

#include "navigateur.h"

class QString;
class QWidget;

namespace korval {

struct EntreesNavigateur {
  // Before the engine: Qt Quick set to its software renderer when the engine
  // runs without GPU, and the application's shared OpenGL context that the
  // engine expects.
  void (*prepare)(bool quicklogiciel);
  // The engine starts (Chromium, with the default profile): the longest
  // step. The engine's libraries write the process's environment then.
  void (*demarreMoteur)();
  // A browser, child of `parent`; `dossier` is the program's folder.
  Navigateur* (*cree)(QWidget* parent, const QString& dossier);
};

}  // namespace korval

// The name the program looks the entry up by.
#define KORVAL_ENTREE_MODULE_NAVIGATEUR "korval_module_navigateur"
