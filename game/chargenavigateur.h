// The browser on Qt WebEngine is a module of its own beside the program
// (korval_navigateur.so), loaded when the browser starts: before that the
// engine's libraries cost the program nothing (neither their loading nor the
// OpenGL context that they make the application object create). An engine
// that is to draw with OpenGL (the user's choice) has its module loaded
// before the application object, as it needs.
//
// The module is read into memory and checked against what the build recorded
// of it before it is loaded from there (verifiemodule.h). When it cannot be
// had the game plays on, and the page area says in French that the help and
// online score pages are unavailable, and why.
#pragma once

#include <QString>
#include <memory>
#include <string>

#include "navigateur.h"

class QWidget;

namespace korval {

// First thing in `main`: the program's folder, where the module lies, from
// the program file as it was started (once an update has replaced that file,
// the system names it "... (deleted)").
void noteDossierProgramme();
// That folder, ending with "/"; empty when it could not be found.
const std::string& dossierDuProgramme();

// Before the application object and before any thread: Chromium's sandbox
// cannot run for root, so it is turned off then, and only then; the engine
// starts without GPU unless the user's flags say otherwise
// (demarragenavigateur.h), and then its module is loaded now.
void prepareNavigateur();

// The browser's start after the window's first frame, in steps for
// NavigateurDiffere; each is false when the browser cannot be had.
// Loading the module. The threads that read the environment are over by
// then: the engine writes it.
bool chargeModuleNavigateur();
// Qt Quick's renderer and the application's shared OpenGL context.
bool prepareMoteurNavigateur();
// The engine itself.
bool demarreMoteurNavigateur();
// The browser, a child of `parent` (`dossier`: the program's folder); when
// it cannot be had, the message that says so in its place.
std::unique_ptr<Navigateur> creeNavigateur(QWidget* parent, const QString& dossier);

}  // namespace korval
