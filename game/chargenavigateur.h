// The browser on Qt WebEngine is a module of its own beside the program,
// loaded when the browser starts: before that the engine's libraries cost the
// program nothing (neither their loading nor the OpenGL context that they
// make the application object create). An engine that is to draw with
// OpenGL (the user's choice) has its module loaded before the application
// object, as it needs.
#pragma once

#include <QString>
#include <memory>

#include "navigateur.h"

class QWidget;

namespace korval {

// Before the application object exists: Chromium's sandbox cannot run for
// root, so it is turned off then, and only then; the engine starts without
// GPU unless the user's flags say otherwise (demarragenavigateur.h).
void prepareNavigateur();

// The browser, a child of `parent`, from the module; `dossier` is the
// program's folder. Null, with a line on standard error, when the module
// cannot be loaded.
std::unique_ptr<Navigateur> chargeNavigateurWeb(QWidget* parent, const QString& dossier);

}  // namespace korval
